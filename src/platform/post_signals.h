#pragma once

#include "uefi/base.h"

// What POST tells other drivers. Each signal is a protocol that is installed and at once removed.
namespace platform {

/// `CMOSfailflag` has been read; the notice protocols are consulted next.
inline constexpr EFI_GUID CmosFailHandledSignal = {
    0xFEF8E123, 0x4A35, 0x404C, {0x94, 0x95, 0xDC, 0xCE, 0x76, 0x37, 0x11, 0xEF}};
inline constexpr EFI_GUID PostWaitStartSignal = {
    0x1CBFC9B6, 0x7F1E, 0x4E9E, {0x80, 0x1F, 0xFB, 0xCE, 0x4D, 0x92, 0xA7, 0x6D}};
inline constexpr EFI_GUID PostWaitEndSignal = {
    0xCAD40D6E, 0xC871, 0x4398, {0x91, 0x0D, 0x2D, 0x74, 0xEE, 0x94, 0x71, 0x1A}};
/// Setup, entered from POST, has returned.
inline constexpr EFI_GUID SetupReturnedSignal = {
    0x03CCB061, 0xCDA8, 0x4C45, {0x96, 0x09, 0xEC, 0xDB, 0xCF, 0xD9, 0xE2, 0x39}};
/// The first launch of a `BootOrder` entry has returned.
inline constexpr EFI_GUID FirstBootReturnedSignal = {
    0xC48D651C, 0x9D0E, 0x4CE7, {0xAD, 0x39, 0xED, 0xD1, 0xAB, 0x83, 0x6B, 0x30}};
/// The fallback loaders have failed; the shell is next.
inline constexpr EFI_GUID BootFlowExitSignal = {
    0x06449BC5, 0x4494, 0x4F8C, {0x87, 0x73, 0x1D, 0x24, 0x64, 0xC0, 0xE7, 0xEC}};

/// The graphical setup is about to ask for the password; and again, once it has.
inline constexpr EFI_GUID SetupEnteredSignal = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

}  // namespace platform
