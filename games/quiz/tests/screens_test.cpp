// The quiz's screen base headless in virtual time: the show step and its one-shot skip, the
// entrance of slid elements and its timing, the counting label, the circle fill that covers a
// screen on the way to the next, the taps a fading screen refuses, and the toast's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/mini/common/GamesCommonEventHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {
namespace {

// Drives the quiz's screens one frame at a time in virtual time, so durations can be checked as
// frame counts and exact positions. The fixture builds an engine, a hub with its fill circle, and
// two subscriptions that record finished shows in `completed` and requested screens in `changed`.
// Tests make a screen, start a show, a count or a fill on it, run frames, then compare transforms,
// alphas and those records. The hub has to exist before a fill or a button's navigation starts,
// because both work through its state without being handed it.
constexpr double kFrame = 1.0 / 60;

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    completions.Add(BKActionManager::Game::OnShowScreenAnimationComplete, [this] { ++completed; });
    changes.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(&screen); });
    hub = engine::GameObject::create("Hub")->addComponent<GameUIManager>();
    hub->FillCircle = engine::GameObject::create("FillCircle")->addComponent<engine::ui::TextureWidget>();
    // Starts from nothing, as the fill grows from here to 100 and is expected back at zero once it
    // has faded.
    hub->FillCircle->transform().setLocalScale({0, 0, 0});
  }
  // The scale is set through a static call and one test sets it to 0. The destructor's body runs
  // before the members are destroyed, so the engine still exists here.
  ~ScreensTest() override { engine::Time::setTimeScale(1); }

  engine::Handle<GenericScreen> MakeScreen(const std::string& name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    return object->addComponent<GenericScreen>();
  }
  // The element is a child of the screen's object, so `at` is relative to the screen, as are the
  // positions the slides are checked against.
  engine::Handle<engine::GameObject> Element(GenericScreen& screen, engine::Vector3 at) {
    engine::Handle<engine::GameObject> element = engine::GameObject::create("Element", screen.gameObject());
    element->transform().setLocalPosition(at);
    return element;
  }
  // Frames until the show completes, at most `limit`; the frame count it took.
  int FramesToComplete(int limit) {
    // Completions from before the call are left out, so a show that completed inside ShowScreen
    // gives -1 here, not 0.
    const int before = completed;
    for (int frames = 1; frames <= limit; ++frames) {
      engine.runFrames(1, kFrame);
      if (completed > before) return frames;
    }
    // A negative count fails the callers' comparisons, so a show that never ends is reported
    // without hanging the test.
    return -1;
  }

  // Declared first, so it is built before the subscriptions and the hub and destroyed after them.
  engine::Engine engine{engine::Engine::Mode::Test};
  common::HubSubscription<> completions;
  common::HubSubscription<GenericScreen&> changes;
  int completed = 0;
  std::vector<GenericScreen*> changed;
  engine::Handle<GameUIManager> hub;
};

TEST_F(ScreensTest, ASkippedShowCompletesAtOnceAndTheNextShowAnimatesAgain) {
  engine::Handle<GenericScreen> screen = MakeScreen("Home");
  screen->_AnimatedElementsOrder.push_back({.AnimationStyle = AnimationStyle::FadeIn, .AnimatedElement = Element(*screen, {})});
  // Holds for one show: ShowScreen takes the value and leaves the optional empty, which is why the
  // second show below animates with no reset by the caller.
  screen->pSkipAnimation = true;
  screen->ShowScreen();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(screen->pSkipAnimation.has_value());

  screen->ShowScreen();
  EXPECT_EQ(completed, 1) << "animated this time";
  // Greater than 1 also rules out the -1 of a show that did not finish within 60 frames.
  EXPECT_GT(FramesToComplete(60), 1);
  EXPECT_EQ(completed, 2);
}

// The completion is raised inside ShowScreen with no frame run, so a listener has to subscribe
// before the call or it misses the event.
TEST_F(ScreensTest, AScreenWithNothingListedCompletesItsShowAtOnce) {
  MakeScreen("Empty")->ShowScreen();
  EXPECT_EQ(completed, 1);
}

TEST_F(ScreensTest, ASlideLeftElementStartsFiveHundredToTheLeftAtDepthZeroAndComesBack) {
  engine::Handle<GenericScreen> screen = MakeScreen("Home");
  engine::Handle<engine::GameObject> title = Element(*screen, {20, 40, 5});
  screen->_AnimatedElementsOrder.push_back({.AnimationStyle = AnimationStyle::SlideLeft, .AnimatedElement = title});
  engine::Time::setTimeScale(0);  // the slide's tween stands still where it starts
  screen->ShowScreen();
  EXPECT_EQ(title->transform().localPosition(), (engine::Vector3{20, 40, 5})) << "the reset waits a frame";
  engine.runFrames(1, kFrame);
  // x is 20 - 500 = -480 and y is kept, while the depth of 5 becomes 0. The depth is not restored
  // when the slide ends, so the last check expects 0 too.
  EXPECT_EQ(title->transform().localPosition(), (engine::Vector3{-480, 40, 0}));
  engine::Time::setTimeScale(1);
  engine.runFor(1, kFrame);
  EXPECT_EQ(title->transform().localPosition(), (engine::Vector3{20, 40, 0}));
}

// Each entry's delay holds back what follows it, unless StartNextWithoutDelay is set. Here the
// first entry's 2 s are passed over, the second waits 0.3 s, the entry without an element is
// skipped along with its 5 s, and the last waits 0.2 s before the show completes.
TEST_F(ScreensTest, TheShowEndsAfterTheDelaysOfEntriesThatWaitTheLastIncluded) {
  engine::Handle<GenericScreen> screen = MakeScreen("Home");
  engine::Handle<engine::GameObject> first = Element(*screen, {0, 0, 0});
  engine::Handle<engine::GameObject> second = Element(*screen, {0, 0, 0});
  engine::Handle<engine::GameObject> last = Element(*screen, {0, 0, 0});
  screen->_AnimatedElementsOrder = {
      {.AnimationStyle = AnimationStyle::SlideUp, .AnimatedElement = first, .StartNextWithoutDelay = true, .AnimationDelay = 2},
      {.AnimationStyle = AnimationStyle::SlideUp, .AnimatedElement = second, .AnimationDelay = 0.3f},
      {.AnimationStyle = AnimationStyle::SlideUp, .AnimatedElement = {}, .AnimationDelay = 5},  // no element: neither moves nor waits
      {.AnimationStyle = AnimationStyle::SlideDown, .AnimatedElement = last, .AnimationDelay = 0.2f},
  };
  screen->ShowScreen();
  // The first frame puts the elements at their starts, -500 for a slide up and 500 for a slide
  // down; the second lets the tweens that have begun move.
  engine.runFrames(2, kFrame);
  EXPECT_GT(first->transform().localPosition().y, -500);
  EXPECT_GT(second->transform().localPosition().y, -500) << "started with the one before it";
  EXPECT_EQ(last->transform().localPosition().y, 500) << "waits the second's delay";
  // The reset's frame, then 0.3 s and 0.2 s.
  EXPECT_EQ(FramesToComplete(120) + 2, 1 + 30);
}

TEST_F(ScreensTest, TheCountingLabelShowsWholeStepsAndEndsOnTheCeiling) {
  struct Case {
    float to;
    int step;
    const char* prefix;
    std::vector<std::string> texts;
  };
  // A target of 250 in steps of 100 shows 100 and 200, then the target itself. With a step of 1000
  // no whole step fits below 249.2, so only its ceiling, 250, appears. A step of 0 goes straight
  // to the end with no division trouble.
  const std::vector<Case> cases = {
      {250, 100, "+", {"", "+100", "+200", "+250"}},
      {249.2f, 1000, "", {"", "250"}},
      {30, 0, "+", {"", "+30"}},
  };
  for (const Case& c : cases) {
    engine::Handle<GenericScreen> screen = MakeScreen("Result");
    engine::Handle<engine::ui::Label> label = engine::GameObject::create("Score")->addComponent<engine::ui::Label>();
    // The first sample is taken before a frame runs and must be empty, so this text shows that the
    // routine clears the label as soon as it starts.
    label->setText("old");
    std::vector<std::string> texts;
    int finished = 0;
    screen->startRoutine(screen->AddValueWithEffect(0, c.to, 1, label, c.step, c.prefix, [&] { ++finished; }));
    // 80 frames are about 1.33 s, past the end of the count, so a second call of the finishing
    // callback would be caught.
    for (int frame = 0; frame < 80; ++frame) {
      // Only changes are recorded, so a text that stands for many frames counts once.
      if (texts.empty() || texts.back() != label->text()) texts.push_back(label->text());
      engine.runFrames(1, kFrame);
    }
    EXPECT_EQ(texts, c.texts) << c.to << " by " << c.step;
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(ScreensTest, TheFillGrowsForItsDurationSwitchesAfterItsDelayAndFadesInAThird) {
  engine::Handle<GenericScreen> from = MakeScreen("Home");
  engine::Handle<GenericScreen> to = MakeScreen("Topics");
  std::vector<GenericScreen*> shown;
  double switchedAt = -1;
  from->CircleAnimation({1, 0, 0, 0.8f}, {30, -60, 0},
                        [&](GenericScreen& next) {
                          shown.push_back(&next);
                          switchedAt = engine::Time::time();
                          // Switching the outgoing screen off in the callback checks that the fade
                          // does not depend on that screen staying active.
                          from->gameObject().setActive(false);  // as the hub's change does
                        },
                        to);
  engine::ui::Widget& circle = *hub->FillCircle;
  EXPECT_EQ(circle.color(), (engine::Color{1, 0, 0, 0.8f}));
  EXPECT_EQ(circle.transform().localPosition(), (engine::Vector3{30, -60, 0}));
  const double start = engine::Time::time();
  engine.runFor(0.2, kFrame);
  EXPECT_GT(circle.transform().localScale().x, 1);
  EXPECT_LT(circle.transform().localScale().x, 100);
  EXPECT_TRUE(shown.empty());
  engine.runFor(0.25, kFrame);
  ASSERT_EQ(shown, std::vector<GenericScreen*>{&*to});
  // The switch can happen only on a frame, so it may be up to one frame off 0.4 s; the small extra
  // absorbs rounding.
  EXPECT_NEAR(switchedAt - start, 0.4, kFrame + 1e-6);
  EXPECT_EQ(circle.transform().localScale(), (engine::Vector3{100, 100, 0}));
  EXPECT_GT(circle.alpha(), 0) << "fading";
  // A third of 0.4 s is 8 frames, counted from 0.45 s, when the fade has already begun.
  engine.runFor(0.4 / 3, kFrame);
  EXPECT_EQ(circle.alpha(), 0) << "the fade outlives the outgoing screen";
  EXPECT_EQ(circle.transform().localScale(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ScreensTest, AButtonOnAScreenNotShownInFullLeadsNowhere) {
  engine::Handle<GenericScreen> home = MakeScreen("Home");
  engine::Handle<GenericScreen> topics = MakeScreen("Topics");
  engine::Handle<engine::ui::Button> button = Element(*home, {12, 34, 0})->addComponent<engine::ui::Button>();
  const ButtonScreenMap map{.Button = button, .Screen = topics, .FillColor = {0, 0, 1, 1}};
  // Just short of full is enough to refuse: Navigate returns false and raises no screen change.
  home->pUIWidget().setAlpha(0.999f);
  EXPECT_FALSE(map.Navigate(*home));
  EXPECT_TRUE(changed.empty());
  home->pUIWidget().setAlpha(1);
  EXPECT_TRUE(map.Navigate(*home));
  EXPECT_EQ(changed, std::vector<GenericScreen*>{&*topics});
  // Navigate leaves the fill's colour and the button's position on the hub, so the circle can
  // start from the key that was pressed.
  EXPECT_EQ(hub->_CircleFillColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(hub->_CircleStartPosition, (engine::Vector3{12, 34, 0}));
}

TEST_F(ScreensTest, AToastIsFullAfterAQuarterFadesFromTheEndOfItsStayAndIsGoneAtTwoSeconds) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Toast");
  engine::Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  engine::Handle<BKRToastMessage> toast = object->addComponent<BKRToastMessage>();
  toast->Message = label;
  // Init takes x and y from its arguments but keeps the object's own depth: y becomes 200 - 60 =
  // 140 and z stays 7.
  object->transform().setLocalPosition({0, 0, 7});
  toast->Init("Left the room", {100, 200, 0}, 1.5f, -60);
  EXPECT_EQ(label->text(), "Left the room");
  EXPECT_EQ(label->alpha(), 0);
  EXPECT_EQ(object->transform().localPosition(), (engine::Vector3{100, 140, 7}));
  engine.runFor(0.25, kFrame);
  EXPECT_EQ(label->alpha(), 1);
  // The stay of 1.5 s is counted from Init and includes the quarter second of fading in. The fade
  // out then takes the half second up to 2 s.
  engine.runFor(1.25, kFrame);
  EXPECT_EQ(label->alpha(), 1) << "still staying at 1.5 s";
  engine.runFor(0.25, kFrame);
  EXPECT_GT(label->alpha(), 0);
  EXPECT_LT(label->alpha(), 1);
  engine.runFor(0.25, kFrame);
  EXPECT_FALSE(object) << "removed at 2 s";
}

// A stay of 0 means no time limit, not an immediate end; 5 s is well past the 2 s at which the
// toast above was gone.
TEST_F(ScreensTest, AToastWithoutAStayNeverFades) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Toast");
  engine::Handle<BKRToastMessage> toast = object->addComponent<BKRToastMessage>();
  toast->Message = object->addComponent<engine::ui::Label>();
  toast->Init("Waiting", {0, 0, 0}, 0, 0);
  engine.runFor(5, kFrame);
  // Stops the test if the object is gone, since the next line reads through a component on it.
  ASSERT_TRUE(object);
  EXPECT_EQ(toast->Message->alpha(), 1);
}

}  // namespace
}  // namespace jollivo::bekora
