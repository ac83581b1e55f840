#include <span>

#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

/// The setup browser knows these prompts, and shows what each memory channel uses beside them.
struct Timing {
  uint16_t prompt;
  uint16_t fewest_clocks;
  uint16_t most_clocks;
};

constexpr Timing kPrimary[] = {
    {str::Tcl, 12, 24}, {str::Trcdrd, 12, 26}, {str::Trcdwr, 8, 26},
    {str::Trp, 10, 26}, {str::Tras, 26, 48},
};

constexpr Timing kSecondary[] = {
    {str::Trc, 42, 76},     {str::TrrdS, 4, 10},   {str::TrrdL, 4, 12}, {str::Tfaw, 16, 40},
    {str::TwtrS, 2, 6},     {str::TwtrL, 6, 14},   {str::Twr, 10, 26},  {str::Trfc, 224, 640},
    {str::Trfc2, 160, 448}, {str::Trfc4, 96, 288}, {str::Tcwl, 10, 20}, {str::Trtp, 5, 14},
    {str::Tcke, 1, 9},
};

constexpr Timing kTurnaround[] = {
    {str::TrdrdScl, 2, 6}, {str::TwrwrScl, 2, 6}, {str::Trdwr, 6, 12},  {str::Twrrd, 1, 4},
    {str::TwrwrSc, 1, 3},  {str::TwrwrSd, 4, 8},  {str::TwrwrDd, 4, 8}, {str::TrdrdSc, 1, 3},
    {str::TrdrdSd, 3, 6},  {str::TrdrdDd, 3, 6},
};
static_assert(std::size(kPrimary) + std::size(kSecondary) + std::size(kTurnaround) ==
              std::size(TuningSettings{}.timings));

// There is a string for every number up to 80, and for every 32nd from 96 on.
constexpr int kFirstCoarse = 96;
constexpr int kCoarseStep = 32;

constexpr uint16_t NumberText(int number) {
  return static_cast<uint16_t>(number < kFirstCoarse
                                   ? str::Number1 + number - 1
                                   : str::Number96 + (number - kFirstCoarse) / kCoarseStep);
}
static_assert(NumberText(80) == str::Number80 && NumberText(640) == str::Number640);

void AddTiming(BoardForms& forms, Field<uint16_t> storage, const Timing& timing) {
  auto& row = forms.Select(storage, timing.prompt, str::TimingHelp, {{str::Auto, 0}});
  const int step = timing.fewest_clocks < kFirstCoarse ? 1 : kCoarseStep;
  for (int clocks = timing.fewest_clocks; clocks <= timing.most_clocks; clocks += step) {
    row.Option(NumberText(clocks), clocks);
  }
}

}  // namespace

void AddMemoryTimingRows(BoardForms& forms) {
  size_t index = 0;
  const auto add_group = [&](uint16_t title, std::span<const Timing> timings) {
    forms.Subtitle(title);
    for (const Timing& timing : timings) {
      const auto storage = store::kTuning[&TuningSettings::timings][index++];
      forms.ForAdministrator([&] { AddTiming(forms, storage, timing); });
    }
  };
  add_group(str::PrimaryTimings, kPrimary);
  add_group(str::SecondaryTimings, kSecondary);
  add_group(str::TurnaroundTimings, kTurnaround);
}

}  // namespace board
