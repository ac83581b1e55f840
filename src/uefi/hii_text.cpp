#include "uefi/hii_text.h"

#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"

namespace uefi {
namespace {

/// Gives the strings new texts with one update of the list's string packages. Each call of the
/// string protocol costs a search through the package, and there is one for each string and
/// language.
EFI_STATUS ReplaceStringPackages(EFI_HII_HANDLE handle, std::span<const StringText> texts) {
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  // A null handle would export the whole database.
  if (!database || !handle) return EFI_NOT_FOUND;
  const auto exported = FetchSized([&](size_t* size, void* buffer) {
    return database->ExportPackageLists(database, handle, size, buffer);
  });
  if (!exported) return exported.status();
  const auto header = ReadAt<EFI_HII_PACKAGE_LIST_HEADER>(exported->bytes());
  if (!header) return EFI_NOT_FOUND;

  // Written in one piece, as the packages of nine languages are large.
  Bytes list(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  list.reserve(exported->size());
  for (const HiiPackage& package : PackagesOf(exported->bytes())) {
    if (package.type != EFI_HII_PACKAGE_STRINGS) continue;
    if (!AppendReplacedStrings(list, package.bytes, texts)) return EFI_UNSUPPORTED;
  }
  if (list.size() == sizeof(EFI_HII_PACKAGE_LIST_HEADER)) return EFI_NOT_FOUND;
  Append(list, MakePackage(EFI_HII_PACKAGE_END, {}));
  WriteAt(list, 0,
          EFI_HII_PACKAGE_LIST_HEADER{header->PackageListGuid, static_cast<uint32_t>(list.size())});
  return database->UpdatePackageList(database, handle, AsPackageList(list));
}

}  // namespace

EFI_STATUS SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, const std::u16string& text) {
  auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return EFI_NOT_FOUND;
  const auto list = FetchSized([&](size_t* size, void* codes) {
    return strings->GetLanguages(strings, handle, static_cast<char*>(codes), size);
  });
  if (!list) return list.status();

  const std::string languages = AsciiTextIn(list->bytes());
  for (size_t start = 0; start < languages.size();) {
    const std::string language = languages.substr(start, languages.find(';', start) - start);
    RETURN_IF_ERROR(
        strings->SetString(strings, handle, id, language.c_str(), text.c_str(), nullptr));
    start += language.size() + 1;
  }
  return EFI_SUCCESS;
}

EFI_STATUS SetStringsInAllLanguages(EFI_HII_HANDLE handle, std::span<const StringText> texts) {
  if (texts.empty()) return EFI_SUCCESS;
  if (!EFI_ERROR(ReplaceStringPackages(handle, texts))) return EFI_SUCCESS;
  for (const StringText& text : texts) {
    RETURN_IF_ERROR(SetStringInAllLanguages(handle, text.id, text.text));
  }
  return EFI_SUCCESS;
}

}  // namespace uefi
