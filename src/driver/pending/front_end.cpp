// Until there are graphical pages, setup has nothing to show.

#include "engine/front_end.h"

namespace engine::front_end {

EFI_STATUS EnterGraphicalSetup() { return EFI_NOT_FOUND; }

void RetireFormPage(const PageInfo&) {}
void RebindFormPages() {}
void BuildFormPage(size_t, size_t) {}
void ShowFormPage(PageNumber) {}

EFI_STATUS LeaveCurrentPage() { return EFI_UNSUPPORTED; }
void ConfirmSaveAndExit() {}
void ConfirmExitWithoutSaving() {}
void ConfirmResetWithoutSaving() {}

}  // namespace engine::front_end
