#include "tools/setup_data/section_writer.h"

#include "engine/setup_section_layout.h"
#include "uefi/byte_reader.h"

namespace tools {
namespace {

using namespace engine::section;
using uefi::Bytes;

constexpr size_t kControlAlignment = 8;

uint32_t EndOf(const Bytes& bytes) { return static_cast<uint32_t>(bytes.size()); }

uint32_t FlagsOf(const engine::ControlInfo& control) {
  return BitIf(control.visible, ControlRecord::kVisible) |
         static_cast<uint32_t>(control.access) << ControlRecord::kAccessShift |
         BitIf(control.reset_required, ControlRecord::kResetRequired) |
         BitIf(control.read_only, ControlRecord::kReadOnly) |
         BitIf(control.interactive, ControlRecord::kInteractive) |
         BitIf(control.default_is_expression, ControlRecord::kDefaultIsExpression) |
         uint32_t{control.refresh_interval} << ControlRecord::kRefreshShift |
         BitIf(control.has_refresh_id, ControlRecord::kRefreshId) |
         BitIf(control.has_value_expression, ControlRecord::kValueExpression);
}

void AppendControl(Bytes& area, const engine::BuiltInControl& built_in) {
  const auto& [control, opcode, condition] = built_in;
  ControlRecord record{};
  record.variable = control.HasStorage() ? control.variable : 0;
  record.question_id = control.question_id;
  record.device_path = control.device_path;
  record.store_default_count = static_cast<uint8_t>(control.store_defaults.size());
  record.destination_question = control.destination_question;
  record.type = static_cast<uint16_t>(control.type);
  record.page = control.page;
  record.destination = control.destination;
  record.flags = FlagsOf(control);
  record.help = control.help;
  record.second_key = control.second_key;
  record.control_key = control.control_key;
  record.opcode = opcode;
  record.condition = condition ? static_cast<int64_t>(condition - opcode) : 0;
  record.width = control.width;
  record.default_width = control.DefaultWidth();
  record.prompt = control.prompt;

  uefi::AppendValue(area, record);
  uefi::Append(area, control.manufacturing_default);
  uefi::Append(area, control.standard_default);
  for (auto [store_id, value] : control.store_defaults) {
    value.resize(record.default_width);
    uefi::AppendValue(area, store_id);
    uefi::Append(area, value);
  }
  area.resize(uefi::AlignUp(area.size(), kControlAlignment));
}

Bytes EncodePage(const engine::BuiltInPage& built_in, Bytes& control_area) {
  const engine::PageInfo& page = built_in.page;
  PageRecord record{};
  record.page_id = page.page_id;
  record.form_id = page.form_id;
  record.title = page.title;
  record.number = page.number;
  record.parent = page.parent;
  record.flags = BitIf(page.hidden, PageRecord::kHidden) | BitIf(page.modal, PageRecord::kModal) |
                 BitIf(page.dynamic, PageRecord::kDynamic) |
                 BitIf(page.standard_map, PageRecord::kStandardMap);
  record.control_count = static_cast<uint32_t>(built_in.controls.size());

  Bytes bytes = uefi::ToBytes(uefi::BytesOf(record));
  for (const engine::BuiltInControl& control : built_in.controls) {
    uefi::AppendValue(bytes, EndOf(control_area));
    AppendControl(control_area, control);
  }
  // A page's declared size has room for one offset at least, and four bytes more.
  bytes.resize(bytes.size() + (built_in.controls.empty() ? 2 : 1) * sizeof(uint32_t));
  return bytes;
}

VariableRecord SpecialRecordOf(const engine::SpecialVariable& special) {
  const uint32_t flags = BitIf(special.acts, VariableRecord::kSpecialActs) |
                         BitIf(special.launches_file, VariableRecord::kSpecialLaunchesFile) |
                         BitIf(special.launches_paths, VariableRecord::kSpecialLaunchesPaths) |
                         BitIf(special.notifies_driver, VariableRecord::kSpecialNotifiesDriver);
  return ToRecord({.guid = special.guid,
                   .name = special.paths,
                   .attributes = flags,
                   .store_id = static_cast<uint32_t>(special.kind)});
}

/// Appends a list whose offsets count from `base`, and its records. Returns where it starts.
uint32_t AppendList(Bytes& section, size_t base, const auto& elements, auto encode) {
  const uint32_t start = EndOf(section);
  uefi::AppendValue(section, static_cast<uint32_t>(elements.size()));
  size_t slot = section.size();
  section.resize(slot + elements.size() * sizeof(uint32_t));
  for (const auto& element : elements) {
    uefi::WriteAt(section, slot, static_cast<uint32_t>(section.size() - base));
    slot += sizeof(uint32_t);
    const auto record = encode(element);
    if constexpr (uefi::PlainData<decltype(record)>) {
      uefi::AppendValue(section, record);
    } else {
      uefi::Append(section, record);
    }
  }
  return start;
}

}  // namespace

Bytes EncodeSetupSection(const engine::BuiltInData& data) {
  Header header{};
  header.root_form_set = data.root_form_set;
  Bytes section(sizeof header);

  header.settings = EndOf(section);
  uefi::AppendValue(section, uint32_t{0});

  Bytes control_area;
  header.page_list = AppendList(section, 0, data.pages, [&](const engine::BuiltInPage& page) {
    return EncodePage(page, control_area);
  });
  section.resize(uefi::AlignUp(section.size(), kControlAlignment));
  header.control_area = EndOf(section);
  uefi::Append(section, control_area);

  header.variable_list = AppendList(section, section.size(), data.variables, ToRecord);
  header.package_lengths = EndOf(section);
  for (uint32_t length : data.package_lengths) uefi::AppendValue(section, PackageLength{length, 0});
  header.special_list =
      AppendList(section, section.size(), data.special_variables, SpecialRecordOf);
  header.page_id_list =
      AppendList(section, section.size(), data.page_ids, [](const engine::PageIdInfo& id) {
        return PageIdRecord{id.guid, id.form_set_class, id.subclass};
      });

  uefi::WriteAt(section, 0, header);
  return section;
}

}  // namespace tools
