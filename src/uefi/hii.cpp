#include "uefi/hii.h"

#include "uefi/byte_reader.h"

namespace uefi {

std::vector<HiiPackage> PackagesOf(ByteView package_list) {
  const auto list = ReadAt<EFI_HII_PACKAGE_LIST_HEADER>(package_list);
  if (!list) return {};
  if (list->PackageLength < package_list.size())
    package_list = package_list.first(list->PackageLength);

  std::vector<HiiPackage> packages;
  ByteReader reader(package_list);
  reader.Skip(sizeof(*list));
  while (const auto header = ReadAt<EFI_HII_PACKAGE_HEADER>(reader.Rest())) {
    const ByteView bytes = reader.Take(header->Length);
    if (bytes.size() < sizeof(*header) || header->Type == EFI_HII_PACKAGE_END) break;
    packages.push_back({static_cast<uint8_t>(header->Type), bytes});
  }
  return packages;
}

std::optional<HiiPackage> FindPackage(ByteView package_list, uint8_t type) {
  for (const HiiPackage& package : PackagesOf(package_list)) {
    if (package.type == type) return package;
  }
  return std::nullopt;
}

Bytes MakePackage(uint8_t type, ByteView body) {
  const auto length = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
  Bytes package;
  AppendValue(package, EFI_HII_PACKAGE_HEADER{length, type});
  Append(package, body);
  return package;
}

Bytes MakePackageList(const EFI_GUID& guid, std::initializer_list<ByteView> packages) {
  Bytes list(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (const ByteView package : packages) Append(list, package);
  Append(list, MakePackage(EFI_HII_PACKAGE_END, {}));
  WriteAt(list, 0, EFI_HII_PACKAGE_LIST_HEADER{guid, static_cast<uint32_t>(list.size())});
  return list;
}

}  // namespace uefi
