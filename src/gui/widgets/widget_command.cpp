#include "gui/widgets/widget_command.h"

namespace gui {
namespace {

constexpr struct {
  ActionCode key;
  WidgetCommand command;
} kNavigation[] = {
    {ActionCode::Left, WidgetCommand::MoveLeft}, {ActionCode::Right, WidgetCommand::MoveRight},
    {ActionCode::Up, WidgetCommand::MoveUp},     {ActionCode::Down, WidgetCommand::MoveDown},
    {ActionCode::PageUp, WidgetCommand::PageUp}, {ActionCode::PageDown, WidgetCommand::PageDown},
    {ActionCode::Next, WidgetCommand::MoveNext}, {ActionCode::Home, WidgetCommand::MoveFirst},
    {ActionCode::End, WidgetCommand::MoveLast},
};

}  // namespace

std::optional<WidgetCommand> CommandForKey(ActionCode action) {
  for (const auto& row : kNavigation) {
    if (row.key == action) return row.command;
  }
  return std::nullopt;
}

std::optional<ActionCode> KeyForCommand(WidgetCommand command) {
  for (const auto& row : kNavigation) {
    if (row.command == command) return row.key;
  }
  return std::nullopt;
}

}  // namespace gui
