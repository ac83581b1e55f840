#pragma once

#include <cstdint>

#include "uefi/base.h"
#include "uefi/protocol/console_control.h"

// The driver starts before the consoles exist, and takes the screen when they have arrived.
namespace post {

EFI_STATUS RegisterConsoleNotifications();

/// The bits of `ConsoleArrivalBits`.
inline constexpr uint32_t kGraphicsOutputArrived = 0x01;
inline constexpr uint32_t kConsoleControlArrived = 0x02;
inline constexpr uint32_t kTextInputArrived = 0x04;
inline constexpr uint32_t kTextOutputArrived = 0x08;
inline constexpr uint32_t kPointerDeviceArrived = 0x10;

/// The protocols that have arrived while POST still owned the screen. The set-up needs the first
/// four; the pointer is for setup.
uint32_t ConsoleArrivalBits();

/// Shows the logo or the text screen, asks for the POST passwords and starts polling the keys.
/// Does nothing when it has run before.
void InitPostConsole();

/// Null until it has arrived.
EFI_CONSOLE_CONTROL_PROTOCOL* ConsoleControl();

/// Each does nothing without the console-control protocol.
void SwitchConsoleToText();
void SwitchConsoleToGraphics();

/// Draws the small logo and the messages so far.
void DrawPostTextScreen();

/// Paints the screen black, notes that the logo is gone and draws the text screen.
void ReplaceLogoWithTextScreen();

}  // namespace post
