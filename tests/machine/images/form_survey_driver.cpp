// Runs a second copy of the engine over every form set of the machine, once all devices are
// connected, and logs what it finds.

#include "board/log.h"
#include "driver/entry.h"
#include "engine/built_in_data.h"
#include "engine/conditions.h"
#include "engine/defaults.h"
#include "engine/driver/callbacks.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/package_notifications.h"
#include "engine/setup_data.h"
#include "engine/setup_run.h"
#include "platform/post_handshake.h"
#include "platform/post_manager.h"
#include "tests/machine/images/main.h"
#include "uefi/event.h"
#include "uefi/firmware_volume.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/form_browser2.h"

namespace test {
namespace {

using namespace engine;

constexpr EFI_GUID kSetupBrowserFile = "8D2F41C6-5A7E-4B93-B0C8-3E97A1D65F24"_guid;

template <typename Protocol>
int CountOf() {
  return static_cast<int>(uefi::HandlesWith<Protocol>().size());
}

void Survey(EFI_HII_HANDLE handle) {
  const auto package = GetFormSetPackage(handle);
  const auto form_class = Opcode::InPackage(*package).As<uefi::ifr::FormSet>()->first_class;
  // Setup does not list form sets of other classes, such as file pickers.
  if (form_class != uefi::ifr::kPlatformSetupClass) return;
  int pages = 0, controls = 0, hidden = 0, grayed = 0, unloaded = 0;
  for (const PageInfo& page : Pages()) {
    if (page.handle != handle) continue;
    ++pages;
    for (const ControlInfo* control : page.controls) {
      ++controls;
      const ConditionResult result = CheckControlCondition(*control);
      hidden += result == ConditionResult::Suppressed;
      grayed += result == ConditionResult::GrayedOut;
      GetControlOptions(*control);
      const VariableInfo* variable = GetVariableInfo(control->variable);
      unloaded += variable && !variable->cache_only &&
                  !IsDirectVariable(control->variable, *variable) &&
                  CachedVariable(control->variable).size() != variable->size;
    }
  }
  board::Log("survey: '%s' pages=%d controls=%d hidden=%d grayed=%d unloaded=%d",
             HiiText(handle, GetFormSetStringsByHandle(handle)->title).c_str(), pages, controls,
             hidden, grayed, unloaded);
}

void SurveyFormSets(EFI_EVENT, void*) {
  const auto section =
      uefi::FindFirmwareSection(kSetupBrowserFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID);
  BuiltIn = *DecodeSetupSection(section->bytes().subspan(sizeof(EFI_GUID)));
  board::Log("survey: parse %r", ParseAllFormSets());
  RunCallbackPass(CallbackAction::FormOpen);
  BuildDefaultsCaches();
  // Without a fallback, a store that cannot be read stays empty.
  BuildVariableCache();
  RunCallbackPass(CallbackAction::Retrieve);
  ApplyPackageNotifications();

  for (EFI_HII_HANDLE handle : ListPackageLists()) {
    if (GetFormSetPackage(handle)) Survey(handle);
  }
  board::Log("survey: user defaults %r", SaveUserDefaults());
  EndSetupRun();
  board::Log("survey: done");
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  // This file has no setup-data section.
  board::Log("survey: start without a section: %r", driver::SetupBrowserEntry(image, system_table));
  board::Log("survey: browsers=%d managers=%d handshakes=%d", CountOf<EFI_FORM_BROWSER2_PROTOCOL>(),
             CountOf<platform::PostManagerProtocol>(), CountOf<platform::PostHandshakeProtocol>());

  auto arrival = uefi::Event::OnProtocol(EFI_CONSOLE_CONTROL_PROTOCOL::kGuid, SurveyFormSets);
  if (arrival) arrival->release();
  return arrival.status();
}

}  // namespace test
