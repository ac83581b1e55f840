#include "post/security/hdd_prompt.h"

#include <algorithm>
#include <initializer_list>

#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/support_routines.h"
#include "post/screen/saved_screen.h"
#include "post/security/hdd_security.h"
#include "post/security/password_box.h"
#include "strings/driver.h"
#include "tui/screen.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/status_code.h"

namespace post {
namespace {

using platform::HddDeviceRecord;
using platform::HddPasswordType;
using platform::HddSecurityProtocol;
using platform::IDESecDev;

uefi::Event arrival;

/// The dialog for one drive.
class UnlockDialog {
 public:
  explicit UnlockDialog(HddDeviceRecord& drive) : drive_(drive) {}

  void Run() {
    Outcome outcome = AskForUserPassword();
    if (outcome == Outcome::Refused && HasMasterPassword()) outcome = AskForMasterPassword();

    if (outcome == Outcome::Exhausted) {
      OpenBox({str::HddPowerCycle});
      ShowPasswordError(line_, str::HddPowerCycle, WaitForEnter::Yes);
    } else if (outcome == Outcome::Refused) {
      OpenBox({str::HddLocked});
      ShowPasswordError(line_, str::HddLocked, WaitForEnter::Yes);
      uefi::ReportStatusCodeValue(uefi::status_code::kInvalidHddPassword);
    }
  }

 private:
  enum class Outcome {
    Unlocked,
    Refused,    ///< The tries are used up, or the user pressed Escape.
    Exhausted,  ///< The drive takes no password until its power has been off.
  };

  static constexpr size_t kUserTries = 3;
  static constexpr size_t kAllTries = 5;

  Outcome AskForUserPassword() {
    OpenBox({str::HddEnterUserPassword, str::HddEscForMaster, str::InvalidPassword});
    DrawPasswordLabel(line_, -1, str::HddEnterUserPassword);
    DrawPasswordLabel(line_, +1, str::HddEscForMaster);
    return Ask(HddPasswordType::User, kUserTries);
  }

  Outcome AskForMasterPassword() {
    OpenBox({str::HddEnterMasterPassword, str::InvalidPassword});
    DrawPasswordLabel(line_, -1, str::HddEnterMasterPassword);
    return Ask(HddPasswordType::Master, kAllTries);
  }

  Outcome Ask(HddPasswordType type, size_t try_limit) {
    while (failed_tries_ < try_limit) {
      if (AreAttemptsExhausted()) return Outcome::Exhausted;
      TypedPassword password;
      if (EFI_ERROR(ReadPasswordField(password, platform::kMaxHddPasswordLength, line_))) break;
      if (!EFI_ERROR(UnlockHddWithPassword(password.text(), drive_, type)))
        return Outcome::Unlocked;
      // The very last failure has a message of its own.
      if (++failed_tries_ < kAllTries)
        ShowPasswordError(line_, str::InvalidPassword, WaitForEnter::Yes);
    }
    return Outcome::Refused;
  }

  /// Opens a box wide enough for the password and for each of these strings.
  void OpenBox(std::initializer_list<uint16_t> texts) {
    size_t width = platform::kMaxHddPasswordLength;
    for (uint16_t text : texts)
      width = std::max(width, engine::GetHiiStringWidth(engine::kOwnStrings, text));
    tui::ClearTextScreen();
    line_ = DrawPasswordPrompt(drive_.name_id, width);
  }

  bool AreAttemptsExhausted() const {
    uint16_t status = 0;
    return !EFI_ERROR(drive_.protocol->GetStatus(drive_.protocol, &status)) &&
           (status & HddSecurityProtocol::kAttemptsExhausted);
  }

  bool HasMasterPassword() const {
    uint32_t word = 0;
    return !EFI_ERROR(drive_.protocol->GetSecurityWord(drive_.protocol, &word)) &&
           (word & HddSecurityProtocol::kMasterPasswordUsable);
  }

  HddDeviceRecord& drive_;
  PasswordLine line_;
  size_t failed_tries_ = 0;
};

bool AwaitsPrompt(const HddDeviceRecord& drive) { return drive.locked && !drive.prompted; }

void PublishDriveCount(size_t count) {
  IDESecDev page{};
  page.drive_count = static_cast<uint16_t>(count);
  IDESecDev::kVariable.WriteAs(page);
}

void AnnounceChange() {
  const EFI_GUID& marker = platform::HddSecurityChangedMarker;
  const std::vector<EFI_HANDLE> marked = uefi::HandlesWith(marker);
  if (marked.empty()) {
    EFI_HANDLE handle = nullptr;
    uefi::InstallMarker(handle, marker);
  } else {
    gBS->ReinstallProtocolInterface(marked.front(), &marker, nullptr, nullptr);
  }
}

void OnHddArrival(EFI_EVENT, void*) {
  if (!IDESecDev::kVariable.Exists()) PublishDriveCount(0);
  const std::vector<EFI_HANDLE> arrived = uefi::HandlesWith(platform::kHddArrivalGuid);
  if (arrived.empty()) return;

  const std::span<HddDeviceRecord> drives = RefreshHddDeviceTable();
  if (std::any_of(drives.begin(), drives.end(), AwaitsPrompt)) PromptLockedDrives();
  PublishDriveCount(RefreshHddDeviceTable().size());

  // The partitions of a drive could not be read while it was locked.
  for (const HddDeviceRecord& drive : RefreshHddDeviceTable()) {
    gBS->ConnectController(drive.handle, nullptr, nullptr, /*recursive=*/true);
  }
  for (EFI_HANDLE handle : arrived) {
    if (!uefi::HasProtocol(handle, platform::HddSecurityReadyProtocol)) {
      uefi::InstallMarker(handle, platform::HddSecurityReadyProtocol);
    }
  }
  AnnounceChange();
}

}  // namespace

void UnlockHddAtPost(HddDeviceRecord& drive) {
  DrainKeysBeforePrompt();
  engine::SignalEventGuid(platform::HddPromptStartSignal);
  UnlockDialog(drive).Run();
  engine::SignalEventGuid(platform::HddPromptEndSignal);

  tui::ClearTextScreen();
  if (gST->ConOut) gST->ConOut->SetAttribute(gST->ConOut, tui::kWhiteOnBlack);
}

void PromptLockedDrives() {
  if (AreDrivesHandedOver()) return;
  const SavedScreen screen = SaveGopScreen();
  for (HddDeviceRecord& drive : RefreshHddDeviceTable()) {
    if (!AwaitsPrompt(drive)) continue;
    drive.prompted = true;
    UnlockHddAtPost(drive);
  }
  RestoreGopScreen(screen);
}

bool RegisterHddArrival() {
  arrival = uefi::Event::OnProtocol(platform::kHddArrivalGuid, OnHddArrival).value_or({});
  if (arrival) arrival.Signal();
  return false;
}

}  // namespace post
