#include "tools/setup_data/board_model.h"

#include <cstdio>
#include <map>

#include "board/forms/board_forms.h"
#include "engine/parser/form_set_parser.h"
#include "uefi/text.h"

namespace tools {
namespace {

using board::Kept;
using engine::Opcode;

constexpr EFI_GUID kRootFormSet = "9D2F64C1-7A08-4E5B-B3D9-58C1E6A0F472"_guid;

class GeneratorHost final : public engine::ParseHost {
 public:
  std::u16string GetString(EFI_HII_HANDLE, uint16_t) override {
    ShowUnrecoverableError(u"a name or default is given as a string; use the variable's `initial`");
    return {};
  }

  void ShowUnrecoverableError(std::u16string_view message) override {
    std::fprintf(stderr, "board forms: %s\n", uefi::Narrow(message).c_str());
    failed = true;
  }

  bool IsBuiltInFormSet(const EFI_GUID&) override { return true; }

  bool failed = false;
};

engine::VariableInfo ToVariable(const board::BuiltInVariable& built_in) {
  return {
      .guid = built_in.variable.vendor,
      .name = built_in.variable.name,
      .attributes = built_in.variable.attributes,
      .store_id = board::StoreIdOf(built_in.index),
      .kind = built_in.IsEfiStore() ? engine::StoreKind::EfiVariable : engine::StoreKind::Buffer,
      .never_written = built_in.kept == Kept::ReadOnly || built_in.kept == Kept::InCache,
      .cache_only = built_in.kept == Kept::InCache,
      .size = built_in.size};
}

std::vector<engine::VariableInfo> Variables() {
  std::vector<engine::VariableInfo> variables(
      board::var::kCount, {.name = u"Unused", .never_written = true, .cache_only = true});
  for (const auto& built_in : board::kBuiltInVariables) {
    variables[built_in.index] = ToVariable(built_in);
  }
  return variables;
}

std::vector<engine::SpecialVariable> SpecialVariables() {
  std::vector<engine::SpecialVariable> specials;
  for (const auto& [guid, kind, acts, launch_paths] : board::kSpecialRecords) {
    specials.push_back({.guid = guid,
                        .paths = launch_paths ? launch_paths : u"",
                        .kind = kind,
                        .acts = acts,
                        .launches_file = launch_paths != nullptr,
                        .launches_paths = launch_paths != nullptr});
  }
  return specials;
}

/// The access that holds from each position of the package on.
std::map<const uint8_t*, engine::ControlAccess> AccessMarks(Opcode form_set) {
  std::map<const uint8_t*, engine::ControlAccess> marks = {{nullptr, {}}};
  for (Opcode opcode : form_set.Scope()) {
    const auto guided = opcode.As<uefi::ifr::Guided>();
    if (guided && guided->guid == board::kAccessMarker) {
      marks[opcode.data()] = static_cast<engine::ControlAccess>(guided->data[0]);
    }
  }
  return marks;
}

std::vector<engine::BuiltInPage> DetachPages(const engine::SetupData& data,
                                             const engine::FormSetEntry& entry) {
  const auto marks = AccessMarks(entry.Head());
  const auto offset_of = [&](Opcode opcode) -> size_t {
    return opcode ? opcode.data() - entry.package->data() : 0;
  };
  std::vector<engine::BuiltInPage> pages;
  for (const engine::PageInfo& page : data.pages) {
    pages.push_back({page, {}});
    for (engine::ControlInfo* control : page.controls) {
      control->access = std::prev(marks.upper_bound(control->opcode.data()))->second;
      pages.back().controls.push_back(
          {*control, offset_of(control->opcode), offset_of(control->condition)});
    }
  }
  // The engine adds the root page's entries itself.
  pages.front().controls.resize(1);
  return pages;
}

}  // namespace

std::optional<engine::BuiltInData> ModelBoardForms() {
  engine::BuiltInData model = {kRootFormSet, {}, Variables(), SpecialVariables(), {}, {}};

  engine::SetupData& data = engine::GetSetupData();
  data.variables.assign(model.variables.begin(), model.variables.end());
  data.page_ids = {{.guid = kRootFormSet}};
  engine::ControlInfo& separator = data.controls.emplace_back();
  separator.type = engine::EngineControlType::Label;
  data.pages.emplace_back().controls = {&separator};

  GeneratorHost host;
  engine::FormSetEntry entry = {
      .handle = reinterpret_cast<EFI_HII_HANDLE>(&host),
      .package = std::make_shared<const engine::Bytes>(board::BuildBoardForms())};
  if (engine::ParseFormSet(data, host, entry) != EFI_SUCCESS) {
    host.ShowUnrecoverableError(
        u"no valid package: does a condition name storage without a question?");
  }
  for (const engine::ControlInfo& control : data.controls) {
    const auto question = control.opcode.As<uefi::ifr::Question>();
    if (question && question->store != 0 && control.variable >= board::var::kCount) {
      host.ShowUnrecoverableError(u"a question's store is not in kBuiltInVariables");
    }
  }
  if (host.failed) return std::nullopt;

  model.pages = DetachPages(data, entry);
  model.page_ids = data.page_ids;
  model.package_lengths.assign(data.page_ids.size() - 1, entry.package->size());
  return model;
}

}  // namespace tools
