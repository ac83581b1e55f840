#pragma once

#include <optional>
#include <vector>

#include "engine/ifr/accessors.h"

namespace engine {

/// How the copy of a template differs from it.
struct ControlEdits {
  /// The value that its special condition compares with.
  std::optional<uint16_t> key = {};
  /// The question's offset in its variable.
  std::optional<uint16_t> offset = {};
  /// These two change the record as well as the opcode.
  std::optional<uint16_t> prompt = {};
  std::optional<uint16_t> help = {};
  /// The options that replace the whole scope of a one-of.
  std::optional<std::vector<ControlOption>> options = {};
  /// The index in `options` of the one that is flagged as the default.
  std::optional<size_t> default_option = {};
};

/// Gives `control`, the copy of a record, IFR of its own: its conditions and its opcode with its
/// scope, edited as asked. It may be called again for further edits.
void CloneControlIfr(ControlInfo& control, const ControlEdits& edits = {});

}  // namespace engine
