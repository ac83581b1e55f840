#include "gui/core/animation.h"

#include <utility>

#include "gui/core/clock.h"
#include "gui/core/input_manager.h"

namespace gui {

CAnimation::~CAnimation() {
  if (serial_ != 0) CAnimationManager::Instance().slots_.Remove(this);
}

void CAnimation::Start() {
  CAnimationManager& manager = CAnimationManager::Instance();
  serial_ = ++manager.last_serial_;
  start_ms_ = NowMilliseconds();
  paused_at_ms_.reset();
  running_ = true;
  manager.Wake(this);
  if (client) client->OnAnimationStart(client_id);
}

void CAnimation::Stop() {
  if (std::exchange(running_, false)) paused_at_ms_ = NowMilliseconds();
}

void CAnimation::Resume() {
  if (!paused_at_ms_) return;
  start_ms_ += NowMilliseconds() - *paused_at_ms_;
  paused_at_ms_.reset();
  running_ = true;
  CAnimationManager::Instance().Wake(this);
}

void CAnimation::Step(double forward_progress) {
  progress_ = reversed ? 1 - forward_progress : forward_progress;
  if (client) client->OnAnimationStep(client_id, easing(progress_));
}

CAnimationManager& CAnimationManager::Instance() {
  static auto& manager = *new CAnimationManager;
  return manager;
}

CAnimationManager::CAnimationManager() {
  CInputManager::Instance().AddEventSubscriber(LoopEvent::AnimationTick, [this] { Tick(); });
}

void CAnimationManager::Wake(CAnimation* animation) {
  if (slots_.Add(animation)) CInputManager::Instance().RequestEvent(LoopEvent::AnimationTick);
}

void CAnimationManager::Tick() {
  const uint64_t now = NowMilliseconds();
  const auto is_running = [this](size_t slot) { return slots_[slot] && slots_[slot]->running_; };
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    if (!is_running(slot)) continue;
    Advance(slot, now);
    if (is_running(slot)) CInputManager::Instance().RequestEvent(LoopEvent::AnimationTick);
  }
}

void CAnimationManager::Advance(size_t slot, uint64_t now) {
  CAnimation& animation = *slots_[slot];
  // An earlier callback of this tick may have started the animation after `now`.
  const uint64_t begin = animation.start_ms_ + animation.delay_ms;
  if (now < begin) return;
  if (now - begin >= animation.duration_ms) return Complete(slot, now);
  animation.Step(static_cast<double>(now - begin) / animation.duration_ms);
}

void CAnimationManager::Complete(size_t slot, uint64_t now) {
  CAnimation& animation = *slots_[slot];
  const auto destroyed_or_restarted = [this, slot, serial = animation.serial_] {
    return !slots_[slot] || slots_[slot]->serial_ != serial;
  };
  const auto goes_on = [&animation] { return animation.repeat || animation.auto_reverse; };

  animation.running_ = goes_on();
  animation.start_ms_ = now;
  animation.Step(1);
  if (destroyed_or_restarted()) return;
  if (animation.client) animation.client->OnAnimationEnd(animation.client_id);
  if (destroyed_or_restarted()) return;

  if (!goes_on()) {
    animation.running_ = false;
  } else if (animation.auto_reverse) {
    animation.reversed = !animation.reversed;
    animation.OnRepeat();
  }
}

}  // namespace gui
