#include "runtime/panic.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>

#include "uefi/protocol/simple_text_output.h"
#include "uefi/status_code.h"
#include "uefi/system_table.h"

namespace runtime {
namespace {

constexpr size_t kMaxMessage = 255;

void Print(std::string_view text) {
  for (const char character : text) {
    const char16_t wide[] = {static_cast<uint8_t>(character), 0};
    gST->ConOut->OutputString(gST->ConOut, wide);
  }
}

}  // namespace

void Halt() {
  while (true) asm volatile("hlt");
}

void Panic(std::initializer_list<std::string_view> message) {
  char line[kMaxMessage + 1] = "panic: ";
  size_t length = std::string_view(line).size();
  for (const std::string_view piece : message) {
    length += piece.copy(line + length, kMaxMessage - length);
  }
  uefi::TraceText(line);
  if (gST->ConOut) {
    gST->ConOut->SetAttribute(gST->ConOut, EFI_TEXT_ATTR(EFI_WHITE, EFI_RED));
    for (const char* text : {"\r\n", static_cast<const char*>(line), "\r\n"}) Print(text);
  }
  Halt();
}

}  // namespace runtime

extern "C" {

void abort() { runtime::Panic({"abort"}); }

void _assert(const char* condition, const char* file, unsigned line) {
  char digits[10];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), line).ptr;
  runtime::Panic({file, ":", {digits, end}, ": assertion failed: ", condition});
}

}  // extern "C"
