#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

using platform::CsmDevicePolicy;
using platform::CsmMode;
using platform::SecureVarPresent;
using platform::SetupVariable;
using platform::ZebKwoSetup;

constexpr auto kSetup = store::kSetup;

void AddBootConfiguration(BoardForms& forms) {
  forms.Subtitle(str::BootConfiguration);
  forms.Named(forms.CheckBox(kSetup[&SetupVariable::fast_boot], str::FastBoot, str::FastBootHelp),
              str::FastBoot);
  forms.SuppressIf(kSetup[&SetupVariable::fast_boot] == 0, [&] {
    forms.Select(kSetup[&SetupVariable::fast_boot_mode], str::FastBootDevices,
                 str::FastBootDevicesHelp,
                 {{str::All, 0},
                  {str::KeyboardOnly, 1},
                  {str::None, SetupVariable::kFastBootWithoutConsole}});
  });
  forms
      .Choose(store::kBrowser[&ZebKwoSetup::quiet_boot], str::BootLogo, str::BootLogoHelp,
              {{str::Enabled, 1}, {str::NativeResolution, 2}, {str::Disabled, 0}})
      .ManufacturingDefault(0);
  forms
      .Named(forms.Numeric(store::kPostTimeout, str::PostDelay, str::PostDelayHelp), str::PostDelay)
      .Range(0, 10)
      .Default(3);
  forms.Switch(kSetup[&SetupVariable::post_error_pending], str::WaitOnError, str::WaitOnErrorHelp,
               true);
  forms.Choose(kSetup[&SetupVariable::start_on_dashboard], str::SetupMode, str::SetupModeHelp,
               {{str::AdvancedMode, 0}, {str::QivMode, 1}});
  forms.Choose(kSetup[&SetupVariable::hold_favorites_repaint], str::PageAnimation,
               str::PageAnimationHelp, {{str::Enabled, 0}, {str::Disabled, 1}});
  forms.SubPage(SubForm::Csm, str::Csm, str::CsmHelp);
  forms.SubPage(SubForm::SecureBoot, str::SecureBoot, str::SecureBootHelp);
}

/// The driver names the places, and says in `offered` which of them hold an option.
void AddDeletingRow(BoardForms& forms, Field<uint16_t> choice, uint16_t prompt,
                    Field<uint16_t> offered, uint16_t first_text, size_t place_count,
                    std::vector<uint16_t> numbers) {
  numbers.resize(place_count, OptionPlaces::kUnused);
  forms.Watch(offered);
  forms.ForAdministrator([&] {
    forms.SuppressIf(offered == 0, [&] {
      auto& row = forms.Named(forms.OneOf(choice, prompt, str::DeleteOptionHelp), prompt);
      row.Interactive().Option(str::SelectToDelete, OptionPlaces::kUnused);
      for (size_t place = 0; place < place_count; ++place) {
        row.OptionUnless((offered & (1 << place)) == 0, static_cast<uint16_t>(first_text + place),
                         numbers[place]);
      }
    });
  });
}

void AddOrders(BoardForms& forms) {
  forms.SuppressIf(BoardForms::IsEmpty(List::BootOptions),
                   [&] { forms.Subtitle(str::BootPriorities); });
  forms.ChoiceForEach(List::BootOptions, store::kBootOrder, str::BootOptionNumber,
                      str::BootOptionHelp);
  forms.LinkForEach(List::LegacyGroups, SubForm::LegacyOrder, str::LegacyOrderHelp);
  AddDeletingRow(forms, store::kDeleteBootOption, str::DeleteBootOption,
                 store::kDeletableOptions[&DeletableOptions::boot], str::DeletableBootOption1,
                 OptionPlaces::kBootCount, forms.places().boot);

  forms.SuppressIf(BoardForms::IsEmpty(List::DriverOptions),
                   [&] { forms.Subtitle(str::DriverPriorities); });
  forms.ChoiceForEach(List::DriverOptions, store::kDriverOrder, str::DriverOptionNumber,
                      str::DriverOptionHelp);
  AddDeletingRow(forms, store::kDeleteDriverOption, str::DeleteDriverOption,
                 store::kDeletableOptions[&DeletableOptions::driver], str::DeletableDriverOption1,
                 OptionPlaces::kDriverCount, forms.places().driver);
}

void AddCsmRows(BoardForms& forms) {
  const auto setting = kSetup[&SetupVariable::csm_setting];
  forms
      .Select(setting, str::LaunchCsm, str::LaunchCsmHelp,
              {{str::Auto, CsmMode::Auto},
               {str::Enabled, CsmMode::Enabled},
               {str::Disabled, CsmMode::Disabled}})
      .Default(CsmMode::Disabled);
  // The setup browser works this out from the setting whenever it saves.
  forms.Hidden(kSetup[&SetupVariable::csm_state]).Default(CsmMode::Disabled);

  const auto add_policy = [&](CsmDevicePolicy SetupVariable::*devices, uint16_t prompt) {
    forms.Select(kSetup[devices], prompt, str::CsmPolicyHelp,
                 {{str::LegacyOnly, CsmDevicePolicy::LegacyOnly},
                  {str::UefiOnly, CsmDevicePolicy::UefiOnly},
                  {str::Ignore, CsmDevicePolicy::Ignore}});
  };
  forms.GrayOutIf(setting != CsmMode::Enabled, [&] {
    forms.Select(kSetup[&SetupVariable::csm_boot_filter], str::BootDeviceControl,
                 str::BootDeviceControlHelp,
                 {{str::UefiAndLegacy, 0}, {str::LegacyOnly, 1}, {str::UefiOnly, 2}});
    add_policy(&SetupVariable::csm_network, str::CsmNetwork);
    add_policy(&SetupVariable::csm_storage, str::CsmStorage);
    add_policy(&SetupVariable::csm_video, str::CsmVideo);
    add_policy(&SetupVariable::csm_other_pci, str::CsmOtherPci);
  });
}

void AddSecureBootRows(BoardForms& forms) {
  using enum platform::KeyDatabaseState;
  forms.Status(store::kSecureBoot, str::SecureBootState, {{str::Disabled, 0}, {str::Enabled, 1}});
  forms.YesOrNo(store::kSetupMode, str::KeyEnrolment);
  forms.WithAccess(ControlAccess::GrayedForUser, [&] {
    forms.Select(store::kSecureBootWanted, str::OsType, str::OsTypeHelp,
                 {{str::OtherOs, 0}, {str::SecureOs, 1}});
  });

  forms.Subtitle(str::KeyDatabases);
  const auto add_database = [&](auto database, uint16_t prompt) {
    forms.Status(store::kKeyStates[database], prompt,
                 {{str::NoKeys, Absent},
                  {str::CustomKeys, Present},
                  {str::DefaultKeys, Default},
                  {str::MixedKeys, DefaultAndMore},
                  {str::FactoryKeys, FactoryKey}});
  };
  add_database(&SecureVarPresent::pk, str::PlatformKey);
  add_database(&SecureVarPresent::kek, str::ExchangeKeys);
  add_database(&SecureVarPresent::db, str::AllowedSignatures);
  add_database(&SecureVarPresent::dbx, str::ForbiddenSignatures);
  add_database(&SecureVarPresent::dbt, str::TimestampSignatures);
  add_database(&SecureVarPresent::dbr, str::RecoverySignatures);
}

}  // namespace

void AddBootRows(BoardForms& forms) {
  AddBootConfiguration(forms);
  AddOrders(forms);
  forms.SuppressIf(BoardForms::IsEmpty(List::BootEntries),
                   [&] { forms.Subtitle(str::BootOverride); });
  forms.LinkForEach(List::BootEntries, BoardForms::kNoForm, str::BootOverrideHelp);
}

void AddBootSubForms(BoardForms& forms) {
  forms.Form(SubForm::Csm, str::Csm, [&] { forms.ForAdministrator([&] { AddCsmRows(forms); }); });
  forms.Form(SubForm::SecureBoot, str::SecureBoot, [&] { AddSecureBootRows(forms); });
  forms.Form(SubForm::LegacyOrder, str::LegacyOrder, [&] {
    forms.ChoiceForEach(List::LegacyDevices, store::kLegacyDevOrder, str::BootOptionNumber,
                        str::BootOptionHelp);
  });
}

}  // namespace board
