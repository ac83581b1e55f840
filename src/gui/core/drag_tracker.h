#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/core/input_listeners.h"
#include "gui/core/ref.h"

namespace gui {

/// The directions in which a view may be moved or resized.
enum class DragAxes : uint8_t { Horizontal, Vertical, Both };

/// The range that one coordinate or extent is kept in. Either end may be open.
struct Limits {
  std::optional<int> min = std::nullopt;
  std::optional<int> max = std::nullopt;

  /// The upper limit wins when the two cross.
  int Clamp(int value) const {
    if (min) value = std::max(value, *min);
    return max ? std::min(value, *max) : value;
  }
};

/// Follows the pointer from `BeginDrag` to `EndDrag`, even when it leaves the view.
class PointerTracker : public PointerListener {
 public:
  PointerTracker() = default;
  PointerTracker(const PointerTracker&) = delete;
  PointerTracker& operator=(const PointerTracker&) = delete;

  bool IsDragging() const { return dragging_; }
  void Cancel() override;

  /// Nothing happens without a view.
  WeakRef<CView> view;
  DragAxes axes = DragAxes::Both;

 protected:
  ~PointerTracker();

  void StartTracking();
  Point GetPressPosition() const { return press_position_; }

 private:
  bool dragging_ = false;
  Point press_position_;
};

/// Moves a view with the pointer and measures the pointer's speed.
class DragTracker : public PointerTracker {
 public:
  /// In pixels per second.
  struct Speed {
    double x = 0;
    double y = 0;
  };

  void BeginDrag();
  void EndDrag();
  void Move(Point position) override;
  /// The speed at the end of the last drag; zero when that was too short for a fling.
  Speed GetAverageSpeed() const { return average_speed_; }

  Limits x_limits;
  Limits y_limits;
  /// The view moves against the pointer, faster the taller it is, as under a scroll bar.
  bool inverse_vertical = false;

 protected:
  static void MoveAlong(DragAxes axes, CView& view, Point position);

 private:
  static constexpr size_t kSpeedSamples = 5;

  void TakeSample(Point position);

  Point grab_offset_;
  Point last_position_;
  uint64_t last_ticks_ = 0;
  std::array<Speed, kSpeedSamples> speeds_;
  size_t sample_count_ = 0;
  Speed average_speed_;
};

/// Resizes a view with the pointer.
class ResizeDragTracker : public PointerTracker {
 public:
  void BeginDrag();
  void EndDrag() { Cancel(); }
  void Move(Point position) override;

  Limits width_limits;
  Limits height_limits;

 private:
  int width_at_press_ = 0;
  int height_at_press_ = 0;
};

}  // namespace gui
