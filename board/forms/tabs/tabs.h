#pragma once

// What is on each tab. These functions run in the firmware and, to generate the built-in setup
// data, on the build machine: they describe forms and call nothing else.

#include "board/forms/board_forms.h"

namespace board {

/// The forms below the tabs. The setup browser passes over many other identifiers of this range
/// when it searches or lists changes, and its default favourites name `Sata` and `Csm`.
enum class SubForm : uint16_t {
  Sata = 10037,
  Csm = 10089,
  Security = 10101,
  DriveSecurity,
  Processor,
  Chipset,
  Usb,
  OnboardDevices,
  PowerManagement,
  NetworkStack,
  TrustedComputing,
  DriverHealth,
  DeviceHealth,
  SecureBoot,
  LegacyOrder,
  CpuFan,
  ChassisFan1,
  ChassisFan2,
};

void AddFavoritesRows(BoardForms& forms);
void AddMainRows(BoardForms& forms);
void AddTuningRows(BoardForms& forms);
void AddAdvancedRows(BoardForms& forms);
void AddMonitorRows(BoardForms& forms);
void AddBootRows(BoardForms& forms);
void AddToolRows(BoardForms& forms);
void AddExitRows(BoardForms& forms);

void AddMainSubForms(BoardForms& forms);
void AddTuningSubForms(BoardForms& forms);
void AddAdvancedSubForms(BoardForms& forms);
void AddMonitorSubForms(BoardForms& forms);
void AddBootSubForms(BoardForms& forms);
void AddToolSubForms(BoardForms& forms);

void AddMemoryTimingRows(BoardForms& forms);
void AddTrustedComputingRows(BoardForms& forms);

/// A one-of of "Auto", "Enabled" and "Disabled".
void AddFeature(BoardForms& forms, Field<Feature> feature, uint16_t prompt, uint16_t help);

}  // namespace board
