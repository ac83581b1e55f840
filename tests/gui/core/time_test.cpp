/*
 * Checks timers, the loop's tables of callbacks, and animations against a clock that the tests
 * move themselves. RunFor lets time pass while the loop runs, whereas AdvanceClock followed by
 * Settle makes one jump; afterwards the tests count calls or read the last value. The Animations
 * fixture is the client of its own animations: their steps and ends arrive in value_ and ends_,
 * and two hooks let a test act from inside a callback.
 */
#include <functional>
#include <memory>
#include <vector>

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
  // Periods count tenths of a second: 2 fires at 200 and 400 ms, and 5 at 500 ms, which gives the
  // log after 550 ms. The 7 is the id that OnTimer receives.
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
  const int index = CInputManager::Instance().AddPeriodicTimer(100, [&] { ++calls; });
  ASSERT_GE(index, 0);
  // One jump over the periods at 100, 200 and 300 ms gives three calls at once. The next is due at
  // 400 and not at 450, so the 55 ms that follow, up to 405, bring the fourth.
  sandbox::AdvanceClock(uefi::Milliseconds(350));
  Settle();
  EXPECT_EQ(calls, 3);
  RunFor(55);
  EXPECT_EQ(calls, 4);
  CInputManager::Instance().RemovePeriodicTimer(index);
  RunFor(300);
  EXPECT_EQ(calls, 4);
}

TEST_F(Timers, TheLoopsTablesFillUpAndPlacesComeFreeAgain) {
  CInputManager& input = CInputManager::Instance();
  int calls = 0;
  const struct {
    const char* name;
    size_t capacity;
    std::function<int(std::function<void()>)> add;
    std::function<void(int)> remove;
  } cases[] = {
      {"subscribers", CInputManager::kMaxSubscribers,
       [&](auto callback) { return input.AddEventSubscriber(LoopEvent::Flush, callback); },
       [&](int index) { input.RemoveEventSubscriber(index); }},
      {"periodic timers", CInputManager::kMaxPeriodicTimers,
       [&](auto callback) { return input.AddPeriodicTimer(10, callback); },
       [&](int index) { input.RemovePeriodicTimer(index); }},
  };
  for (const auto& entry : cases) {
    const auto& [name, capacity, add, remove] = entry;
    std::vector<int> taken;
    // A negative index says that the table is full. The capacity is an upper limit only, since the
    // fixture may hold places of its own.
    for (int index = add([&] { ++calls; }); index >= 0; index = add([&] { ++calls; })) {
      taken.push_back(index);
    }
    ASSERT_FALSE(taken.empty()) << name;
    EXPECT_LE(taken.size(), capacity) << name;
    EXPECT_EQ(add(nullptr), -1) << name;
    // One that removes itself while it is called gives its place up at once.
    const int freed = taken.back();
    remove(freed);
    // Declared before the callback that captures it by reference, because the index is known only
    // once add has returned.
    int self = -1;
    self = add([&] { entry.remove(self); });
    EXPECT_EQ(self, freed) << name;
    // This calls the subscriber, and the 20 ms after it call the timer with its period of 10, so
    // one loop body serves both tables.
    input.DispatchEvent(LoopEvent::Flush);
    RunFor(20);
    EXPECT_EQ(add([] {}), freed) << name;
    taken.back() = freed;
    for (const int index : taken) remove(index);
  }
  EXPECT_GT(calls, 0);
  // The tables are as they were: the screen still flushes.
  CInputManager::Instance().RequestEvent(LoopEvent::Flush);
  Settle();
}

TEST_F(Timers, ACallbackMayStopEveryTimer) {
  std::vector<Timer> timers;
  int calls = 0;
  for (int i = 0; i < 65; ++i) {
    // The string is too long to be stored inside the string object, so reading it after the clear
    // shows whether the callback outlives its own timer for the length of the call.
    const auto stop_all = [&, name = std::string(40, 'x')] {
      timers.clear();
      calls += name.starts_with('x');
    };
    timers.push_back(CTimerService::Instance().AddCallbackTimer(stop_all, 1));
  }
  // There is room for 64 timers; the 65th handle is handed out inactive.
  EXPECT_TRUE(timers[63].IsActive());
  EXPECT_FALSE(timers[64].IsActive());
  RunFor(300);
  EXPECT_EQ(calls, 1);
}

class Animations : public test::GuiFixture, protected IAnimationClient {
 protected:
  // The animation is running on return. Tests may still set its easing, delay or direction, as
  // long as they do so before the clock moves.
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

  // Outside the range from 0 to 1, so that it shows that no step has come yet.
  double value_ = -1;
  int ends_ = 0;
  std::function<void()> on_step_;
  std::function<void()> on_end_;
};

// A value is as old as the loop's last pass. For a run of 400 ms this allows 8 ms.
constexpr double kOnePass = 0.02;

TEST_F(Animations, EaseAndEndExactly) {
  // Reversal comes before easing: a quarter into a reversed cubic run the position is 0.75, and
  // 0.75 cubed is about 0.42. EaseOutQuad gives 1 - 0.75 * 0.75 = 0.4375.
  const struct {
    Easing easing;
    bool reversed;
    double at_a_quarter;
  } cases[] = {{EaseLinear, false, 0.25},
               {EaseLinear, true, 0.75},
               {EaseOutQuad, false, 0.4375},
               {EaseCubic, true, 0.42}};
  for (const auto& [easing, reversed, at_a_quarter] : cases) {
    const auto animation = Start(400);
    animation->easing = easing;
    animation->reversed = reversed;
    RunFor(100);
    EXPECT_NEAR(value_, at_a_quarter, kOnePass);
    RunFor(350);
    EXPECT_EQ(value_, reversed ? 0 : 1);
    EXPECT_FALSE(CInputManager::Instance().IsEventPending(LoopEvent::AnimationTick));
  }
  EXPECT_EQ(ends_, 4);
}

/// Counts its turns.
class Swing : public CAnimation {
 public:
  int turns = 0;

 protected:
  void OnRepeat() override { ++turns; }
};

TEST_F(Animations, RepeatOrSwingBackWithoutEnd) {
  // With runs of 400 ms, 500 ms is a quarter into the second run: 0.25 when repeating, 0.75 on the
  // way back. By 1000 ms it has turned twice, at 400 and 800, and a plain repeat does not count as
  // a turn.
  const struct {
    bool repeat, auto_reverse;
    double after_half_a_second;
    double after_a_second;
    int turns;
  } cases[] = {
      {true, false, 0.25, 0.5, 0}, {false, true, 0.75, 0.5, 2}, {true, true, 0.75, 0.5, 2}};
  for (const auto& [repeat, auto_reverse, after_half_a_second, after_a_second, turns] : cases) {
    Swing swing;
    swing.client = this;
    swing.duration_ms = 400;
    swing.repeat = repeat;
    swing.auto_reverse = auto_reverse;
    swing.Start();
    RunFor(500);
    EXPECT_NEAR(value_, after_half_a_second, kOnePass);
    EXPECT_NEAR(swing.GetProgress(), after_half_a_second, kOnePass);
    RunFor(500);
    EXPECT_NEAR(swing.GetProgress(), after_a_second, kOnePass);
    EXPECT_TRUE(swing.IsRunning());
    EXPECT_EQ(swing.turns, turns);
  }
}

TEST_F(Animations, ADelayHoldsBackEveryRun) {
  const auto animation = Start(400);
  animation->delay_ms = 200;
  animation->reversed = true;
  RunFor(150);
  EXPECT_EQ(value_, -1);
  // 300 ms less the delay of 200 is a quarter of the run, and reversed that is 0.75.
  RunFor(150);
  EXPECT_NEAR(animation->GetProgress(), 0.75, kOnePass);
  RunFor(350);
  EXPECT_EQ(animation->GetProgress(), 0);
  EXPECT_EQ(value_, 0);
  EXPECT_FALSE(animation->IsRunning());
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
  // If the restart also took the slot that the first one left, destroying the second would leave
  // an entry behind that still ticks.
  second->Start();
  second.reset();
  RunFor(50);
  EXPECT_EQ(value_, -1);
}

TEST_F(Animations, CallbacksMayDestroyOrRestartTheAnimation) {
  std::unique_ptr<CAnimation> animation;
  // Destroyed in its step, the animation reports no end, so the two rounds together give one.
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
  // The restarted runs end at 100 and 200 ms, which adds two to the one from before.
  EXPECT_EQ(ends_, 3);
}

}  // namespace
}  // namespace gui
