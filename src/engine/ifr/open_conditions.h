#pragma once

#include <optional>
#include <vector>

#include "engine/records.h"

namespace engine {

/// Follows a walk through IFR, and knows which SUPPRESS_IF, GRAY_OUT_IF and DISABLE_IF scopes are
/// open. A scope that the walk skips whole need not be passed.
class OpenConditions {
 public:
  void Pass(Opcode opcode);

  /// None outside every condition.
  Opcode Outermost() const { return scopes_.empty() ? Opcode() : scopes_.back().outermost; }

  /// The value of the first EQ_ID_VAL of the innermost SUPPRESS_IF.
  std::optional<uint16_t> InnermostKey() const;

 private:
  struct Scope {
    Opcode outermost;
    /// The position in `scopes_` of the innermost SUPPRESS_IF, this scope included.
    std::optional<size_t> suppression;
    std::optional<uint16_t> key;
  };

  std::optional<size_t> InnermostSuppression() const;

  std::vector<Scope> scopes_;
};

}  // namespace engine
