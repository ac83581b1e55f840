#pragma once

// The records of the setup model. The engine owns them; their addresses stay valid from a parse
// until ResetSetupData, however many form sets come and go in between.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/builtin_variables.h"
#include "uefi/base.h"
#include "uefi/bytes.h"
#include "uefi/ifr_opcode.h"

namespace engine {

using uefi::Bytes;
using uefi::ifr::Opcode;

/// The position of a page in the page list. Page 0 is the root page.
using PageNumber = uint16_t;

/// The destination of a reference that leads nowhere.
constexpr PageNumber kNoPage = 0xFFFF;

enum class EngineControlType : uint16_t {
  None = 0,  ///< Stands for a LOCKED or MODAL_TAG opcode; nothing is shown for it.
  Submenu = 1,
  Label = 2,
  Text = 3,
  Date = 4,
  Time = 5,
  OneOf = 6,
  Subtitle = 8,
  InconsistentIf = 9,
  Checkbox = 10,
  Numeric = 11,
  Password = 13,
  TabBar = 14,
  OrderedList = 15,
  String = 19,
  NoSubmitIf = 22,
  Action = 27,
  ResetButton = 28,
  Rule = 29,
  Reference = 30,  ///< Handled like Submenu.
  ExtendedCheckbox = 31,
};

/// What a person who logged in with the user password gets of a control. Every value but
/// ByConditions replaces the control's conditions.
enum class ControlAccess : uint8_t {
  ByConditions = 0,
  Everyone = 1,
  GrayedForUser = 2,
  HiddenFromUser = 3,
};

/// A question's default in one default store.
struct StoreDefault {
  uint16_t store_id = 0;
  Bytes value;
};

/// One statement, question, check or rule of a page. A copy is self-contained: it shares
/// ownership of the IFR that its opcodes point into.
struct ControlInfo {
  /// The package list of its strings and its driver. Null once the form set was removed.
  EFI_HII_HANDLE handle = nullptr;
  EngineControlType type = EngineControlType::None;
  /// kNoVariable for a control without storage; a question then keeps `own_value`.
  VariableIndex variable = kNoVariable;
  /// The rule identifier for a Rule.
  uint16_t question_id = 0;
  uint16_t prompt = 0;
  uint16_t help = 0;
  /// The string of the first VARSTORE_DEVICE in the question's scope, or 0.
  uint16_t device_path = 0;

  PageNumber page = 0;
  /// Where a reference leads, and the question there that it names (0 for none).
  PageNumber destination = kNoPage;
  uint16_t destination_question = 0;

  /// The pair by which favourites and search know a control: its question id and its prompt.
  uint16_t control_key = 0;
  uint16_t second_key = 0;

  ControlAccess access = ControlAccess::ByConditions;
  bool visible : 1 = true;
  bool reset_required : 1 = false;
  bool read_only : 1 = false;
  /// Changes go to the driver's configuration-access callback.
  bool interactive : 1 = false;
  bool default_is_expression : 1 = false;
  bool has_refresh_id : 1 = false;
  /// The scope holds MAP, READ or WRITE; only noted on a page with `standard_map`.
  bool has_value_expression : 1 = false;
  /// In fifths of a second; 0 for never.
  uint8_t refresh_interval = 0;

  /// None for checks and for the entries of the root page.
  Opcode opcode;
  /// The outermost condition around the control, or none. For a Rule, its expression.
  Opcode condition;
  /// The buffer that `opcode` and `condition` point into.
  std::shared_ptr<const Bytes> ifr;

  /// The width of the value in bytes; for an ordered list, the number of its containers.
  uint16_t width = 0;
  /// Both are empty for a question without a default, and else have the same size.
  Bytes standard_default;
  Bytes manufacturing_default;
  std::vector<StoreDefault> store_defaults;

  /// The value of a question without storage. Go through engine/question_value.h.
  mutable Bytes own_value;

  bool HasStorage() const { return variable != kNoVariable; }
  uint16_t DefaultWidth() const { return static_cast<uint16_t>(standard_default.size()); }
};

/// One form.
struct PageInfo {
  /// Null for a page that belongs to no form set (any more): such a page is skipped everywhere.
  EFI_HII_HANDLE handle = nullptr;
  /// Index into PageIds().
  uint16_t page_id = 0;
  uint16_t form_id = 0;
  uint16_t title = 0;
  PageNumber number = 0;
  /// 0 for a top-level page.
  PageNumber parent = 0;

  /// The page gets no tab.
  bool hidden : 1 = false;
  bool modal : 1 = false;
  /// The top page of another driver's form set: it hangs under FixedParentPage.
  bool dynamic : 1 = false;
  /// A FORM_MAP that offers the standard method.
  bool standard_map : 1 = false;
  /// Its form set was just removed; a form of the same identifier may still take its place.
  bool awaits_replacement : 1 = false;

  std::vector<ControlInfo*> controls;
};

/// The form set that a page belongs to.
struct PageIdInfo {
  EFI_GUID guid{};
  uint16_t form_set_class = 0;
  uint16_t subclass = 0;

  bool operator==(const PageIdInfo&) const = default;
};

enum class StoreKind : uint8_t {
  Buffer,
  EfiVariable,
  /// One element of a name/value store; each element is a variable of its own.
  NameValue,
};

/// Non-volatile, with boot-service and runtime access.
constexpr uint32_t kDefaultVariableAttributes = 7;

/// One variable that controls keep their values in.
struct VariableInfo {
  EFI_GUID guid{};
  std::u16string name;
  /// NVRAM attributes; 0 stands for kDefaultVariableAttributes.
  uint32_t attributes = 0;
  /// The identifier that its form set gives the store.
  uint32_t store_id = 0;
  StoreKind kind = StoreKind::Buffer;
  /// Saving passes the variable over.
  bool never_written = false;
  /// The value lives in the current cache alone.
  bool cache_only = false;
  /// The offset, or name string, of the last question parsed on it.
  uint16_t store_info = 0;
  /// The form set that owns the store; null for the engine's own variables.
  EFI_HII_HANDLE handle = nullptr;
  uint16_t size = 0;

  uint32_t StoredAttributes() const { return attributes ? attributes : kDefaultVariableAttributes; }
};

/// The longest name that a variable's record in a fixed layout has room for.
constexpr size_t kMaxVariableNameLength = 39;

/// What the items of a special variable stand for.
enum class SpecialKind : uint32_t {
  None = 0,
  BootOptions = 1,
  BuiltInAction = 2,
  QuestionList = 3,
  Languages = 5,
  LegacyGroups = 7,
  DriveSecurity = 8,
  DynamicPages = 14,
  HealthDrivers = 16,
  HealthEntries = 17,
  DriverOrder = 18,
};

/// Gives meaning to the controls whose condition compares a variable of this GUID with a key.
struct SpecialVariable {
  /// Also names the firmware file that `launches_file` starts.
  EFI_GUID guid{};
  /// File paths to try on every volume, separated by '|'.
  std::u16string paths;
  SpecialKind kind = SpecialKind::None;
  /// Enter on an item runs what `kind` stands for.
  bool acts = false;
  bool launches_file = false;
  bool launches_paths = false;
  /// The owning driver is told before a template is expanded.
  bool notifies_driver = false;
};

/// The key of a template: a control that is repeated once for each element of a list.
constexpr uint16_t kTemplateKey = 0xFFFF;

}  // namespace engine
