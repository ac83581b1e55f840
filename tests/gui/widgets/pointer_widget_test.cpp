#include <algorithm>

#include "gui/core/mouse_pointer.h"
#include "tests/gui/widgets/controls/control_fixture.h"
#include "uefi/handle.h"

namespace test {
namespace {

using namespace gui;
using platform::MousePointerProtocol;

constexpr Color kPicture = 0xFF123456;
Rect picture = Rect::FromSize(100, 100, 16, 20);

/// A driver with a plain picture at `picture`.
MousePointerProtocol MakeDriver() {
  constexpr auto kAgree = [](auto*, auto...) { return EFI_SUCCESS; };
  MousePointerProtocol driver{};
  driver.Start = driver.Stop = driver.Show = driver.Hide = kAgree;
  driver.SetPointerDevice = kAgree;
  driver.SetDisplay = kAgree;
  driver.SetPosition = [](auto*, uint32_t left, uint32_t top) {
    picture = picture.Moved(left - picture.left, top - picture.top);
    return EFI_SUCCESS;
  };
  driver.GetPosition = [](auto*, uint32_t, uint32_t* top, uint32_t* left) {
    *top = picture.top, *left = picture.left;
    return EFI_SUCCESS;
  };
  driver.GetSize = [](auto*, uint32_t* width, uint32_t* height) {
    *width = picture.Width(), *height = picture.Height();
    return EFI_SUCCESS;
  };
  driver.CopyPicture = [](auto*, uint32_t* pixels) {
    std::fill_n(pixels, picture.Width() * picture.Height(), kPicture);
    return EFI_SUCCESS;
  };
  return driver;
}

using PointerWidget = GuiFixture;
using OnScreenKeys = ControlFixture;

TEST_F(PointerWidget, FramesThePictureAndIsDraggedOnlyByItsFrame) {
  static MousePointerProtocol driver = MakeDriver();
  uefi::Publish(&driver);
  ASSERT_EQ(UpdateMousePointer(), EFI_SUCCESS);
  Settle();
  const CView& frame = *GetMousePointerView();
  EXPECT_EQ(frame.GetRect(), Rect::FromSize(98, 96, 20, 26));
  EXPECT_EQ(ColorAt(100, 100), kPicture);

  Drag({108, 110}, {300, 300});
  EXPECT_EQ(frame.GetX(), 98);
  Drag({100, 97}, {1023, 297});
  EXPECT_EQ(frame.GetRect().right, 1024);
  EXPECT_EQ(picture, Rect::FromSize(1006, 300, 16, 20));
}

TEST_F(OnScreenKeys, SuitTheClickedFieldAndGoAwayWithItsCommit) {
  using Mode = platform::PointerInputMode;
  static Mode mode = Mode::Off;
  static MousePointerProtocol driver = MakeDriver();
  driver.SetInputMode = [](auto*, Mode wanted) { return mode = wanted, EFI_SUCCESS; };
  driver.Show = [](auto* self) { return self->active = true, EFI_SUCCESS; };
  driver.Hide = [](auto* self) { return self->active = false, EFI_SUCCESS; };
  uefi::Publish(&driver);
  auto* box = AddFocused<CEditBox>({Include(look::kEditBox)});

  for (const auto& [display, keys] : {std::pair{NumberDisplay::UnsignedDecimal, Mode::Decimal},
                                      std::pair{NumberDisplay::Hexadecimal, Mode::Text}}) {
    WithRange(box, WidgetStyleCode::Uint8, {0, 255, 1, display}, 7);
    Click(box->GetView());
    EXPECT_EQ(mode, keys);
    EXPECT_TRUE(driver.active);
    Press(u'\r');
    EXPECT_EQ(mode, Mode::Off);
    EXPECT_FALSE(driver.active);
  }
}

TEST_F(OnScreenKeys, GoAwayWhenTypingStartsOnTheKeyboard) {
  static MousePointerProtocol driver = MakeDriver();
  driver.SetInputMode = [](auto*, auto) { return EFI_SUCCESS; };
  driver.Show = [](auto* self) { return self->active = true, EFI_SUCCESS; };
  driver.Hide = [](auto* self) { return self->active = false, EFI_SUCCESS; };
  uefi::Publish(&driver);
  auto* box = AddFocused<CEditBox>({Include(look::kEditBox)});
  WithRange(box, WidgetStyleCode::Uint8, {0, 255, 1, NumberDisplay::UnsignedDecimal}, 7);

  const struct {
    char16_t key;
    bool typed_on_the_keys;
    bool stays;
  } cases[] = {{u'5', false, false}, {u'5', true, true}, {u'\b', false, false}};
  for (const auto& [key, typed_on_the_keys, stays] : cases) {
    Click(box->GetView());
    ASSERT_TRUE(driver.active);
    if (typed_on_the_keys) PointAt({picture.left + 4, picture.top + 4});
    Press(key);
    EXPECT_EQ(driver.active, stays) << typed_on_the_keys;
    Press(u'6');
    EXPECT_EQ(driver.active, stays) << typed_on_the_keys;
    Press(u'\r');
    EXPECT_FALSE(driver.active);
  }
}

}  // namespace
}  // namespace test
