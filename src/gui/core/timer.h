#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "gui/core/ref.h"

namespace gui {

class CView;

/// Owns one repeating timer of `CTimerService`, or none. The timer stops when its handle is
/// destroyed or assigned to, which may happen inside the timer's own callback.
class [[nodiscard]] Timer {
 public:
  static constexpr uint32_t kNoTimer = 0xFFFFFFFF;

  Timer() = default;
  Timer(Timer&& other) noexcept : id_(std::exchange(other.id_, kNoTimer)) {}
  Timer& operator=(Timer other) noexcept {
    std::swap(id_, other.id_);
    return *this;
  }
  ~Timer() { Stop(); }

  void Stop();
  /// False too when the service had no room for the timer.
  bool IsActive() const { return id_ != kNoTimer; }

 private:
  friend class CTimerService;

  explicit Timer(uint32_t id) : id_(id) {}

  uint32_t id_ = kNoTimer;
};

/// Repeating timers that count ticks of 100 ms.
class CTimerService {
 public:
  static constexpr uint32_t kTickMilliseconds = 100;
  static constexpr int kTicksPerSecond = 1000 / kTickMilliseconds;
  /// Of each kind.
  static constexpr size_t kCapacity = 64;

  static CTimerService& Instance();

  /// Calls `OnTimer(timer_id)` of the view's owner, as long as the view exists.
  Timer AddWidgetTimer(CView* view, int interval_ticks, int timer_id = 0);
  Timer AddCallbackTimer(std::function<void()> callback, int interval_ticks);

 private:
  friend class Timer;

  struct Entry {
    std::function<void()> callback;
    int reload = 0;
    int remaining = 0;
  };
  using Table = std::array<Entry, kCapacity>;

  CTimerService();

  static Timer Add(Table& table, uint32_t first_id, std::function<void()> callback, int interval);
  void Remove(uint32_t id);
  void Tick();

  Table widget_timers_;
  Table callback_timers_;
};

}  // namespace gui
