#include "board/forms/live_rows.h"
#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddToolRows(BoardForms& forms) {
  forms.WithAccess(ControlAccess::GrayedForUser, [&] {
    forms.Command(BuiltInAction::UpdateBios, str::BiosUpdate, str::BiosUpdateHelp);
    forms.Named(forms.Action(str::UserProfile, str::UserProfileHelp), str::UserProfile)
        .Interactive();
  });
  forms.SubPage(platform::form::kMemoryModules, str::MemoryModules, str::MemoryModulesHelp);
}

void AddToolSubForms(BoardForms& forms) {
  forms.Form(platform::form::kMemoryModules, str::MemoryModules, [&] {
    for (const MemorySlotTexts& slot : kMemorySlotTexts) {
      forms.Subtitle(slot.name);
      forms.Text(str::Module, str::Empty, slot.module);
      forms.Text(str::SizeAndSpeed, str::Empty, slot.size_and_speed);
    }
  });
}

}  // namespace board
