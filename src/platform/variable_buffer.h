#pragma once

#include <cstdint>

#include "platform/message_spec.h"
#include "platform/post_manager.h"

namespace platform {

/// Signalled each time setup has built its data and `VariableBufferProtocol` is there.
inline constexpr EFI_GUID VariableBufferReadySignal = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;
/// Signalled when setup has gone back to the stored values.
inline constexpr EFI_GUID ChangesDiscardedSignal = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
/// Signalled when setup has loaded defaults.
inline constexpr EFI_GUID DefaultsLoadedSignal = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

enum class ProfileOperation : uint64_t {
  /// Applies the profile in `*data`, of `*size` bytes, to the settings.
  Load = 0,
  /// Sets `*data` and `*size` to a profile of the current settings.
  Save = 1,
};

/// Every other value is a failure too.
enum class ProfileResult : int64_t {
  Done = 0,
  Damaged = -1,
  OtherPlatform = -2,
  OtherProcessorFamily = -3,
  OtherControlVersion = -4,
};

/// The board's reader and writer of user profiles.
using ProfileCodec = ProfileResult (*)(ProfileOperation operation, uint64_t* size, void** data);

/// The unsaved value of one variable.
struct CachedValue {
  uint8_t* data;
  uint64_t size;
};

struct CacheAndVariableList {
  /// One entry for each variable; null while there is no cache.
  const CachedValue* cache;
  /// A 32-bit count, as many 32-bit offsets from the start of the list, and the variable records
  /// that they lead to, laid out as in the setup-data section.
  const void* variables;
};

/// Lets board code read and change the values that the user has not saved yet. The pointers that it
/// hands out are to be used at once: they go stale when the cache is rebuilt.
struct VariableBufferProtocol {
  static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  EFI_STATUS (*GetCacheAndVariableList)(CacheAndVariableList* out);
  /// Writes the variable to its store and refreshes its cached value.
  EFI_STATUS (*VarSetValue)(uint32_t index, const void* data, uint64_t size);
  /// The stored value in a pool buffer that the caller frees, or null.
  void* (*VarGetValue)(uint32_t index, uint64_t* size);
  /// The answer, or `kAnswerNone`.
  uint8_t (*ShowVbpMessage)(const MessageSpec* message, MessageBoxType type);
  /// Points at the cached value itself: what is written there is saved with the other settings.
  EFI_STATUS(*FindVariableBuffer)
  (const char16_t* name, const EFI_GUID* guid, void** data, uint64_t* size);
  /// Says, while an edit box steps its value, which key made it do so.
  uint64_t (*GetUiEventWord)();
  uint64_t (*Reserved)();
  /// Runs a dialog with an edit field over `text`, a buffer of `max_length` characters with its
  /// terminating zero. Null `strings` gives it a standard wording.
  uint64_t (*ShowVbpNotice)(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID message,
                            char16_t* text, uint64_t max_length);
  /// Runs the user-profile page; EFI_LOAD_ERROR when no drive is plugged in.
  EFI_STATUS (*LaunchUserProfileTool)(ProfileCodec codec);
  void (*LoadStandardDefaults)();
};
static_assert(sizeof(VariableBufferProtocol) == 10 * sizeof(void*));

}  // namespace platform
