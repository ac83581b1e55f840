// A small UEFI that lives in a Linux process. It starts with the services, the HII database and
// one empty firmware volume; consoles and drives are added by whoever needs them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uefi/system_table.h"

namespace sandbox {

/// Builds the system table and sets `gST`, `gBS` and `gRT`. Later calls do nothing.
void PowerOn();

/// The reset that the firmware asked for, if it did. Inside a run (sandbox/run.h) `ResetSystem`
/// ends the run; outside one it returns.
std::optional<EFI_RESET_TYPE> RequestedReset();

struct StatusCode {
  uint32_t type;
  uint32_t value;
};
/// The progress and error codes reported so far.
const std::vector<StatusCode>& ReportedStatusCodes();
/// The lines of the debug log, which the user never sees.
const std::vector<std::string>& Traces();
/// Forgets the status codes and the log so far, for a machine that lasts from one fuzz input to
/// the next and would otherwise keep what all of them reported.
void ForgetReports();

/// The watchdog's period in seconds; 0 while it is off.
size_t WatchdogSeconds();

/// Stops the process because the firmware broke a rule that would corrupt a real machine.
[[noreturn]] void Fatal(std::string_view what);

/// The one instance of a type. It is never destroyed, because drivers' globals may still call the
/// services while the process exits.
template <typename T>
T& The() {
  static T& instance = *new T();
  return instance;
}

}  // namespace sandbox
