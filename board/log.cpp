#include "board/log.h"

#include "platform/hardware.h"

namespace board {
namespace {

constexpr uint16_t kLineStatusPort = kLogPort + 5;
constexpr uint8_t kTransmitterEmpty = 0x20;

/// A listener that has stopped reading must not stop the machine.
constexpr int kMaxPolls = 100'000;

void Transmit(char character) {
  for (int poll = 0; poll < kMaxPolls; ++poll) {
    if (platform::ReadPort8(kLineStatusPort) & kTransmitterEmpty) break;
  }
  platform::WritePort8(kLogPort, character);
}

}  // namespace

void LogLine(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    for (const char character : piece) Transmit(character);
  }
  Transmit('\n');
}

}  // namespace board
