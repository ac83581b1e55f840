// The update server's list of a model's BIOS versions:
//
//     <version>       1901
//     <release-date>  5/11/2019
//     <path>          \pub\TARN\mb\CREST-X310M-K-TARN-1901.zip
#pragma once

#include <string>
#include <vector>

#include "uefi/bytes.h"

namespace net {

struct IndexEntry {
  uint64_t Version = 0;
  uint8_t Year = 0;  ///< Since 2000.
  uint8_t Month = 0;
  uint8_t Day = 0;
  std::u16string ROMPath;  ///< The folder, with the separators that the index uses.
  std::u16string Name;
};

struct UpdateIndex {
  static constexpr size_t kMaxEntries = 20;
  static constexpr size_t kMaxPathLength = 99;

  /// The complete entries, in the file's order.
  std::vector<IndexEntry> entries;

  /// The entry of the highest version, the later one of equals. Null when there is none.
  const IndexEntry* Newest() const;
};

/// Leaves out an entry that lacks a tag, or whose path has no separator, no file name, a control
/// character or more than `kMaxPathLength` characters.
UpdateIndex AnalyzeIdx(uefi::ByteView file);

}  // namespace net
