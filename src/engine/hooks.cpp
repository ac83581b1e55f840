#include "engine/hooks.h"

namespace engine {

const HookRow* FindHook(HookId id) {
  for (const HookRow& row : HookTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

void InvokeHook(Hook<void()> hook, void (*fallback)()) { InvokeHookWithArgs(hook, fallback); }

}  // namespace engine
