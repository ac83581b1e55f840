#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "uefi/device_path.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/variable.h"

namespace test {

/// What the buffer store and the EFI store of a FormDriver hold.
struct Settings {
  uint16_t speed;
  uint8_t enabled;
  uint8_t mode;
  uint64_t big;
  char16_t name[12];
  uint16_t order[16];
};

/// One call of a FormDriver's Callback.
struct DriverCall {
  EFI_BROWSER_ACTION action;
  uint16_t question;
  uefi::ifr::ValueType type;
  /// The first eight bytes of the value.
  uint64_t number;

  bool operator==(const DriverCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const DriverCall& call);

/// Somebody else's driver with a form set: it keeps three stores and a log of all it is asked.
///
///     test::FormDriver driver;
///     driver.PublishForm([&](auto& forms) { forms.CheckBox(driver.buffer[&Settings::enabled], 1);
///     });
class FormDriver : private EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  using Body = std::function<void(uefi::forms::FormSetBuilder&)>;

  static constexpr char16_t kBufferName[] = u"TestBuffer";
  static constexpr uint16_t kFirstForm = 1;

  /// Drivers of different numbers have different GUIDs and device paths.
  explicit FormDriver(uint8_t number = 1);
  FormDriver(const FormDriver&) = delete;
  FormDriver& operator=(const FormDriver&) = delete;
  ~FormDriver();

  /// Adds an English string to what is published next. Strings 1 and 2 are there from the start.
  uint16_t AddString(std::u16string text);

  /// Publishes a form set with the three stores and the forms of `body`, in place of the last one.
  void Publish(const Body& body);
  /// The forms package that `Publish` publishes.
  uefi::Bytes Build(const Body& body) const;
  /// The same with one form, whose rows `body` adds.
  void PublishForm(const Body& body);
  void PublishPackage(uefi::ByteView forms_package);
  void Remove();

  /// Null while nothing is published.
  EFI_HII_HANDLE hii_handle() const { return hii_handle_; }
  /// Of the form set, and of its buffer and EFI stores.
  const EFI_GUID& guid() const { return guid_; }
  std::u16string ConfigHeader() const;
  uefi::Variable efi_variable() const { return {u"TestVariable", guid_}; }

  // The stores, for questions.
  static constexpr uefi::forms::Field<Settings> buffer{1, 0};
  static constexpr uefi::forms::Field<Settings> efi{2, 0};
  static constexpr uefi::forms::NamedValues named{3};

  /// Publishes the form set under this GUID in place of the driver's own.
  std::optional<EFI_GUID> form_set;
  /// The form set's help string, and a subclass, which names another one.
  uint16_t help = 0;
  std::optional<uint16_t> subclass;

  /// The contents of the buffer store, and the digits of each element of the name/value store.
  Settings settings{};
  std::map<std::u16string, std::u16string> elements;

  /// Answers the callbacks. Without it, CHANGING and CHANGED succeed and the rest is unsupported.
  std::function<EFI_STATUS(const DriverCall&, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&)>
      on_callback;
  /// May spoil each answer of ExtractConfig.
  std::function<void(std::u16string&)> on_answer;
  /// Runs inside each RouteConfig, before anything is stored.
  std::function<void()> on_route;
  /// With an error here, RouteConfig stores nothing.
  EFI_STATUS route_status = EFI_SUCCESS;

  std::vector<DriverCall> callbacks;
  /// The requests and the configurations received, without their headers.
  std::vector<std::u16string> requests;
  std::vector<std::u16string> routed;

 private:
  EFI_STATUS Extract(const char16_t* request, char16_t** results);
  EFI_STATUS Route(const char16_t* configuration);
  EFI_STATUS Answer(const DriverCall& call, EFI_IFR_TYPE_VALUE& value,
                    EFI_BROWSER_ACTION_REQUEST& request);
  uefi::Bytes StringPackage() const;

  EFI_GUID guid_;
  uefi::DevicePath path_;
  EFI_HANDLE handle_ = nullptr;
  EFI_HII_HANDLE hii_handle_ = nullptr;
  std::vector<std::u16string> strings_ = {u"English", u"Test forms"};
};

}  // namespace test
