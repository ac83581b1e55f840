#include "gui/pages/forms/control_rows.h"

#include <algorithm>

#include "engine/conditions.h"
#include "engine/driver/callbacks.h"
#include "engine/driver/config_routing.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "generated/pictures.h"
#include "gui/pages/board/memory_items.h"
#include "gui/pages/forms/control_activation.h"
#include "gui/pages/forms/control_values.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/row_looks.h"
#include "gui/pages/forms/special_controls.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/frame/hardware_monitor.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"

namespace gui {
namespace {

using engine::ControlInfo;
using SharedControl = std::shared_ptr<ControlInfo>;
using Type = engine::EngineControlType;

/// The prompt of a text that stands for a line.
constexpr std::u16string_view kSeparatorPrompt = u":--:";
/// A state up to this one stands for the channels of a timing, one reading each.
constexpr uint8_t kLastChannelState = 3;
/// For values that change although no form says how often.
constexpr uint8_t kLiveTicks = 3;
/// An action inside a SUPPRESS_IF that compares with this value is polled.
constexpr uint16_t kPolledActionValue = 11;

uint16_t FormOf(const ControlInfo& control) {
  const engine::PageInfo* page = engine::GetPageInfo(control.page);
  return page && engine::FormSetGuidOf(*page) == platform::kBoardFormSetGuid ? page->form_id : 0;
}

bool IsLink(Type type) { return type == Type::Submenu || type == Type::Reference; }

/// The prompt of these is a button.
bool IsButton(Type type) { return IsLink(type) || type == Type::Password || type == Type::Action; }

bool HasRow(Type type) {
  return type != Type::None && type != Type::InconsistentIf && type != Type::NoSubmitIf &&
         type != Type::Rule;
}

/// How many ticks lie between two readings of a control; 0 when it is not read again.
uint8_t RefreshTicks(const ControlInfo& control) {
  if (control.refresh_interval == 0)
    return control.interactive && control.type == Type::OneOf && FormOf(control) == form::kMonitor
               ? kLiveTicks
               : 0;
  if (control.type == Type::Action) return control.refresh_interval;
  const bool is_clock = control.type == Type::Date || control.type == Type::Time;
  return static_cast<uint8_t>(std::max(control.refresh_interval / (is_clock ? 5 : 10), 1));
}

/// Every part of a row takes the row's state.
PageNode& AddPart(PageNode& row, ItemKindCode kind, WidgetTypeCode type, PropertyList style) {
  PageNode& part = row.Add(type, style);
  part.data.kind = kind;
  part.data.control = row.data.control;
  return part.SetState([&part] {
    return part.GetParent() ? part.GetParent()->data.shown_state : ControlState::Hidden;
  });
}

void MakeOperable(PageNode& part) {
  part.focusable = !part.data.control->read_only;
  part.data.on_activate = [&part](const WidgetValue& value) { ActivateControl(part, value); };
}

PropertyList ValueStyle(WidgetTypeCode type) {
  switch (type) {
    case WidgetTypeCode::DropDown: return row_look::kDropDown;
    case WidgetTypeCode::Switch: return row_look::kSwitch;
    case WidgetTypeCode::EditBox: return row_look::kEditBox;
    case WidgetTypeCode::TextLabel: return row_look::kText;
    default: return row_look::kClock;
  }
}

void AddValue(PageNode& row, const ControlWidget& widget) {
  const SharedControl control = row.data.control;
  PageNode& value = AddPart(row, ItemKindCode::ControlValue, widget.type, ValueStyle(widget.type));
  value.ShowValue(widget.style, [control] { return BuildControlValue(*control); });
  if (widget.format != WidgetFormatCode::None)
    value.SetFormat(widget.format, [control] { return BuildControlFormat(*control); });
  if (control->type == Type::Text) {
    if (FormOf(*control) == form::kMemoryModules) value.AddStyle(row_look::kDense);
    return;
  }
  MakeOperable(value);
}

/// The state of the readings that a row shows beside its value: the last of them.
std::optional<uint8_t> LiveStateOf(const ControlInfo& control) {
  const uint16_t form_id = FormOf(control);
  if (form_id != form::kTuning && form_id != form::kMemoryTimings) return std::nullopt;
  if (control.type != Type::OneOf && control.type != Type::String) return std::nullopt;
  const std::optional<MemoryItem> last = QueryMemoryItemState(control.prompt);
  if (!last) return std::nullopt;
  return static_cast<uint8_t>(*last);
}

/// One reading for each channel up to the last, or the one that stands by itself.
std::vector<MemoryItem> LiveItemsOf(std::optional<uint8_t> state) {
  if (!state) return {};
  if (*state > kLastChannelState) return {static_cast<MemoryItem>(*state)};
  std::vector<MemoryItem> items;
  for (uint8_t channel = 0; channel <= *state; ++channel)
    items.push_back(static_cast<MemoryItem>(channel));
  return items;
}

void AddPromptAndValue(PageNode& row, std::function<std::u16string()> text) {
  const ControlInfo& control = *row.data.control;
  const std::optional<ControlWidget> widget = MapControlToWidget(control);
  const std::optional<uint8_t> live_state = LiveStateOf(control);

  PageNode& prompt = AddPart(
      row, ItemKindCode::ControlPrompt, WidgetTypeCode::TextLabel,
      control.type == Type::Subtitle ? PropertyList(row_look::kSubtitle) : row_look::kPrompt);
  prompt.layout_id = static_cast<uint32_t>(control.type == Type::OneOf ? RowLayout::OneOfPrompt
                                                                       : RowLayout::Prompt);
  prompt.ShowText(std::move(text));
  if (FormOf(control) == form::kMemoryModules && control.type != Type::Subtitle)
    prompt.AddStyle(row_look::kDense);
  const bool is_bare_text = control.type == Type::Text &&
                            BuildControlValue(control).Text().empty() &&
                            control.refresh_interval == 0;
  if (!widget || is_bare_text) return;

  prompt.AddStyle({{Property::Width, row_look::kPromptWidth}});
  if (live_state) SelectStateLayoutId(prompt, *live_state);
  for (const MemoryItem item : LiveItemsOf(live_state)) {
    AddPart(row, ItemKindCode::LiveValue, WidgetTypeCode::CaptionedImage, row_look::kLiveValue)
        .ShowText([key = control.prompt, item] { return GetMemoryItemText(key, item); });
  }
  AddValue(row, *widget);
}

void AddButton(PageNode& row, std::function<std::u16string()> text) {
  const Type type = row.data.control->type;
  PageNode& button =
      AddPart(row, ItemKindCode::ControlPrompt, WidgetTypeCode::Button, row_look::kButton);
  button.ShowText(std::move(text));
  if (IsLink(type)) {
    const engine::PageInfo* target = engine::GetPageInfo(row.data.control->destination);
    const bool only_acts =
        !(target && target->handle) && engine::FindConditionCompare(*row.data.control);
    button.AddStyle(only_acts ? row_look::kActionIcon : row_look::kLinkIcon);
  }
  if (type == Type::Password) button.AddStyle(row_look::kPasswordIcon);
  if (type == Type::Action) button.AddStyle(row_look::kActionIcon);
  MakeOperable(button);
}

void BuildControlRow(PageNode& list, TemplateItem item) {
  const SharedControl& control = item.control;
  if (!HasRow(control->type)) return;
  if (!item.prompt)
    item.prompt = [control] { return engine::HiiText(control->handle, control->prompt); };
  if (!item.help) item.help = [control] { return engine::HiiText(control->handle, control->help); };

  const bool is_statement = control->type == Type::Text || control->type == Type::Subtitle;
  PageNode& row = list.Add(WidgetTypeCode::Panel,
                           is_statement ? PropertyList(row_look::kPlainRow) : row_look::kRow);
  row.data.kind = ItemKindCode::ControlRow;
  row.data.control = control;
  row.SetState([control] { return EvaluateControlState(*control); });
  row.data.on_focus = [help = item.help](bool inside) { ShowControlHelp(inside ? help : nullptr); };

  if (IsButton(control->type)) {
    AddButton(row, item.prompt);
  } else if (control->type == Type::Text && item.prompt() == kSeparatorPrompt) {
    row.Add(WidgetTypeCode::Separator, row_look::kSeparator);
  } else {
    AddPromptAndValue(row, item.prompt);
  }
  row.data.refresh_interval = RefreshTicks(*control);
  const auto is_live = [](const PageNode& part) {
    return part.data.kind == ItemKindCode::LiveValue;
  };
  if (row.data.refresh_interval == 0 && FindNode(row, is_live))
    row.data.refresh_interval = kLiveTicks;
  row.data.refresh_countdown = row.data.refresh_interval;
}

bool IsPolledAction(const ControlInfo& control) {
  return control.type == Type::Action &&
         engine::GetSuppressIfCompareValue(control.condition, control.opcode) == kPolledActionValue;
}

/// A polled action is a timer of its driver's, and mostly out of sight: at each tick the driver may
/// rewrite what the row above it shows.
void PollAction(PageNode& row) {
  const ControlInfo& control = *row.data.control;
  if (control.interactive) engine::CallOtherCallback(control);
  const std::vector<Ref<PageNode>>& rows = row.GetParent()->GetChildren();
  const auto place = std::ranges::find(rows, &row, &Ref<PageNode>::get);
  if (place != rows.begin() && place != rows.end()) {
    for (const Ref<PageNode>& part : (*std::prev(place))->GetChildren())
      part->RaiseUpdateLevel(NodeUpdateLevel::Value);
  }
  RefreshControlRow(row, true);
  MarkOneOfRows(row);
}

/// True when the driver was asked, which may have changed more than the value.
bool ReadControlAgain(const ControlInfo& control) {
  if (control.type == Type::Action) return false;
  if (control.refresh_interval != 0) {
    engine::LoadControlValue(control);
    return false;
  }
  if (RefreshTicks(control) == 0 || IsPointerBusy()) return false;
  // The driver of a monitor row writes its reading into the text of an option.
  engine::SavePreviousValue(nullptr);
  engine::CallControlCallback(control, engine::CallbackAction::Changing);
  return true;
}

}  // namespace

void SelectStateLayoutId(PageNode& node, uint8_t state) {
  const uint8_t step = std::min(state, static_cast<uint8_t>(kLastChannelState + 1));
  switch (node.layout_id.value_or(0)) {
    case static_cast<uint32_t>(RowLayout::Prompt):
      node.layout_id =
          static_cast<uint32_t>(row_look::ReadingsStep(RowLayout::PromptBeforeReadings, step));
      break;
    case static_cast<uint32_t>(RowLayout::OneOfPrompt):
      node.layout_id =
          static_cast<uint32_t>(row_look::ReadingsStep(RowLayout::OneOfPromptBeforeReadings, step));
      break;
    default: return;
  }
  ApplyWidgetStyles(node, row_look::kPromptsBeforeReadings);
}

void BuildControlRows(PageNode& list, ControlInfo& control) {
  if (!IsTemplateControl(control)) {
    // The engine owns this control, and keeps it for longer than any page.
    return BuildControlRow(list, {SharedControl(SharedControl(), &control)});
  }
  for (TemplateItem& item : ExpandTemplateControl(control)) BuildControlRow(list, std::move(item));
}

void RefreshTimedControls(PageNode& node) {
  if (node.dormant) return;
  if (node.data.kind != ItemKindCode::ControlRow) {
    for (const Ref<PageNode>& child : std::vector(node.GetChildren())) RefreshTimedControls(*child);
    return;
  }
  PageNodeData& row = node.data;
  if (row.refresh_countdown == 0 || --row.refresh_countdown > 0) return;
  row.refresh_countdown = row.refresh_interval;
  if (!TransitionIdleFlag) return;
  if (IsPolledAction(*row.control)) return PollAction(node);
  if (row.shown_state == ControlState::Hidden) return;

  const bool asked_driver = ReadControlAgain(*row.control);
  RefreshControlRow(node, true);
  if (asked_driver) MarkOneOfRows(node);
  for (const Ref<PageNode>& part : node.GetChildren()) {
    if (part->data.kind == ItemKindCode::LiveValue) RefreshChangedValues(*part);
  }
}

}  // namespace gui
