#pragma once

// Hook members that tell the board's other drivers what POST and setup are doing.

#include "uefi/base.h"

namespace post {

void PostKeyPollExtension(EFI_EVENT event, void* context);
void PreBootNotify();
void BootReturnNotify();

/// Signals `ConInReadyGroup` once per boot, as soon as there is a keyboard.
void SignalConInReady();

EFI_STATUS IncrementUpdateCount();

}  // namespace post
