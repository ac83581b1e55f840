#include "utilities/favorites/keepsy_list.h"

#include <algorithm>
#include <optional>

#include "engine/setup_data.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/special_controls.h"
#include "post/boot/stored_value.h"
#include "uefi/byte_reader.h"

namespace utilities {
namespace {

using engine::ControlInfo;
namespace form = platform::form;

/// How many records may join those that were loaded.
constexpr size_t kRoomForAdditions = 100;

struct DefaultFavorite {
  /// A string of the board's form set.
  uint16_t prompt;
  uint16_t form_id;

  bool operator==(const DefaultFavorite&) const = default;
};

constexpr uint16_t kStorageForm = 10037;
constexpr uint16_t kCsmForm = 10089;

constexpr DefaultFavorite kDefaultFavorites[] = {
    {2006, form::kTuning},    // Memory frequency
    {2052, form::kTuning},    // Memory timings
    {1862, form::kTuning},    // Core voltage,
    {1866, form::kTuning},    // the sign of its offset,
    {1865, form::kTuning},    // its fixed value
    {1869, form::kTuning},    // and its offset
    {1872, form::kTuning},    // Load line
    {1969, form::kTuning},    // Memory voltage
    {195, kStorageForm},      // SATA mode
    {527, form::kAdvanced},   // Processor
    {3057, form::kAdvanced},  // Onboard devices
    {38, form::kBoot},        // Fast boot
    {2463, form::kBoot},      // Boot logo
    {36, kCsmForm},           // Launch CSM
    {1795, kCsmForm},         // Boot device control
    {1240, form::kBoot},      // POST delay
};

std::optional<std::vector<KpsyRecord>> KeepsyList;
size_t capacity = kRoomForAdditions;

KpsyRecord RecordOf(const ControlInfo& control) {
  return {control.control_key, control.second_key, engine::GetPageInfo(control.page)->form_id};
}

ControlInfo* FindControl(const KpsyRecord& record) {
  const engine::PageInfo* page = gui::FindPageByFormId(record.form_id);
  if (!page) return nullptr;
  const auto found = std::ranges::find_if(page->controls, [&](const ControlInfo* control) {
    return control->control_key == record.control_key && control->second_key == record.second_key;
  });
  return found == page->controls.end() || gui::IsTemplateControl(**found) ? nullptr : *found;
}

Addition Append(const KpsyRecord& record) {
  if (std::ranges::count(*KeepsyList, record) > 0) return Addition::AlreadyListed;
  if (KeepsyList->size() >= capacity) return Addition::NoRoom;
  KeepsyList->push_back(record);
  return Addition::Added;
}

bool IsDefaultFavorite(const ControlInfo& control, const engine::PageInfo& page) {
  const DefaultFavorite wanted = {control.prompt, page.form_id};
  return std::ranges::count(kDefaultFavorites, wanted) > 0 && !gui::IsTemplateControl(control);
}

void BuildDefaultFavorites() {
  for (const engine::PageInfo& page : engine::Pages()) {
    if (!gui::IsShowablePage(page) || !gui::IsBoardPage(page)) continue;
    for (const ControlInfo* control : page.controls) {
      if (IsDefaultFavorite(*control, page)) Append(RecordOf(*control));
    }
  }
}

/// Bytes that make no whole record are ignored.
std::vector<KpsyRecord> ParseRecords(uefi::ByteView bytes) {
  std::vector<KpsyRecord> records(bytes.size() / sizeof(KpsyRecord));
  uefi::ByteReader reader(bytes);
  for (KpsyRecord& record : records) record = reader.Read<KpsyRecord>();
  return records;
}

void NoteAllDeleted(bool deleted) { kCheckFavDelAll.WriteAs(uint8_t{deleted}); }

}  // namespace

void LoadKeepsyList() {
  // Without the board's forms, as when another driver has its own shown, there are no favourites.
  if (KeepsyList || !gui::FindPageByFormId(form::kRoot)) return;
  const uefi::Result<uefi::Bytes> stored = kKpsy.Read();
  KeepsyList = ParseRecords(stored.value_or({}));
  capacity = KeepsyList->size() + kRoomForAdditions;
  // Until the user has deleted them all, the defaults join whatever list was stored.
  if (kCheckFavDelAll.ReadAs<uint8_t>().value_or(0) == 0) BuildDefaultFavorites();
}

bool HasKeepsyList() { return KeepsyList.has_value(); }

void ForgetKeepsyList() {
  KeepsyList.reset();
  capacity = kRoomForAdditions;
}

EFI_STATUS StoreKeepsyList() {
  if (!KeepsyList) return EFI_SUCCESS;
  // An empty list leaves no variable, which alone would bring the defaults back.
  if (KeepsyList->empty()) NoteAllDeleted(true);
  return post::StoreValue(kKpsy, uefi::ElementBytes(*KeepsyList));
}

std::vector<ControlInfo*> FavoriteControls() {
  std::vector<ControlInfo*> controls;
  if (!KeepsyList) return controls;
  for (const KpsyRecord& record : *KeepsyList) {
    if (ControlInfo* control = FindControl(record)) controls.push_back(control);
  }
  return controls;
}

Addition AddFavorite(const ControlInfo& control) {
  const Addition result = Append(RecordOf(control));
  if (result == Addition::Added) NoteAllDeleted(false);
  return result;
}

void RemoveFavorite(const ControlInfo& control) {
  const auto record = std::ranges::find(*KeepsyList, RecordOf(control));
  if (record != KeepsyList->end()) KeepsyList->erase(record);
}

void DeleteAllFavorites() {
  NoteAllDeleted(true);
  std::erase_if(*KeepsyList, FindControl);
}

void RecoverDefaultFavorites() {
  std::erase_if(*KeepsyList, FindControl);
  BuildDefaultFavorites();
  NoteAllDeleted(false);
}

}  // namespace utilities
