// The update server's list of a model's BIOS versions:
//
//     <version>       1901
//     <release-date>  5/11/2019
//     <path>          \pub\TARN\mb\CREST-X310M-K-TARN-1901.zip
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "uefi/bytes.h"

namespace net {

/// An entry as the file gives it.
struct IndexFileEntry {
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
  std::vector<IndexFileEntry> entries;

  /// The entry of the highest version, the later one of equals. Null when there is none.
  const IndexFileEntry* Newest() const;
};

/// Leaves out an entry that lacks a tag, or whose path has no separator, no file name, a control
/// character or more than `kMaxPathLength` characters.
UpdateIndex AnalyzeIdx(uefi::ByteView file);

/// The entry table that other drivers read, of `UpdateIndex::kMaxEntries` entries. Its texts are
/// those of the index that it describes.
struct IndexEntry {
  char16_t* Module_name;  ///< Not given by the file.
  char16_t* Name;
  uint64_t Version;
  uint16_t Year;  ///< Since 2000, in the low byte.
  uint8_t Month;
  uint8_t Day;
  char16_t* ROMPath;
};
static_assert(sizeof(IndexEntry) == 40 && offsetof(IndexEntry, Version) == 16 &&
              offsetof(IndexEntry, Year) == 24 && offsetof(IndexEntry, Month) == 26 &&
              offsetof(IndexEntry, Day) == 27 && offsetof(IndexEntry, ROMPath) == 32);

/// Entry 0 sums the table up: the highest version, that entry's file, and the first entry's date.
/// With no entry it holds `running_version` and nothing else.
std::vector<IndexEntry> IndexEntryTable(UpdateIndex& index, uint64_t running_version);

}  // namespace net
