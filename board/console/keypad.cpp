#include "board/console/keypad.h"

#include <optional>
#include <utility>
#include <vector>

#include "board/console/key_codes.h"
#include "platform/mouse_pointer.h"
#include "uefi/handle.h"

namespace board {
namespace {

using platform::MousePointerProtocol;
using platform::PointerButton;
using platform::PointerDeviceProtocol;

struct Key {
  char16_t character;
  /// One octal digit for each row of three dots.
  uint16_t dots;
};

constexpr Key kKeys[] = {
    {u'1', 026227}, {u'2', 071747},  {u'3', 071717}, {u'4', 055711},
    {u'5', 074717}, {u'6', 074757},  {u'7', 071111}, {u'8', 075757},
    {u'9', 075717}, {u'\b', 012421}, {u'0', 075557}, {u'\r', 011574},
};
constexpr uint32_t kDotColumns = 3;
constexpr uint32_t kDotRows = 5;
constexpr uint32_t kDotSide = 3;

constexpr uint32_t kColumns = 3;
constexpr uint32_t kKeySide = 36;
constexpr uint32_t kWidth = kColumns * kKeySide;
constexpr uint32_t kHeight = std::size(kKeys) / kColumns * kKeySide;

constexpr uint32_t kGapColor = 0xFF18191A;
constexpr uint32_t kKeyColor = 0xFF393B3C;
constexpr uint32_t kPressedColor = 0xFF12808A;
constexpr uint32_t kDotColor = 0xFFFFFFFF;

struct Keypad {
  uint32_t left = 880;
  uint32_t top = 560;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* display = nullptr;
  std::optional<size_t> pressed;
};

Keypad keypad;

uint32_t ColorInKey(size_t key, uint32_t x, uint32_t y) {
  if (x == 0 || y == 0 || x == kKeySide - 1 || y == kKeySide - 1) return kGapColor;
  // Left of and above the sign, these wrap around to large numbers.
  const uint32_t column = (x - (kKeySide - kDotColumns * kDotSide) / 2) / kDotSide;
  const uint32_t row = (y - (kKeySide - kDotRows * kDotSide) / 2) / kDotSide;
  if (column < kDotColumns && row < kDotRows) {
    const uint32_t bit = kDotColumns * kDotRows - 1 - (row * kDotColumns + column);
    if (kKeys[key].dots >> bit & 1) return kDotColor;
  }
  return keypad.pressed == key ? kPressedColor : kKeyColor;
}

size_t KeyAt(uint32_t x, uint32_t y) { return y / kKeySide * kColumns + x / kKeySide; }

void Render(uint32_t* pixels, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  for (uint32_t y = top; y < top + height; ++y) {
    for (uint32_t x = left; x < left + width; ++x) {
      *pixels++ = ColorInKey(KeyAt(x, y), x % kKeySide, y % kKeySide);
    }
  }
}

void Blt(uint32_t* pixels, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  if (!keypad.display) return;
  keypad.display->Blt(keypad.display, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels),
                      EfiBltBufferToVideo, 0, 0, keypad.left + left, keypad.top + top, width,
                      height, 0);
}

void Draw(uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  std::vector<uint32_t> pixels(width * height);
  Render(pixels.data(), left, top, width, height);
  Blt(pixels.data(), left, top, width, height);
}

void DrawKey(std::optional<size_t> key) {
  if (key) Draw(*key % kColumns * kKeySide, *key / kColumns * kKeySide, kKeySide, kKeySide);
}

std::optional<size_t> ReadPressedKey(PointerDeviceProtocol* device) {
  int32_t x = 0, y = 0, z = 0;
  PointerButton button = PointerButton::None;
  if (!device || device->GetPosition(device, &x, &y, &z) != EFI_SUCCESS ||
      device->GetButton(device, &button) != EFI_SUCCESS || button != PointerButton::Left) {
    return std::nullopt;
  }
  const uint32_t inside_x = x - keypad.left;
  const uint32_t inside_y = y - keypad.top;
  if (inside_x >= kWidth || inside_y >= kHeight) return std::nullopt;
  return KeyAt(inside_x, inside_y);
}

// Setup hands the device over, or withdraws it, each time it polls, so the keypad needs no timer.
EFI_STATUS SetPointerDevice(MousePointerProtocol* self, PointerDeviceProtocol* device) {
  const std::optional<size_t> key = ReadPressedKey(device);
  const std::optional<size_t> earlier = std::exchange(keypad.pressed, key);
  if (key == earlier || !self->active) return EFI_SUCCESS;
  DrawKey(earlier);
  DrawKey(key);
  if (key && !earlier) InjectCharacter(kKeys[*key].character);
  return EFI_SUCCESS;
}

EFI_STATUS Show(MousePointerProtocol* self) {
  self->active = true;
  Draw(0, 0, kWidth, kHeight);
  return EFI_SUCCESS;
}

EFI_STATUS Hide(MousePointerProtocol* self) {
  self->active = false;
  Blt(nullptr, 0, 0, kWidth, kHeight);
  return EFI_SUCCESS;
}

EFI_STATUS Rest(MousePointerProtocol* self) {
  self->active = false;
  keypad.pressed.reset();
  return EFI_SUCCESS;
}

MousePointerProtocol protocol{
    .Start = Rest,
    .Show = Show,
    .Hide = Hide,
    .SetPosition =
        [](auto*, uint32_t left, uint32_t top) {
          keypad.left = left;
          keypad.top = top;
          return EFI_SUCCESS;
        },
    // It has the same keys in every mode.
    .SetInputMode = [](auto*, platform::PointerInputMode) { return EFI_SUCCESS; },
    .GetSize =
        [](auto*, uint32_t* width, uint32_t* height) {
          *width = kWidth;
          *height = kHeight;
          return EFI_SUCCESS;
        },
    .CopyPicture =
        [](auto*, uint32_t* pixels) {
          Render(pixels, 0, 0, kWidth, kHeight);
          return EFI_SUCCESS;
        },
    .GetPosition =
        [](auto*, uint32_t, uint32_t* top, uint32_t* left) {
          *top = keypad.top;
          *left = keypad.left;
          return EFI_SUCCESS;
        },
    .SetPointerDevice = SetPointerDevice,
    .Stop = Rest,
    .SetDisplay =
        [](auto*, EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t) {
          keypad.display = display;
          return EFI_SUCCESS;
        },
};

}  // namespace

EFI_STATUS InstallKeypad() { return uefi::Publish(&protocol); }

}  // namespace board
