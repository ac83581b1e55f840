#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/records.h"
#include "tui/action.h"

namespace tui {

/// The root of everything that a text dialog is made of.
class TuiObject {
 public:
  /// How a control tells its owner that something was chosen: the owner given to `SetCallback`,
  /// the control, and the record given with it or null. What the record holds is the control's
  /// business.
  using OwnerCallback = void (*)(void* owner, TuiObject& object, void* data);

  TuiObject() = default;
  TuiObject(const TuiObject&) = delete;
  TuiObject& operator=(const TuiObject&) = delete;
  virtual ~TuiObject() = default;

  /// Draws into the active image and marks the rows dirty.
  virtual void Draw() = 0;
  virtual void HandleAction(const TuiInputEvent&) {}

  virtual EFI_STATUS SetCallback(OwnerCallback callback, void* owner, void* data) {
    callback_ = callback;
    owner_ = owner;
    callback_data_ = data;
    return EFI_SUCCESS;
  }

 protected:
  bool HasCallback() const { return callback_ != nullptr; }
  void* callback_data() const { return callback_data_; }
  /// Calls the owner back, if there is a callback, with `data`: its record or null.
  void NotifyOwner(void* data) {
    if (callback_) callback_(owner_, *this, data);
  }

 private:
  OwnerCallback callback_ = nullptr;
  void* owner_ = nullptr;
  void* callback_data_ = nullptr;
};

/// An object with a place on the screen and colours.
class TuiControl : public TuiObject {
 public:
  /// Takes a copy of the control record that the control shows. A record without an opcode, or
  /// one that was not built from IFR, is refused with EFI_UNSUPPORTED.
  virtual EFI_STATUS Initialize(const engine::ControlInfo& record) {
    if (!record.opcode || !record.visible) return EFI_UNSUPPORTED;
    control_ = record;
    return EFI_SUCCESS;
  }

  /// Only the classes that can hold the focus take it.
  virtual EFI_STATUS SetFocus(bool) { return EFI_UNSUPPORTED; }

  /// The rows that the control needs; only a memo knows them.
  virtual EFI_STATUS GetControlHeight(size_t& height) const {
    height = 0;
    return EFI_UNSUPPORTED;
  }

  void SetPosition(size_t column, size_t row) {
    column_ = column;
    row_ = row;
  }

  virtual void SetDimensions(size_t width, size_t height) {
    width_ = width;
    height_ = height;
  }

  /// A colour of 0 leaves the present one.
  void SetAttributes(uint8_t foreground, uint8_t background) {
    if (foreground) foreground_ = foreground;
    if (background) background_ = background;
  }

  /// The field that is being edited is highlighted.
  void SetActive(bool active) { active_ = active; }

  size_t column() const { return column_; }
  size_t row() const { return row_; }
  size_t width() const { return width_; }
  size_t height() const { return height_; }
  uint8_t attribute() const { return foreground_ | background_; }
  bool focused() const { return focus_; }
  bool active() const { return active_; }
  /// Nothing until `Initialize` took one.
  const std::optional<engine::ControlInfo>& control() const { return control_; }

 protected:
  std::optional<engine::ControlInfo> control_;
  size_t column_ = 0;
  size_t row_ = 0;
  size_t width_ = 0;
  size_t height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
  bool focus_ = false;
  bool active_ = false;
};

}  // namespace tui
