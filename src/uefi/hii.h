// HII packages and the lists that carry them.
#pragma once

#include <initializer_list>
#include <optional>

#include "uefi/base.h"
#include "uefi/bytes.h"

inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_FONTS = 0x05;
inline constexpr uint8_t EFI_HII_PACKAGE_IMAGES = 0x06;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

struct EFI_HII_PACKAGE_HEADER {
  /// Of the whole package, this header included.
  uint32_t Length : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

struct EFI_HII_PACKAGE_LIST_HEADER {
  EFI_GUID PackageListGuid;
  /// Of the whole list, this header included.
  uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

/// On an image handle: the package list that the image carries as a resource.
inline constexpr EFI_GUID EFI_HII_PACKAGE_LIST_PROTOCOL_GUID =
    "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

namespace uefi {

/// A view of one package.
struct HiiPackage {
  uint8_t type;
  /// The whole package, header first.
  ByteView bytes;

  ByteView body() const { return bytes.subspan(sizeof(EFI_HII_PACKAGE_HEADER)); }
};

/// The packages of a list, up to its end package or the first one that does not fit.
std::vector<HiiPackage> PackagesOf(ByteView package_list);

/// The first package of a type in a list.
std::optional<HiiPackage> FindPackage(ByteView package_list, uint8_t type);

/// Puts a package header in front of `body`.
Bytes MakePackage(uint8_t type, ByteView body);

/// A package list with an end package. Each of `packages` is one or more whole packages.
Bytes MakePackageList(const EFI_GUID& guid, std::initializer_list<ByteView> packages);

inline const EFI_HII_PACKAGE_LIST_HEADER* AsPackageList(ByteView package_list) {
  return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(package_list.data());
}

}  // namespace uefi
