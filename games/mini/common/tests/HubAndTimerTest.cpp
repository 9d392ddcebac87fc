// The mini-games' hub and the session timer, on a test-mode engine whose time moves only
// when the test moves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/tests/foundation_support.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/SessionTimeHandler.h"

namespace jollivo::common {
namespace {

using engine::GameObject;
using engine::Handle;

// Counts calls through both ways of listening: raw add and remove with an id, and a
// HubSubscription that replaces what it held.
TEST(Hub, HandlersCountPerAdditionAndASubscriptionHoldsOne) {
  engine::Engine engine{engine::Engine::Mode::Test};
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  int calls = 0;
  // The two ids differ although the handlers do the same, so each can be removed by itself.
  auto first = hub.PauseButtonClickEvent.add([&] { ++calls; });
  auto second = hub.PauseButtonClickEvent.add([&] { ++calls; });
  hub.TriggerOnPauseButtonClickedEvent();
  EXPECT_EQ(calls, 2) << "a handler added twice runs twice";
  hub.PauseButtonClickEvent.remove(first);
  hub.TriggerOnPauseButtonClickedEvent();
  EXPECT_EQ(calls, 3) << "one remove takes one";
  hub.PauseButtonClickEvent.remove(second);

  // A component enabled, disabled and enabled again holds one subscription.
  HubSubscription<> held;
  held.Add(hub.PauseButtonClickEvent, [&] { ++calls; });
  held.Remove();
  held.Add(hub.PauseButtonClickEvent, [&] { ++calls; });
  // An Add without a Remove before it replaces the held handler. The trigger below therefore
  // raises calls from 3 to 4, not to 5.
  held.Add(hub.PauseButtonClickEvent, [&] { ++calls; });
  hub.TriggerOnPauseButtonClickedEvent();
  EXPECT_EQ(calls, 4);
  held.Remove();
  hub.TriggerOnPauseButtonClickedEvent();
  EXPECT_EQ(calls, 4);
  // Shows that neither way of listening has left a handler behind on the shared hub.
  EXPECT_EQ(hub.PauseButtonClickEvent.size(), 0u);
}

// A value set by one listener must be visible to the next, because the shell adds its own values
// to the data that the game passes in.
TEST(Hub, TheEndOfGameValuesAreOneObjectAndTheResumeRaisesOnlyItsOwnEvent) {
  engine::Engine engine{engine::Engine::Mode::Test};
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  std::vector<std::string> heard;
  HubSubscription<bool, bool, const GameAnalyticsData&> shell, later;
  // Added first, so it writes the value before the second listener looks for it.
  shell.Add(hub.EndTheGameEvent, [](bool, bool, const GameAnalyticsData& data) { data->set("total_round_duration", 37); });
  later.Add(hub.EndTheGameEvent, [&](bool, bool, const GameAnalyticsData& data) {
    heard.push_back(data->find("total_round_duration") ? "seen" : "missing");
  });
  hub.TriggerEndTheGameEvent(true, false, vintor::JsonObject::make());
  EXPECT_EQ(heard, std::vector<std::string>{"seen"});

  HubSubscription<> resumed, started;
  resumed.Add(hub.ResumeGameGoScreenEvent, [&] { heard.push_back("resumed"); });
  started.Add(hub.IntermediateGOEvent, [&] { heard.push_back("intermediate"); });
  // Both events have a listener, so an intermediate event raised by mistake would show up as an
  // extra entry in heard.
  hub.ResumeGameEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"seen", "resumed"}));
}

// --- the session timer ---

class Timer : public ::testing::Test {
 protected:
  // Writes the sound configuration and its clip first, then builds a timer with a label under it
  // and listens for the end event.
  Timer() {
    folders.writeResource("Jollivo/Config/sounds_config", R"({"timerCountDownClip":"countdown"})");
    folders.write(folders.resources / "Jollivo/Sounds/countdown.wav", engine::testing::wav(0.5));
    Handle<GameObject> object = GameObject::create("Timer");
    // The switches are the player's, kept for the run: every test starts with both on.
    quenbrook::PlayerProfile::SetIsSoundOn(true);
    quenbrook::PlayerProfile::SetIsSoundFXOn(true);
    timer = object->addComponent<SessionTimeHandler>();
    timer->mSessionTimerText = GameObject::create("Text", *object)->addComponent<engine::ui::Label>();
    ends = GamesCommonEventHandler::Instance().SessionTimerEndEvent.add([this] { ++ended; });
    // One frame lets the component's Start put the idle text on the label, which the first timer
    // test reads straight away.
    engine.step(1.0 / 60);
    engine::AudioSource::clearPlayLog();
  }
  // The end listener captures this and the hub outlives the fixture, so it must be removed here.
  // The time scale is put back because one test leaves it at zero.
  ~Timer() override {
    GamesCommonEventHandler::Instance().SessionTimerEndEvent.remove(ends);
    engine::Time::setTimeScale(1);
  }
  // Goes through the hub rather than calling the timer, so the subscription made in OnEnable is
  // tested too.
  void Start(int seconds) { GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(seconds); }
  std::string Text() const { return timer->mSessionTimerText->text(); }
  size_t CountDownSounds() const {
    size_t n = 0;
    // Adds 1 for each logged clip whose name contains the word, wherever it stands in the name.
    for (const auto& played : engine::AudioSource::playLog()) n += played.clip.find("countdown") != std::string::npos;
    return n;
  }
  bool Warning() const { return engine::anim::isTweening(SessionTimeHandler::kWarningTweenId); }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
  Handle<SessionTimeHandler> timer;
  int ended = 0;
  uint64_t ends = 0;
};

// With 0 the count never enters its loop and goes straight to the end event. With 3 the ticks fall
// at 1, 2 and 3 seconds; the extra 0.05 puts the test safely past the last one.
TEST_F(Timer, ASessionOfNoTimeEndsAtOnceAndATimeUpReportsTheWholeSession) {
  EXPECT_EQ(Text(), "00:00");
  Start(0);
  EXPECT_EQ(ended, 1) << "on the routine's first step";
  EXPECT_EQ(Text(), "00:00");

  Start(3);
  EXPECT_EQ(Text(), "00:03");
  engine.runFor(3.05);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(Text(), "00:00");
  EXPECT_EQ(timer->GetPlayedDurationOfTheGame(), 3) << "no stop: the whole session was played";
}

// After 37 ticks 60 has become 23, which the stop saves: 60 - 23 = 37. Reading the result clears
// both values, hence the 0 from the second call.
TEST_F(Timer, AStopReportsThePlayedSecondsOnceAndRaisesNoEnd) {
  Start(60);
  engine.runFor(37.05);
  EXPECT_EQ(Text(), "00:23");
  GamesCommonEventHandler::Instance().TriggerStopSessionTimerEvent();
  // Long enough for the waiting routine to wake, see the stop and finish, so an end event raised
  // by mistake would be counted.
  engine.runFor(2);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Text(), "00:23") << "the label keeps its last time";
  EXPECT_EQ(timer->GetPlayedDurationOfTheGame(), 37);
  EXPECT_EQ(timer->GetPlayedDurationOfTheGame(), 0);
  GamesCommonEventHandler::Instance().TriggerStopTimerOnReplay();
  EXPECT_EQ(Text(), "00:00");
}

// The first value tested is the start less one. From 10 that is 9, so no warning, but the count
// still passes 5 and plays the clip; from 6 the first tick lands on 5; from 5 it lands on 4.
TEST_F(Timer, TheWarningAndTheSoundComeOnceAndOnlyWhenATickReachesThem) {
  struct Case {
    int seconds;
    bool warns;
    size_t sounds;
  };
  for (const Case& c : {Case{20, true, 1}, Case{10, false, 1}, Case{6, false, 1}, Case{5, false, 0}}) {
    SCOPED_TRACE(c.seconds);
    engine::AudioSource::clearPlayLog();
    Start(c.seconds);
    bool warned = false;
    // Runs one second longer than the session, so the count and its pulses are over before the
    // next case starts.
    for (int tick = 0; tick <= c.seconds; ++tick) {
      engine.runFor(1);
      warned = warned || Warning();
    }
    EXPECT_EQ(warned, c.warns);
    EXPECT_EQ(CountDownSounds(), c.sounds);
  }
}

// The tick that reaches ten falls at 2 s. The checks sit half a second away from ticks: 1.5 s is
// before it, 2.5 s after it, 11.5 s inside the tenth pulse and 12.5 s after the end.
TEST_F(Timer, TheWarningTurnsTheLabelRedAndPulsesOncePerSecondLeft) {
  const auto colour = [&] { return timer->mSessionTimerText->color(); };
  // Any colour but white, to prove that the start sets it.
  timer->mSessionTimerText->setColor(engine::Color::black());
  Start(12);
  EXPECT_EQ(colour(), engine::Color::white()) << "a start shows the count in white";
  engine.runFor(1.5);
  EXPECT_EQ(colour(), engine::Color::white());
  engine.runFor(1);
  EXPECT_EQ(colour(), (engine::Color{1, 0, 0, 1})) << "red from the tick that reaches ten";
  // Ten one-second pulses from the tick at 10: they end with the count, not before or after.
  engine.runFor(9);
  EXPECT_TRUE(Warning()) << "the tenth pulse still plays half a second before the end";
  engine.runFor(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Warning()) << "no eleventh pulse";
  Start(12);
  EXPECT_EQ(colour(), engine::Color::white()) << "the next round starts white again";
}

// Stops just after the warning begins, when both the count and the pulse have something to lose by
// moving.
TEST_F(Timer, TheCountAndTheWarningStandStillWhileTheTimeScaleIsZero) {
  Start(12);
  engine.runFor(2.05);
  ASSERT_TRUE(Warning());
  const engine::Vector3 pulse = timer->mSessionTimerText->transform().localScale();
  engine.runFor(0.3);
  // Without this check the frozen scale below could pass for a pulse that never moved at all.
  ASSERT_NE(timer->mSessionTimerText->transform().localScale().x, pulse.x) << "the pulse moves in game time";
  engine::Time::setTimeScale(0);
  engine.step(1.0 / 60);
  const std::string held = Text();
  const engine::Vector3 frozen = timer->mSessionTimerText->transform().localScale();
  // In running time these five seconds would take the label from 10 down to 5.
  engine.runFor(5);
  EXPECT_EQ(Text(), held);
  EXPECT_EQ(timer->mSessionTimerText->transform().localScale().x, frozen.x);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace jollivo::common
