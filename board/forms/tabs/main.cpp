#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

using platform::IDESecDev;
using platform::ZebKwoSetup;

constexpr size_t kMinPasswordLength = 3;

/// A stored password never begins with two zero bytes.
Field<uint16_t> StartOf(Field<platform::PasswordField> password) {
  return password.At<uint16_t>(0);
}

void AddPasswordState(BoardForms& forms, Field<platform::PasswordField> password, uint16_t prompt) {
  forms.SuppressIf(StartOf(password) == 0, [&] { forms.Text(prompt, str::Empty, str::Installed); });
  forms.SuppressIf(StartOf(password) != 0,
                   [&] { forms.Text(prompt, str::Empty, str::NotInstalled); });
}

void AddSecurityRows(BoardForms& forms) {
  const auto administrator = store::kBrowser[&ZebKwoSetup::administrator_password];
  const auto user = store::kBrowser[&ZebKwoSetup::user_password];
  const auto add_password = [&](auto password, uint16_t prompt, uint16_t help) {
    forms.Named(forms.Password(password, prompt, help), prompt)
        .Range(kMinPasswordLength, platform::kMaxPasswordLength);
  };
  forms.Watch(StartOf(administrator));
  forms.Watch(StartOf(user));

  forms.Subtitle(str::Passwords);
  forms.WithAccess(ControlAccess::GrayedForUser, [&] {
    add_password(administrator, str::AdministratorPassword, str::AdministratorPasswordHelp);
  });
  add_password(user, str::UserPassword, str::UserPasswordHelp);

  forms.Subtitle(str::Status);
  AddPasswordState(forms, administrator, str::AdministratorPassword);
  AddPasswordState(forms, user, str::UserPassword);

  forms.SuppressIf(BoardForms::IsEmpty(List::Drives), [&] { forms.Subtitle(str::DriveSecurity); });
  forms.LinkForEach(List::Drives, SubForm::DriveSecurity, str::DriveSecurityHelp);

  forms.WithAccess(ControlAccess::HiddenFromUser, [&] {
    forms.Subtitle(str::Identification);
    const auto tag = store::kBoard[&BoardSettings::asset_tag];
    forms.Named(forms.String(tag, str::AssetTag, str::AssetTagHelp), str::AssetTag)
        .Range(0, BoardSettings::kAssetTagLength);
  });
}

void AddDriveSecurityRows(BoardForms& forms) {
  constexpr auto drive = store::kDriveSecurity;
  const auto add_password = [&](auto password, uint16_t prompt, uint16_t help) {
    forms.Named(forms.Password(password, prompt, help), prompt)
        .Range(0, platform::kMaxHddPasswordLength);
  };
  forms.Watch(drive[&IDESecDev::cannot_change]);
  forms.Watch(drive[&IDESecDev::show_master_password]);

  forms.Subtitle(str::Status);
  forms.YesOrNo(drive[&IDESecDev::supported], str::SecuritySupported);
  forms.YesOrNo(drive[&IDESecDev::enabled], str::SecurityEnabled);
  forms.YesOrNo(drive[&IDESecDev::locked], str::SecurityLocked);
  forms.YesOrNo(drive[&IDESecDev::frozen], str::SecurityFrozen);
  forms.Text(str::Separator);

  const Expression refuses = drive[&IDESecDev::frozen] == 1 || drive[&IDESecDev::locked] == 1;
  forms.ForAdministrator([&] {
    forms.GrayOutIf(refuses || drive[&IDESecDev::cannot_change] == 1, [&] {
      add_password(drive[&IDESecDev::user_password], str::DriveUserPassword,
                   str::DriveUserPasswordHelp);
    });
    forms.SuppressIf(drive[&IDESecDev::show_master_password] == 0, [&] {
      forms.GrayOutIf(refuses, [&] {
        add_password(drive[&IDESecDev::master_password], str::DriveMasterPassword,
                     str::DriveMasterPasswordHelp);
      });
    });
  });
}

/// Settings that other parts of the firmware change, and that only need their defaults from here.
void AddConcealedRows(BoardForms& forms) {
  using platform::SetupVariable;
  constexpr uint8_t kNormalTuning = 1;
  forms.Hidden(store::kSetup[&SetupVariable::tuning_mode]).Default(kNormalTuning);
  forms.Hidden(store::kSetup[&SetupVariable::post_error]).Default(0);
  forms.OrderedList(store::kBoard[&BoardSettings::display_order], str::CsmVideo)
      .Options(
          {{str::CsmVideo, GraphicsDevice::Card}, {str::Processor, GraphicsDevice::Integrated}})
      .DefaultOrder({GraphicsDevice::Card, GraphicsDevice::Integrated});
}

}  // namespace

void AddMainRows(BoardForms& forms) {
  forms.Subtitle(str::BiosInformation);
  forms.Text(str::BoardModel, str::Empty, str::BoardModelValue);
  forms.Text(str::BiosVersion, str::Empty, str::BiosVersionValue);

  forms.Subtitle(str::ProcessorAndMemory);
  forms.Text(str::Processor, str::Empty, str::ProcessorValue);
  forms.Text(str::ProcessorSpeed, str::Empty, str::ProcessorSpeedValue);
  forms.Text(str::TotalMemory, str::Empty, str::TotalMemoryValue);
  forms.Text(str::MemorySpeed, str::Empty, str::MemorySpeedValue);

  forms.Subtitle(str::System);
  forms.ChoiceForEach(List::Languages, store::kLanguage, str::SystemLanguage,
                      str::SystemLanguageHelp);
  forms.Named(forms.SystemDate(str::SystemDate, str::SystemDateHelp), str::SystemDate);
  forms.Named(forms.SystemTime(str::SystemTime, str::SystemTimeHelp), str::SystemTime);
  forms.SubPage(SubForm::Security, str::Security, str::SecurityHelp);
  forms.SuppressIf(true, [&] { forms.Link(platform::form::kConcealed, str::Empty); });
}

void AddMainSubForms(BoardForms& forms) {
  forms.Form(SubForm::Security, str::Security, [&] { AddSecurityRows(forms); });
  forms.Form(SubForm::DriveSecurity, str::DriveSecurity, [&] { AddDriveSecurityRows(forms); });
  forms.Form(platform::form::kConcealed, str::Empty, [&] { AddConcealedRows(forms); });
}

}  // namespace board
