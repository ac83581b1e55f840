// The input is the text that a driver answers with, or hands to BrowserCallback.

#include <cstdlib>

#include "uefi/config_string.h"
#include "uefi/text.h"

namespace {

constexpr size_t kStoreSize = 64;

void Require(bool condition) {
  if (!condition) std::abort();
}

void Read(const std::u16string& text, size_t width) {
  for (const auto& value :
       {uefi::FirstBlockValue(text, width), uefi::NamedValue(text, u"N", width)}) {
    Require(!value || value->size() == width);
  }
  if (const auto blocks = uefi::ParseConfigBlocks(text, kStoreSize)) {
    for (const uefi::ConfigBlock& block : *blocks) {
      Require(block.offset < kStoreSize && block.value.size() <= kStoreSize - block.offset);
      Require(uefi::ParseHexNumber(uefi::FormatHexNumber(block.value)) == block.value);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t width = data[0];

  // Keywords take a fuzzer long to guess, so the lowest bytes stand for them.
  constexpr std::u16string_view kKeywords[] = {u"GUID=",   u"&NAME=",  u"&PATH=", u"&OFFSET=",
                                               u"&WIDTH=", u"&VALUE=", u"&N="};
  std::u16string text;
  for (uint8_t byte : std::span(data + 1, size - 1)) {
    if (byte < std::size(kKeywords)) {
      text += kKeywords[byte];
    } else {
      text += byte;
    }
  }
  Read(text, width);
  Read(uefi::WideTextIn({data + 1, size - 1}), width);
  return 0;
}
