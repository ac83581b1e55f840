#pragma once

#include "engine/expression/ifr_value.h"
#include "engine/records.h"

namespace engine {

/// The value of a READ, WRITE or DEFAULT expression: of the opcode `first` with its scope. This
/// evaluator knows numbers only, and passes over the opcodes that it does not know.
IfrValue EvaluateValueExpression(Opcode first, const ControlInfo& control);

/// Runs the READ, WRITE and DEFAULT expressions in the question's scope.
void RunValueExpressions(const ControlInfo& control);

}  // namespace engine
