// The option lists of the order questions.

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "engine/ifr/control_copy.h"
#include "platform/legacy_groups.h"
#include "post/boot/boot_entries.h"
#include "post/boot/order_editing.h"
#include "strings/driver.h"

namespace post {
namespace {

using Options = std::vector<engine::ControlOption>;

/// The strings that a table's options have in a form's package. Every position of an order lists
/// every option, and a package never gives a string back, so they are shared and used again.
class OptionStrings {
 public:
  uint16_t IdOf(EFI_HII_HANDLE handle, size_t index, const std::u16string& name) {
    if (std::exchange(handle_, handle) != handle) ids_.clear();
    if (index >= ids_.size()) ids_.resize(index + 1, engine::kNoString);

    uint16_t& id = ids_[index];
    const bool reusable = !engine::ValuesChanged && id != engine::kNoString;
    const auto present = reusable ? engine::GetHiiString(handle, id) : std::nullopt;
    if (!present) {
      id = engine::NewStringAllLanguages(handle, name);
    } else if (*present != name) {
      engine::AddHiiStringAllLanguages(handle, id, name);
    }
    return id;
  }

 private:
  EFI_HII_HANDLE handle_ = nullptr;
  std::vector<uint16_t> ids_;
};

OptionStrings boot_strings;
OptionStrings driver_strings;

/// A hidden option is not offered, as it has no place of its own in the order either.
Options OptionsOf(std::span<const BootOptionRecord> table, OptionStrings& strings,
                  EFI_HII_HANDLE handle) {
  Options options;
  for (const BootOptionRecord& option : table) {
    if (option.IsHidden()) continue;
    options.push_back(
        {strings.IdOf(handle, options.size(), GetBootOptionName(option)), option.number});
  }
  return options;
}

/// The default is the option of that value, if it is offered.
void SetOptions(engine::ControlInfo& control, Options options, uint16_t marker,
                std::optional<uint64_t> default_value) {
  std::optional<size_t> default_option;
  if (default_value) {
    const auto offered = std::ranges::find(options, *default_value, &engine::ControlOption::value);
    if (offered != options.end()) default_option = offered - options.begin();
  }
  options.push_back(
      {engine::NewStringAllLanguages(control.handle, engine::OwnText(str::Disabled)), marker});
  engine::CloneControlIfr(control,
                          {.options = std::move(options), .default_option = default_option});
  control.help = engine::IfrGetHelpId(control.opcode);
}

std::optional<uint64_t> NumberAt(std::span<const BootOptionRecord> table, size_t place) {
  return place < table.size() ? std::optional<uint64_t>(table[place].number) : std::nullopt;
}

}  // namespace

void BuildBootOrderOneOf(engine::ControlInfo& control, size_t selected) {
  SetOptions(control, OptionsOf(BootOptions, boot_strings, control.handle), BootDisabledMarker,
             NumberAt(BootOptions, selected));
}

void BuildDriverOrderOneOf(engine::ControlInfo& control, size_t selected) {
  SetOptions(control, OptionsOf(DriverOptions, driver_strings, control.handle),
             DriverDisabledMarker, NumberAt(DriverOptions, selected));
}

void BuildLegacyDeviceOneOf(engine::ControlInfo& control, size_t selected) {
  const BootOptionRecord* group = CurrentLegacyGroup();
  if (!group) return;

  Options options;
  for (const LegacyDeviceEntry& device : group->legacyDevices) {
    options.push_back(
        {engine::NewStringAllLanguages(control.handle, device.name), device.bbs_index});
  }
  const std::optional<uint64_t> default_value =
      selected < options.size() ? std::optional(options[selected].value) : std::nullopt;
  SetOptions(control, std::move(options), BootDisabledMarker, default_value);
  // Only a one-of has a cell of its own, which lies inside the current group.
  if (control.opcode.op() != uefi::ifr::Op::OneOf) return;
  const size_t cell =
      group->groupOffset + platform::LegacyGroup::kHeaderSize + engine::IfrGetVarOffset(control);
  engine::CloneControlIfr(control, {.offset = static_cast<uint16_t>(cell)});
}

}  // namespace post
