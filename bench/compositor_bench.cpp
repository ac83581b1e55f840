// What the graphical core costs. A full-screen layer should take at most four times as long as a
// memcpy of the screen, and a move of the pointer should copy less than one percent of the screen.
// The box blur does the same work for every pixel whatever its size or radius, so its time per
// pixel stays near that of a quarter of the screen for all of it (only the cache misses more); a
// frosted view blurs and composites the whole screen at every flush.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/comparison.h"
#include "gui/core/canvas.h"
#include "gui/core/compositing/compositor.h"
#include "gui/core/input_manager.h"
#include "gui/core/raster/box_blur.h"
#include "gui/core/screen.h"
#include "gui/core/text/font_table.h"
#include "sandbox/display.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/test_scene.h"
#include "uefi/handle.h"

namespace gui {
namespace {

constexpr Rect kScreen = {0, 0, 1024, 768};
constexpr Color kHalfRed = 0x80FF0000;

CView* OpenDesktop() {
  test::ConnectGuiDevices();
  CDesktop::Instance().Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  LoadGuiFonts();
  return CDesktop::Instance().GetView();
}

void UpdateScreen() {
  CInputManager::Instance().DispatchEvent(LoopEvent::Draw);
  CInputManager::Instance().DispatchEvent(LoopEvent::Flush);
}

/// Every pixel is translucent, which is the worst case for blending.
class Veil : public CWidget {
 public:
  using CWidget::CWidget;
  void Paint(Canvas& canvas) override { canvas.FillRect(kScreen, {.color = kHalfRed}); }
};

/// The times of one kind of work, in microseconds.
class Times {
 public:
  void Add(std::chrono::steady_clock::duration time) {
    times_.push_back(std::chrono::duration<double, std::micro>(time).count());
  }
  /// The time that `fraction` of the others took no longer than.
  double At(double fraction) {
    std::sort(times_.begin(), times_.end());
    return times_[static_cast<size_t>(fraction * static_cast<double>(times_.size() - 1))];
  }

 private:
  std::vector<double> times_;
};

/// Times `work` and a memcpy of `picture` in turn in one loop, so that both see the machine as it
/// is at that moment.
template <typename Work>
void TimeAgainstCopy(benchmark::State& state, const Bitmap& picture, Times& works, Times& copies,
                     Work work) {
  const auto copy = Bitmap::Create(picture.Width(), picture.Height());
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::memcpy(copy->Row(0), picture.Row(0), picture.Pixels().size_bytes());
    benchmark::ClobberMemory();
    const auto copied = Clock::now();
    work();
    benchmark::ClobberMemory();
    works.Add(Clock::now() - copied);
    copies.Add(copied - start);
  }
}

/// Layers composited onto a picture of the screen and a memcpy of that picture, in turn in one
/// loop, so that both see the machine as it is at that moment. The copy is bound by memory, which
/// other programs share: the fastest of each is the steadiest figure.
void CompositeLayers(benchmark::State& state) {
  CView* desktop = OpenDesktop();
  for (int layer = 0; layer < state.range(); ++layer) {
    Make<Veil>(desktop)->GetView()->SetSize(kScreen.Width(), kScreen.Height());
  }
  UpdateScreen();
  const auto target = Bitmap::Create(kScreen.Width(), kScreen.Height());
  Times composites;
  Times copies;
  TimeAgainstCopy(state, *target, composites, copies, [&] {
    desktop->Composite(*target, std::span(&kScreen, 1), kScreen, {}, kBlack);
  });
  const auto layers = static_cast<double>(state.range());
  state.counters["layer_us"] = composites.At(0) / layers;
  state.counters["layer_median"] = composites.At(0.5) / layers;
  state.counters["copy_us"] = copies.At(0);
  state.counters["copy_median"] = copies.At(0.5);
  CDesktop::Instance().Close();
}
BENCHMARK(CompositeLayers)
    ->Arg(1)
    ->Arg(4)
    ->Repetitions(bench::kRepetitions)
    ->Unit(benchmark::kMicrosecond);
const bool kOneLayer =
    bench::Compare({"One translucent full-screen layer against a memcpy, the fastest of each",
                    "CompositeLayers/1:layer_us", "CompositeLayers/1:copy_us", 2});
const bool kOneLayerMedian =
    bench::Compare({"The same, the median of each", "CompositeLayers/1:layer_median",
                    "CompositeLayers/1:copy_median", 2});
const bool kFourLayers =
    bench::Compare({"Each of four layers against a memcpy, the fastest of each",
                    "CompositeLayers/4:layer_us", "CompositeLayers/4:copy_us", 2.5});
const bool kFourLayersMedian =
    bench::Compare({"The same, the median of each", "CompositeLayers/4:layer_median",
                    "CompositeLayers/4:copy_median", 2.5});

/// A picture of noise, which costs the blur as much as any other.
Ref<Bitmap> NoisePicture(int width, int height) {
  const auto bitmap = Bitmap::Create(width, height);
  uint32_t noise = 1;
  for (Pixel& pixel : bitmap->Pixels()) pixel = noise = noise * 1664525 + 1013904223;
  return bitmap;
}

void BoxBlurScreen(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  const auto bitmap = NoisePicture(width, height);
  for (auto _ : state) {
    BoxBlur(bitmap->Pixels(), width, height);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      static_cast<double>(width) * height,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BoxBlurScreen)->Args({1024, 768})->Args({512, 384})->Unit(benchmark::kMicrosecond);

/// The blur of the screen and a memcpy of the same picture, in turn in one loop, so that both
/// see the machine as it is at that moment. A copy is bound by memory, which other programs
/// share, and its times spread more than the blur's: the fastest of each is the steadiest figure,
/// and the tenth part that took longest is given beside it.
void BoxBlurAgainstCopy(benchmark::State& state) {
  const auto bitmap = NoisePicture(kScreen.Width(), kScreen.Height());
  Times blurs;
  Times copies;
  TimeAgainstCopy(state, *bitmap, blurs, copies,
                  [&] { BoxBlur(bitmap->Pixels(), kScreen.Width(), kScreen.Height()); });
  state.counters["blur_us"] = blurs.At(0);
  state.counters["blur_median"] = blurs.At(0.5);
  state.counters["blur_p90"] = blurs.At(0.9);
  state.counters["copy_us"] = copies.At(0);
  state.counters["copy_median"] = copies.At(0.5);
  state.counters["copy_p90"] = copies.At(0.9);
}
BENCHMARK(BoxBlurAgainstCopy)->Repetitions(bench::kRepetitions)->Unit(benchmark::kMicrosecond);
const bool kBlur = bench::Compare({"BoxBlur of 1024 x 768 against a memcpy, the fastest of each",
                                   "BoxBlurAgainstCopy:blur_us", "BoxBlurAgainstCopy:copy_us", 6});
const bool kBlurMedian =
    bench::Compare({"The same, the median of each", "BoxBlurAgainstCopy:blur_median",
                    "BoxBlurAgainstCopy:copy_median", 6});

/// A busy screen with a frosted dialog on it, of which one small part changes at a time.
void FrostedComposite(benchmark::State& state) {
  CView* desktop = OpenDesktop();
  Make<test::TestScene>(desktop);
  const Ref<CView> dialog = Make<CView>(desktop);
  dialog->SetPosition(312, 234);
  dialog->SetSize(400, 300);
  dialog->SetBackgroundColour(0x802B2C2D);
  dialog->SetFrosted(true);
  UpdateScreen();
  for (auto _ : state) {
    CScreen::Instance().AddDirtyRect(Rect{0, 0, 16, 16});
    CInputManager::Instance().DispatchEvent(LoopEvent::Flush);
  }
  CDesktop::Instance().Close();
}
BENCHMARK(FrostedComposite)->Unit(benchmark::kMicrosecond);

void MovePointer(benchmark::State& state) {
  Make<test::TestScene>(OpenDesktop());
  UpdateScreen();
  const size_t written_before = sandbox::Display().pixels_written();
  int step = 0;
  for (auto _ : state) {
    step = (step + 37) % 700;
    CScreen::Instance().pointer_overlay->SetPosition(step, step);
    CInputManager::Instance().DispatchEvent(LoopEvent::Flush);
  }
  const double written = sandbox::Display().pixels_written() - written_before;
  state.counters["percent_of_screen"] = benchmark::Counter(
      100 * written / (kScreen.Width() * kScreen.Height()), benchmark::Counter::kAvgIterations);
  CDesktop::Instance().Close();
}
BENCHMARK(MovePointer)->Unit(benchmark::kMicrosecond);

void PaintScene(benchmark::State& state) {
  const bool afresh = state.range();
  const auto scene = Make<test::TestScene>(OpenDesktop());
  for (auto _ : state) {
    if (afresh) scene->GetView()->ReleaseSurfaces();
    UpdateScreen();
  }
  CDesktop::Instance().Close();
}
BENCHMARK(PaintScene)->ArgName("afresh")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gui
