// The input is a stream of opcodes, which stands in a condition of a running form set.

#include "engine/conditions.h"
#include "engine/expression/condition_evaluator.h"
#include "engine/expression/value_evaluator.h"
#include "engine/ifr/control_copy.h"
#include "engine/ifr/value_width.h"
#include "engine/setup_run.h"
#include "sandbox/machine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"

namespace {

using test::Settings;
using uefi::ifr::Op;
using uefi::ifr::Opcode;

/// Expressions add strings to the package list, so it is published afresh now and then.
constexpr size_t kInputsPerRun = 500;
constexpr uint16_t kFirstQuestion = 1;

// Ends the old run while the driver's forms are still installed, and begins the next only once the
// new ones are published. On the first call there is no handle yet, so there is no run to end.
void Restart(test::FormDriver& driver) {
  if (driver.hii_handle()) engine::EndSetupRun();
  driver.Remove();
  driver.requests.clear();
  driver.PublishForm([&](auto& forms) {
    forms.Numeric(driver.buffer[&Settings::speed], 1).Id(kFirstQuestion);
    forms.String(driver.efi[&Settings::name], 1).Id(2);
    forms.CheckBox(uefi::forms::Unstored(), 1).Id(3);
    // Rules 0 and 1 refer to each other, so an input that asks for either one leads the evaluator
    // into a cycle.
    forms.Rule(0, uefi::forms::This() + uefi::forms::RuleValue(1));
    forms.Rule(1, uefi::forms::RuleValue(0));
  });
  test::BeginSetupRun();
}

// Takes the control by value, so the flag forced on here does not reach the caller's copy.
void Exercise(engine::ControlInfo control) {
  control.has_value_expression = true;
  engine::EvaluateValueExpression(control.opcode, control);
  engine::CheckControlCondition(control);
  engine::GetControlValueWidth(control);
  engine::GetConditionCompareValue(control);
  engine::GetSuppressIfCompareValue(control.condition, control.opcode);
  engine::CloneControlIfr(control, {.key = 1, .offset = 2, .prompt = 3, .options = {{{1, 2}}}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static size_t inputs = 0;
  if (inputs == 0) test::StartEngine();
  auto& driver = sandbox::The<test::FormDriver>();
  // The count goes up after the test, so inputs 0, 500, 1000 and so on restart the run.
  if (inputs++ % kInputsPerRun == 0) Restart(driver);

  uefi::Bytes stream = {static_cast<uint8_t>(Op::SuppressIf),
                        uefi::ifr::kScopeBit | uefi::ifr::kOpcodeHeaderSize};
  uefi::Append(stream, {data, size});
  // Without spare capacity, a read past the last opcode leaves the allocation, where a memory
  // checker can notice it.
  stream.shrink_to_fit();

  engine::ControlInfo control = *engine::FindQuestion(driver.hii_handle(), kFirstQuestion);
  // The control now points into `stream`, which must outlive it.
  control.condition = Opcode::First(stream);
  control.opcode = control.condition.Next();
  Exercise(control);
  // Stops at the first statement, or at the last opcode if there is none, with the condition still
  // at the start of the stream.
  while (control.opcode.Next() && !control.opcode.As<uefi::ifr::Statement>()) {
    control.opcode = control.opcode.Next();
  }
  Exercise(control);
  return 0;
}
