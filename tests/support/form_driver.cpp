#include "tests/support/form_driver.h"

#include "sandbox/machine.h"
#include "uefi/config_string.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/text.h"

namespace test {
namespace {

constexpr EFI_GUID kBaseGuid = "7E570000-51D3-4A6C-9B0E-3F2A6C1D8E00"_guid;
constexpr EFI_GUID kNamedStoreGuid = "7E570001-51D3-4A6C-9B0E-3F2A6C1D8E00"_guid;
constexpr uint16_t kTitle = 2;

std::u16string WithoutHeader(std::u16string_view text) {
  const size_t end = text.find(u'&', text.find(u"&PATH=") + 1);
  return std::u16string(end == text.npos ? u"" : text.substr(end));
}

bool HasBlocks(const std::u16string& body) { return body.starts_with(u"&OFFSET="); }

}  // namespace

std::ostream& operator<<(std::ostream& out, const DriverCall& call) {
  return out << "{action " << call.action << ", question " << call.question << ", type "
             << static_cast<int>(call.type) << ", value " << call.number << "}";
}

FormDriver::FormDriver(uint8_t number) : guid_(kBaseGuid) {
  guid_.Data4[7] = number;
  ExtractConfig = [](Self* self, const char16_t* request, const char16_t** progress,
                     char16_t** results) {
    *progress = request ? request + std::u16string_view(request).size() : nullptr;
    return static_cast<FormDriver*>(self)->Extract(request, results);
  };
  RouteConfig = [](Self* self, const char16_t* configuration, const char16_t** progress) {
    *progress = configuration + std::u16string_view(configuration).size();
    return static_cast<FormDriver*>(self)->Route(configuration);
  };
  Callback = [](Self* self, EFI_BROWSER_ACTION action, uint16_t question, uint8_t type,
                EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION_REQUEST* request) {
    const DriverCall call{action, question, static_cast<uefi::ifr::ValueType>(type), value->u64};
    return static_cast<FormDriver*>(self)->Answer(call, *value, *request);
  };

  path_.Append(uefi::NodeKind::HardwareVendor, uefi::BytesOf(guid_));
  uefi::Install(handle_, path_.get());
  uefi::Install<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle_, this);
  if (!efi_variable().Exists()) efi_variable().WriteAs(Settings{});
}

FormDriver::~FormDriver() {
  Remove();
  uefi::Uninstall<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle_, this);
  uefi::Uninstall(handle_, path_.get());
}

uint16_t FormDriver::AddString(std::u16string text) {
  strings_.push_back(std::move(text));
  return static_cast<uint16_t>(strings_.size());
}

void FormDriver::Publish(const Body& body) { PublishPackage(Build(body)); }

uefi::Bytes FormDriver::Build(const Body& body) const {
  uefi::forms::FormSetBuilder forms(
      {.guid = form_set.value_or(guid_), .title = kTitle, .help = help, .subclass_code = subclass});
  forms.BufferStore<Settings>(buffer.store, guid_, uefi::Narrow(kBufferName));
  forms.EfiStore<Settings>(efi.store, guid_, uefi::Narrow(efi_variable().name));
  forms.NameValueStore(named.store, kNamedStoreGuid);
  body(forms);
  uefi::Bytes package = forms.Build();
  if (package.empty()) sandbox::Fatal("the test's form set does not build");
  return package;
}

void FormDriver::PublishForm(const Body& body) {
  Publish([&](auto& forms) { forms.Form(kFirstForm, kTitle, [&] { body(forms); }); });
}

void FormDriver::PublishPackage(uefi::ByteView forms_package) {
  const uefi::Bytes bytes = uefi::MakePackageList(guid_, {forms_package, StringPackage()});
  const auto* list = uefi::AsPackageList(bytes);
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  const EFI_STATUS status = hii_handle_
                                ? database->UpdatePackageList(database, hii_handle_, list)
                                : database->NewPackageList(database, list, handle_, &hii_handle_);
  if (EFI_ERROR(status)) sandbox::Fatal("the HII database refuses the test's form set");
}

void FormDriver::Remove() {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (hii_handle_) database->RemovePackageList(database, std::exchange(hii_handle_, nullptr));
}

std::u16string FormDriver::ConfigHeader() const {
  return uefi::ConfigHeader(guid_, kBufferName, path_.bytes());
}

uefi::Bytes FormDriver::StringPackage() const {
  constexpr uint8_t kUcs2Block = 0x14;
  constexpr uint8_t kEndBlock = 0x00;
#pragma pack(push, 1)
  struct Header {
    uint32_t size = sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(Header);
    uint32_t first_block = size;
    char16_t language_window[16] = {};
    uint16_t language_name = 1;
    char language[6] = "en-US";
  };
#pragma pack(pop)

  uefi::Bytes body;
  uefi::AppendValue(body, Header{});
  for (const std::u16string& text : strings_) {
    body.push_back(kUcs2Block);
    uefi::Append(body, uefi::TerminatedBytes(text));
  }
  body.push_back(kEndBlock);
  return uefi::MakePackage(EFI_HII_PACKAGE_STRINGS, body);
}

EFI_STATUS FormDriver::Extract(const char16_t* request, char16_t** results) {
  if (!request) return EFI_NOT_FOUND;
  const std::u16string body = requests.emplace_back(WithoutHeader(request));
  std::u16string answer;
  if (HasBlocks(body)) {
    auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
    uefi::PoolPtr<char16_t> blocks;
    const char16_t* progress = nullptr;
    RETURN_IF_ERROR(routing->BlockToConfig(routing, request, uefi::BytesOf(settings).data(),
                                           sizeof(settings), blocks.out(), &progress));
    answer = blocks.get();
  } else {
    const auto element = body.empty() ? elements.end() : elements.find(body.substr(1));
    if (element == elements.end()) return EFI_NOT_FOUND;
    answer = request + (u'=' + element->second);
  }
  if (on_answer) on_answer(answer);
  *results = uefi::CopyTextToPool(answer).release();
  return EFI_SUCCESS;
}

EFI_STATUS FormDriver::Route(const char16_t* configuration) {
  const std::u16string body = routed.emplace_back(WithoutHeader(configuration));
  if (on_route) on_route();
  RETURN_IF_ERROR(route_status);
  if (HasBlocks(body)) {
    auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
    size_t size = sizeof(settings);
    const char16_t* progress = nullptr;
    return routing->ConfigToBlock(routing, configuration, uefi::MutableBytesOf(settings).data(),
                                  &size, &progress);
  }
  const size_t equals = body.find(u'=');
  if (equals == body.npos) return EFI_INVALID_PARAMETER;
  elements[body.substr(1, equals - 1)] = body.substr(equals + 1, body.find(u'&', 1) - equals - 1);
  return EFI_SUCCESS;
}

EFI_STATUS FormDriver::Answer(const DriverCall& call, EFI_IFR_TYPE_VALUE& value,
                              EFI_BROWSER_ACTION_REQUEST& request) {
  callbacks.push_back(call);
  if (on_callback) return on_callback(call, value, request);
  return call.action <= EFI_BROWSER_ACTION_CHANGED ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace test
