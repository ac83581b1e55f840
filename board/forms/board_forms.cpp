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
    {form::kMain, str::MainTab, AddMainRows, AddMainSubForms},
    {form::kTuning, str::TuningTab, AddTuningRows, AddTuningSubForms},
    {form::kAdvanced, str::AdvancedTab, AddAdvancedRows, AddAdvancedSubForms},
    {form::kMonitor, str::MonitorTab, AddMonitorRows, AddMonitorSubForms},
    {form::kBoot, str::BootTab, AddBootRows, AddBootSubForms},
    {form::kTool, str::ToolTab, AddToolRows, AddToolSubForms},
    {form::kExit, str::ExitTab, AddExitRows},
};

/// The first word of a special variable, which the conditions of its rows compare with their keys.
Field<uint16_t> KeyOf(VariableIndex variable) { return StoreOf<uint16_t>(variable); }

bool IsSpecial(const BuiltInVariable& built_in) {
  return built_in.kept != Kept::InNvram && built_in.size >= sizeof(uint16_t) &&
         std::ranges::count(kSpecialRecords, built_in.variable.vendor, &SpecialRecord::guid) > 0;
}

}  // namespace

BoardForms::BoardForms(const OptionPlaces& places)
    : FormSetBuilder({.guid = platform::kBoardFormSetGuid,
                      .title = str::SetupTitle,
                      .help = str::Empty,
                      .class_code = kBoardClass,
                      .subclass_code = 0}),
      places_(places) {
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
    // can only compare questions.
    for (const BuiltInVariable& built_in : kBuiltInVariables) {
      if (built_in.kept == Kept::ByDriver) {
        Watch(StoreOf<uint8_t>(built_in.index));
      } else if (IsSpecial(built_in)) {
        Watch(KeyOf(built_in.index));
      }
    }
    Watch(store::kSystemAccess);
    // Its callback tells the driver that setup is opening.
    Named(Hidden({}), str::SetupTitle).Interactive();
  });
}

BoardForms::Question& BoardForms::Named(Question& question, StringId prompt) {
  // Further questions with the same prompt get a range each, beyond the automatic identifiers.
  constexpr int kFirstRange = kFirstAutomaticId + 0x1000;
  constexpr int kRangeSize = 0x2000;
  const int earlier = uses_of_prompt_[prompt]++;
  return question.Id(earlier == 0 ? prompt : kFirstRange + (earlier - 1) * kRangeSize + prompt);
}

BoardForms::Question& BoardForms::Switch(Storage storage, StringId prompt, StringId help,
                                         bool on_by_default) {
  return Named(CheckBox(storage, prompt, help), prompt).Default(on_by_default).ResetRequired();
}

BoardForms::Question& BoardForms::Select(Storage storage, StringId prompt, StringId help,
                                         std::initializer_list<Choice> choices) {
  return Choose(storage, prompt, help, choices).ResetRequired();
}

BoardForms::Question& BoardForms::Choose(Storage storage, StringId prompt, StringId help,
                                         std::initializer_list<Choice> choices) {
  return Named(OneOf(storage, prompt, help), prompt)
      .Options(choices)
      .Default(choices.begin()->value);
}

BoardForms::Question& BoardForms::Amount(Storage storage, StringId prompt, StringId help,
                                         Number minimum, Number maximum, Number standard) {
  return Named(Numeric(storage, prompt, help), prompt)
      .Range(minimum, maximum)
      .Default(standard)
      .ResetRequired();
}

void BoardForms::SubPage(Number form, StringId title, StringId help) {
  Named(Link(form, title, help), title);
}

void BoardForms::Watch(Storage storage) {
  // A computed default keeps loading the defaults away from it.
  Hidden(storage).ComputedDefault(uefi::forms::This());
}

void BoardForms::Status(Storage storage, StringId prompt, std::initializer_list<Choice> names) {
  Watch(storage);
  // The first name also stands for a value that cannot be read or has no name.
  Expression has_other_name = false;
  for (const Choice& name : std::span(names).subspan(1)) {
    has_other_name = has_other_name || storage == name.value.value;
  }
  SuppressIf(has_other_name, [&] { Text(prompt, str::Empty, names.begin()->text); });
  for (const Choice& name : std::span(names).subspan(1)) {
    SuppressIf(storage != name.value.value, [&] { Text(prompt, str::Empty, name.text); });
  }
}

void BoardForms::YesOrNo(Storage storage, StringId prompt) {
  Status(storage, prompt, {{str::No, 0}, {str::Yes, 1}});
}

Expression BoardForms::IsEmpty(List list) {
  // A test for equality would make the row an item of the list.
  return KeyOf(static_cast<VariableIndex>(list)) < 1;
}

void BoardForms::MarkAccess() {
  Raw(uefi::forms::RawOpcode(uefi::ifr::Op::Guid)
          .Guid(kAccessMarker)
          .U8(static_cast<uint8_t>(access_)));
}

void BoardForms::SpecialLink(VariableIndex variable, uint16_t key, Number form, StringId prompt,
                             StringId help) {
  SuppressIf(KeyOf(variable) == key, [&] {
    Question& link = Link(form, prompt, help);
    if (key != engine::kTemplateKey) Named(link, prompt);
  });
}

void BoardForms::LinkForEach(List list, Number form, StringId help) {
  SpecialLink(static_cast<VariableIndex>(list), engine::kTemplateKey, form, str::Empty, help);
}

void BoardForms::ChoiceForEach(List list, Field<uint16_t> storage, StringId prompt, StringId help) {
  SuppressIf(KeyOf(static_cast<VariableIndex>(list)) == engine::kTemplateKey,
             [&] { Named(OneOf(storage, prompt, help), prompt).Option(str::Empty, 0); });
}

void BoardForms::Command(BuiltInAction action, StringId prompt, StringId help) {
  SpecialLink(var::kBuiltInAction, static_cast<uint16_t>(action), kNoForm, prompt, help);
}

void BoardForms::Launcher(VariableIndex variable, StringId prompt, StringId help) {
  SpecialLink(variable, 1, kNoForm, prompt, help);
}

std::vector<uint8_t> BuildBoardForms(const OptionPlaces& places) {
  BoardForms forms(places);
  for (const Tab& tab : kTabs) {
    forms.Form(tab.form, tab.title, [&] { tab.add_rows(forms); });
    if (tab.add_sub_forms) tab.add_sub_forms(forms);
  }
  return forms.Build();
}

}  // namespace board
