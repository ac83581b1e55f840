#pragma once

#include <cstddef>
#include <cstdint>

#include "tui/action.h"

namespace tui {

/// The root of everything that a text dialog is made of.
class TuiObject {
 public:
  TuiObject() = default;
  TuiObject(const TuiObject&) = delete;
  TuiObject& operator=(const TuiObject&) = delete;
  virtual ~TuiObject() = default;

  /// Draws into the active image and marks the rows dirty.
  virtual void Draw() = 0;
  virtual void HandleAction(const TuiInputEvent&) {}
};

/// An object with a place on the screen and colours.
class TuiControl : public TuiObject {
 public:
  void SetPosition(size_t column, size_t row) {
    column_ = column;
    row_ = row;
  }

  void SetDimensions(size_t width, size_t height) {
    width_ = width;
    height_ = height;
  }

  /// A colour of 0 leaves the present one.
  void SetAttributes(uint8_t foreground, uint8_t background) {
    if (foreground) foreground_ = foreground;
    if (background) background_ = background;
  }

  size_t column() const { return column_; }
  size_t row() const { return row_; }
  uint8_t attribute() const { return foreground_ | background_; }

 protected:
  size_t column_ = 0;
  size_t row_ = 0;
  size_t width_ = 0;
  size_t height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
};

}  // namespace tui
