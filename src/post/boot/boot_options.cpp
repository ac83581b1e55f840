#include "post/boot/boot_options.h"

#include <algorithm>

#include "engine/hii_protocols.h"
#include "engine/variable_cache.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_entries.h"
#include "post/boot/disks.h"
#include "post/boot/legacy_rebuild.h"
#include "post/boot/option_deletion.h"
#include "post/flow/boot_flow.h"
#include "post/flow/hot_keys.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/pool.h"
#include "uefi/text.h"

namespace post {
namespace {

constexpr size_t kNumberDigits = 4;

/// The number in a name that is `prefix` and four hexadecimal digits, in any letter case.
std::optional<uint16_t> NumberIn(const std::u16string& name, std::u16string_view prefix,
                                 EFI_UNICODE_COLLATION_PROTOCOL& collation) {
  if (name.size() != prefix.size() + kNumberDigits) return std::nullopt;
  const std::u16string pattern = std::u16string(prefix) + u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";
  if (!collation.MetaiMatch(&collation, name.c_str(), pattern.c_str())) return std::nullopt;
  return uefi::ParseUnsigned(name.substr(prefix.size()), 16);
}

/// Passes over a variable that is absent or damaged; only running out of memory is a failure.
EFI_STATUS AddOption(std::vector<BootOptionRecord>& table, const std::u16string& name,
                     uint16_t number) {
  if (FindOption(table, number)) return EFI_SUCCESS;
  const auto value = uefi::Variable{name.c_str(), EFI_GLOBAL_VARIABLE}.Read();
  if (!value) return value.status() == EFI_OUT_OF_RESOURCES ? value.status() : EFI_SUCCESS;

  if (std::optional<BootOptionRecord> option = ParseLoadOption(*value)) {
    option->number = number;
    option->variable_name = name;
    table.push_back(*std::move(option));
  }
  return EFI_SUCCESS;
}

EFI_STATUS LoadEveryOption(EFI_UNICODE_COLLATION_PROTOCOL& collation) {
  const auto variables = uefi::ListVariables();
  if (!variables) return variables.status();
  for (const auto& [name, vendor] : *variables) {
    if (const auto number = NumberIn(name, u"Boot", collation)) {
      RETURN_IF_ERROR(AddOption(BootOptions, name, *number));
    } else if (const auto driver_number = NumberIn(name, u"Driver", collation)) {
      RETURN_IF_ERROR(AddOption(DriverOptions, name, *driver_number));
    } else if (NumberIn(name, u"Key", collation)) {
      AddBootHotKey(name);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS LoadFirstOption() {
  const auto first = uefi::ReadAt<uint16_t>(engine::GetVariableValue(engine::var::kBootOrder));
  return first ? AddOption(BootOptions, uefi::Format(u"Boot%04X", *first), *first) : EFI_SUCCESS;
}

void AppendDeviceSize(BootOptionRecord& option) {
  if (const auto size = GetBootDeviceSizeText(option.devicePath)) {
    option.description = std::u16string(uefi::WithoutTrailingBlanks(option.description)) + *size;
  }
}

uint16_t HighestUnusedNumber(std::span<BootOptionRecord> table) {
  uint16_t number = 0xFFFF;
  while (number > 0 && FindOption(table, number)) --number;
  return number;
}

uefi::Result<std::vector<uint16_t>> ReadOrder(const uefi::Variable& variable) {
  const uefi::Result<uefi::Bytes> value = variable.Read();
  if (!value && value.status() == EFI_OUT_OF_RESOURCES) return value.error();
  return uefi::ReadArrayFallibly<uint16_t>(value ? *value : uefi::Bytes());
}

void NormalizeOrder(const uefi::Variable& variable, std::span<BootOptionRecord> table) {
  std::vector<uint16_t> order;
  const auto list = [&](const BootOptionRecord& option) {
    if (std::find(order.begin(), order.end(), option.number) == order.end()) {
      order.push_back(option.number);
    }
  };
  for (uint16_t number : ReadOrder(variable).value_or({})) {
    const BootOptionRecord* option = FindOption(table, number);
    if (option && option->IsActive()) list(*option);
  }
  for (const BootOptionRecord& option : table) {
    if (option.IsActive()) list(option);
  }
  for (const BootOptionRecord& option : table) list(option);
  variable.Write(uefi::ElementBytes(order));
}

}  // namespace

std::optional<uint16_t> LegacyTypeOf(const uefi::DevicePath& path) {
  constexpr uint16_t kWithoutTopBit = 0x7FFF;
  std::optional<uefi::DevicePathNode> node = path.FirstNode();
  if (!node) return std::nullopt;
  node->kind = static_cast<uefi::NodeKind>(static_cast<uint16_t>(node->kind) & kWithoutTopBit);
  const std::optional<uefi::BbsNode> bbs = node->As<uefi::BbsNode>();
  if (!bbs) return std::nullopt;
  return bbs->device_type;
}

std::optional<uint16_t> BootOptionRecord::LegacyType() const { return LegacyTypeOf(devicePath); }

std::optional<BootOptionRecord> ParseLoadOption(uefi::ByteView value) {
  uefi::ByteReader reader(value);
  BootOptionRecord option;
  option.attributes = reader.U32();
  const size_t path_list_size = reader.U16();
  option.description = reader.WideText();
  const uefi::ByteView path_list = reader.Take(path_list_size);

  std::optional<uefi::DevicePath> path = uefi::DevicePath::Parse(path_list);
  if (!reader.ok() || !path) return std::nullopt;
  option.devicePath = *std::move(path);
  option.secondPath = uefi::DevicePath::Parse(path_list.subspan(option.devicePath.bytes().size()));
  option.optionalData = uefi::ToBytes(reader.Rest());
  return option;
}

EFI_STATUS LoadBootOptions() {
  CancelOptionDeletions();
  BootOptions.clear();
  DriverOptions.clear();
  const auto collation = engine::LocateUnicodeCollation();
  if (!collation) return collation.status();
  ClearBootHotKeys();

  const bool fast_boot = ReadBootFlow() == platform::BootFlow::FastBoot;
  RETURN_IF_ERROR(fast_boot ? LoadFirstOption() : LoadEveryOption(**collation));
  for (BootOptionRecord& option : BootOptions) AppendDeviceSize(option);
  BootDisabledMarker = HighestUnusedNumber(BootOptions);
  DriverDisabledMarker = HighestUnusedNumber(DriverOptions);

  if (!fast_boot) {
    NormalizeBootOrder();
    NormalizeDriverOrder();
  }
  return EFI_SUCCESS;
}

void NormalizeBootOrder() {
  NormalizeOrder(uefi::kBootOrder, BootOptions);
  RebuildLegacyDevOrder();
  engine::RefreshCachedVariable(engine::var::kBootOrder);
  engine::RefreshCachedVariable(engine::var::kLegacyDevOrder);
  platform::kBootManager.WriteAs(static_cast<uint16_t>(BootOptions.size()));
  platform::kBootNowCount.WriteAs(CountBootEntries());
}

void NormalizeDriverOrder() {
  NormalizeOrder(uefi::kDriverOrder, DriverOptions);
  platform::kDriverManager.WriteAs(static_cast<uint16_t>(DriverOptions.size()));
  engine::RefreshCachedVariable(engine::var::kDriverOrder);
}

BootOptionRecord* FindOption(std::span<BootOptionRecord> table, uint16_t number) {
  for (BootOptionRecord& option : table) {
    if (option.number == number) return &option;
  }
  return nullptr;
}

BootOptionRecord* FindBootOption(uint16_t number) { return FindOption(BootOptions, number); }

BootOptionRecord* FindDriverOption(uint16_t number) { return FindOption(DriverOptions, number); }

uefi::Result<std::vector<uint16_t>> ReadBootOrder() { return ReadOrder(uefi::kBootOrder); }

}  // namespace post
