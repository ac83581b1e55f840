// What `SendForm` asks of POST.

#include "engine/post_seam.h"
#include "post/flow/hot_keys.h"
#include "post/screen/console.h"
#include "tui/version_strings.h"

namespace engine::post_seam {

void EnsurePostConsole() { post::InitPostConsole(); }
void FillTitleAndVersionStrings() { tui::FillTitleAndVersionStrings(); }
void StopPostKeyPoll() { post::ClosePostKeyPollEvent(); }

}  // namespace engine::post_seam
