#include "gui/core/timer.h"

#include "gui/core/input_manager.h"
#include "gui/core/view.h"

namespace gui {
namespace {

constexpr uint32_t kFirstWidgetTimerId = 0;
constexpr uint32_t kFirstCallbackTimerId = 0x80000000;

}  // namespace

void Timer::Stop() {
  if (IsActive()) CTimerService::Instance().Remove(std::exchange(id_, kNoTimer));
}

CTimerService& CTimerService::Instance() {
  static auto& service = *new CTimerService;
  return service;
}

CTimerService::CTimerService() {
  CInputManager::Instance().AddPeriodicTimer(kTickMilliseconds, [this] { Tick(); });
}

Timer CTimerService::AddWidgetTimer(CView* view, int interval_ticks, int timer_id) {
  const auto notify = [target = WeakRef<CView>(view), timer_id] {
    if (target) target->Timer(timer_id);
  };
  return Add(widget_timers_, kFirstWidgetTimerId, notify, interval_ticks);
}

Timer CTimerService::AddCallbackTimer(std::function<void()> callback, int interval_ticks) {
  return Add(callback_timers_, kFirstCallbackTimerId, std::move(callback), interval_ticks);
}

Timer CTimerService::Add(Table& table, uint32_t first_id, std::function<void()> callback,
                         int interval) {
  for (uint32_t index = 0; callback && index < table.size(); ++index) {
    if (table[index].callback) continue;
    table[index] = {std::move(callback), interval, interval};
    return Timer(first_id + index);
  }
  return {};
}

void CTimerService::Remove(uint32_t id) {
  Table& table = id >= kFirstCallbackTimerId ? callback_timers_ : widget_timers_;
  table[id % kFirstCallbackTimerId] = {};
}

void CTimerService::Tick() {
  for (Table* table : {&widget_timers_, &callback_timers_}) {
    for (Entry& entry : *table) {
      if (!entry.callback || --entry.remaining != 0) continue;
      entry.remaining = entry.reload;
      // A copy, because the callback may stop its own timer.
      const std::function<void()> callback = entry.callback;
      callback();
    }
  }
}

}  // namespace gui
