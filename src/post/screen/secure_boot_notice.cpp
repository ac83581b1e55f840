#include "post/screen/secure_boot_notice.h"

#include "engine/hii_strings.h"
#include "engine/post_context.h"
#include "post/post_manager.h"
#include "post/screen/bgrt.h"
#include "strings/driver.h"
#include "tui/screen.h"
#include "uefi/scope.h"

namespace post {
namespace {

void ShowNotice() {
  tui::SetTextModeForScreen();
  tui::ClearTextScreen();
  const uint16_t button = str::Ok;
  uint8_t answer = 0;
  PostManager.PostMessageBoxWithKeys(engine::OwnText(str::SecureBootViolation).c_str(),
                                     engine::OwnText(str::SecureBootViolationText).c_str(), nullptr,
                                     static_cast<uint32_t>(platform::MessageBoxStyle::Alarm),
                                     platform::MessageBoxType::Choices, &button, 1, nullptr, 0,
                                     &answer, nullptr);
}

}  // namespace

void ShowSecureBootViolation(EFI_STATUS launch_status) {
  if (launch_status != EFI_SECURITY_VIOLATION && launch_status != EFI_ACCESS_DENIED) return;
  // In this state a message box takes itself off the screen again.
  const uefi::ScopedValue state(engine::post_context.PostState, platform::PostState::InSetup);
  ShowNotice();
  ClearBootLogoDisplayed();
}

void ShowSecureBootViolationBox(EFI_STATUS launch_status) {
  if (launch_status == EFI_SECURITY_VIOLATION) ShowNotice();
}

}  // namespace post
