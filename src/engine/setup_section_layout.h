#pragma once

// The layout of the setup-data section of the driver's firmware file. A "list" is a u32 count
// followed by that many u32 offsets.

#include <cstddef>
#include <cstdint>

#include "engine/records.h"

namespace engine {

/// The sub-type of the freeform section, which the section's data starts with.
inline constexpr EFI_GUID SetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

namespace section {

/// Its offsets count from its own start.
struct Header {
  uint8_t tool_data[20];
  EFI_GUID root_form_set;
  uint32_t reserved;
  uint32_t settings;
  /// A list of PageRecord; its offsets count from the header.
  uint32_t page_list;
  uint32_t control_area;
  /// A list of VariableRecord; its offsets, like those of the other lists, count from the list.
  uint32_t variable_list;
  /// One PackageLength for each page id but the first, up to `special_list`.
  uint32_t package_lengths;
  uint32_t special_list;
  uint32_t page_id_list;
};
static_assert(sizeof(Header) == 68 && offsetof(Header, root_form_set) == 20);
static_assert(offsetof(Header, settings) == 40);

/// The length that a form set's package had when the section was built.
struct PackageLength {
  uint32_t length;
  uint32_t reserved;
};

struct PageIdRecord {
  EFI_GUID guid;
  uint16_t form_set_class;
  uint16_t subclass;
};
static_assert(sizeof(PageIdRecord) == 20);

/// Followed by the u32 offset in the control area of each of its controls.
struct PageRecord {
  static constexpr uint32_t kHidden = 0x01;
  static constexpr uint32_t kModal = 0x10;
  static constexpr uint32_t kDynamic = 0x20;
  static constexpr uint32_t kStandardMap = 0x40;

  uint64_t handle;
  uint16_t page_id;
  uint16_t form_id;
  uint16_t reserved1;
  uint16_t title;
  uint16_t number;
  uint16_t parent;
  uint32_t flags;
  uint32_t reserved2;
  uint32_t control_count;
};
static_assert(sizeof(PageRecord) == 32 && offsetof(PageRecord, flags) == 20);

/// Followed by the manufacturing default, the standard default and the per-store defaults (a u16
/// store identifier and a value), each value `default_width` bytes wide.
struct ControlRecord {
  static constexpr uint32_t kVisible = 0x01;
  static constexpr unsigned kAccessShift = 1;
  static constexpr uint32_t kAccessMask = 0x03;
  static constexpr uint32_t kResetRequired = 0x08;
  static constexpr uint32_t kReadOnly = 0x10;
  static constexpr uint32_t kInteractive = 0x20;
  static constexpr uint32_t kDefaultIsExpression = 0x40;
  static constexpr unsigned kRefreshShift = 8;
  static constexpr uint32_t kRefreshId = 0x10000;
  static constexpr uint32_t kValueExpression = 0x20000;

  uint64_t handle;
  /// 0 also for a control without storage.
  uint32_t variable;
  uint16_t question_id;
  uint16_t device_path;
  uint8_t store_default_count;
  uint8_t reserved1;
  uint16_t destination_question;
  uint16_t type;
  uint16_t page;
  uint16_t destination;
  uint16_t reserved2;
  uint32_t flags;
  uint16_t help;
  uint16_t second_key;
  uint16_t control_key;
  uint16_t reserved3;
  /// From the start of the forms package; 0 for none.
  uint64_t opcode;
  /// From the opcode or, without one, from the start of the package; 0 for none.
  int64_t condition;
  uint16_t width;
  uint16_t default_width;
  uint16_t prompt;
  uint16_t reserved4;
};
static_assert(sizeof(ControlRecord) == 64 && offsetof(ControlRecord, flags) == 28);
static_assert(offsetof(ControlRecord, opcode) == 40 && offsetof(ControlRecord, prompt) == 60);

/// A variable, here and in the list that other drivers are shown. A special record has its paths
/// in `name`, its flags in `attributes` and its kind in `store_id`.
struct VariableRecord {
  static constexpr uint32_t kNeverWritten = 0x0002;
  static constexpr uint32_t kCacheOnly = 0x0004;
  static constexpr uint32_t kEfiStore = 0x1000;
  static constexpr uint32_t kNameValueStore = 0x2000;

  static constexpr uint32_t kSpecialActs = 0x1;
  static constexpr uint32_t kSpecialLaunchesFile = 0x2;
  static constexpr uint32_t kSpecialLaunchesPaths = 0x4;
  static constexpr uint32_t kSpecialNotifiesDriver = 0x8;

  EFI_GUID guid;
  char16_t name[kMaxVariableNameLength + 1];
  uint32_t attributes;
  uint32_t store_id;
  uint32_t flags;
  uint16_t store_info;
  uint16_t reserved1;
  uint64_t handle;
  uint16_t size;
  uint8_t reserved2[6];
};
static_assert(sizeof(VariableRecord) == 128 && offsetof(VariableRecord, attributes) == 96);
static_assert(offsetof(VariableRecord, handle) == 112);

/// `bit` if `set`, else 0.
constexpr uint32_t BitIf(bool set, uint32_t bit) { return set ? bit : 0; }

/// The variable in the fixed layout; a name that is too long is cut.
inline VariableRecord ToRecord(const VariableInfo& variable) {
  VariableRecord record{};
  record.guid = variable.guid;
  variable.name.copy(record.name, kMaxVariableNameLength);
  record.attributes = variable.attributes;
  record.store_id = variable.store_id;
  record.flags = BitIf(variable.never_written, VariableRecord::kNeverWritten) |
                 BitIf(variable.cache_only, VariableRecord::kCacheOnly) |
                 BitIf(variable.kind == StoreKind::EfiVariable, VariableRecord::kEfiStore) |
                 BitIf(variable.kind == StoreKind::NameValue, VariableRecord::kNameValueStore);
  record.store_info = variable.store_info;
  record.handle = reinterpret_cast<uintptr_t>(variable.handle);
  record.size = variable.size;
  return record;
}

}  // namespace section
}  // namespace engine
