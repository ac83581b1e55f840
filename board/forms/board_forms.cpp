#include "board/forms/board_forms.h"

#include <algorithm>

#include "board/forms/tabs/tabs.h"
#include "strings/board.h"
#include "uefi/text.h"

namespace board {
namespace {

namespace form = platform::form;

constexpr uint16_t kBoardClass = 1;

struct Tab {
  uint16_t form;
  uint16_t title;
  void (*add_rows)(BoardForms&);
  /// Adds the forms that the tab's links lead to.
  void (*add_sub_forms)(BoardForms&) = nullptr;
};

constexpr Tab kTabs[] = {
    {form::kFavorites, str::FavoritesTab, AddFavoritesRows},
    {form::kMain, str::MainTab, AddMainRows},
    {form::kTuning, str::TuningTab, AddTuningRows},
    {form::kAdvanced, str::AdvancedTab, AddAdvancedRows},
    {form::kMonitor, str::MonitorTab, AddMonitorRows},
    {form::kBoot, str::BootTab, AddBootRows},
    {form::kTool, str::ToolTab, AddToolRows},
    {form::kExit, str::ExitTab, AddExitRows},
};

/// The first word of a special variable, which the conditions of its rows compare with their keys.
Field<uint16_t> KeyOf(VariableIndex variable) { return StoreOf<uint16_t>(variable); }

bool IsSpecial(const BuiltInVariable& built_in) {
  return built_in.kept != Kept::InNvram &&
         std::ranges::count(kSpecialRecords, built_in.variable.vendor, &SpecialRecord::guid) > 0;
}

}  // namespace

BoardForms::BoardForms()
    : FormSetBuilder({.guid = platform::kBoardFormSetGuid,
                      .title = str::SetupTitle,
                      .help = str::Empty,
                      .class_code = kBoardClass,
                      .subclass_code = 0}) {
  DeclareStores();
  AddRootForm();
}

void BoardForms::DeclareStores() {
  for (const BuiltInVariable& built_in : kBuiltInVariables) {
    const auto& [wide_name, vendor, attributes] = built_in.variable;
    const std::string name = uefi::Narrow(wide_name);
    if (built_in.IsEfiStore()) {
      DeclareEfiStore(StoreIdOf(built_in.index), vendor, name, built_in.size, attributes);
    } else {
      DeclareBufferStore(StoreIdOf(built_in.index), vendor, name, built_in.size);
    }
  }
}

void BoardForms::AddRootForm() {
  Form(form::kRoot, str::SetupTitle, [this] {
    for (const Tab& tab : kTabs) Link(tab.form, tab.title);

    // The browser learns that a store is this driver's only from a question on it, and a condition
    // can only compare questions. A computed default keeps loading the defaults away from these.
    for (const BuiltInVariable& built_in : kBuiltInVariables) {
      if (built_in.kept == Kept::ByDriver) {
        Hidden(StoreOf<uint8_t>(built_in.index)).ComputedDefault(uefi::forms::This());
      } else if (IsSpecial(built_in)) {
        Hidden(KeyOf(built_in.index)).ComputedDefault(uefi::forms::This());
      }
    }
  });
}

void BoardForms::MarkAccess() {
  Raw(uefi::forms::RawOpcode(uefi::ifr::Op::Guid)
          .Guid(kAccessMarker)
          .U8(static_cast<uint8_t>(access_)));
}

void BoardForms::SpecialLink(VariableIndex variable, uint16_t key, uint16_t form, StringId prompt,
                             StringId help) {
  SuppressIf(KeyOf(variable) == key, [&] { Link(form, prompt, help); });
}

void BoardForms::LinkForEach(List list, uint16_t form, StringId help) {
  SpecialLink(static_cast<VariableIndex>(list), engine::kTemplateKey, form, str::Empty, help);
}

void BoardForms::ChoiceForEach(List list, Field<uint16_t> storage, StringId prompt, StringId help) {
  SuppressIf(KeyOf(static_cast<VariableIndex>(list)) == engine::kTemplateKey,
             [&] { OneOf(storage, prompt, help).Option(str::Empty, 0); });
}

void BoardForms::Command(BuiltInAction action, StringId prompt, StringId help) {
  SpecialLink(var::kBuiltInAction, static_cast<uint16_t>(action), kNoForm, prompt, help);
}

void BoardForms::Launcher(VariableIndex variable, StringId prompt, StringId help) {
  SpecialLink(variable, 1, kNoForm, prompt, help);
}

std::vector<uint8_t> BuildBoardForms() {
  BoardForms forms;
  for (const Tab& tab : kTabs) {
    forms.Form(tab.form, tab.title, [&] { tab.add_rows(forms); });
    if (tab.add_sub_forms) tab.add_sub_forms(forms);
  }
  return forms.Build();
}

}  // namespace board
