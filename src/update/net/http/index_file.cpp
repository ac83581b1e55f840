#include "update/net/http/index_file.h"

#include "uefi/status_code.h"
#include "update/net/http/plain_text.h"

namespace net {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr uint64_t kFirstYear = 2000;

/// Removes the text up to and including a tag, and gives the rest of the tag's line.
std::optional<std::string_view> TakeValue(std::string_view& text, std::string_view tag) {
  const size_t position = text.find(tag);
  if (position == text.npos) {
    uefi::Trace("can't find %a", tag);
    return std::nullopt;
  }
  text.remove_prefix(position + tag.size());
  return Trimmed(text.substr(0, text.find('\n')));
}

uint64_t LeadingNumber(std::string_view text) {
  text = Trimmed(text);
  return ParseDecimal(text.substr(0, text.find_first_not_of("0123456789"))).value_or(0);
}

void ParseReleaseDate(std::string_view date, IndexFileEntry& entry) {
  if (date.find('/') == date.npos) return;
  entry.Day = static_cast<uint8_t>(LeadingNumber(TakeUntil(date, '/')));
  uefi::Trace("Day=%d    ", entry.Day);
  if (date.find('/') == date.npos) return;
  entry.Month = static_cast<uint8_t>(LeadingNumber(TakeUntil(date, '/')));
  uefi::Trace("Month=%d    ", entry.Month);
  entry.Year = static_cast<uint8_t>(LeadingNumber(date) - kFirstYear);
  uefi::Trace("Year=%d", entry.Year);
}

std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

/// The path starts at the first separator, a backslash if the text has one.
bool GetPath(std::string_view text, IndexFileEntry& entry) {
  const char separator = text.find('\\') != text.npos ? '\\' : '/';
  const size_t first = text.find(separator);
  if (first == text.npos) {
    uefi::Trace("GetPath: can't find symbol");
    return false;
  }
  const std::string_view path = text.substr(first);
  if (path.size() > UpdateIndex::kMaxPathLength || HasControlCharacter(path)) return false;
  const size_t last = path.rfind(separator);
  entry.ROMPath = uefi::Widen(path.substr(0, last));
  entry.Name = uefi::Widen(path.substr(last + 1));
  return !entry.Name.empty();
}

std::optional<IndexFileEntry> ParseEntry(std::string_view version, std::string_view text) {
  IndexFileEntry entry;
  entry.Version = LeadingNumber(version);
  uefi::Trace("Version=%04d", entry.Version);
  const auto date = TakeValue(text, kDateTag);
  if (!date) return std::nullopt;
  ParseReleaseDate(*date, entry);
  const auto path = TakeValue(text, kPathTag);
  if (!path || !GetPath(*path, entry)) return std::nullopt;
  uefi::Trace("Rom path is %s", entry.ROMPath);
  uefi::Trace("Rom name is %s", entry.Name);
  return entry;
}

}  // namespace

const IndexFileEntry* UpdateIndex::Newest() const {
  const IndexFileEntry* newest = nullptr;
  for (const IndexFileEntry& entry : entries) {
    if (!newest || entry.Version >= newest->Version) newest = &entry;
  }
  return newest;
}

UpdateIndex AnalyzeIdx(uefi::ByteView file) {
  uefi::Trace("AnalyzeIdx");
  UpdateIndex index;
  std::string_view text = AsText(file);
  for (size_t count = 0; count < UpdateIndex::kMaxEntries; ++count) {
    const auto version = TakeValue(text, kVersionTag);
    if (!version) break;
    // An entry that lacks its path must not borrow that of the next one.
    auto entry = ParseEntry(*version, text.substr(0, text.find(kVersionTag)));
    if (entry) index.entries.push_back(*std::move(entry));
  }
  return index;
}

std::vector<IndexEntry> IndexEntryTable(UpdateIndex& index, uint64_t running_version) {
  uefi::Trace("(**Dataptr).Version :%04d", running_version);
  for (size_t i = 1, highest = 0; i < index.entries.size(); ++i) {
    if (index.entries[i].Version <= index.entries[highest].Version) continue;
    highest = i;
    uefi::Trace("Now version is :%04d", index.entries[i].Version);
  }
  std::vector<IndexEntry> table(UpdateIndex::kMaxEntries);
  for (size_t i = 0; i < index.entries.size(); ++i) {
    IndexFileEntry& entry = index.entries[i];
    table[i] = {.Module_name = nullptr,
                .Name = entry.Name.data(),
                .Version = entry.Version,
                .Year = entry.Year,
                .Month = entry.Month,
                .Day = entry.Day,
                .ROMPath = entry.ROMPath.data()};
  }
  table[0].Version = running_version;
  if (IndexFileEntry* newest = const_cast<IndexFileEntry*>(index.Newest())) {
    table[0].Version = newest->Version;
    table[0].Name = newest->Name.data();
    table[0].ROMPath = newest->ROMPath.data();
  }
  const IndexEntry& summary = table[0];
  uefi::Trace("Final (HTTPptr->IdexDataptr)->Module_name = %s", TextOf(summary.Module_name));
  uefi::Trace("Final (HTTPptr->IdexDataptr)->Version = %04d", summary.Version);
  uefi::Trace("Final (HTTPptr->IdexDataptr)->ROMPath = %s", TextOf(summary.ROMPath));
  uefi::Trace("Final (HTTPptr->IdexDataptr)->Name = %s", TextOf(summary.Name));
  return table;
}

}  // namespace net
