#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

using platform::ZebKwoSetup;

void AddMainRows(BoardForms& forms) {
  forms.ChoiceForEach(List::Languages, store::kLanguage, str::SystemLanguage,
                      str::SystemLanguageHelp);
  forms.SystemDate(str::SystemDate, str::SystemDateHelp);
  forms.SystemTime(str::SystemTime, str::SystemTimeHelp);

  constexpr size_t kMinPasswordLength = 3;
  forms.WithAccess(ControlAccess::GrayedForUser, [&] {
    forms
        .Password(store::kBrowser[&ZebKwoSetup::administrator_password], str::AdministratorPassword,
                  str::AdministratorPasswordHelp)
        .Range(kMinPasswordLength, platform::kMaxPasswordLength);
  });
  forms
      .Password(store::kBrowser[&ZebKwoSetup::user_password], str::UserPassword,
                str::UserPasswordHelp)
      .Range(kMinPasswordLength, platform::kMaxPasswordLength);
}

}  // namespace board
