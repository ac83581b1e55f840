// How the refreshes of a page of engine rows decide what its widgets must be given again.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/records.h"
#include "gui/core/input_manager.h"
#include "gui/pages/forms/row_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "tests/support/gui_fixture.h"

namespace gui {
namespace {

using Level = NodeUpdateLevel;
using Type = engine::EngineControlType;

/// A row as the frame builds it, with what the engine answers for its control.
struct FakeRow {
  // The callbacks hold this object's address, so a FakeRow must stay where it was made and outlive
  // every refresh of its nodes. A one-of gets a drop-down for its value, any other type an edit
  // box.
  FakeRow(PageNode& list, Type type) {
    const auto control = std::make_shared<engine::ControlInfo>();
    control->type = type;
    row = &list.Add(WidgetTypeCode::Panel);
    row->data.kind = ItemKindCode::ControlRow;
    row->data.control = control;
    row->SetState([this] { return state; });
    prompt = &AddPart(ItemKindCode::ControlPrompt, WidgetTypeCode::TextLabel);
    prompt->ShowText([this] { return prompt_text; });
    const bool is_one_of = type == Type::OneOf;
    value = &AddPart(ItemKindCode::ControlValue,
                     is_one_of ? WidgetTypeCode::DropDown : WidgetTypeCode::EditBox);
    value->ShowValue(WidgetStyleCode::Int16, [this] { return WidgetValue::FromNumber(number); });
    value->SetFormat(is_one_of ? WidgetFormatCode::Options : WidgetFormatCode::Spinner,
                     [] { return ListData(); });
  }

  // A part takes its state from what its row last showed, not from the engine's answer, so the row
  // has to be refreshed before its parts. The captured reference is to the node itself and stays
  // good after this returns.
  PageNode& AddPart(ItemKindCode kind, WidgetTypeCode type) {
    PageNode& part = row->Add(type);
    part.data.kind = kind;
    part.data.control = row->data.control;
    return part.SetState([&part] { return part.GetParent()->data.shown_state; });
  }

  /// As the last flush left it.
  void Shown() {
    // Copies the present answers into the shown ones and clears the levels, so that the next
    // refresh finds a difference only where the test has made one since.
    for (PageNode* node : {row, prompt, value}) {
      node->data.shown_state = state;
      if (node->data.value) node->data.shown_value = node->data.value();
      node->update_level = Level::None;
    }
  }

  std::vector<Level> Levels() const {
    return {row->update_level, prompt->update_level, value->update_level};
  }

  PageNode* row;
  PageNode* prompt;
  PageNode* value;
  // The callbacks read this and the two fields below at each refresh; assigning to them plays the
  // part of a change in the engine.
  ControlState state = ControlState::Normal;
  std::u16string prompt_text = u"Speed";
  uint64_t number = 5;
};

using Levels = std::vector<Level>;

TEST(PageTree, ARowRefreshRedrawsWhatChangedAndRefillsAnUnchangedOneOf) {
  const Ref<PageNode> list = Make<PageNode>(WidgetTypeCode::VerticalList);
  FakeRow number(*list, Type::Numeric);
  FakeRow one_of(*list, Type::OneOf);
  number.Shown();
  one_of.Shown();

  // Nothing has changed, so the numeric row stays untouched, while a full refresh still restyles
  // the one-of's value because its options may differ.
  RefreshControlRow(*number.row, true);
  RefreshControlRow(*one_of.row, true);
  EXPECT_EQ(number.Levels(), (Levels{Level::None, Level::None, Level::None}));
  EXPECT_EQ(one_of.Levels(), (Levels{Level::None, Level::None, Level::Restyle}));

  one_of.Shown();
  one_of.number = 6;
  one_of.prompt_text = u"Mode";
  // Without the full flag the value's change from 5 to 6 is seen but the new prompt is not; the
  // full refresh that follows picks it up.
  RefreshControlRow(*one_of.row, false);
  EXPECT_EQ(one_of.Levels(), (Levels{Level::None, Level::None, Level::Value}))
      << "the prompt only in full";
  RefreshControlRow(*one_of.row, true);
  EXPECT_EQ(one_of.prompt->update_level, Level::Value);

  number.Shown();
  number.state = ControlState::Disabled;
  // The row takes the new state first and its parts then compare with it, so a single refresh
  // marks all three.
  RefreshControlRow(*number.row, false);
  EXPECT_EQ(number.Levels(), (Levels{Level::State, Level::State, Level::State}));
  EXPECT_EQ(number.row->data.shown_state, ControlState::Disabled) << "for the parts to take";

  number.Shown();
  number.number = 7;
  // The value has changed to 7, yet neither call is given a row: one gets a part, the other the
  // list, and both leave the levels as they are.
  RefreshControlRow(*number.value, true);
  RefreshControlRow(*list, true);
  EXPECT_EQ(number.Levels(), (Levels{Level::None, Level::None, Level::None})) << "not rows";
}

TEST(PageTree, APageRefreshReachesOnlyTheRowsInSight) {
  const Ref<PageNode> area = Make<PageNode>(WidgetTypeCode::Page);
  PageNode& hidden = area->Add(WidgetTypeCode::Page);
  // Marks the page as out of use; the refresh must pass over its row although that row's number
  // changes too.
  hidden.dormant = true;
  FakeRow left_behind(hidden.Add(WidgetTypeCode::VerticalList), Type::Numeric);
  PageNode& shown = area->Add(WidgetTypeCode::Page);
  FakeRow in_sight(shown.Add(WidgetTypeCode::VerticalList), Type::Numeric);
  PageNode& own = area->Add(WidgetTypeCode::Page).Add(WidgetTypeCode::Panel);
  for (FakeRow* row : {&left_behind, &in_sight}) {
    row->Shown();
    row->number = 8;
  }

  // Both numbers went from 5 to 8. The result tells whether there were rows to refresh, which is
  // why the page holding a bare panel gives false.
  EXPECT_TRUE(RefreshPageControls(*area));
  EXPECT_EQ(in_sight.value->update_level, Level::Value);
  EXPECT_EQ(left_behind.value->update_level, Level::None);
  EXPECT_FALSE(RefreshPageControls(own)) << "a page of own items has no rows";
}

TEST(PageTree, MarkedRowsAreRestyledAfterAnEdit) {
  const Ref<PageNode> list = Make<PageNode>(WidgetTypeCode::VerticalList);
  FakeRow number(*list, Type::Numeric);
  FakeRow text(*list, Type::String);
  FakeRow one_of(*list, Type::OneOf);
  for (FakeRow* row : {&number, &text, &one_of}) row->Shown();

  // Covers numeric and text rows alike: the row gets Value and its edit box Restyle, while the
  // prompt is left out.
  MarkNumericRows(*list);
  EXPECT_EQ(number.Levels(), (Levels{Level::Value, Level::None, Level::Restyle}));
  EXPECT_EQ(text.Levels(), (Levels{Level::Value, Level::None, Level::Restyle}));
  EXPECT_EQ(one_of.Levels(), (Levels{Level::None, Level::None, Level::None}));

  // The one-of was not marked above, so only the other two need clearing before the second call.
  for (FakeRow* row : {&number, &text}) row->Shown();
  MarkOneOfRows(*list);
  EXPECT_EQ(one_of.Levels(), (Levels{Level::None, Level::None, Level::Restyle}));
  EXPECT_EQ(number.Levels(), (Levels{Level::None, Level::None, Level::None}));
}

TEST(PageTree, AFreedSubtreeGoesAtOnceWhileItsHeldNodeWaits) {
  const Ref<PageNode> list = Make<PageNode>(WidgetTypeCode::VerticalList);
  // This reference keeps the row itself alive through the call, so its children and parent can be
  // looked at afterwards; the prompt is held weakly and shows whether it was freed.
  const Ref<PageNode> row(&list->Add(WidgetTypeCode::Panel));
  const WeakRef<PageNode> prompt = &row->Add(WidgetTypeCode::Panel).Add(WidgetTypeCode::TextLabel);
  PageNode& other = list->Add(WidgetTypeCode::Panel);

  FreeNodeSubtree(*row);
  EXPECT_EQ(prompt.get(), nullptr);
  EXPECT_TRUE(row->GetChildren().empty());
  EXPECT_EQ(row->GetParent(), nullptr);
  ASSERT_EQ(list->GetChildren().size(), 1u);
  EXPECT_EQ(list->GetChildren().front().get(), &other);
}

// The state is added to the first id of its group, and a state past the end takes the last id:
// Prompt with 3 gives 0x10013 + 3 = 0x10016, but with 255 it gives 0x10017. The width then has to
// leave room for the number of readings named in the case.
TEST(PageTree, APromptBeforeReadingsLeavesRoomForThem) {
  struct Case {
    RowLayout layout;
    uint8_t state;
    uint32_t wanted;
    // Zero stands for a layout that is not to be touched, where no width may be added.
    int readings;
  };
  constexpr Case kCases[] = {
      {RowLayout::Prompt, 0, 0x10013, 1},
      {RowLayout::Prompt, 1, 0x10014, 2},
      {RowLayout::Prompt, 3, 0x10016, 4},
      {RowLayout::Prompt, 255, 0x10017, 1},
      {RowLayout::OneOfPrompt, 1, 0x10019, 2},
      {RowLayout::OneOfPrompt, 2, 0x1001A, 3},
      {RowLayout::OneOfPrompt, 4, 0x1001C, 1},
      {RowLayout::OneOfPrompt, 255, 0x1001C, 1},
      {RowLayout::PromptBeforeReadings, 1, 0x10013, 0},
  };
  for (const Case& step : kCases) {
    const Ref<PageNode> prompt = Make<PageNode>(WidgetTypeCode::TextLabel);
    prompt->layout_id = static_cast<uint32_t>(step.layout);
    SelectStateLayoutId(*prompt, step.state);
    EXPECT_EQ(prompt->layout_id, step.wanted) << int{step.state};
    const PropertyList properties = prompt->GetProperties();
    const auto width = std::find_if(properties.begin(), properties.end(),
                                    [](const auto& node) { return node.id == Property::Width; });
    if (step.readings == 0) {
      EXPECT_EQ(width, properties.end()) << "another layout is left alone";
    } else {
      ASSERT_NE(width, properties.end());
      // The expected node goes through the same list building as the real one, so that two
      // finished values are compared.
      const PropertyNode expected = row_look::PromptBefore(step.readings);
      EXPECT_EQ(width->value.Int(), BuildPropertyList({&expected, 1}).front().value.Int());
    }
  }
}

class PageTreeOnScreen : public test::GuiFixture {
 protected:
  // A derived destructor runs before that of its base, so the pages are released while the base
  // fixture still exists.
  ~PageTreeOnScreen() override { ReleaseAllPages(); }
};

TEST_F(PageTreeOnScreen, OnlyWhatTakesTheFocusOrHasAHandlerReportsAndTheEngineLabelsToo) {
  const Ref<PageNode> root = Make<PageNode>(WidgetTypeCode::Page);
  root->Place(0, 0, 1024, 768);
  PageNode& plain_text = root->Add(WidgetTypeCode::TextLabel);
  PageNode& picture = root->Add(WidgetTypeCode::Image);
  PageNode& hint = root->Add(WidgetTypeCode::Image);
  hint.data.on_hover = [](bool) {};
  PageNode& button = root->Add(WidgetTypeCode::Button);
  FakeRow row(root->Add(WidgetTypeCode::VerticalList), Type::Numeric);
  // The value has a handler but is locked, so it must not report; the image with a hover handler
  // does, though it takes no focus.
  row.value->data.on_activate = [](const WidgetValue&) {};
  row.value->focusable = false;  // as for a locked control
  for (PageNode* node : {&plain_text, &picture, &hint, &button, row.row, row.prompt, row.value})
    node->Place(0, 0, 100, 20);
  ShowPage(*root);
  Settle();

  // Asks the widget and not the node, so it can be used only after the page has been shown.
  const auto reports = [](const PageNode& node) { return node.GetWidget()->HasCallback(); };
  EXPECT_TRUE(reports(*root)) << "the function keys reach a page through its root";
  EXPECT_FALSE(reports(plain_text));
  EXPECT_FALSE(reports(picture));
  EXPECT_TRUE(reports(hint));
  EXPECT_TRUE(reports(button));
  EXPECT_TRUE(reports(*row.row));
  EXPECT_TRUE(reports(*row.prompt)) << "although it does not take the focus";
  EXPECT_FALSE(reports(*row.value));
}

TEST_F(PageTreeOnScreen, RowsBuiltAnewOnAShownPageTakeTheirPlaceInTheTabOrder) {
  const Ref<PageNode> root = Make<PageNode>(WidgetTypeCode::Page);
  root->Place(0, 0, 1024, 768);
  const auto add_button = [](PageNode& parent, int y) -> PageNode& {
    return parent.Add(WidgetTypeCode::Button).SetText(u"Go").Place(0, y, 100, 20);
  };
  PageNode& before = add_button(*root, 0);
  PageNode& list = root->Add(WidgetTypeCode::VerticalList).Place(0, 40, 200, 100);
  add_button(list, 0);
  PageNode& after = add_button(*root, 200);
  ShowPage(*root);
  Settle();

  // The old button goes and two new ones come while the page is on screen. Their widgets are made
  // later than that of the button after the list, yet they must come before it in the tab order.
  list.RemoveChildren();
  const std::vector<PageNode*> rows = {&add_button(list, 0), &add_button(list, 20)};
  list.RaiseUpdateLevel(NodeUpdateLevel::Rebuild);
  // The focus is set before the flush, to show that making the new widgets does not draw it to
  // them.
  FocusNode(before);
  FlushNodeUpdates(list);
  Settle();

  EXPECT_EQ(CControl::NavigateFocus(FocusTarget::Focused), before.view.get())
      << "the focus stays where it was";
  std::vector<CView*> order;
  // Notes the focused view and then steps to the next, four times in all. Reading with
  // FocusTarget::Focused does not move the focus, and the count ends the loop even if the order is
  // wrong.
  for (CInputManager::Instance().SetFocus(before.view); order.size() < 4;) {
    order.push_back(CControl::NavigateFocus(FocusTarget::Focused));
    CInputManager::Instance().SetFocus(CControl::NavigateFocus(FocusTarget::Next));
  }
  EXPECT_EQ(order, (std::vector<CView*>{before.view, rows[0]->view, rows[1]->view, after.view}));
}

}  // namespace
}  // namespace gui
