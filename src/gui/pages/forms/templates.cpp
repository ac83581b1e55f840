#include <algorithm>

#include "engine/conditions.h"
#include "engine/driver/callbacks.h"
#include "engine/engine_state.h"
#include "engine/health/driver_health.h"
#include "engine/hii_strings.h"
#include "engine/ifr/control_copy.h"
#include "engine/parser/form_sets.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/pages/forms/special_controls.h"
#include "post/boot/boot_entries.h"
#include "post/boot/order_editing.h"
#include "post/security/hdd_security.h"
#include "strings/driver.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/protocol/legacy_bios.h"

namespace gui {
namespace {

using engine::ControlInfo;
using engine::SpecialCondition;
using engine::SpecialKind;
namespace var = engine::var;

/// A count comes from a variable, which may be damaged.
constexpr size_t kMostElements = 256;
/// The question identifier by which a driver hears that its template is about to be expanded.
constexpr uint16_t kExpansionQuestion = 0xFFFE;

/// `var::kQuestionList` holds a count, two spare bytes and then these.
#pragma pack(push, 1)
struct QuestionListEntry {
  static constexpr size_t kFirstOffset = 4;
  EFI_HII_HANDLE handle;
  uint16_t prompt;
  uint16_t help;
};
#pragma pack(pop)
static_assert(sizeof(QuestionListEntry) == 12);

size_t CountElements(const SpecialCondition& condition) {
  if (engine::GetVariableInfo(condition.variable)->name == uefi::kPlatformLangCodes.name) return 1;
  if (condition.variable == var::kQuestionList) engine::RefreshCachedVariable(condition.variable);
  return std::min<size_t>(engine::ReadControlNumber<uint16_t>(condition.variable), kMostElements);
}

bool IsHiddenBootOption(engine::VariableIndex list, size_t element) {
  if (list == var::kBootManager)
    return element < post::BootOptions.size() && post::BootOptions[element].IsHidden();
  if (list != var::kBootNowCount) return false;
  const auto entry = post::FindBootEntry(element);
  return entry && entry->option->IsHidden();
}

bool IsOrderTemplate(const ControlInfo& control, SpecialKind kind) {
  return (kind == SpecialKind::BootOptions && control.variable == var::kBootOrder) ||
         (kind == SpecialKind::DriverOrder && control.variable == var::kDriverOrder);
}

/// A place of the boot or driver order that holds a hidden option gets no row, so that nobody moves
/// that option, and the rows after it are numbered as if it were not there.
bool IsHiddenOrderCell(engine::VariableIndex order, size_t cell) {
  const auto number =
      uefi::ReadAt<uint16_t>(engine::CachedVariable(order), cell * sizeof(uint16_t));
  if (!number) return false;
  const post::BootOptionRecord* option =
      order == var::kBootOrder ? post::FindBootOption(*number) : post::FindDriverOption(*number);
  return option && option->IsHidden();
}

/// Element i edits the ith 16-bit cell of the variable; `shown` counts the elements before it that
/// have rows.
void MakeOneOfItem(TemplateItem& item, SpecialKind kind, uint16_t element, uint16_t shown) {
  ControlInfo& control = *item.control;
  const bool is_order = IsOrderTemplate(control, kind);
  engine::CloneControlIfr(control, {.key = is_order ? shown : element,
                                    .offset = static_cast<uint16_t>(element * sizeof(uint16_t))});
  item.prompt = [handle = control.handle, format = control.prompt, shown] {
    return uefi::Format(engine::GetHiiString(handle, format).value_or(u" "), shown + 1);
  };
  if (kind == SpecialKind::BootOptions && control.variable == var::kBootOrder)
    post::BuildBootOrderOneOf(control, element);
  if (kind == SpecialKind::DriverOrder && control.variable == var::kDriverOrder)
    post::BuildDriverOrderOneOf(control, element);
  if (kind == SpecialKind::LegacyGroups) post::BuildLegacyDeviceOneOf(control, element);
}

uint16_t LegacyGroupPrompt(size_t element) {
  const post::BootOptionRecord* group = post::FindLegacyBootOption(element);
  if (!group) return str::UnknownDevicePriorities;
  switch (*group->LegacyType()) {
    case BBS_FLOPPY: return str::FloppyPriorities;
    case BBS_HARDDISK:
      return group->description == u"USB" ? str::UsbPriorities : str::HardDrivePriorities;
    case BBS_CDROM: return str::CdRomPriorities;
    case BBS_PCMCIA: return str::PcmciaPriorities;
    case BBS_USB: return str::UsbPriorities;
    case BBS_EMBED_NETWORK: return str::NetworkPriorities;
    case BBS_BEV_DEVICE: return str::BevPriorities;
    default: return str::UnknownDevicePriorities;
  }
}

void UseQuestionListEntry(ControlInfo& control, size_t element) {
  const size_t offset = QuestionListEntry::kFirstOffset + element * sizeof(QuestionListEntry);
  const auto entry =
      uefi::ReadAt<QuestionListEntry>(engine::CachedVariable(var::kQuestionList), offset);
  if (!entry) return;
  control.handle = entry->handle;
  control.prompt = entry->prompt;
  control.help = entry->help;
}

/// A form set may name its help string by its subclass; otherwise its own help serves.
uint16_t FormSetHelp(EFI_HII_HANDLE handle) {
  const auto form_set_class = engine::GetFormSetClassByHandle(handle);
  if (form_set_class && form_set_class->subclass != 0) return form_set_class->subclass;
  const auto form_set = engine::GetFormSetStringsByHandle(handle);
  return form_set ? form_set->help : 0;
}

/// Hangs the top page of another driver's form set under the page that lists it.
bool LinkToDynamicPage(TemplateItem& item, size_t element) {
  for (engine::PageInfo& page : engine::Pages()) {
    if (!page.dynamic || !page.handle || element-- > 0) continue;
    page.parent = engine::FixedParentPage = item.control->page;
    item.control->destination = page.number;
    item.prompt = [&page] { return engine::HiiText(page.handle, page.title); };
    const uint16_t help = FormSetHelp(page.handle);
    if (help != 0) item.help = [&page, help] { return engine::HiiText(page.handle, help); };
    return true;
  }
  return false;
}

/// False for an element that turns out not to exist.
bool FillDynamicItemText(TemplateItem& item, SpecialKind kind, size_t element) {
  const auto use = [&](std::optional<std::u16string> name) {
    if (!name) return false;
    item.prompt = [text = std::move(*name)] { return text; };
    return true;
  };
  switch (kind) {
    case SpecialKind::BootOptions: return use(post::GetBootEntryName(element));
    case SpecialKind::QuestionList: UseQuestionListEntry(*item.control, element); return true;
    case SpecialKind::LegacyGroups:
      item.prompt = [prompt = LegacyGroupPrompt(element)] { return engine::OwnText(prompt); };
      return true;
    case SpecialKind::DriveSecurity:
      return use(engine::GetHiiString(engine::kOwnStrings, post::RefreshIdeSecDev(element)));
    case SpecialKind::DynamicPages: return LinkToDynamicPage(item, element);
    case SpecialKind::HealthDrivers: return use(engine::GetDriverHealthDriverLine(element));
    case SpecialKind::HealthEntries: return use(engine::GetDriverHealthControllerLine(element));
    default: return true;
  }
}

}  // namespace

bool IsTemplateControl(const ControlInfo& control) {
  return engine::GetConditionCompareValue(control) == engine::kTemplateKey;
}

std::vector<TemplateItem> ExpandTemplateControl(const ControlInfo& control) {
  const std::optional<SpecialCondition> condition = engine::FindConditionCompare(control);
  if (!condition) return {};
  if (condition->special->notifies_driver)
    engine::CallQuestionChanged(control.handle, kExpansionQuestion, 0);

  std::vector<TemplateItem> items;
  const SpecialKind kind = condition->special->kind;
  const size_t count = CountElements(*condition);
  const bool is_order = IsOrderTemplate(control, kind);
  uint16_t shown = 0;
  for (uint16_t element = 0; element < count; ++element) {
    TemplateItem item{std::make_shared<ControlInfo>(control)};
    if (control.type == engine::EngineControlType::OneOf) {
      if (is_order && IsHiddenOrderCell(control.variable, element)) continue;
      MakeOneOfItem(item, kind, element, shown);
    } else {
      if (IsHiddenBootOption(condition->variable, element)) continue;
      engine::CloneControlIfr(*item.control, {.key = element});
      if (control.type == engine::EngineControlType::Submenu &&
          !FillDynamicItemText(item, kind, element))
        continue;
    }
    items.push_back(std::move(item));
    ++shown;
  }
  engine::ValuesChanged = false;
  return items;
}

}  // namespace gui
