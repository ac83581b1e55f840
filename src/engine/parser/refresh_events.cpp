#include "engine/parser/refresh_events.h"

#include <unordered_map>

#include "engine/driver/callbacks.h"
#include "engine/driver/config_routing.h"
#include "uefi/event.h"

namespace engine {
namespace {

std::unordered_map<const ControlInfo*, uefi::Event> refresh_events;

void OnRefresh(EFI_EVENT, void* context) {
  const auto& control = *static_cast<const ControlInfo*>(context);
  LoadControlValue(control);
  if (!control.interactive) return;
  SavePreviousValue(&control);
  CallControlCallback(control, CallbackAction::Changing);
}

}  // namespace

void WatchRefreshGroup(ControlInfo& control) {
  if (refresh_events.contains(&control)) return;
  const auto group = control.opcode.FindInScope(uefi::ifr::Op::RefreshId).As<uefi::ifr::Guided>();
  if (!group) return;
  auto event = uefi::Event::OnGroup(group->guid, OnRefresh, &control);
  if (event) refresh_events.emplace(&control, std::move(*event));
}

void CloseRefreshEvent(const ControlInfo& control) { refresh_events.erase(&control); }

void CloseRefreshEvents() { refresh_events.clear(); }

}  // namespace engine
