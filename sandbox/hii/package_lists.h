// What the HII database holds. Its protocols are views of this.
#pragma once

#include <list>
#include <map>
#include <string>

#include "uefi/hii.h"

namespace sandbox {

struct StringPackage {
  /// Nothing when the package is malformed.
  static std::optional<StringPackage> Parse(uefi::ByteView package);
  /// Kept until the strings change.
  const uefi::Bytes& Serialize() const;

  /// The primary language, then any secondary ones, separated by semicolons.
  std::string languages;
  std::map<EFI_STRING_ID, std::u16string> strings;
  /// What `Serialize` gave, or empty; whatever changes the strings empties it.
  mutable uefi::Bytes serialized = {};
};

struct PackageList {
  EFI_HII_HANDLE handle;
  EFI_GUID guid;
  EFI_HANDLE driver;
  std::vector<StringPackage> string_packages = {};
  /// The packages of all other types.
  std::vector<uefi::Bytes> packages = {};
};

std::list<PackageList>& PackageLists();

/// Null for a handle that is not, or no longer, in the database.
PackageList* FindPackageList(EFI_HII_HANDLE handle);

}  // namespace sandbox
