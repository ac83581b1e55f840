#include "engine/expression/expression_stacks.h"

namespace engine {

ExpressionStack<Opcode>& ScopeStack() {
  static ExpressionStack<Opcode> stack;
  return stack;
}

ExpressionStack<IfrValue>& ValueStack() {
  static ExpressionStack<IfrValue> stack;
  return stack;
}

EFI_STATUS PushScope(Opcode opcode) { return ScopeStack().Push(opcode); }
EFI_STATUS PopScope(Opcode& opcode) { return ScopeStack().Pop(opcode); }
EFI_STATUS PushValue(const IfrValue& value) { return ValueStack().Push(value); }
EFI_STATUS PopValue(IfrValue& value) { return ValueStack().Pop(value); }

EFI_STATUS GrowExpressionStack(ExpressionStackId stack) {
  return stack == ExpressionStackId::Scope ? ScopeStack().Grow() : ValueStack().Grow();
}

}  // namespace engine
