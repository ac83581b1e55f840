/*
 * Takes the reference board through its stages: drivers, consoles, then the boot phase as a
 * sandbox run. Later stages start the earlier ones if they are still due, so a test can call only
 * the last or stop in between to change something. Boot options are disks whose loaders note that
 * they were started.
 */
#include "tests/support/post_fixture.h"

#include "board/board.h"
#include "board/switches.h"
#include "platform/passwords.h"
#include "sandbox/drive.h"
#include "sandbox/images.h"
#include "sandbox/keyboard.h"
#include "sandbox/run.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/firmware_files.h"
#include "tests/support/load_options.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace test {

void PostFixture::StartDrivers() {
  drivers_started_ = true;
  // A later boot of the same machine finds them already there.
  uefi::Bytes switches = board::kSwitches.Read().value_or({});
  if (!uefi::AsciiTextIn(switches).ends_with(board_switches)) {
    // The default text starts with a space, which parts it from the switches already stored.
    uefi::Append(switches, uefi::ElementBytes(board_switches));
    board::kSwitches.Write(switches);
  }
  AddFirmwareFiles();
  StartBoard();
  ASSERT_EQ(StartSetupBrowser(), EFI_SUCCESS);
}

void PostFixture::ConnectConsoles(std::vector<sandbox::Resolution> modes) {
  if (!drivers_started_) StartDrivers();
  sandbox::ConnectKeyboard();
  screen.Connect();
  // A display that is already connected keeps its modes, and `modes` is ignored.
  if (!display.handle()) display.Connect(std::move(modes));
  board::StartDeviceDrivers(nullptr);
}

void PostFixture::StartPost() {
  if (!gST->ConOut) ConnectConsoles();
  sandbox::Start(board::RunPost);
}

uefi::Bytes PostFixture::AddBootOption(uint16_t number, Loader loader, bool active) {
  sandbox::Drive& disk = sandbox::Drive::AddDisk(number);
  // The image keeps a pointer to the fixture for `started`. A loader that returns gives an error,
  // as a failed boot option would.
  disk.Put(u"\\loader.efi", sandbox::MakeImage([=, this](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
             started.push_back(number);
             if (loader == Loader::Boots)
               gRT->ResetSystem(EfiResetShutdown, EFI_SUCCESS, 0, nullptr);
             return EFI_LOAD_ERROR;
           }));
  uefi::DevicePath path = disk.path();
  path.AppendFile(u"\\loader.efi");

  // `active` becomes the attributes, 1 or 0. The description counts in decimal and the variable in
  // hexadecimal: number 10 gives "Disk 10" in Boot000A.
  const uefi::Bytes option = LoadOption{uefi::Format(u"Disk %d", number), active, path}.Serialize();
  uefi::Variable{uefi::Format(u"Boot%04X", number).c_str(), EFI_GLOBAL_VARIABLE}.Write(option);

  uefi::Bytes order = uefi::kBootOrder.Read().value_or({});
  uefi::AppendValue(order, number);
  uefi::kBootOrder.Write(order);
  return option;
}

void PostFixture::SetQuietBoot(uint8_t setting) {
  // Reads before writing so that the other settings survive; without a stored variable they start
  // from their defaults.
  auto settings = platform::ZebKwoSetup::kVariable.ReadAs<platform::ZebKwoSetup>().value_or({});
  settings.quiet_boot = setting;
  settings.kVariable.WriteAs(settings);
}

platform::PostManagerProtocol& PostFixture::Manager() {
  return *uefi::Locate<platform::PostManagerProtocol>();
}

}  // namespace test
