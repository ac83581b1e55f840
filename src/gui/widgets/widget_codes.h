#pragma once

#include <cstddef>
#include <cstdint>

namespace gui {

/// The widget classes that a page can ask for.
enum class WidgetTypeCode : uint32_t {
  None = 0,
  TextLabel = 1001,
  Button = 1002,
  Switch = 1003,
  ListBox = 1004,
  Image = 1005,
  EditBox = 1006,
  PlainView = 1007,
  DropDown = 1008,
  Scale = 1009,
  Date = 1010,
  Time = 1011,
  Slider = 1012,
  MultiLineLabel = 1013,
  Clock = 1015,
  Graph = 1016,
  CaptionedImage = 1017,
  Separator = 1018,
  AnimatedImage = 1019,
  IconOption = 1020,
  CheckBox = 1021,
  ActionItem = 1022,
  Page = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  Panel = 2004,
  SlideOut = 2005,
  Stack = 2006,
  DragList = 2007,
  TreeNode = 2008,
  FanCurveChart = 2009,
  Dialog = 2010,
  SetupPage = 2011,
};

/// How a control's value is laid out, and so how it becomes text.
enum class WidgetStyleCode : uint32_t {
  None = 0,
  Uint8 = 101,
  Uint16 = 102,
  Uint32 = 103,
  Uint64 = 104,
  Text = 105,
  Option = 106,  ///< Converts as text; a list box or drop-down holds the chosen index.
  Boolean = 107,
  Date = 108,
  Time = 109,
  Int8 = 110,
  Int16 = 111,
  Int32 = 112,
  Int64 = 113,
  Password = 114,
  ReadOnlyText = 115,  ///< Shown like Text, but never parsed back.
  ShortTime = 116,
  Opaque = 117,  ///< Handed to the control as it is; has no text.
};

/// Which format record a control receives with its value.
enum class WidgetFormatCode : uint32_t {
  None = 0,
  Spinner = 111,  ///< A 16-bit range with step 1 whose bounds the page chooses.
  TextLength = 201,
  Options = 202,
  Int8Range = 204,
  Int16Range = 205,
  Int32Range = 206,
  Int64Range = 207,
  Uint8Range = 208,
  Uint16Range = 209,
  Uint32Range = 210,
  Uint64Range = 211,
  Opaque = 212,  ///< Has no record.
};

/// How a number is written. The values are the display flags of an IFR numeric question.
enum class NumberDisplay : uint8_t {
  SignedDecimal = 0x00,
  UnsignedDecimal = 0x10,
  Hexadecimal = 0x20,
};

enum class ControlState : uint32_t { Normal, Disabled, Hidden };

/// The five looks of a control.
enum class VisualState : uint8_t { Normal, Focused, Disabled, Hover, HoverFocused };

/// One T for each look.
template <typename T>
struct PerLook {
  T normal{};
  T focused{};
  T disabled{};
  T hover{};
  T hover_focused{};

  constexpr const T& operator[](VisualState look) const {
    switch (look) {
      case VisualState::Focused: return focused;
      case VisualState::Disabled: return disabled;
      case VisualState::Hover: return hover;
      case VisualState::HoverFocused: return hover_focused;
      default: return normal;
    }
  }
  constexpr T& operator[](VisualState look) {
    return const_cast<T&>(static_cast<const PerLook&>(*this)[look]);
  }
};

}  // namespace gui
