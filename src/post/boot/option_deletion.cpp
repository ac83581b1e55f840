#include "post/boot/option_deletion.h"

#include <algorithm>

#include "engine/variable_cache.h"
#include "platform/post_manager.h"
#include "post/boot/boot_entries.h"
#include "post/boot/stored_value.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"

namespace post {
namespace {

namespace var = engine::var;

struct Deletion {
  std::vector<BootOptionRecord>* table;
  size_t position;
  BootOptionRecord option;
};

std::vector<Deletion> pending_deletions;

/// A disabled option has no cell of its own, so one of the "Disabled" cells goes.
void RemoveFromCachedOrder(engine::VariableIndex order, uint16_t number, uint16_t marker) {
  std::vector<uint16_t> cells = uefi::ReadArray<uint16_t>(engine::CachedVariable(order));
  auto cell = std::find(cells.begin(), cells.end(), number);
  if (cell == cells.end()) cell = std::find(cells.begin(), cells.end(), marker);
  if (cell == cells.end()) return;
  cells.erase(cell);
  engine::CurrentValues[order] = uefi::ToBytes(uefi::ElementBytes(cells));
}

void TakeOut(std::vector<BootOptionRecord>& table, BootOptionRecord& option) {
  const size_t position = &option - table.data();
  pending_deletions.push_back({&table, position, std::move(option)});
  table.erase(table.begin() + position);
}

EFI_STATUS WriteCount(engine::VariableIndex variable, size_t count) {
  return engine::WriteControlNumber(variable, 0, static_cast<uint16_t>(count));
}

void Confirm(const platform::PostManagerProtocol& post_manager, const char16_t* text) {
  uint8_t answer = 0;
  post_manager.PostMessageBox(u"SUCCESS", text, platform::MessageBoxType::Ok, &answer);
}

}  // namespace

void DeleteBootOption(uint16_t number) {
  const auto* post_manager = uefi::Locate<platform::PostManagerProtocol>();
  BootOptionRecord* option = FindBootOption(number);
  if (!post_manager || !option || option->IsLegacy()) return;

  TakeOut(BootOptions, *option);
  RemoveFromCachedOrder(var::kBootOrder, number, BootDisabledMarker);
  WriteCount(var::kBootManager, BootOptions.size());
  if (EFI_ERROR(WriteCount(var::kBootNowCount, CountBootEntries()))) return;
  Confirm(*post_manager, u"Boot Option Deleted Successfully");
}

void DeleteDriverOption(uint16_t number) {
  const auto* post_manager = uefi::Locate<platform::PostManagerProtocol>();
  BootOptionRecord* option = FindDriverOption(number);
  if (!post_manager || !option) return;

  TakeOut(DriverOptions, *option);
  RemoveFromCachedOrder(var::kDriverOrder, number, DriverDisabledMarker);
  if (EFI_ERROR(WriteCount(var::kDriverManager, DriverOptions.size()))) return;
  Confirm(*post_manager, u"Driver Deleted Successfully");
}

void CancelOptionDeletions() {
  for (; !pending_deletions.empty(); pending_deletions.pop_back()) {
    auto& [table, position, option] = pending_deletions.back();
    table->insert(table->begin() + std::min(position, table->size()), std::move(option));
  }
}

EFI_STATUS CommitOptionDeletions() {
  FirstFailure result;
  std::erase_if(pending_deletions, [&](const Deletion& deletion) {
    const EFI_STATUS status = StoreValue(deletion.option.variable(), {});
    result.Note(status);
    return !EFI_ERROR(status);
  });
  return result.status();
}

}  // namespace post
