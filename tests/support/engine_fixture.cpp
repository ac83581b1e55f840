#include "tests/support/engine_fixture.h"

#include <fstream>
#include <iterator>

#include "board/board.h"
#include "board/forms/driver/forms_driver.h"
#include "driver/entry.h"
#include "engine/defaults.h"
#include "engine/driver/callbacks.h"
#include "engine/languages.h"
#include "engine/parser/form_sets.h"
#include "engine/setup_section_layout.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/images.h"
#include "sandbox/machine.h"
#include "strings/driver.h"
#include "tests/support/paths.h"

namespace test {
namespace {

constexpr EFI_GUID kBoardFile = "3E7C1A90-54D2-4B6F-8A13-D09F72C5E4B8"_guid;

void Require(EFI_STATUS status, std::string_view complaint) {
  if (EFI_ERROR(status)) sandbox::Fatal(complaint);
}

}  // namespace

void StartBoard() {
  sandbox::PowerOn();
  const auto entry = [](EFI_HANDLE image, EFI_SYSTEM_TABLE*) { return board::StartDrivers(image); };
  Require(sandbox::StartDriver(kBoardFile, entry), "the board did not start");
}

uefi::Bytes SetupDataSection() {
  std::ifstream file(BuildPath("generated/setup_data.bin"), std::ios::binary);
  uefi::Bytes section = uefi::ToBytes(uefi::BytesOf(engine::SetupDataSectionGuid));
  section.insert(section.end(), std::istreambuf_iterator<char>(file), {});
  return section;
}

EFI_STATUS StartSetupBrowser(uefi::ByteView section) {
  if (!section.empty()) {
    sandbox::AddFirmwareSection(kSetupBrowserFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, section);
  }
  return sandbox::StartDriver(kSetupBrowserFile, driver::SetupBrowserEntry, str::PackageList());
}

void StartEngine() {
  StartBoard();
  Require(StartSetupBrowser(), "the setup browser did not start");
  engine::LoadLanguageList();
}

void BeginSetupRun() {
  Require(engine::ParseAllFormSets(), "the form sets were not parsed");
  engine::RunCallbackPass(engine::CallbackAction::FormOpen);
  Require(engine::BuildDefaultsCaches(), "the defaults were not built");
  Require(engine::BuildVariableCacheFromSnapshot(&engine::StandardDefaults),
          "the values were not read");
  engine::RunCallbackPass(engine::CallbackAction::Retrieve);
  engine::FreeVariableSnapshot();
}

engine::ControlInfo& ControlWithPrompt(uint16_t prompt, EFI_HII_HANDLE handle) {
  if (!handle) handle = board::BoardFormsHandle();
  for (const engine::PageInfo& page : engine::Pages()) {
    if (page.handle != handle) continue;
    for (engine::ControlInfo* control : page.controls) {
      if (control->prompt == prompt) return *control;
    }
  }
  sandbox::Fatal("no control has that prompt");
}

}  // namespace test
