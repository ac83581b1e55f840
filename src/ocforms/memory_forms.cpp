/*
 * Builds the pages for memory and fabric settings. AddMemoryForms lays out the pages and their
 * links, and helpers fill the longer pages. Most timings come from constant tables, and an
 * overload of AddTiming turns each entry into rows: a listed timing becomes one pick list that
 * includes Auto, a typed one becomes an Auto or Manual switch with a number behind it. Switches
 * and values live in the same PyxSetup record, and the switches decide in the browser which value
 * rows show.
 */
#include "ocforms/form_writer.h"
#include "strings/ocforms.h"

namespace ocforms {
namespace {

using S = PyxSetup;

// The timing tables read in the order of a row on screen; their padding costs a few hundred bytes
// of constants.

/// A timing that is picked from a list.
struct ListedTiming {  // NOLINT(clang-analyzer-optin.performance.Padding)
  Item item;
  uint8_t S::*field;
  uint16_t prompt;
  // Both ends are offered. Each value between them needs a text in the run that starts at
  // str::Clocks1, and the range has to stay clear of kAuto, which is stored in the same byte.
  uint8_t fewest_clocks;
  uint8_t most_clocks;
};

constexpr ListedTiming kPrimaryTimings[] = {
    {Item::Tcl, &S::tcl, str::Tcl, 8, 33},          {Item::Trcdrd, &S::trcdrd, str::Trcdrd, 8, 27},
    {Item::Trcdwr, &S::trcdwr, str::Trcdwr, 8, 27}, {Item::Trp, &S::trp, str::Trp, 8, 27},
    {Item::Tras, &S::tras, str::Tras, 21, 58},
};

constexpr ListedTiming kSecondaryTimings[] = {
    {Item::TrrdS, &S::trrds, str::TrrdS, 4, 12},
    {Item::TrrdL, &S::trrdl, str::TrrdL, 4, 12},
    {Item::TwtrS, &S::twtrs, str::TwtrS, 2, 14},
    {Item::TwtrL, &S::twtrl, str::TwtrL, 2, 14},
    {Item::Tcwl, &S::tcwl, str::Tcwl, 9, 22},
    {Item::Trtp, &S::trtp, str::Trtp, 5, 14},
    {Item::Tcke, &S::tcke, str::Tcke, 1, 31},
    {Item::Trdwr, &S::trdwr, str::Trdwr, 1, 31},
    {Item::Twrrd, &S::twrrd, str::Twrrd, 1, 15},
    {Item::TwrwrSc, &S::twrwrsc, str::TwrwrSc, 1, 15},
    {Item::TwrwrSd, &S::twrwrsd, str::TwrwrSd, 1, 15},
    {Item::TwrwrDd, &S::twrwrdd, str::TwrwrDd, 1, 15},
    {Item::TrdrdSc, &S::trdrdsc, str::TrdrdSc, 1, 15},
    {Item::TrdrdSd, &S::trdrdsd, str::TrdrdSd, 1, 15},
    {Item::TrdrdDd, &S::trdrddd, str::TrdrdDd, 1, 15},
};

/// A timing that is typed, behind a switch of its own.
template <typename Number>
struct TypedTiming {  // NOLINT(clang-analyzer-optin.performance.Padding)
  Item control_item;
  // The switch is stored apart from the number, so the number needs no reserved value for Auto and
  // may use its whole range, including 0 as Trcpage does.
  uint8_t S::*control;
  uint16_t control_prompt;
  Item item;
  // The table chooses the width: the short timings go up to 135 and fit a byte, while the long
  // ones reach 990 and 1023 and need 16 bits.
  Number S::*field;
  uint16_t prompt;
  uint16_t minimum;
  uint16_t maximum;
};

constexpr TypedTiming<uint8_t> kShortTimings[] = {
    {Item::TrcControl, &S::trc_control, str::TrcControl, Item::Trc, &S::trc, str::Trc, 29, 135},
    {Item::TfawControl, &S::tfaw_control, str::TfawControl, Item::Tfaw, &S::tfaw, str::Tfaw, 6, 54},
    {Item::TwrControl, &S::twr_control, str::TwrControl, Item::Twr, &S::twr, str::Twr, 10, 81},
    {Item::TrdrdScLControl, &S::trdrdscl_control, str::TrdrdScLControl, Item::TrdrdScL,
     &S::trdrdscl, str::TrdrdScL, 1, 15},
    {Item::TwrwrScLControl, &S::twrwrscl_control, str::TwrwrScLControl, Item::TwrwrScL,
     &S::twrwrscl, str::TwrwrScL, 1, 63},
};

constexpr TypedTiming<uint16_t> kLongTimings[] = {
    {Item::TrcpageControl, &S::trcpage_control, str::TrcpageControl, Item::Trcpage, &S::trcpage,
     str::Trcpage, 0, 1023},
    {Item::TrfcControl, &S::trfc_control, str::TrfcControl, Item::Trfc, &S::trfc, str::Trfc, 60,
     990},
    {Item::Trfc2Control, &S::trfc2_control, str::Trfc2Control, Item::Trfc2, &S::trfc2, str::Trfc2,
     60, 990},
    {Item::Trfc4Control, &S::trfc4_control, str::Trfc4Control, Item::Trfc4, &S::trfc4, str::Trfc4,
     60, 990},
};

// The codes have gaps, such as 3 to 8, 11 to 24 and 27 to 56, so each is listed with its text.
// Series could not produce them, since it counts in equal steps.
constexpr uefi::forms::Choice kProcessorTerminations[] = {
    {str::Auto, kAuto},  {str::HighImpedance, 0}, {str::Ohms480, 1},   {str::Ohms240, 2},
    {str::Ohms160, 3},   {str::Ohms120, 8},       {str::Ohms96, 9},    {str::Ohms80, 10},
    {str::Ohms68p6, 11}, {str::Ohms60, 24},       {str::Ohms53p3, 25}, {str::Ohms48, 26},
    {str::Ohms43p6, 27}, {str::Ohms40, 56},       {str::Ohms36p9, 57}, {str::Ohms34p3, 58},
    {str::Ohms32, 59},   {str::Ohms30, 62},       {str::Ohms28p2, 63},
};

/// The values count thirds of 100 MHz.
Choices ClockSpeeds() { return AutoOr(Series(str::Megahertz667, 20, 90)); }

// Auto is kept apart from both explicit states, so a record can tell Auto from Disabled.
Choices AutoOffOrOn() { return AutoOr({{str::Disabled, 0}, {str::Enabled, 1}}); }

void AddTiming(FormWriter& forms, const ListedTiming& timing) {
  // The text for n clocks lies n - 1 strings behind str::Clocks1. Tcl starts at 8, so its first
  // text is str::Clocks1 + 7, and its range of 8 to 33 yields 26 options after Auto.
  const uint16_t first_text = str::Clocks1 + timing.fewest_clocks - 1;
  forms.Choose(timing.item, timing.field, timing.prompt,
               AutoOr(Series(first_text, timing.fewest_clocks, timing.most_clocks)));
}

template <typename Number>
void AddTiming(FormWriter& forms, const TypedTiming<Number>& timing) {
  // Auto is 0 in this switch, whereas a listed timing stores kAuto in its field. The switches
  // share one help string in place of the string behind each prompt.
  forms.Choose(timing.control_item, timing.control, timing.control_prompt, AutoOrManual(0),
               str::TimingControlHelp);
  forms.While(timing.control, kManual, [&] {
    forms.Number(timing.item, timing.field, timing.prompt, timing.minimum, timing.maximum);
  });
}

void AddTimingRows(FormWriter& forms) {
  // The option reads Enabled but stores kManual, which is the value that the condition on the rows
  // below tests.
  forms.Choose(Item::Overclock, &S::overclock, str::Overclock, AutoOr({{str::Enabled, kManual}}));
  forms.While(&S::overclock, kManual, [&] {
    // Values 20 to 90 make 71 speeds besides Auto: 20 thirds of 100 MHz are 667 MHz, 30 are 1000
    // MHz and 90 are 3000 MHz.
    forms.Choose(Item::MemoryClock, &S::memory_clock, str::MemoryClock, ClockSpeeds());
    // The element type selects the overload of AddTiming, and the order of the loops is the order
    // of the rows on the page.
    for (const auto& timing : kPrimaryTimings) AddTiming(forms, timing);
    for (const auto& timing : kShortTimings) AddTiming(forms, timing);
    for (const auto& timing : kLongTimings) AddTiming(forms, timing);
    for (const auto& timing : kSecondaryTimings) AddTiming(forms, timing);
    // The table begins with its own Auto entry, so it goes in without AutoOr, which would add a
    // second one.
    forms.Choose(Item::ProcOdt, &S::proc_odt, str::ProcOdt,
                 {std::begin(kProcessorTerminations), std::end(kProcessorTerminations)});
  });
}

void AddCadBusRows(FormWriter& forms) {
  constexpr uint32_t kLongestSetup = 63;
  // Auto is kAuto in the three bus switches, not the 0 of the typed timings. Code that reads a
  // control byte therefore has to compare it with kManual; a test for nonzero would take this Auto
  // for Manual.
  forms.Choose(Item::CadTimingControl, &S::cad_timing_control, str::CadTimingControl,
               AutoOrManual(kAuto));
  forms.While(&S::cad_timing_control, kManual, [&] {
    forms.Number(Item::AddrCmdSetup, &S::addr_cmd_setup, str::AddrCmdSetup, 0, kLongestSetup);
    forms.Number(Item::CsOdtSetup, &S::cs_odt_setup, str::CsOdtSetup, 0, kLongestSetup);
    forms.Number(Item::CkeSetup, &S::cke_setup, str::CkeSetup, 0, kLongestSetup);
  });
  // The codes fill up with low bits: n bits set stand for 120 / (n + 1) ohms. Code 7 has three
  // bits and gives 30 ohms, code 31 has five and gives 20. A value such as 2 or 4 has no place in
  // this series.
  const Choices strengths = AutoOr({{str::Ohms120, 0},
                                    {str::Ohms60, 1},
                                    {str::Ohms40, 3},
                                    {str::Ohms30, 7},
                                    {str::Ohms24, 15},
                                    {str::Ohms20, 31}});
  forms.Choose(Item::CadStrengthControl, &S::cad_strength_control, str::CadStrengthControl,
               AutoOrManual(kAuto));
  forms.While(&S::cad_strength_control, kManual, [&] {
    forms.Choose(Item::ClkStrength, &S::clk_strength, str::ClkStrength, strengths);
    forms.Choose(Item::AddrCmdStrength, &S::addr_cmd_strength, str::AddrCmdStrength, strengths);
    forms.Choose(Item::CsOdtStrength, &S::cs_odt_strength, str::CsOdtStrength, strengths);
    forms.Choose(Item::CkeStrength, &S::cke_strength, str::CkeStrength, strengths);
  });
}

/// The values are those of the DDR4 mode registers.
void AddDataBusRows(FormWriter& forms) {
  // RZQ is 240 ohms in DDR4, so RZQ/4, stored as 1, is 60 ohms. The list is sorted by divisor,
  // which the codes themselves don't follow.
  const Choices terminations = AutoOr({{str::Disabled, 0},
                                       {str::Rzq1, 4},
                                       {str::Rzq2, 2},
                                       {str::Rzq3, 6},
                                       {str::Rzq4, 1},
                                       {str::Rzq5, 5},
                                       {str::Rzq6, 3},
                                       {str::Rzq7, 7}});
  forms.Choose(Item::DataBusControl, &S::data_bus_control, str::DataBusControl,
               AutoOrManual(kAuto));
  forms.While(&S::data_bus_control, kManual, [&] {
    forms.Choose(Item::RttNom, &S::rtt_nom, str::RttNom, terminations);
    // This register field has its own encoding and can't share the list above: RZQ/1 is 2 here but
    // 4 there, and 3 is high impedance here but RZQ/6 there.
    forms.Choose(Item::RttWr, &S::rtt_wr, str::RttWr,
                 AutoOr({{str::Disabled, 0},
                         {str::Rzq1, 2},
                         {str::Rzq2, 1},
                         {str::Rzq3, 4},
                         {str::HighImpedance, 3}}));
    forms.Choose(Item::RttPark, &S::rtt_park, str::RttPark, terminations);
  });
}

}  // namespace

// Links lead from DdrAndFabric to Ddr and Fabric, from Ddr to four pages, and from DramController
// on to DramPower. Hiding one link cuts off the branch below it: without DdrForm, these links
// reach no timing or bus page.
void AddMemoryForms(FormWriter& forms) {
  forms.Form(Form::DdrAndFabric, str::DdrAndFabric, [&] {
    forms.LinkTo(Item::DdrForm, Form::Ddr, str::Ddr);
    forms.LinkTo(Item::FabricForm, Form::Fabric, str::FabricClock);
  });
  forms.Form(Form::Ddr, str::Ddr, [&] {
    forms.LinkTo(Item::DramTimingForm, Form::DramTiming, str::DramTiming);
    forms.LinkTo(Item::DramControllerForm, Form::DramController, str::DramController);
    forms.LinkTo(Item::CadBusForm, Form::CadBus, str::CadBus);
    forms.LinkTo(Item::DataBusForm, Form::DataBus, str::DataBus);
  });
  forms.Form(Form::Fabric, str::FabricClock, [&] {
    forms.Choose(Item::FabricClock, &S::fabric_clock, str::FabricClock, ClockSpeeds());
    // Text takes no item, so the note gets its visibility test from an explicit ShowIf.
    forms.ShowIf(Item::FabricNote, [&] { forms.Text(str::FabricNote); });
  });
  forms.Form(Form::DramTiming, str::DramTiming, [&] { AddTimingRows(forms); });
  forms.Form(Form::DramController, str::DramController, [&] {
    forms.LinkTo(Item::DramPowerForm, Form::DramPower, str::DramPower);
    forms.Choose(Item::Cmd2T, &S::cmd_2t, str::Cmd2T, AutoOr({{str::Rate1T, 0}, {str::Rate2T, 1}}));
    forms.Choose(Item::GearDown, &S::gear_down, str::GearDown, AutoOffOrOn());
  });
  forms.Form(Form::DramPower, str::DramPower,
             [&] { forms.Choose(Item::PowerDown, &S::power_down, str::PowerDown, AutoOffOrOn()); });
  forms.Form(Form::CadBus, str::CadBus, [&] { AddCadBusRows(forms); });
  forms.Form(Form::DataBus, str::DataBus, [&] { AddDataBusRows(forms); });
}

}  // namespace ocforms
