#include <memory>

#include "gui/core/animation.h"
#include "gui/core/timer.h"
#include "sandbox/clock.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"

namespace gui {
namespace {

using Timers = test::GuiFixture;

TEST_F(Timers, RepeatUntilTheirHandleGoes) {
  const auto probe = Make<Probe>(Desktop(), "p");
  Timer widget_timer = CTimerService::Instance().AddWidgetTimer(probe->GetView(), 2, 7);
  Timer callback_timer =
      CTimerService::Instance().AddCallbackTimer([] { probe_log.push_back("callback"); }, 5);
  RunFor(550);
  EXPECT_EQ(TakeLog(), "p.timer7 p.timer7 callback");
  widget_timer.Stop();
  RunFor(500);
  EXPECT_EQ(TakeLog(), "callback");
}

TEST_F(Timers, MissedPeriodsComeAsABurstWithoutDrift) {
  int calls = 0;
  CInputManager::Instance().AddPeriodicTimer(100, [&] { ++calls; });
  sandbox::AdvanceClock(uefi::Milliseconds(350));
  Settle();
  EXPECT_EQ(calls, 3);
  RunFor(55);
  EXPECT_EQ(calls, 4);
}

TEST_F(Timers, ACallbackMayStopEveryTimer) {
  std::vector<Timer> timers;
  int calls = 0;
  for (int i = 0; i < 65; ++i) {
    const auto stop_all = [&, name = std::string(40, 'x')] {
      timers.clear();
      calls += name.starts_with('x');
    };
    timers.push_back(CTimerService::Instance().AddCallbackTimer(stop_all, 1));
  }
  EXPECT_TRUE(timers[63].IsActive());
  EXPECT_FALSE(timers[64].IsActive());
  RunFor(300);
  EXPECT_EQ(calls, 1);
}

class Animations : public test::GuiFixture, protected IAnimationClient {
 protected:
  std::unique_ptr<CAnimation> Start(uint32_t duration_ms) {
    auto animation = std::make_unique<CAnimation>();
    animation->client = this;
    animation->duration_ms = duration_ms;
    animation->Start();
    return animation;
  }

  void OnAnimationStep(uint32_t, double value) override {
    value_ = value;
    if (on_step_) on_step_();
  }
  void OnAnimationEnd(uint32_t) override {
    ++ends_;
    if (on_end_) on_end_();
  }

  double value_ = -1;
  int ends_ = 0;
  std::function<void()> on_step_;
  std::function<void()> on_end_;
};

constexpr double kOnePass = 0.02;

TEST_F(Animations, EaseAndEndExactly) {
  const struct {
    Easing easing;
    double at_a_quarter;
  } cases[] = {{EaseLinear, 0.25}, {EaseOutQuad, 0.4375}, {EaseCubic, 0.0156}};
  for (const auto& [easing, at_a_quarter] : cases) {
    const auto animation = Start(400);
    animation->easing = easing;
    RunFor(100);
    EXPECT_NEAR(value_, at_a_quarter, kOnePass);
    RunFor(350);
    EXPECT_EQ(value_, 1);
    EXPECT_FALSE(CInputManager::Instance().IsEventPending(LoopEvent::AnimationTick));
  }
  EXPECT_EQ(ends_, 3);
}

TEST_F(Animations, RepeatFromTheStart) {
  const auto animation = Start(400);
  animation->repeat = true;
  RunFor(500);
  EXPECT_NEAR(value_, 0.25, kOnePass);
}

TEST_F(Animations, ResumingWakesTheManagerAndSkipsThePause) {
  const auto animation = Start(400);
  RunFor(100);
  animation->Stop();
  RunFor(1000);
  animation->Resume();
  RunFor(100);
  EXPECT_NEAR(value_, 0.5, kOnePass);
}

TEST_F(Animations, ARestartKeepsItsOwnSlot) {
  auto first = Start(10);
  auto second = Start(10);
  first.reset();
  second->Start();
  second.reset();
  RunFor(50);
  EXPECT_EQ(value_, -1);
}

TEST_F(Animations, CallbacksMayDestroyOrRestartTheAnimation) {
  std::unique_ptr<CAnimation> animation;
  for (std::function<void()>* callback : {&on_step_, &on_end_}) {
    *callback = [&] { animation.reset(); };
    animation = Start(0);
    Settle();
    EXPECT_FALSE(animation);
    *callback = nullptr;
  }
  EXPECT_EQ(ends_, 1);

  on_end_ = [&] { animation->Start(); };
  animation = Start(100);
  RunFor(250);
  EXPECT_EQ(ends_, 3);
}

}  // namespace
}  // namespace gui
