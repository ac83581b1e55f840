#include "update/install.h"

#include "engine/hii_strings.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/tree/show_page.h"
#include "platform/setup_variable.h"
#include "strings/driver.h"
#include "uefi/event.h"
#include "uefi/format.h"
#include "update/image/capsule.h"
#include "update/image/flash_interface.h"
#include "update/page/flash_page.h"
#include "update/prompts.h"

namespace update {
namespace {

using engine::OwnText;

constexpr uefi::Duration kResetDelay = uefi::Seconds(5);

void OnFlashResetTimer(EFI_EVENT, void*) {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

/// The keyboard is locked, so it is the timer that ends the message, or else a click.
[[noreturn]] void ResetIntoNewFirmware() {
  const auto timer = uefi::Event::Timer(OnFlashResetTimer, nullptr, TPL_NOTIFY);
  if (timer) timer->StartOnce(kResetDelay);
  LockConsoleInput(/*verify_devices=*/true);
  gui::ShowGraphicalMessageBoxIds(str::FlashResultTitle, str::UpdateSucceeded);
  ColdReset();
}

/// Returns only after a failure, with its reason.
std::u16string FlashAndReset(uefi::ByteView file) {
  const FlashResult result = FlashUpdateImage(file, {ShowFlashProcessing, ShowFlashProgress});
  if (!EFI_ERROR(result.status)) ResetIntoNewFirmware();
  HideFlashProgress();
  return result.message;
}

/// New firmware changes what the TPM measures, which locks a disk whose key is sealed to that.
bool IsTpmInUse() {
  const std::optional<platform::SetupVariable> stored = platform::ReadSetupVariable();
  const auto* cached = gui::CachedSettings<platform::SetupVariable>();
  return stored && cached && stored->tpm_support == 1 && cached->tpm_absent == 0;
}

}  // namespace

void InstallUpdate(uefi::ByteView file, std::u16string_view first_line,
                   const std::function<void()>& on_agreed) {
  if (EFI_ERROR(CheckUpdateImage(file))) return Tell(str::NotAUefiBios);
  const std::optional<BiosInfo> bios =
      EFI_ERROR(ValidateUpdateImage(file)) ? std::nullopt : GetBiosInfo();
  if (!bios) return Tell(str::NotAProperBios);

  ShowNewBiosInfo();
  std::u16string question(first_line);
  if (!question.empty()) question += u'\n';
  question += uefi::Format(OwnText(str::NewBiosSummary), bios->model, bios->version, bios->date);
  if (!Ask(str::ReallyUpdateQuestion, question)) return;

  gui::ShowCurrentPage();
  if (on_agreed) on_agreed();
  gui::ShowGraphicalMessageBoxIdText(str::BiosUpdateFailed, FlashAndReset(file));
}

void InstallUpdateFile(const utilities::VolumeList& volumes, const std::u16string& path,
                       const std::function<void()>& on_agreed) {
  if (IsTpmInUse() && !Ask(str::ImportantNotice, OwnText(str::BitlockerNotice))) return;
  if (!Ask(str::QivFlashName, OwnText(str::ReadFileQuestion))) return;
  // Reading and checking take a while, during which the question should be gone.
  gui::RedrawNow();

  // A file that cannot be opened is passed over, unless it was room that lacked.
  const uefi::Result<uefi::File> file = utilities::OpenVolumeFile(volumes, path);
  if (file.status() == EFI_OUT_OF_RESOURCES) return Tell(str::ReadingFailed);
  if (!file) return;
  const uefi::Result<uefi::PoolBuffer> content = utilities::ReadWholeFile(*file);
  if (!content) return Tell(str::ReadingFailed);
  InstallUpdate(*content, {}, on_agreed);
}

void FlashPendingCapsule() {
  const uefi::ByteView capsule = FindFlashUpdateCapsule();
  if (!capsule.empty() && !EFI_ERROR(CheckUpdateImage(capsule)) &&
      !EFI_ERROR(ValidateUpdateImage(capsule))) {
    ShowNewBiosInfo();
    FlashAndReset(capsule);
  }
  gui::ShowGraphicalMessageBoxIds(str::FlashResultTitle, str::CapsuleUpdateFailed);
}

}  // namespace update
