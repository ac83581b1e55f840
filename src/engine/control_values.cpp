// The slices of variables that controls read and write, with the conversions between what a
// control sees and what its variable holds.

#include <algorithm>
#include <cstring>

#include "engine/engine_state.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_seam.h"
#include "engine/variable_cache.h"
#include "uefi/result.h"
#include "uefi/text.h"

namespace engine {
namespace {

/// What a control's write comes to in its variable.
struct Change {
  size_t offset;
  Bytes value;
};

/// The variables that only steer the pages: changing one is no change of a setting.
bool IsQuietVariable(VariableIndex index) {
  return index == 4 || (index >= 9 && index <= 15) || (index >= 17 && index <= 20) || index == 22 ||
         (index >= 24 && index <= 30);
}

uefi::Result<Change> Convert(VariableIndex index, size_t offset, uefi::ByteView value) {
  const auto first_word = static_cast<uint16_t>(uefi::LoadLittleEndian(value));
  if (index == var::kLanguage) {
    if (value.empty() || first_word >= Languages().size()) {
      return uefi::Error{EFI_INVALID_PARAMETER};
    }
    const char* code = Languages()[first_word].code;
    return Change{offset, Bytes(code, code + std::strlen(code) + 1)};
  }
  if (post_seam::IsOrder(index) && value.size() == sizeof first_word) {
    auto order = post_seam::ComposeOrderChange(index, offset, first_word);
    // A cell written by itself would list an option twice, or one that the order does not hold.
    if (!order) return uefi::Error{EFI_INVALID_PARAMETER};
    return Change{0, std::move(*order)};
  }
  return Change{offset, uefi::ToBytes(value)};
}

}  // namespace

EFI_STATUS ReadControlValue(VariableIndex index, size_t offset, std::span<uint8_t> value,
                            ValueSource source) {
  const bool current = source == ValueSource::Current && !CurrentValues.empty();
  VariableCache& cache = current ? CurrentValues : StandardDefaults;
  const EFI_STATUS status = CacheRead(cache, index, offset, value);
  if (EFI_ERROR(status) || index != var::kLanguage) return status;

  if (const auto language = FindLanguage(uefi::AsciiTextIn(cache[index]))) {
    uefi::StoreLittleEndian(value, *language);
  }
  return status;
}

EFI_STATUS WriteControlValue(VariableIndex index, size_t offset, std::span<const uint8_t> value) {
  const auto change = Convert(index, offset, value);
  if (!change) return change.status();
  EFI_STATUS status = CacheWrite(CurrentValues, index, change->offset, change->value);
  if (index == var::kLanguage && !EFI_ERROR(status)) status = VarSetValue(index, change->value);

  if (!IsQuietVariable(index)) {
    InvokeHook(HOOK_VALUE_CHANGED);
    ValuesChanged = true;
  }
  return status;
}

EFI_STATUS WriteControlValueQuiet(VariableIndex index, size_t offset,
                                  std::span<const uint8_t> value) {
  const auto change = Convert(index, offset, value);
  if (!change) return change.status();
  return CacheWrite(CurrentValues, index, change->offset, change->value);
}

}  // namespace engine
