// Another driver's forms, through the parser, the caches and both evaluators.

#include <cstdlib>

#include "engine/conditions.h"
#include "engine/engine_state.h"
#include "engine/ifr/accessors.h"
#include "engine/languages.h"
#include "engine/parser/package_notifications.h"
#include "engine/post_context.h"
#include "engine/question_value.h"
#include "sandbox/machine.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/byte_reader.h"
#include "uefi/hii.h"

namespace {

namespace ifr = uefi::ifr;
using uefi::forms::RawOpcode;

/// A form set with the driver's stores whose first form holds the opcodes that the input spells.
/// Those that the parser would refuse outright are left out and all scopes are closed, so that most
/// inputs get past the check of the package.
uefi::Bytes RepairedPackage(const test::FormDriver& driver, uefi::ByteView input) {
  return driver.Build([&](uefi::forms::FormSetBuilder& forms) {
    constexpr uint8_t kMaxFieldBytes = 47;
    forms.Raw(RawOpcode(ifr::Op::FormMap).U16(1).U16(1).Guid(ifr::kStandardFormMethod).Scoped());
    size_t depth = 1;
    for (uefi::ByteReader reader(input); !reader.AtEnd();) {
      const auto op = static_cast<ifr::Op>(reader.U8());
      const uint8_t second = reader.U8();
      const uefi::ByteView fields = reader.Take((second & ~ifr::kScopeBit) % (kMaxFieldBytes + 1));
      uefi::Bytes whole = {static_cast<uint8_t>(op),
                           static_cast<uint8_t>(ifr::kOpcodeHeaderSize + fields.size())};
      uefi::Append(whole, fields);
      if (!ifr::Opcode::First(whole) || (op == ifr::Op::End && depth == 0)) continue;

      const bool scoped = (second & ifr::kScopeBit) && op != ifr::Op::End;
      forms.Raw(RawOpcode(op).Bytes(fields).Scoped(scoped));
      depth += scoped - (op == ifr::Op::End);
    }
    while (depth-- > 0) forms.Raw(RawOpcode(ifr::Op::End));
  });
}

void UseEveryControl(EFI_HII_HANDLE handle) {
  for (const engine::PageInfo& page : engine::Pages()) {
    if (page.handle != handle) continue;
    for (const engine::ControlInfo* control : page.controls) {
      engine::CheckControlCondition(*control);
      engine::FindConditionCompare(*control);
      engine::GetControlOptions(*control);
      engine::ReadQuestionNumber(*control);
    }
  }
}

/// The setup browser without the board: its forms would be parsed again for every input, and
/// they are no outside bytes. It is in setup, as when a driver shows its own forms, so that the
/// values read for the defaults serve the current values too.
void StartBrowserAlone() {
  sandbox::PowerOn();
  if (EFI_ERROR(test::StartSetupBrowser())) std::abort();
  engine::LoadLanguageList();
  engine::post_context.PostState = platform::PostState::InSetup;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool started = (StartBrowserAlone(), true);
  if (size == 0) return 0;
  const uefi::ByteView input(data + 1, size - 1);
  sandbox::ForgetVariableAccesses();

  test::FormDriver driver;
  const uefi::Bytes package = data[0] == 0 ? uefi::MakePackage(EFI_HII_PACKAGE_FORMS, input)
                                           : RepairedPackage(driver, input);
  driver.PublishPackage(package);
  // As when the driver shows its own forms: the browser's strings are not exported each time.
  engine::ActiveSendForm = engine::SendFormRequest{{driver.hii_handle()}};
  test::BeginSetupRun();
  UseEveryControl(driver.hii_handle());

  driver.PublishPackage(package);
  engine::ApplyPackageNotifications();
  UseEveryControl(driver.hii_handle());
  engine::ActiveSendForm.reset();
  return 0;
}
