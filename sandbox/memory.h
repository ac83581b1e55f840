#pragma once

#include "sandbox/fault.h"

namespace sandbox {

/// Fails `AllocatePool` and `AllocatePages`.
inline Fault allocation_fault;
/// Fails `AllocatePool` alone: buffers whose size comes from outside are taken from there, while
/// the firmware's own objects come from `new`.
inline Fault pool_fault;

/// `AllocatePool` fills fresh memory with junk, so that tests see reads of bytes never written.
/// Benchmarks turn that off, since the firmware's pool does no such work.
inline bool junk_fresh_memory = true;

/// The bytes that `AllocatePool` has handed out and not got back.
size_t PoolBytesInUse();

/// The same with all that `new` and `malloc` hold, which in the firmware is pool memory as well.
size_t HeapBytesInUse();

}  // namespace sandbox
