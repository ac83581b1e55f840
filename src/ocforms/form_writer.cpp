/*
 * Adds this form set's conventions to the generic builder: texts found by their position in the
 * string table, defaults taken from a fresh PyxSetup, and rows tied to visibility bytes. The
 * conditions made here are expressions that the browser evaluates while it shows the forms.
 */
#include "ocforms/form_writer.h"

#include "ocforms/forms.h"
#include "strings/ocforms.h"
#include "uefi/text.h"

namespace ocforms {
namespace {

// Item n gets question id 116 + n, so other fixed ids have to stay clear of that run.
constexpr uint16_t kFirstVisibilityQuestion = 116;
constexpr PyxSetup kDefaults;

uint16_t HelpOf(uint16_t prompt) { return prompt + 1; }

}  // namespace

// Both ends are included: 100 to 1000 in steps of 100 gives ten options and uses ten consecutive
// texts.
Choices Series(uint16_t first_text, uint32_t first, uint32_t last, uint32_t step) {
  Choices choices;
  for (uint32_t value = first; value <= last; value += step)
    choices.push_back({first_text++, value});
  return choices;
}

Choices AutoOr(Choices choices, uint8_t auto_value) {
  choices.insert(choices.begin(), {str::Auto, auto_value});
  return choices;
}

Choices AutoOrManual(uint8_t auto_value) { return AutoOr({{str::Manual, kManual}}, auto_value); }

FormWriter::FormWriter()
    : FormSetBuilder(
          {.guid = PyxFormSetGuid, .title = str::FormSetTitle, .help = str::FormSetHelp}) {
  BufferStore<PyxSetup>(kStore.store, PyxSetup::kVariable.vendor,
                        uefi::Narrow(PyxSetup::kVariable.name));
}

// Only the value 1 shows an item; a byte holding anything else hides it.
uefi::forms::Expression FormWriter::IsHidden(Item item) {
  return !(kStore[&PyxSetup::visible][static_cast<size_t>(item)] == 1);
}

uefi::forms::Question& FormWriter::Choose(Storage field, uint16_t prompt, const Choices& choices,
                                          uint16_t help) {
  // A help of 0 stands for the string after the prompt.
  return OneOf(field, prompt, help != 0 ? help : HelpOf(prompt))
      .Options(choices)
      .Default(ValueIn(kDefaults, field))
      .ResetRequired();
}

uefi::forms::Question& FormWriter::Number(Storage field, uint16_t prompt, uint32_t minimum,
                                          uint32_t maximum, uint32_t step) {
  return Numeric(field, prompt, HelpOf(prompt))
      .Range(minimum, maximum, step)
      .Default(ValueIn(kDefaults, field))
      .ResetRequired();
}

void FormWriter::LinkTo(Item item, ocforms::Form form, uint16_t prompt) {
  ShowIf(item, [&] { Link(form, prompt, HelpOf(prompt)); });
}

void FormWriter::AddVisibilityQuestions() {
  for (size_t item = 0; item < kItemCount; ++item)
    Hidden(kStore[&PyxSetup::visible][item]).Id(kFirstVisibilityQuestion + item);
}

}  // namespace ocforms
