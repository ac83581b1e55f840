// What the C++ library would otherwise bring together with its exception machinery.

#include <cstdlib>
#include <memory>
#include <new>

#include "runtime/heap.h"
#include "runtime/panic.h"

using runtime::Panic;

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return runtime::Allocate(size, EfiBootServicesData);
}

void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  if (!block) Panic({"out of memory"});
  return block;
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}

void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }

extern "C" {

/// There is one thread, so reference counts need no atomic instructions.
int _CRT_MT = 0;

void __cxa_pure_virtual() { Panic({"a pure virtual function was called"}); }

}  // extern "C"

namespace std {

extern const nothrow_t nothrow{};

// Needed only for objects from older compilers, which had no tag to compare by address.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

void terminate() noexcept { Panic({"std::terminate"}); }
void __throw_bad_alloc() { Panic({"out of memory"}); }
void __throw_bad_array_new_length() { Panic({"bad array length"}); }
void __throw_bad_function_call() { Panic({"an empty std::function was called"}); }
void __throw_length_error(const char* where) { Panic({"too long: ", where}); }
void __throw_logic_error(const char* what) { Panic({what}); }
void __throw_out_of_range(const char* where) { Panic({"out of range: ", where}); }
void __throw_out_of_range_fmt(const char* where, ...) { __throw_out_of_range(where); }

}  // namespace std
