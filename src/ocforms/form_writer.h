#pragma once

#include <vector>

#include "ocforms/pyx_setup.h"
#include "uefi/forms/form_set_builder.h"

namespace ocforms {

enum class Form : uint16_t {
  Warning = 11,
  Main = 12,
  Declined = 13,
  CpuOverclocking = 14,
  DdrAndFabric = 15,
  Overdrive = 16,
  SocVoltage = 18,
  SocOcMode = 19,
  Vddp = 20,
  Vddg = 21,
  CoreCount = 25,
  Ddr = 26,
  Fabric = 27,
  DramTiming = 28,
  DramController = 29,
  CadBus = 30,
  DataBus = 31,
  DramPower = 32,
  OnboardVoltages = 33,
  GfxOverclocking = 34,
  EcoMode = 35,
};

using Choices = std::vector<uefi::forms::Choice>;

/// Options for the values `first` to `last`, whose texts are consecutive strings from `first_text`.
Choices Series(uint16_t first_text, uint32_t first, uint32_t last, uint32_t step = 1);

/// The same options behind "Auto".
Choices AutoOr(Choices choices, uint8_t auto_value = kAuto);
Choices AutoOrManual(uint8_t auto_value = 0);

/// The builder with this form set's habits: a row is hidden unless its item is visible, its help is
/// the string behind its prompt, and its default is that of a new record.
class FormWriter : public uefi::forms::FormSetBuilder {
 public:
  using Storage = uefi::forms::Storage;

  FormWriter();

  static uefi::forms::Expression IsHidden(Item item);

  void ShowIf(Item item, auto&& body) { SuppressIf(IsHidden(item), body); }
  /// Shows the rows only while a control byte has that value.
  void While(uint8_t PyxSetup::*control, uint8_t value, auto&& body) {
    SuppressIf(!(kStore[control] == value), body);
  }

  uefi::forms::Question& Choose(Storage field, uint16_t prompt, const Choices& choices,
                                uint16_t help = 0);
  uefi::forms::Question& Number(Storage field, uint16_t prompt, uint32_t minimum, uint32_t maximum,
                                uint32_t step = 1);

  template <typename T>
  void Choose(Item item, T PyxSetup::*field, uint16_t prompt, const Choices& choices,
              uint16_t help = 0) {
    ShowIf(item, [&] { Choose(kStore[field], prompt, choices, help); });
  }
  template <typename T>
  void Number(Item item, T PyxSetup::*field, uint16_t prompt, uint32_t minimum, uint32_t maximum,
              uint32_t step = 1) {
    ShowIf(item, [&] { Number(kStore[field], prompt, minimum, maximum, step); });
  }
  void LinkTo(Item item, ocforms::Form form, uint16_t prompt);

  /// The questions through which the conditions read the visibility bytes.
  void AddVisibilityQuestions();
};

/// The forms of the memory and the fabric, from `Form::DdrAndFabric` down.
void AddMemoryForms(FormWriter& forms);

}  // namespace ocforms
