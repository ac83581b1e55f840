#include "tests/support/form_run_fixture.h"

#include "engine/ifr/value_width.h"
#include "sandbox/machine.h"
#include "tests/support/engine_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"

namespace test {

void FormRunFixture::SetUp() {
  StartEngine();
  uefi::Locate<platform::PostManagerProtocol>()->PostMessageBox =
      [](const char16_t* title, const char16_t* text, platform::MessageBoxType, uint8_t* choice) {
        messages.push_back(uefi::Format("%s: %s", title, text));
        *choice = answer;
        return EFI_SUCCESS;
      };
}

void FormRunFixture::Open() {
  BeginSetupRun();
  driver.callbacks.clear();
  driver.requests.clear();
  driver.routed.clear();
}

void FormRunFixture::Open(const FormDriver::Body& body) {
  driver.PublishForm(body);
  Open();
}

engine::ControlInfo& FormRunFixture::Control(size_t question_id) {
  engine::ControlInfo* control = engine::FindQuestion(driver.hii_handle(), question_id);
  if (!control) sandbox::Fatal("the test driver has no such question");
  return *control;
}

Settings FormRunFixture::Cached() {
  const auto index = engine::FindVariable(FormDriver::kBufferName, driver.guid());
  return uefi::ReadAt<Settings>(engine::CachedVariable(index.value())).value();
}

EFI_STATUS FormRunFixture::Edit(uint16_t question_id, uefi::ByteView value) {
  const engine::ControlInfo& control = Control(question_id);
  engine::SavePreviousValue(&control);
  RETURN_IF_ERROR(engine::WriteQuestion(control, value));
  if (!control.interactive) return EFI_SUCCESS;
  return engine::CallControlCallback(control, engine::CallbackAction::Changing);
}

EFI_STATUS FormRunFixture::Edit(uint16_t question_id, uint64_t number) {
  uefi::Bytes value(engine::GetControlValueWidth(Control(question_id)));
  uefi::StoreLittleEndian(value, number);
  return Edit(question_id, value);
}

}  // namespace test
