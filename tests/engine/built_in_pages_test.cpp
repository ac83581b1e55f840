#include <gtest/gtest.h>

#include "board/forms/board_forms.h"
#include "board/forms/driver/forms_driver.h"
#include "engine/built_in_data.h"
#include "engine/conditions.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/root_pages.h"
#include "engine/question_value.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

namespace form = platform::form;
namespace text = board::str;
using test::ControlWithPrompt;

PageInfo& BoardPage(uint16_t id) { return *FindPageByFormSet(platform::kBoardFormSetGuid, id); }

/// Everything about the board's rows that the section and the parser must agree on.
auto DescribeBoardRows() {
  std::vector<decltype(std::tuple(0, 0, 0, Bytes(), Bytes(), 0u, 0, 0, 0, 0, 0, size_t{0}))> rows;
  for (const PageInfo& page : Pages()) {
    if (page.handle != board::BoardFormsHandle()) continue;
    for (const ControlInfo* c : page.controls) {
      const auto form_of = [](PageNumber n) {
        return n < Pages().size() ? Pages()[n].form_id : -1;
      };
      rows.emplace_back(form_of(c->page), form_of(page.parent), form_of(c->destination),
                        c->standard_default, c->manufacturing_default, c->variable,
                        static_cast<int>(c->type), c->control_key, c->second_key, c->width,
                        c->refresh_interval, c->condition.rest().size());
    }
  }
  return rows;
}

TEST(BuiltInPages, CoverTheBoardsFormSetUnlessItsPackageHasChanged) {
  test::StartEngine();
  test::BeginSetupRun();
  const auto built_in_rows = DescribeBoardRows();
  EXPECT_EQ(ControlWithPrompt(text::AdministratorPassword).access, ControlAccess::GrayedForUser);
  EXPECT_EQ(ControlWithPrompt(text::SystemDate).access, ControlAccess::ByConditions);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kDynamicPageCount), 0);

  ++BuiltIn.package_lengths[0];
  test::BeginSetupRun();
  EXPECT_EQ(DescribeBoardRows(), built_in_rows);
  EXPECT_EQ(ControlWithPrompt(text::AdministratorPassword).access, ControlAccess::ByConditions);
  EXPECT_TRUE(Variables()[var::kDeleteBootOption].cache_only);
}

TEST(BuiltInPages, AreRenumberedWhenThoseBeforeThemAreDropped) {
  test::StartEngine();
  // Two pages of a form set that is absent follow the board's, which gains a page when parsed.
  BuiltIn.pages.erase(BuiltIn.pages.begin() + 2);
  ++BuiltIn.package_lengths[0];
  const auto first = static_cast<PageNumber>(BuiltIn.pages.size());
  BuiltIn.pages.resize(first + 2);
  BuiltIn.pages[first].controls.emplace_back().control.destination = first + 1;
  BuiltIn.pages[first].page.parent = 1;
  BuiltIn.pages[first + 1].page.parent = first;
  test::BeginSetupRun();

  const PageInfo& upper = Pages()[first + 1];
  EXPECT_EQ(upper.parent, BoardPage(form::kRoot).number);
  EXPECT_EQ(upper.controls[0]->page, upper.number);
  EXPECT_EQ(upper.controls[0]->destination, Pages().back().number);
  EXPECT_EQ(Pages().back().parent, upper.number);
}

TEST(BuiltInPages, BecomeTabsWithEntriesOnTheRootPage) {
  test::StartEngine();
  test::BeginSetupRun();
  EXPECT_EQ(BoardPage(form::kMain).parent, BoardPage(form::kRoot).number);
  ReparentFormsetPages();
  EXPECT_EQ(BoardPage(form::kMain).parent, 0);
  EXPECT_TRUE(BoardPage(form::kRoot).hidden);

  const std::vector<ControlInfo*>& entries = Pages()[0].controls;
  EXPECT_EQ(entries.size(), 1 + 8 * 2 + 1u);
  EXPECT_EQ(entries.back()->destination, BoardPage(form::kExit).number);
}

TEST(BuiltInPages, KeepTheRootEntriesThatTheSectionNamesByTheirReference) {
  test::StartEngine();
  // An entry of the root page for the first top-level page, named by the first reference of the
  // engine's own form set: behind the stand-ins of a package header and a FORM_SET.
  BuiltInControl entry;
  entry.control.type = EngineControlType::Submenu;
  entry.opcode_offset = 4 + 23;
  BuiltIn.pages[0].controls.push_back(entry);
  test::BeginSetupRun();

  const ControlInfo& bound = *Pages()[0].controls[BuiltIn.pages[0].controls.size() - 1];
  ASSERT_EQ(bound.opcode.op(), uefi::ifr::Op::Ref);
  EXPECT_EQ(bound.handle, board::BoardFormsHandle());
  const auto strings = GetFormSetStringsByHandle(board::BoardFormsHandle());
  ASSERT_TRUE(strings);
  EXPECT_EQ(IfrGetPromptId(bound.opcode), strings->title);
  EXPECT_EQ(IfrGetHelpId(bound.opcode), strings->help);
}

TEST(BuiltInPages, MakeSpecialItemsOfTheBoardsCommandsAndLists) {
  test::StartEngine();
  test::BeginSetupRun();
  const std::tuple<uint16_t, SpecialKind, uint16_t> kItems[] = {
      {text::SystemLanguage, SpecialKind::Languages, kTemplateKey},
      {text::BootOptionNumber, SpecialKind::BootOptions, kTemplateKey},
      {text::SaveAndReset, SpecialKind::BuiltInAction, 9},
      {text::LaunchShell, SpecialKind::None, 1},
  };
  for (const auto& [prompt, kind, key] : kItems) {
    const auto item = FindConditionCompare(ControlWithPrompt(prompt));
    ASSERT_TRUE(item) << prompt;
    EXPECT_EQ(std::tuple(item->special->kind, item->key), std::tuple(kind, key));
    EXPECT_EQ(CheckControlCondition(ControlWithPrompt(prompt)), ConditionResult::None);
  }
  EXPECT_TRUE(FindSpecialVariable(board::var::kLaunchShell)->launches_paths);
  EXPECT_EQ(FindVariableByStoreId(), board::var::kResetRequest);
}

TEST(BoardForms, StoreEachSettingThroughConfigurationAccess) {
  // What an older firmware left behind.
  platform::SetupVariable::kVariable.Write(Bytes{1, 2});
  test::StartEngine();
  test::BeginSetupRun();
  EXPECT_EQ(CachedVariable(var::kSetup)[1], 2);

  for (const auto& built_in : board::kBuiltInVariables) {
    if (built_in.kept != board::Kept::ByDriver) continue;
    Bytes value = CopyCachedVariable(built_in.index);
    ASSERT_EQ(value.size(), built_in.size) << built_in.index;
    value.back() ^= 0xA5;
    EXPECT_EQ(VarSetValue(built_in.index, value), EFI_SUCCESS);
    EXPECT_EQ(*built_in.variable.Read(), value);
  }
}

}  // namespace
}  // namespace engine
