/*
 * Assembles the simulated machine and keeps what the firmware reports to it. `PowerOn` lets each
 * module enter its functions into the service tables, publishes the system table and then installs
 * the protocols that need those services. The small services here write to the one `Machine`, from
 * which the functions at the end read the reset, the codes, the traces and the watchdog. `Fatal`
 * and `GiveSized` are helpers for the other modules.
 */
#include "sandbox/machine.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sandbox/services.h"
#include "uefi/handle.h"
#include "uefi/protocol/status_code.h"
#include "uefi/status_code.h"

namespace sandbox {
namespace {

// The major version is in the upper half and the minor version, times ten, in the lower: 2 and 70
// stand for UEFI 2.7.
constexpr uint32_t kUefiRevision = 2 << 16 | 70;

// `table` will point at `boot` and `runtime` beside it, which works because the one instance never
// moves.
struct Machine {
  EFI_SYSTEM_TABLE table{};
  EFI_BOOT_SERVICES boot{};
  EFI_RUNTIME_SERVICES runtime{};
  std::vector<EFI_CONFIGURATION_TABLE> configuration;
  std::optional<EFI_RESET_TYPE> reset;
  std::vector<StatusCode> status_codes;
  std::vector<std::string> traces;
  size_t watchdog_seconds = 0;
  uint64_t monotonic_count = 0;
};

// Replaces by erasing the old entry and appending the new one. A null `table` only erases, and it
// is an error if there was nothing to erase.
EFI_STATUS InstallConfigurationTable(const EFI_GUID* guid, void* table) {
  auto& tables = The<Machine>().configuration;
  const size_t replaced =
      std::erase_if(tables, [&](const auto& entry) { return entry.VendorGuid == *guid; });
  if (table != nullptr) tables.push_back({*guid, table});
  // Both fields are set after each change, since the vector may have moved its elements and its
  // size may differ.
  gST->ConfigurationTable = tables.data();
  gST->NumberOfTableEntries = tables.size();
  return table != nullptr || replaced > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void AddSmallServices(EFI_BOOT_SERVICES& services) {
  services.InstallConfigurationTable = InstallConfigurationTable;
  // Only the period is recorded; no timer is started here.
  services.SetWatchdogTimer = [](size_t seconds, uint64_t, size_t, const char16_t*) {
    The<Machine>().watchdog_seconds = seconds;
    return EFI_SUCCESS;
  };
  services.GetNextMonotonicCount = [](uint64_t* count) {
    *count = The<Machine>().monotonic_count++;
    return EFI_SUCCESS;
  };
  // `crc32_z` takes a `size_t`, so a large size is not cut to 32 bits as with `crc32`.
  services.CalculateCrc32 = [](const void* data, size_t size, uint32_t* crc) {
    if (data == nullptr || size == 0 || crc == nullptr) return EFI_INVALID_PARAMETER;
    *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
    return EFI_SUCCESS;
  };
  // `CopyMem` must cope with overlapping buffers, which `memcpy` does not.
  services.CopyMem = [](void* to, const void* from, size_t size) { std::memmove(to, from, size); };
  services.SetMem = [](void* buffer, size_t size, uint8_t value) {
    std::memset(buffer, value, size);
  };
}

void ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
  // Stored first, because inside a run the next call does not come back.
  The<Machine>().reset = type;
  AbandonRun();
}

EFI_STATUS ReportStatusCode(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                            const EFI_STATUS_CODE_DATA* data) {
  // Debug codes never reach `status_codes`: trace records go to the log, and other debug data is
  // dropped.
  if ((type & EFI_STATUS_CODE_TYPE_MASK) != EFI_DEBUG_CODE) {
    The<Machine>().status_codes.push_back({type, value});
  } else if (data && data->Type == uefi::TraceRecord::kType) {
    The<Machine>().traces.emplace_back(reinterpret_cast<const uefi::TraceRecord*>(data)->text);
  }
  return EFI_SUCCESS;
}

}  // namespace

void PowerOn() {
  if (gST != nullptr) return;
  Machine& machine = The<Machine>();
  AddMemoryServices(machine.boot);
  AddEventServices(machine.boot);
  AddHandleServices(machine.boot);
  AddImageServices(machine.boot);
  AddSmallServices(machine.boot);
  AddVariableServices(machine.runtime);
  AddTimeServices(machine.runtime);
  machine.runtime.ResetSystem = ResetSystem;

  machine.table.Hdr.Revision = kUefiRevision;
  machine.table.Hdr.HeaderSize = sizeof(machine.table);
  machine.table.FirmwareVendor = u"Sandbox";
  machine.table.BootServices = &machine.boot;
  machine.table.RuntimeServices = &machine.runtime;
  // The order matters: the tables must be filled before this, and the installations below go
  // through `gBS`, which is set here.
  uefi::UseSystemTable(&machine.table);

  // Static, because the protocol stays installed after this function returns.
  static EFI_STATUS_CODE_PROTOCOL status_code{ReportStatusCode};
  uefi::Publish(&status_code);
  InstallFirmwareVolume();
  InstallCollation();
  InstallHiiDatabase();
  InstallHiiStrings();
  InstallHiiFont();
  InstallConfigRouting();
}

std::optional<EFI_RESET_TYPE> RequestedReset() { return The<Machine>().reset; }

const std::vector<StatusCode>& ReportedStatusCodes() { return The<Machine>().status_codes; }

const std::vector<std::string>& Traces() { return The<Machine>().traces; }

// The reset, the watchdog and the configuration tables stay as they are.
void ForgetReports() {
  The<Machine>().status_codes.clear();
  The<Machine>().traces.clear();
}

size_t WatchdogSeconds() { return The<Machine>().watchdog_seconds; }

void Fatal(std::string_view what) {
  // A `string_view` need not end in a zero, hence the explicit length.
  std::fprintf(stderr, "sandbox: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The usual UEFI way to return data of a size that the caller does not know. With 10 bytes of data
// and a `*buffer_size` of 4, it stores 10 and returns `EFI_BUFFER_TOO_SMALL`; a second call with
// 10 copies the data. The needed size is stored in either case, and empty data succeeds even
// without a buffer.
EFI_STATUS GiveSized(const void* data, size_t size, size_t* buffer_size, void* buffer) {
  if (buffer_size == nullptr) return EFI_INVALID_PARAMETER;
  if (std::exchange(*buffer_size, size) < size) return EFI_BUFFER_TOO_SMALL;
  if (size == 0) return EFI_SUCCESS;
  if (buffer == nullptr) return EFI_INVALID_PARAMETER;
  std::memcpy(buffer, data, size);
  return EFI_SUCCESS;
}

}  // namespace sandbox
