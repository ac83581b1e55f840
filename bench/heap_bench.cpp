// What setup holds on the heap: after many entries, and at its peak while a person visits every
// page with the keys. Each is one run of the whole machine, with the sandbox's own share included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "bench/comparison.h"
#include "engine/records.h"
#include "gui/core/focus.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tree/page_node.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/control.h"
#include "platform/board_forms.h"
#include "sandbox/memory.h"
#include "tests/support/setup_fixture.h"

namespace {

constexpr double kMiB = 1 << 20;
constexpr double kKiB = 1 << 10;
constexpr int kEntries = 100;
constexpr int kTabs = 8;
/// Of Down on a page: more than any page has rows, each time over.
constexpr int kMostSteps = 400;
constexpr uint64_t kSlideMilliseconds = 450;
/// Presses that leave a utility, with the questions that it asks on the way.
constexpr int kMostDialogs = 6;
/// What the function keys open from the tabs: the list of keys, the map of setup's pages, the
/// lights, the fans and the search.
constexpr uint16_t kUtilityKeys[] = {SCAN_F1, SCAN_F3, SCAN_F4, SCAN_F6, SCAN_F9};

class Heap : public test::SetupFixture {
 public:
  static Heap& Get() {
    static Heap& heap = *new Heap;
    return heap;
  }

  /// Presses a key, lets what it starts run, and takes the heap's size into the peak.
  void Act(sandbox::Key key) {
    Press(key);
    RunFor(kSlideMilliseconds);
    Measure();
  }
  void Measure() { peak = std::max(peak, sandbox::HeapBytesInUse()); }

  /// Goes down the rows of the page shown, and into each sub-form that a row opens, and back. Some
  /// pages come back with the focus on their first row, and Down goes on from there.
  void TourPage() {
    ++pages;
    std::set<RowKey> visited;
    std::optional<RowKey> last;
    for (int step = 0; step < kMostSteps; ++step) {
      const gui::CView* focused = gui::CControl::NavigateFocus(gui::FocusTarget::Focused);
      const gui::PageNode* node = focused ? NodeOf(focused) : nullptr;
      if (!node) return;
      const RowKey key = KeyOf(*node);
      // Down stops at the last row.
      if (std::exchange(last, key) == key) return;
      if (visited.insert(key).second && Opens(*node)) TourSubForm();
      Act(SCAN_DOWN);
    }
  }

  /// Every tab along to the right, every sub-form that their rows lead to, and the utilities.
  void TourEveryPage() {
    for (int tab = 0; tab < kTabs; ++tab) {
      TourPage();
      for (const uint16_t key : kUtilityKeys) OpenAndClose(key);
      Act(SCAN_RIGHT);
    }
    // The simple mode's dashboard, and back with the same key.
    const gui::PageNode* frame = gui::ShownPage();
    Act(SCAN_F7);
    if (gui::ShownPage() == frame) return;
    ++pages;
    Act(SCAN_F7);
  }

  size_t peak = 0;
  int pages = 0;

 private:
  /// A page is built again when it is shown again, but its controls stay, and the texts of the
  /// other rows do.
  using RowKey = std::pair<const engine::ControlInfo*, std::u16string>;
  static RowKey KeyOf(const gui::PageNode& row) {
    if (row.data.control) return {row.data.control.get(), {}};
    return {nullptr, Focused()};
  }

  /// The node of the view or of the nearest view around it that has one.
  static const gui::PageNode* NodeOf(const gui::CView* view) {
    const gui::PageNode* page = gui::ShownPage();
    for (; page && view; view = view->GetParent()) {
      const auto is_its_node = [&](const gui::PageNode& node) { return node.view == view; };
      if (const gui::PageNode* node = gui::FindNode(*page, is_its_node)) return node;
    }
    return nullptr;
  }

  /// A sub-form, or on the Tool tab a utility; the other actions leave setup's pages.
  static bool Opens(const gui::PageNode& row) {
    if (!row.data.control) return false;
    using Type = engine::EngineControlType;
    const Type type = row.data.control->type;
    return type == Type::Submenu || type == Type::Reference ||
           (type == Type::Action && gui::CurrentFormPage()->form_id == platform::form::kTool);
  }

  /// A row of the tabs or their forms may also open a utility.
  void TourSubForm() {
    const engine::PageInfo* form = gui::CurrentFormPage();
    const gui::PageNode* page = gui::ShownPage();
    Act(u'\r');
    if (gui::ShownPage() != page) {
      ++pages;
      GoBackTo(page);
      return;
    }
    const engine::PageInfo* sub_form = gui::CurrentFormPage();
    if (sub_form == form) return;
    if (toured_.insert(sub_form).second) TourPage();
    Act(SCAN_ESC);
  }

  void OpenAndClose(uint16_t key) {
    const gui::PageNode* page = gui::ShownPage();
    Act(key);
    if (gui::ShownPage() == page) return;
    ++pages;
    GoBackTo(page);
  }

  /// Some utilities open a dialog over their page, which Esc closes first. A page that comes back
  /// after an Esc asks before it lets go: Esc again asks, and Enter answers.
  void GoBackTo(const gui::PageNode* page) {
    std::set<const gui::PageNode*> seen;
    for (int step = 0; step < kMostDialogs && gui::ShownPage() != page; ++step) {
      const bool asks = !seen.insert(gui::ShownPage()).second;
      Act(SCAN_ESC);
      if (asks) Act(u'\r');
    }
  }

  void TestBody() override {}

  std::set<const engine::PageInfo*> toured_;
};

/// From the first entry since power-on to the hundredth, each after leaving without saving.
void EnterSetupAHundredTimes(benchmark::State& state) {
  Heap& heap = Heap::Get();
  for (auto _ : state) {
    heap.EnterSetup();
    const size_t first = sandbox::HeapBytesInUse();
    for (int entry = 1; entry < kEntries; ++entry) heap.ReenterSetup();
    state.counters["first_MiB"] = static_cast<double>(first) / kMiB;
    state.counters["growth_KiB"] =
        static_cast<double>(static_cast<ptrdiff_t>(sandbox::HeapBytesInUse() - first)) / kKiB;
  }
}
BENCHMARK(EnterSetupAHundredTimes)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
const bool kEntriesHeld =
    bench::Show({"Heap after 100 entries into setup, more than after the first",
                 "EnterSetupAHundredTimes/iterations:1/real_time:growth_KiB", "KiB", 108, 108});

void TourEveryPage(benchmark::State& state) {
  Heap& heap = Heap::Get();
  if (!Heap::IsInSetup()) heap.EnterSetup();
  for (auto _ : state) {
    heap.Measure();
    heap.TourEveryPage();
  }
  state.counters["peak_MiB"] = static_cast<double>(heap.peak) / kMiB;
  state.counters["pages"] = heap.pages;
}
BENCHMARK(TourEveryPage)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
const bool kTourHeld =
    bench::Show({"Heap at its peak while touring every page",
                 "TourEveryPage/iterations:1/real_time:peak_MiB", "MiB", 26.3, 128});

}  // namespace
