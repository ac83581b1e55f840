// What the HII database holds. Its protocols are views of this.
#pragma once

#include <list>
#include <map>
#include <string>

#include "uefi/hii.h"

namespace sandbox {

/// The strings of one language. A package that came in the form that `Serialize` gives keeps its
/// bytes and reads its strings only when they are asked for: a driver that gives its strings new
/// texts exports and updates all of its packages each time, and most are not read in between.
class StringPackage {
 public:
  using Strings = std::map<EFI_STRING_ID, std::u16string>;

  /// Nothing when the package is malformed.
  static std::optional<StringPackage> Parse(uefi::ByteView package);

  /// The primary language, then any secondary ones, separated by semicolons.
  explicit StringPackage(std::string languages) : languages_(std::move(languages)) {}

  const std::string& languages() const { return languages_; }
  const Strings& strings() const;
  /// For changing the strings, which makes the serialised form again.
  Strings& EditStrings();

  /// Kept until the strings change.
  const uefi::Bytes& Serialize() const;

 private:
  /// Every block that the package holds, read into strings.
  static std::optional<StringPackage> ReadBlocks(uefi::ByteView package);

  std::string languages_;
  /// Nothing while only `serialized_` holds them.
  mutable std::optional<Strings> strings_ = Strings();
  /// What `Serialize` gives, or empty.
  mutable uefi::Bytes serialized_;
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
