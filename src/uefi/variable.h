#pragma once

#include <string>

#include "uefi/bytes.h"
#include "uefi/result.h"
#include "uefi/system_table.h"

namespace uefi {

// The four usual sets of attributes: lost at reset or stored, hidden from the operating system or
// visible to it.
inline constexpr uint32_t kVolatileBoot = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntime = kVolatileBoot | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kStoredBoot = kVolatileBoot | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStoredRuntime = kVolatileRuntime | EFI_VARIABLE_NON_VOLATILE;

/// A firmware variable, and the attributes that it is written with:
///
///     inline constexpr uefi::Variable kBootNext{u"BootNext", EFI_GLOBAL_VARIABLE};
///     if (auto next = kBootNext.ReadAs<uint16_t>()) ...
struct Variable {
  const char16_t* name;
  EFI_GUID vendor;
  uint32_t attributes = kStoredRuntime;

  bool Exists() const;

  /// The whole value. `stored_attributes` receives the attributes that the variable has now.
  Result<Bytes> Read(uint32_t* stored_attributes = nullptr) const;

  /// The value as a number or record. As with GetVariable, a longer value is refused with
  /// EFI_BUFFER_TOO_SMALL; what a shorter one lacks reads as zero.
  template <PlainData T>
  Result<T> ReadAs(uint32_t* stored_attributes = nullptr) const {
    T value{};
    size_t size = sizeof(value);
    const EFI_STATUS status = gRT->GetVariable(name, &vendor, stored_attributes, &size, &value);
    if (EFI_ERROR(status)) return Error{status};
    return value;
  }

  /// The value as a number or record; nothing unless it has exactly that size.
  template <PlainData T>
  std::optional<T> ReadExactly() const {
    T value{};
    size_t size = sizeof(value);
    const EFI_STATUS status = gRT->GetVariable(name, &vendor, nullptr, &size, &value);
    if (EFI_ERROR(status) || size != sizeof(value)) return std::nullopt;
    return value;
  }

  EFI_STATUS Write(ByteView value) const {
    return gRT->SetVariable(name, &vendor, attributes, value.size(), value.data());
  }

  template <PlainData T>
  EFI_STATUS WriteAs(const T& value) const {
    return Write(BytesOf(value));
  }

  /// EFI_NOT_FOUND when there was nothing to delete.
  EFI_STATUS Delete() const { return gRT->SetVariable(name, &vendor, 0, 0, nullptr); }

  constexpr Variable WithAttributes(uint32_t other) const { return {name, vendor, other}; }
};

struct VariableName {
  std::u16string name;
  EFI_GUID vendor;
};

/// Every variable of the firmware, in the firmware's order. EFI_OUT_OF_RESOURCES when a name is
/// too long for the pool.
Result<std::vector<VariableName>> ListVariables();

}  // namespace uefi
