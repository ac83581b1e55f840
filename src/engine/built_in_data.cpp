#include "engine/built_in_data.h"

#include "engine/setup_data.h"
#include "engine/setup_section_layout.h"
#include "uefi/byte_reader.h"
#include "uefi/device_path.h"
#include "uefi/firmware_volume.h"
#include "uefi/handle.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/text.h"

namespace engine {
namespace {

using section::ControlRecord;
using section::PageRecord;
using section::VariableRecord;

std::u16string NameOf(const VariableRecord& record) {
  return uefi::WideTextIn(uefi::BytesOf(record.name));
}

VariableInfo ToVariable(const VariableRecord& record) {
  StoreKind kind = StoreKind::Buffer;
  if (record.flags & VariableRecord::kEfiStore) kind = StoreKind::EfiVariable;
  if (record.flags & VariableRecord::kNameValueStore) kind = StoreKind::NameValue;
  return {.guid = record.guid,
          .name = NameOf(record),
          .attributes = record.attributes,
          .store_id = record.store_id,
          .kind = kind,
          .never_written = (record.flags & VariableRecord::kNeverWritten) != 0,
          .cache_only = (record.flags & VariableRecord::kCacheOnly) != 0,
          .store_info = record.store_info,
          .size = record.size};
}

SpecialVariable ToSpecialVariable(const VariableRecord& record) {
  return {.guid = record.guid,
          .paths = NameOf(record),
          .kind = static_cast<SpecialKind>(record.store_id),
          .acts = (record.attributes & VariableRecord::kSpecialActs) != 0,
          .launches_file = (record.attributes & VariableRecord::kSpecialLaunchesFile) != 0,
          .launches_paths = (record.attributes & VariableRecord::kSpecialLaunchesPaths) != 0,
          .notifies_driver = (record.attributes & VariableRecord::kSpecialNotifiesDriver) != 0};
}

PageInfo ToPage(const PageRecord& record) {
  PageInfo page;
  page.page_id = record.page_id;
  page.form_id = record.form_id;
  page.title = record.title;
  page.number = record.number;
  page.parent = record.parent;
  page.hidden = record.flags & PageRecord::kHidden;
  page.modal = record.flags & PageRecord::kModal;
  page.dynamic = record.flags & PageRecord::kDynamic;
  page.standard_map = record.flags & PageRecord::kStandardMap;
  return page;
}

ControlInfo ToControl(const ControlRecord& record) {
  ControlInfo control;
  control.handle = reinterpret_cast<EFI_HII_HANDLE>(record.handle);
  control.type = static_cast<EngineControlType>(record.type);
  control.variable = record.variable;
  control.question_id = record.question_id;
  control.prompt = record.prompt;
  control.help = record.help;
  control.device_path = record.device_path;
  control.page = record.page;
  control.destination = record.destination;
  control.destination_question = record.destination_question;
  control.control_key = record.control_key;
  control.second_key = record.second_key;
  control.width = record.width;

  const uint32_t flags = record.flags;
  control.access =
      static_cast<ControlAccess>(flags >> ControlRecord::kAccessShift & ControlRecord::kAccessMask);
  control.visible = flags & ControlRecord::kVisible;
  control.reset_required = flags & ControlRecord::kResetRequired;
  control.read_only = flags & ControlRecord::kReadOnly;
  control.interactive = flags & ControlRecord::kInteractive;
  control.default_is_expression = flags & ControlRecord::kDefaultIsExpression;
  control.has_refresh_id = flags & ControlRecord::kRefreshId;
  control.has_value_expression = flags & ControlRecord::kValueExpression;
  control.refresh_interval = static_cast<uint8_t>(flags >> ControlRecord::kRefreshShift);
  return control;
}

/// After the first read outside the section, all reads give zeros and all lists are empty.
class SectionDecoder {
 public:
  explicit SectionDecoder(uefi::ByteView bytes)
      : reader_(bytes), header_(reader_.Read<section::Header>()) {}

  uefi::Result<BuiltInData> Decode() {
    BuiltInData data;
    data.root_form_set = header_.root_form_set;
    for (size_t at : List(header_.page_list, 0)) data.pages.push_back(ReadPage(at));
    for (size_t at : List(header_.variable_list, header_.variable_list)) {
      data.variables.push_back(ToVariable(ReadAt<VariableRecord>(at)));
    }
    for (size_t at : List(header_.special_list, header_.special_list)) {
      data.special_variables.push_back(ToSpecialVariable(ReadAt<VariableRecord>(at)));
    }
    for (size_t at : List(header_.page_id_list, header_.page_id_list)) {
      const auto record = ReadAt<section::PageIdRecord>(at);
      data.page_ids.push_back({record.guid, record.form_set_class, record.subclass});
    }
    for (size_t at = header_.package_lengths; at < header_.special_list && reader_.ok();
         at += sizeof(section::PackageLength)) {
      data.package_lengths.push_back(ReadAt<section::PackageLength>(at).length);
    }
    if (!reader_.ok() || !IsUsable(data)) return uefi::Error{EFI_VOLUME_CORRUPTED};
    return data;
  }

 private:
  static bool IsUsable(const BuiltInData& data) {
    if (data.pages.empty() || data.pages.size() >= kNoPage) return false;
    for (const BuiltInPage& built_in : data.pages) {
      if (built_in.page.page_id >= data.page_ids.size()) return false;
    }
    return !data.pages.front().controls.empty();
  }

  template <typename Record>
  Record ReadAt(size_t position) {
    reader_.Seek(position);
    return reader_.Read<Record>();
  }

  /// The next `count` offsets, as positions in the section.
  std::vector<size_t> Offsets(size_t count, size_t base) {
    std::vector<size_t> positions;
    for (uint32_t offset : uefi::ReadArray<uint32_t>(reader_.Take(count * sizeof(uint32_t)))) {
      positions.push_back(base + offset);
    }
    return positions;
  }

  std::vector<size_t> List(size_t position, size_t base) {
    return Offsets(ReadAt<uint32_t>(position), base);
  }

  BuiltInPage ReadPage(size_t position) {
    const auto record = ReadAt<PageRecord>(position);
    BuiltInPage page = {ToPage(record), {}};
    for (size_t at : Offsets(record.control_count, header_.control_area)) {
      page.controls.push_back(ReadControl(at));
    }
    return page;
  }

  BuiltInControl ReadControl(size_t position) {
    const auto record = ReadAt<ControlRecord>(position);
    const auto read_value = [&] { return uefi::ToBytes(reader_.Take(record.default_width)); };
    ControlInfo control = ToControl(record);
    control.manufacturing_default = read_value();
    control.standard_default = read_value();
    for (size_t i = 0; i < record.store_default_count; ++i) {
      const uint16_t store_id = reader_.U16();
      control.store_defaults.push_back({store_id, read_value()});
    }
    const size_t condition = record.condition ? record.opcode + record.condition : 0;
    return {std::move(control), record.opcode, condition};
  }

  uefi::ByteReader reader_;
  section::Header header_;
};

}  // namespace

uefi::Result<BuiltInData> DecodeSetupSection(uefi::ByteView section) {
  return SectionDecoder(section).Decode();
}

EFI_STATUS LoadSetupData(EFI_HANDLE image) {
  const auto* loaded = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (!loaded) return EFI_UNSUPPORTED;
  const auto path = uefi::DevicePath::CopyOf(loaded->FilePath);
  const auto node = path.Find(uefi::NodeKind::FirmwareFile);
  const auto file = node ? uefi::ReadAt<EFI_GUID>(node->data) : std::nullopt;
  if (!file) return EFI_UNSUPPORTED;

  for (size_t instance = 0;; ++instance) {
    const auto section = uefi::ReadFirmwareSection(loaded->DeviceHandle, *file,
                                                   EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance);
    if (!section) return section.status();
    uefi::ByteReader reader(section->bytes());
    if (reader.Read<EFI_GUID>() != SetupDataSectionGuid) continue;

    auto data = DecodeSetupSection(reader.Rest());
    if (data) BuiltIn = std::move(*data);
    return data.status();
  }
}

void MapSetupData() {
  SetupData& data = GetSetupData();
  std::deque<ControlInfo> copies = std::move(data.built_in_controls);
  for (ControlInfo& control : copies) control.ifr.reset();
  data = SetupData();
  data.built_in_controls = std::move(copies);
  data.variables.assign(BuiltIn.variables.begin(), BuiltIn.variables.end());
  data.page_ids = BuiltIn.page_ids;
  data.special_variables = BuiltIn.special_variables;
  IndexControls();
}

}  // namespace engine
