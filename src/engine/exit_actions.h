// The actions that replace all current values at once. Saving is `post::SaveAllSetupVariables`; the
// user defaults are in `engine/defaults.h`.
#pragma once

#include "engine/variable_cache.h"
#include "platform/message_spec.h"

namespace engine {

enum class Confirm : bool { No, Yes };

/// Drops every edit: reads all variables again and returns to the language that setup began with.
/// When the user declines, the message box's answer (platform::kAnswerCancel, or kAnswerNone when
/// the box could not be shown) is returned in place of a status.
EFI_STATUS LoadPreviousValues(Confirm confirm = Confirm::No);

/// Gives every question its default: its driver's unless the driver's callback answers
/// EFI_UNSUPPORTED, else that in `defaults`.
/// With a `question`, the user is asked first, and when the user declines, the answer is returned
/// as by `LoadPreviousValues`. Without room for the copies of the orders, EFI_OUT_OF_RESOURCES, and
/// nothing has changed.
EFI_STATUS LoadDefaultsIntoPages(const VariableCache& defaults,
                                 const platform::MessageSpec* question);

/// The member of HOOK_LOAD_DEFAULTS.
inline EFI_STATUS LoadDefaultsMember(const VariableCache& defaults,
                                     const platform::MessageSpec* question) {
  return LoadDefaultsIntoPages(defaults, question);
}

}  // namespace engine
