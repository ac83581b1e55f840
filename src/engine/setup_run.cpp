#include "engine/setup_run.h"

#include "engine/driver/callbacks.h"
#include "engine/driver/form_browser.h"
#include "engine/hii_font.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/refresh_events.h"
#include "engine/post_seam.h"
#include "engine/variable_cache.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/system_table.h"

namespace engine {

EFI_STATUS EndSetupRun(EFI_STATUS status) {
  CloseRefreshEvents();
  RunCallbackPass(CallbackAction::FormClose);
  ForgetRetrievedText();
  CurrentValues = VariableCache();
  post_seam::DiscardOptionDeletions();
  ResetSetupData();
  FreeGlyphWidths();

  if (auto* console = gST->ConOut) {
    console->Reset(console, /*extended_verification=*/false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
  }
  return status;
}

}  // namespace engine
