/*
 * Plays a person at the setup screen, reading texts off the shown page and answering with keys and
 * clicks. A lookup walks the view tree of the topmost page afresh into a flat list of texts in
 * tree order, and compares them as the layout displays them. Rows are found by climbing from a
 * text or the focused control to the control that the page lists as a row. Opening, choosing and
 * typing first move the focus to the row with the arrow keys, and then press keys on whatever has
 * the focus.
 */
#include "tests/support/setup_fixture.h"

#include <algorithm>

#include "gui/core/text.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/control.h"
#include "platform/post_signals.h"
#include "sandbox/handles.h"
#include "sandbox/run.h"
#include "uefi/text.h"

namespace test {
namespace {

using gui::CText;
using gui::CView;

// Bounds the key presses in one direction, so that a focus that goes round in circles ends in a
// test failure and not in an endless loop.
constexpr int kMostRows = 200;
constexpr uint64_t kSlideMilliseconds = 450;

// A hidden view ends the descent, so visible children of a hidden parent are left out too. The
// pointers are borrowed from the view tree and hold only as long as its texts do.
void CollectTexts(const CView* view, std::vector<const CText*>& texts) {
  if (!view || !view->IsVisible()) return;
  if (const CText* text = gui::OwnerAs<CText>(view); text && !text->GetText().empty())
    texts.push_back(text);
  for (const CView* child = view->GetFirstChild(); child; child = child->GetNextSibling())
    CollectTexts(child, texts);
}

std::vector<const CText*> TextsIn(const CView* view) {
  std::vector<const CText*> texts;
  CollectTexts(view, texts);
  return texts;
}

std::vector<const CText*> ShownTexts() {
  return TextsIn(gui::ShownPage() ? gui::ShownPage()->view.get() : nullptr);
}

std::u16string Plain(const CText* text) {
  gui::TextLayout layout;
  layout.SetLayoutText(text->GetText());
  return layout.GetDisplayText();
}

// Gives back `view` itself when no row encloses it, which is how `Row` tells the two cases apart.
// A null view comes back as null, and `Joined` turns that into an empty string.
const CView* RowAround(const CView* view) {
  for (const CView* outer = view; outer; outer = outer->GetParent()) {
    const gui::CControl* control = gui::ControlOf(outer);
    const auto is_its_row = [&](const gui::PageNode& node) {
      return node.view == outer && node.data.kind == gui::ItemKindCode::ControlRow;
    };
    if (control && gui::FindNode(*gui::ShownPage(), is_its_row)) return outer;
  }
  return view;
}

std::u16string Joined(const CView* view) {
  std::u16string joined;
  for (const CText* text : TextsIn(view)) joined += (joined.empty() ? u"" : u"|") + Plain(text);
  return joined;
}

// The first text must match whole: "Fan|Auto" starts with "Fan" but not with "Fa". Without a '|'
// the whole string is compared.
bool StartsWithText(const std::u16string& joined, std::u16string_view text) {
  return joined.substr(0, joined.find(u'|')) == text;
}

}  // namespace

void SetupFixture::EnterSetup() {
  StartPost();
  sandbox::QueueKey(SCAN_DELETE);
  ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
  Settle();
}

void SetupFixture::ReenterSetup() {
  // The count is taken before leaving, because the page still on screen would satisfy `IsInSetup`
  // at once.
  const size_t exits = sandbox::TimesInstalled(platform::SetupReturnedSignal);
  // Esc leads to the front page, and "Continue" on from there.
  Press(SCAN_ESC);
  Press(u'\r');
  ClickOn(u"Continue");
  ASSERT_TRUE(sandbox::RunUntil([&] {
    return sandbox::TimesInstalled(platform::SetupReturnedSignal) > exits && IsInSetup();
  }));
  Settle();
}

bool SetupFixture::IsInSetup() { return gui::ShownPage() != nullptr; }

std::vector<std::u16string> SetupFixture::Texts() {
  std::vector<std::u16string> texts;
  for (const CText* text : ShownTexts()) texts.push_back(Plain(text));
  return texts;
}

bool SetupFixture::Shows(std::u16string_view text) {
  const std::vector<std::u16string> texts = Texts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::u16string& shown) { return shown.find(text) != shown.npos; });
}

std::u16string SetupFixture::Focused() {
  return Joined(RowAround(gui::CControl::NavigateFocus(gui::FocusTarget::Focused)));
}

std::u16string SetupFixture::Row(std::u16string_view prompt) {
  for (const CText* text : ShownTexts()) {
    if (Plain(text) != prompt) continue;
    // A text that equals the prompt but lies outside a row is passed over, and the search goes on.
    if (const CView* row = RowAround(text->GetView()); row != text->GetView()) return Joined(row);
  }
  return {};
}

void SetupFixture::ClickOn(std::u16string_view text) {
  const std::vector<const CText*> texts = ShownTexts();
  const auto found = std::find_if(texts.rbegin(), texts.rend(),
                                  [&](const CText* shown) { return Plain(shown) == text; });
  ASSERT_NE(found, texts.rend()) << "nothing reads " << uefi::Narrow(text);
  Click((*found)->GetView());
}

void SetupFixture::OpenTab(std::u16string_view title) {
  const std::vector<const CText*> texts = ShownTexts();
  // Takes the first match where `ClickOn` takes the last, so a text further on that repeats the
  // title does not win.
  const auto tab = std::find_if(texts.begin(), texts.end(),
                                [&](const CText* shown) { return Plain(shown) == title; });
  ASSERT_NE(tab, texts.end()) << "no tab reads " << uefi::Narrow(title);
  Click((*tab)->GetView());
  RunFor(kSlideMilliseconds);
}

void SetupFixture::GoTo(std::u16string_view prompt) {
  for (const uint16_t key : {SCAN_DOWN, SCAN_UP}) {
    const CView* last = nullptr;
    for (int step = 0; step < kMostRows; ++step) {
      if (StartsWithText(Focused(), prompt)) return;
      const CView* focused = gui::CControl::NavigateFocus(gui::FocusTarget::Focused);
      // A focus that the last key did not move has reached the end in this direction. Having no
      // focus at all ends the first step in the same way.
      if (std::exchange(last, focused) == focused) break;
      Press(key);
    }
  }
  FAIL() << "the keys do not reach " << uefi::Narrow(prompt);
}

void SetupFixture::Open(std::u16string_view prompt) {
  GoTo(prompt);
  Press(u'\r');
}

void SetupFixture::Choose(std::u16string_view prompt, std::u16string_view option) {
  Open(prompt);
  // The open list shows its options behind the prompt and the present choice.
  const std::vector<const CText*> texts =
      TextsIn(RowAround(gui::CControl::NavigateFocus(gui::FocusTarget::Focused)));
  // Searching from the back finds the option itself even when the present choice reads the same.
  const auto last_match = std::find_if(texts.rbegin(), texts.rend(),
                                       [&](const CText* shown) { return Plain(shown) == option; });
  ASSERT_NE(last_match, texts.rend())
      << "no option reads " << uefi::Narrow(option) << " in " << uefi::Narrow(Focused());
  // Counts up from the last option: of A, B and C, choosing A takes two presses of Up and choosing
  // C none. This needs one text for each option.
  Press(SCAN_END);
  for (auto row = texts.rbegin(); row != last_match; ++row) Press(SCAN_UP);
  Press(u'\r');
}

void SetupFixture::Enter(std::u16string_view prompt, std::u16string_view text) {
  GoTo(prompt);
  Type(text);
  Press(u'\r');
}

}  // namespace test
