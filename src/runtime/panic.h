#pragma once

#include <initializer_list>
#include <string_view>

namespace runtime {

/// Stops for good. Timers go on, so the reset keys still work.
[[noreturn]] void Halt();

/// Shows "panic: " and the pieces of a message on the console and as a debug trace, and stops.
/// It allocates nothing, since an empty pool is one of the reasons to come here.
[[noreturn]] void Panic(std::initializer_list<std::string_view> message);

}  // namespace runtime
