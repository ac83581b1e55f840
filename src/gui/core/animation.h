#pragma once

#include <cstdint>
#include <optional>

#include "gui/core/slot_table.h"

namespace gui {

/// What an animation drives. A callback may stop, restart or destroy the animation.
class IAnimationClient {
 public:
  virtual void OnAnimationStart(uint32_t /*id*/) {}
  virtual void OnAnimationEnd(uint32_t /*id*/) {}
  /// `value` is the eased progress, from 0 to 1.
  virtual void OnAnimationStep(uint32_t id, double value) = 0;

 protected:
  ~IAnimationClient() = default;
};

using Easing = double (*)(double progress);

constexpr double EaseLinear(double progress) { return progress; }
constexpr double EaseOutQuad(double progress) { return (2 - progress) * progress; }
constexpr double EaseCubic(double progress) { return progress * progress * progress; }

/// One animation, usually a member of its client. Set the public fields, then `Start` it.
class CAnimation {
 public:
  CAnimation() = default;
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  virtual ~CAnimation();

  void Start();
  /// Halts without a word to the client. `Resume` goes on from the same progress.
  void Stop();
  void Resume();
  bool IsRunning() const { return running_; }
  /// From 0 to 1 (1 to 0 while reversed), before the easing.
  double GetProgress() const { return progress_; }

  uint32_t duration_ms = 0;
  /// Each run begins this long after its start; the client hears nothing until then.
  uint32_t delay_ms = 0;
  bool repeat = false;
  /// The progress runs from 1 to 0.
  bool reversed = false;
  /// Each run is followed by one in the other direction, without end.
  bool auto_reverse = false;
  Easing easing = EaseLinear;
  IAnimationClient* client = nullptr;
  uint32_t client_id = 0;

 protected:
  /// After a run of an auto-reversing animation, once its direction has turned.
  virtual void OnRepeat() {}

 private:
  friend class CAnimationManager;

  void Step(double forward_progress);

  /// Differs for every call of `Start`, on any animation.
  uint64_t serial_ = 0;
  uint64_t start_ms_ = 0;
  std::optional<uint64_t> paused_at_ms_;
  double progress_ = 0;
  bool running_ = false;
};

/// Advances the running animations, once per pass of the event loop.
class CAnimationManager {
 public:
  static constexpr size_t kCapacity = 400;

  static CAnimationManager& Instance();

 private:
  friend class CAnimation;

  CAnimationManager();

  void Wake(CAnimation* animation);
  void Tick();
  void Advance(size_t slot, uint64_t now);
  void Complete(size_t slot, uint64_t now);

  SlotTable<CAnimation, kCapacity> slots_;
  uint64_t last_serial_ = 0;
};

}  // namespace gui
