#pragma once

#include <map>
#include <vector>

#include "board/forms/variables.h"
#include "platform/board_forms.h"
#include "platform/built_in_action.h"
#include "uefi/forms/form_set_builder.h"
#include "uefi/scope.h"

namespace board {

using engine::ControlAccess;
using uefi::forms::Choice;
using uefi::forms::Expression;
using uefi::forms::Field;

/// The lists that the setup browser generates, each by the variable that counts its elements.
enum class List : VariableIndex {
  /// One row in all, whose options are the languages.
  Languages = var::kLanguageCodes,
  /// The places of the boot order, of the driver order and of a legacy group's order.
  BootOptions = var::kBootManager,
  DriverOptions = var::kDriverManager,
  LegacyDevices = var::kLegacyDeviceCount,
  /// Links: Enter boots the entry, or chooses the element that the linked form is about.
  BootEntries = var::kBootNowCount,
  LegacyGroups = var::kLegacyDev,
  Drives = var::kDriveSecurity,
  HealthDrivers = var::kHealthDriverCount,
  HealthEntries = var::kHealthEntryCount,
  /// Links to the form sets of other drivers.
  OtherFormSets = var::kDynamicPageCount,
};

using platform::BuiltInAction;

/// The data of this GUID opcode is the ControlAccess of the rows behind it. Only the generator of
/// the built-in setup data reads it.
inline constexpr EFI_GUID kAccessMarker = "71D4B8A6-2C5E-4093-8F17-E05B93C6A42D"_guid;

template <typename T>
constexpr Field<T> StoreOf(VariableIndex index) {
  return {StoreIdOf(index), 0};
}

/// The stores, for questions and conditions: `store::kSetup[&SetupVariable::fast_boot]`.
namespace store {

inline constexpr auto kSetup = StoreOf<platform::SetupVariable>(var::kSetup);
inline constexpr auto kLanguage = StoreOf<uint16_t>(var::kLanguage);
inline constexpr auto kPostTimeout = StoreOf<uint16_t>(var::kPostTimeout);
inline constexpr auto kBrowser = StoreOf<platform::ZebKwoSetup>(var::kPasswords);
inline constexpr auto kDriveSecurity = StoreOf<platform::IDESecDev>(var::kDriveSecurity);
inline constexpr auto kBootOrder = StoreOf<uint16_t>(var::kBootOrder);
inline constexpr auto kDriverOrder = StoreOf<uint16_t>(var::kDriverOrder);
inline constexpr auto kLegacyDevOrder = StoreOf<uint16_t>(var::kLegacyDevOrder);
inline constexpr auto kDeleteBootOption = StoreOf<uint16_t>(var::kDeleteBootOption);
inline constexpr auto kDeleteDriverOption = StoreOf<uint16_t>(var::kDeleteDriverOption);
inline constexpr auto kFanSettings = StoreOf<platform::Brisa>(var::kFanSettings);
inline constexpr auto kLighting = StoreOf<platform::SetupLedData>(var::kLighting);
inline constexpr auto kOverclocking = StoreOf<platform::OcmrSettings>(var::kOverclocking);
inline constexpr auto kBoard = StoreOf<BoardSettings>(var::kBoardSettings);
inline constexpr auto kTuning = StoreOf<TuningSettings>(var::kTuningSettings);
inline constexpr auto kSecureBootWanted = StoreOf<uint8_t>(var::kSecureBootSetup);
inline constexpr auto kNetworkStack = StoreOf<platform::NetworkStackVar>(var::kNetworkStack);
inline constexpr auto kKeyStates = StoreOf<platform::SecureVarPresent>(var::kKeyStates);
inline constexpr auto kSetupMode = StoreOf<uint8_t>(var::kSetupMode);
inline constexpr auto kSecureBoot = StoreOf<uint8_t>(var::kSecureBoot);
inline constexpr auto kSystemAccess = StoreOf<uint8_t>(var::kSystemAccess);
inline constexpr auto kDeletableOptions = StoreOf<DeletableOptions>(var::kDeletableOptions);

}  // namespace store

/// The numbers of the `Boot####` and `Driver####` options that the deleting rows offer. Every place
/// is in the forms package, used or not: the built-in setup data holds only for its length.
struct OptionPlaces {
  static constexpr uint16_t kUnused = 0xFFFF;
  static constexpr size_t kBootCount = 16;
  static constexpr size_t kDriverCount = 8;

  std::vector<uint16_t> boot;
  std::vector<uint16_t> driver;

  bool operator==(const OptionPlaces&) const = default;
};

/// The builder of the board's form set, with the rows that only the built-in setup data can give.
///
/// A form that no link leads to hangs under the root form, and so becomes a tab. A setting's
/// question identifier is the identifier of its prompt, so that stored favourites outlast a BIOS
/// update that adds rows, and so that the driver's callback knows its questions by their prompts.
class BoardForms : public uefi::forms::FormSetBuilder {
 public:
  using Number = uefi::forms::Number;
  using Question = uefi::forms::Question;
  using Storage = uefi::forms::Storage;

  /// The form of a link that only acts.
  static constexpr uint16_t kNoForm = 0;

  /// Begins the form set with its stores and its root form.
  explicit BoardForms(const OptionPlaces& places);

  const OptionPlaces& places() const { return places_; }

  /// Pins the question's identifier to its prompt.
  Question& Named(Question& question, StringId prompt);

  // Settings. Most take effect only at the next start, so changing them asks for a reset.

  Question& Switch(Storage storage, StringId prompt, StringId help, bool on_by_default);
  /// The first choice is the default, unless another is named.
  Question& Select(Storage storage, StringId prompt, StringId help,
                   std::initializer_list<Choice> choices);
  /// The same for a setting that needs no reset.
  Question& Choose(Storage storage, StringId prompt, StringId help,
                   std::initializer_list<Choice> choices);
  Question& Amount(Storage storage, StringId prompt, StringId help, Number minimum, Number maximum,
                   Number standard);

  /// A link to a form of its own.
  void SubPage(Number form, StringId title, StringId help);

  /// Lets conditions name a value that some other driver keeps.
  void Watch(Storage storage);

  /// A text row that names the present value of something that some other driver keeps.
  void Status(Storage storage, StringId prompt, std::initializer_list<Choice> names);
  void YesOrNo(Storage storage, StringId prompt);

  /// Grays the rows that `body` adds for somebody who gave the user password. Unlike `WithAccess`,
  /// it leaves their conditions in force.
  void ForAdministrator(auto&& body) { GrayOutIf(store::kSystemAccess == 1, body); }

  static Expression IsEmpty(List list);

  /// Limits what somebody who gave the user password gets of the rows that `body` adds. This
  /// replaces the conditions around those rows.
  void WithAccess(ControlAccess access, auto&& body) {
    {
      const uefi::ScopedValue inner(access_, access);
      MarkAccess();
      body();
    }
    MarkAccess();
  }

  /// A link for each element of the list. The browser supplies the prompts.
  void LinkForEach(List list, Number form = kNoForm, StringId help = 0);

  /// A one-of for each element of the list. The browser supplies the options, and the element's
  /// number for a %d in the prompt.
  void ChoiceForEach(List list, Field<uint16_t> storage, StringId prompt, StringId help);

  /// A row that has the browser do something.
  void Command(BuiltInAction action, StringId prompt, StringId help);

  /// A row that starts the file that the variable's special record names.
  void Launcher(VariableIndex variable, StringId prompt, StringId help);

 private:
  void DeclareStores();
  void AddRootForm();
  void MarkAccess();
  void SpecialLink(VariableIndex variable, uint16_t key, Number form, StringId prompt,
                   StringId help);

  OptionPlaces places_;
  std::map<StringId, int> uses_of_prompt_;
  ControlAccess access_ = ControlAccess::ByConditions;
};

/// The forms package of the board's form set.
std::vector<uint8_t> BuildBoardForms(const OptionPlaces& places = {});

}  // namespace board
