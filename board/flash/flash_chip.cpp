#include "board/flash/flash_chip.h"

#include <algorithm>

#include "platform/hardware.h"
#include "uefi/scope.h"

namespace board::flash_chip {
namespace {

constexpr uint64_t kBase = (uint64_t{1} << 32) - kSize;
constexpr size_t kWriteBufferSize = 256;
constexpr uint8_t kErased = 0xFF;

enum class Command : uint8_t {
  EraseBlock = 0x20,
  ClearStatus = 0x50,
  Confirm = 0xD0,
  WriteToBuffer = 0xE8,
  ReadArray = 0xFF,
};

constexpr uint8_t kStatusReady = 0x80;
/// Erase failed, programming failed, low voltage, block locked.
constexpr uint8_t kStatusErrors = 0x20 | 0x10 | 0x08 | 0x02;
constexpr int kMostStatusPolls = 10'000'000;

void Send(size_t offset, Command command) {
  platform::WriteMmio8(kBase + offset, static_cast<uint8_t>(command));
}

/// From a command until `ReadArray`, every read gives the status.
bool Succeeds(size_t offset) {
  for (int poll = 0; poll < kMostStatusPolls; ++poll) {
    const uint8_t status = platform::ReadMmio8(kBase + offset);
    if (status & kStatusReady) return (status & kStatusErrors) == 0;
  }
  return false;
}

void ReturnToReading() {
  Send(0, Command::ClearStatus);
  Send(0, Command::ReadArray);
}

bool ProgramBuffer(size_t offset, uefi::ByteView data) {
  Send(offset, Command::WriteToBuffer);
  if (!Succeeds(offset)) return false;
  platform::WriteMmio8(kBase + offset, static_cast<uint8_t>(data.size() - 1));
  for (size_t i = 0; i < data.size(); ++i) platform::WriteMmio8(kBase + offset + i, data[i]);
  Send(offset, Command::Confirm);
  return Succeeds(offset);
}

}  // namespace

bool Holds(size_t offset, uefi::ByteView data) {
  return std::all_of(data.begin(), data.end(),
                     [&](uint8_t byte) { return platform::ReadMmio8(kBase + offset++) == byte; });
}

bool Erase(size_t offset) {
  const uefi::ScopeExit finish(ReturnToReading);
  Send(offset, Command::EraseBlock);
  Send(offset, Command::Confirm);
  return Succeeds(offset);
}

bool Program(size_t offset, uefi::ByteView block) {
  const uefi::ScopeExit finish(ReturnToReading);
  for (size_t start = 0; start < block.size(); start += kWriteBufferSize) {
    const uefi::ByteView part = block.subspan(start, kWriteBufferSize);
    if (std::all_of(part.begin(), part.end(), [](uint8_t byte) { return byte == kErased; }))
      continue;
    if (!ProgramBuffer(offset + start, part)) return false;
  }
  return true;
}

}  // namespace board::flash_chip
