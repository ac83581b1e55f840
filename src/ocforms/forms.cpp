/*
 * Builds the package of forms that the browser shows, from the opening warning down to the
 * settings pages. BuildForms creates one FormWriter and hands it through the Add functions, which
 * append their forms in call order; a link names its target by form number, so it may come before
 * the form it opens. Rows bind members of PyxSetup, and the visibility and control bytes in that
 * record are tested by the browser as it shows a page, not while the package is built.
 */
#include "ocforms/forms.h"

#include "ocforms/form_writer.h"
#include "strings/ocforms.h"

namespace ocforms {
namespace {

using S = PyxSetup;

constexpr uint32_t kHighestClock = 6000;
// The step of the processor clock and of both boosts; the graphics clock keeps the default step of
// 1.
constexpr uint32_t kClockStep = 25;
constexpr uint32_t kHighestBoost = 200;
constexpr uint32_t kHighestCelsius = 95;
// The floor for the vddp and vddg rows. The other voltage rows start at 0.
constexpr uint32_t kLowestRailMillivolts = 700;
constexpr uint32_t kHighestLimit = 1000;
constexpr uint32_t kHighestBoardMillivolts = 2000;

void AddEntrance(FormWriter& forms) {
  // The browser opens a form set at its first form, so the warning has to be built before the
  // others. The menu is then reached through the Accept link.
  forms.Form(Form::Warning, str::WarningTitle, [&] {
    forms.Text(str::Warning);
    forms.Link(Form::Main, str::Accept, str::AcceptHelp);
    forms.Link(Form::Declined, str::Decline, str::DeclineHelp);
    forms.AddVisibilityQuestions();
  });
  forms.Form(Form::Declined, str::Decline, [&] { forms.Text(str::Declined); });
  forms.Form(Form::Main, str::FormSetTitle, [&] {
    // A link disappears with its item. The target form stays in the package but can no longer be
    // reached from this menu.
    forms.LinkTo(Item::CpuOverclockingForm, Form::CpuOverclocking, str::CpuOverclocking);
    forms.LinkTo(Item::GfxOverclockingForm, Form::GfxOverclocking, str::GfxOverclocking);
    forms.LinkTo(Item::DdrAndFabricForm, Form::DdrAndFabric, str::DdrAndFabric);
    forms.LinkTo(Item::EcoMode, Form::EcoMode, str::EcoMode);
    forms.LinkTo(Item::OverdriveForm, Form::Overdrive, str::Overdrive);
    forms.LinkTo(Item::SocVoltageForm, Form::SocVoltage, str::SocVoltage);
    forms.LinkTo(Item::SocOcForm, Form::SocOcMode, str::SocOcMode);
    forms.LinkTo(Item::VddpForm, Form::Vddp, str::VddpControl);
    forms.LinkTo(Item::VddgForm, Form::Vddg, str::VddgControl);
    forms.LinkTo(Item::OnboardVoltageForm, Form::OnboardVoltages, str::OnboardVoltages);
  });
}

void AddProcessorForms(FormWriter& forms) {
  // Auto stores 0 and a count stores itself: up_to(3) offers Auto, 1, 2 and 3 as the values 0 to
  // 3, with the texts taken from str::Count1 onwards.
  const auto up_to = [](uint32_t count) { return AutoOr(Series(str::Count1, 1, count), 0); };
  forms.Form(Form::CpuOverclocking, str::CpuOverclocking, [&] {
    forms.Number(Item::CpuFrequency, &S::cpu_frequency, str::CpuFrequency, 0, kHighestClock,
                 kClockStep);
    forms.Number(Item::CpuVoltage, &S::cpu_voltage, str::CpuVoltage, 0, kHighestMillivolts);
    forms.LinkTo(Item::DowncoreForm, Form::CoreCount, str::CoreCount);
  });
  forms.Form(Form::CoreCount, str::Accept, [&] {
    forms.Choose(Item::Downcore, &S::downcore, str::Downcore, up_to(3));
    // The three rows with this prompt write separate fields and go up to 8, 4 and 2. Each hangs on
    // an item of its own, so the visibility bytes decide which of them the user meets. The two
    // CoreControl rows work the same way.
    forms.Choose(Item::CcdControlServer, &S::ccd_control_server, str::CcdControl, up_to(8));
    forms.Choose(Item::CcdControlModel3x, &S::ccd_control_model_3x, str::CcdControl, up_to(4));
    forms.Choose(Item::CcdControlModel7x, &S::ccd_control_model_7x, str::CcdControl, up_to(2));
    forms.Choose(Item::CoreControl, &S::core_control, str::CoreControl, up_to(7));
    forms.Choose(Item::CoreControlTwoCcx, &S::core_control_two_ccx, str::CoreControl, up_to(6));
    // Here 0 is the explicit choice Disable, so Auto stores 1 instead of the 0 it has in the count
    // lists.
    forms.Choose(Item::Smt, &S::smt, str::Smt, AutoOr({{str::Disable, 0}}, 1));
  });
  forms.Form(Form::GfxOverclocking, str::GfxOverclocking, [&] {
    forms.Number(Item::GfxFrequency, &S::gfx_frequency, str::GfxFrequency, 0, kHighestClock);
    forms.Number(Item::GfxVoltage, &S::gfx_voltage, str::GfxVoltage, 0, kHighestMillivolts);
  });
}

void AddAdvancedOverdrive(FormWriter& forms) {
  // Disable and Motherboard already use 0 and 1, so Auto needs a value that differs from both and
  // from kLimitsManual.
  forms.Choose(Item::Limits, &S::limits, str::Limits,
               AutoOr({{str::Disable, 0}, {str::Motherboard, 1}, {str::Manual, kLimitsManual}},
                      kOverdriveAuto));
  // A limit appears only if three tests pass: overdrive is Advanced (the caller's While), limits
  // is kLimitsManual, and the row's own item is visible.
  forms.While(&S::limits, kLimitsManual, [&] {
    forms.Number(Item::PptLimit, &S::ppt_limit, str::PptLimit, 0, kHighestLimit);
    forms.Number(Item::TdcLimit, &S::tdc_limit, str::TdcLimit, 0, kHighestLimit);
    forms.Number(Item::SocTdcLimit, &S::soc_tdc_limit, str::SocTdcLimit, 0, kHighestLimit);
    forms.Number(Item::EdcLimit, &S::edc_limit, str::EdcLimit, 0, kHighestLimit);
    forms.Number(Item::SocEdcLimit, &S::soc_edc_limit, str::SocEdcLimit, 0, kHighestLimit);
  });
  forms.Choose(Item::ScalarControl, &S::scalar_control, str::Scalar, AutoOrManual(kOverdriveAuto));
  forms.While(&S::scalar_control, kManual, [&] {
    // The value 100 takes the text str::Times1, 200 the string after it, and so on up to 1000.
    // Changing the range or the step means changing the run of strings too.
    forms.Choose(Item::Scalar, &S::scalar, str::Scalar, Series(str::Times1, 100, 1000, 100));
  });
  forms.Choose(Item::CpuBoostControl, &S::cpu_boost_control, str::CpuBoostControl, AutoOrManual());
  forms.Number(Item::CpuBoost, &S::cpu_boost, str::CpuBoost, 0, kHighestBoost, kClockStep);
  forms.Choose(Item::GpuBoostControl, &S::gpu_boost_control, str::GpuBoostControl, AutoOrManual());
  forms.Number(Item::GpuBoost, &S::gpu_boost, str::GpuBoost, 0, kHighestBoost, kClockStep);
  forms.Choose(Item::ThrottleControl, &S::throttle_control, str::ThrottleLimit, AutoOrManual());
  forms.While(&S::throttle_control, kManual, [&] {
    forms.Number(Item::ThrottleLimit, &S::throttle_limit, str::ThrottleLimit, 0, kHighestCelsius);
  });
}

void AddOverdriveForm(FormWriter& forms) {
  forms.Form(Form::Overdrive, str::Overdrive, [&] {
    forms.Choose(Item::Overdrive, &S::overdrive, str::Overdrive,
                 AutoOr({{str::Disable, 0}, {str::Enabled, 1}, {str::Advanced, kOverdriveAdvanced}},
                        kOverdriveAuto));
    forms.While(&S::overdrive, kOverdriveAdvanced, [&] { AddAdvancedOverdrive(forms); });
  });
}

// One voltage together with its Auto or Manual switch. The single item governs both rows, and the
// limits are inclusive.
struct Voltage {
  Item item;
  uint8_t S::*control;
  uint16_t control_prompt;
  uint32_t S::*value;
  uint16_t value_prompt;
  uint32_t minimum;
  uint32_t maximum;
};

void AddVoltage(FormWriter& forms, const Voltage& voltage) {
  forms.Choose(voltage.item, voltage.control, voltage.control_prompt, AutoOrManual());
  // The number sits behind its own control byte, so it shows once the switch holds kManual. For
  // vddp it then accepts 700 up to kHighestMillivolts.
  forms.While(voltage.control, kManual, [&] {
    forms.Number(voltage.item, voltage.value, voltage.value_prompt, voltage.minimum,
                 voltage.maximum);
  });
}

void AddVoltageForms(FormWriter& forms) {
  // Adds a row that reports a value and can't be edited. Its range of 0 to 65535 is wider than the
  // 0 to 2000 for setting the same voltage, so that the limits for input don't bound what is
  // reported.
  const auto show = [&](Item item, uint32_t S::*present, uint16_t prompt) {
    forms.ShowIf(item, [&] { forms.Number(kStore[present], prompt, 0, UINT16_MAX).ReadOnly(); });
  };
  forms.Form(Form::SocVoltage, str::SocVoltage, [&] {
    forms.Number(Item::SocVoltage, &S::soc_voltage, str::SocVoltage, 0, kHighestMillivolts);
  });
  forms.Form(Form::SocOcMode, str::SocOcMode, [&] {
    // This switch has no Auto, so the default in a new record has to be 0 or 1 to match an option.
    forms.Choose(Item::SocOcMode, &S::soc_oc_mode, str::SocOcMode,
                 {{str::Disabled, 0}, {str::Enabled, 1}});
  });
  forms.Form(Form::Vddp, str::VddpControl, [&] {
    AddVoltage(forms, {Item::VddpForm, &S::vddp_control, str::VddpControl, &S::vddp, str::Vddp,
                       kLowestRailMillivolts, kHighestMillivolts});
  });
  forms.Form(Form::Vddg, str::VddgControl, [&] {
    AddVoltage(forms, {Item::VddgForm, &S::vddg_control, str::VddgControl, &S::vddg, str::Vddg,
                       kLowestRailMillivolts, kHighestMillivolts});
  });
  forms.Form(Form::OnboardVoltages, str::OnboardVoltages, [&] {
    AddVoltage(forms, {Item::VddioForm, &S::vddio_control, str::VddioControl, &S::vddio, str::Vddio,
                       0, kHighestBoardMillivolts});
    show(Item::VddioForm, &S::present_vddio, str::PresentVddio);
    AddVoltage(forms, {Item::VttForm, &S::vtt_control, str::VttControl, &S::vtt, str::Vtt, 0,
                       kHighestBoardMillivolts});
    show(Item::VttForm, &S::present_vtt, str::PresentVtt);
  });
}

void AddEcoModeForm(FormWriter& forms) {
  // Both questions edit the same eco_mode field, each offering Disable and one wattage. They are
  // interactive, so the browser calls the driver back about them, and their distinct ids tell the
  // callback which one was used.
  const auto offer = [&](Item item, EFI_QUESTION_ID question, uefi::forms::Choice mode) {
    // The || joins two expressions into one condition for the browser; nothing is decided at build
    // time. The question goes away if either item is hidden.
    forms.SuppressIf(forms.IsHidden(Item::EcoMode) || forms.IsHidden(item), [&] {
      forms.Choose(kStore[&S::eco_mode], str::EcoMode, {{str::Disable, EcoMode::Off}, mode})
          .Id(question)
          .Interactive();
    });
  };
  forms.Form(Form::EcoMode, str::EcoMode, [&] {
    offer(Item::EcoMode65W, kEcoMode65WQuestion, {str::EcoMode65W, EcoMode::Watts65});
    offer(Item::EcoMode45W, kEcoMode45WQuestion, {str::EcoMode45W, EcoMode::Watts45});
  });
}

}  // namespace

uefi::Bytes BuildForms() {
  FormWriter forms;
  AddEntrance(forms);
  AddProcessorForms(forms);
  AddMemoryForms(forms);
  AddOverdriveForm(forms);
  AddVoltageForms(forms);
  // Defaults are loaded in the order of the questions. These come last, so that their callback
  // restores the visibility bytes and present voltages which the forms' own defaults have cleared.
  AddEcoModeForm(forms);
  return forms.Build();
}

}  // namespace ocforms
