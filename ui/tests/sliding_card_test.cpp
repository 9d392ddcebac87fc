// The onboarding card's motion and its hand-shake: shown and hidden reports, keyboard moves
// that meet a slide-out, the floor of a keyboard move, and a selected field that moves the card
// only for a phone's keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Drives one card through ShowForm, SlideOut and the keyboard moves, and judges it by two things:
// its local y and the ordered list of reports its callbacks append to events. Animated motion
// advances only while the engine runs, so a check made before runFor sees the start of a move and
// one made after it sees the end. The constructor leaves the card's object inactive, with the
// camera and viewport target set before a test shows it.
class SlidingCard : public engine::ui::testing::UiTest {
 protected:
  SlidingCard() {
    Handle<GameObject> object = GameObject::create("Card", *rootObject);
    object->setActive(false);
    card = object->addComponent<BaseSlidingCard>();
    card->m_camera = camera;
    card->m_viewPortToPos = {0.5f, 0.5f, 0};
  }

  // The hidden report reads NextScreenId when it is called, so an id that was never set gives
  // "hidden " with nothing after it. The timings 0.2 and 0.5 come to 0.7 s even when added, so the
  // tests' runFor(1.0) outlasts a slide.
  void Show(const std::string& properties) {
    card->ShowForm(
        std::make_shared<ScreenProperties>(vintor::ParseJson(properties).object()),
        [this](BaseSlidingCard&) { events.push_back("shown"); },
        [this](BaseSlidingCard&, ScreenOutputData* output) { events.push_back("hidden " + output->NextScreenId); },
        0.2f, 0.5f, 0);
  }
  float Y() const { return card->transform().localPosition().y; }
  float ScreenHeight() const { return static_cast<float>(engine::Application::screenHeight()); }

  Handle<BaseSlidingCard> card;
  std::vector<std::string> events;
};

TEST_F(SlidingCard, WithoutAnimationItIsShownInsideShowFormAndLaterSlideInOnlyKeepsItsPlace) {
  Show(R"({"shouldanim":false})");
  // No frame has run yet, so the report must have come from within ShowForm.
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_TRUE(card->IsShowingCard());
  const float resting = card->SlideInToPos().y;
  EXPECT_FLOAT_EQ(Y(), resting);
  engine.runFor(1.0);
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_FLOAT_EQ(Y(), resting);

  // The next screen has to be written before SlideOut, which without animation reports hidden
  // before it returns.
  card->GetScreenOutputData()->NextScreenId = "otp";
  card->SlideOut();
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden otp"}));
  EXPECT_FALSE(card->IsShowingCard());
}

TEST_F(SlidingCard, AnimatedItSlidesInAfterTheDelayAndOffTheScreenOnTheWayOut) {
  Show(R"({"shouldanim":true,"animIn":true,"animOut":true})");
  EXPECT_TRUE(events.empty());
  // The card waits below the screen at first: with a height of 1000 it starts at -700, and the
  // slide-out further down ends at -1000.
  EXPECT_FLOAT_EQ(Y(), -0.7f * ScreenHeight());
  engine.runFor(1.0);
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_FLOAT_EQ(Y(), card->SlideInToPos().y);
  card->SlideOut();
  engine.runFor(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden "}));
  EXPECT_FLOAT_EQ(Y(), -ScreenHeight());
}

TEST_F(SlidingCard, AKeyboardMoveDuringTheSlideOutReplacesItAndTheCardSlidesOutAgain) {
  Show(R"({"shouldanim":true,"animIn":true,"animOut":true})");
  engine.runFor(1.0);
  card->SlideOut();
  // Short enough to land inside the slide-out; had it finished, "hidden" would already be in the
  // list checked below.
  engine.runFor(0.1);
  card->MoveCardBackToOrignalPos();
  engine.runFor(0.5);  // the keyboard move has ended: not hidden, sliding out again
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  // The request to close outlives the keyboard move, which is why the card leaves again without a
  // second SlideOut.
  EXPECT_TRUE(card->DidClose());
  engine.runFor(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden "}));
  EXPECT_FALSE(card->IsShowingCard());
}

TEST_F(SlidingCard, EndingOffTheScreenAlwaysTogglesEvenAfterADisplacement) {
  Show(R"({"shouldanim":true,"animIn":true,"animOut":true})");
  engine.runFor(1.0);
  card->MoveCard(-10 * ScreenHeight(), 0.3f, 0);  // held at the floor, not off the screen
  // Move takes its target as given, without the floor that holds MoveCard. No frame runs between
  // the two calls, so the displaced mark is still set when this move starts and is cleared by its
  // end at -0.8 of the height.
  card->Move(card->transform().localPosition(), {0, -0.8f * ScreenHeight(), 0}, 0.3f, 0, false);
  EXPECT_TRUE(card->DidDisplaceCard());
  engine.runFor(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden "}));
  EXPECT_FALSE(card->DidDisplaceCard());
}

TEST_F(SlidingCard, AKeyboardMoveNeverGoesBelowTheFirstRestingPlace) {
  Show(R"({"shouldanim":false})");
  const float floor = card->InitialSlideInToPos().y;
  card->MoveCard(-500, 0.3f, 0);
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(Y(), floor);
  // The card rests on the floor here, so with a floor of 10 the move of -500 ends at 10 and this
  // one at 130.
  card->MoveCard(120, 0.3f, 0);
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(Y(), floor + 120);
  EXPECT_TRUE(card->IsShowingCard());  // a keyboard move is no show/hide toggle
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
}

// A selected field moves the card clear of the on-screen keyboard on Android, and back when let
// go; on the desktop, typed on keys of the player's own, the card stays where it was clicked.
TEST_F(SlidingCard, ASelectedFieldMovesTheCardForTheKeyboardOnAndroidOnly) {
  Handle<GameObject> layer = GameObject::create("Popups", *rootObject);
  Handle<ui::PopupManager> popups = layer->addComponent<ui::PopupManager>();
  popups->PopupCamera = uiCamera;
  Show(R"({"shouldanim":false})");
  const float resting = Y();
  // Taken once while the card rests, so both passes select the same world point, 40 local units
  // above the card's origin.
  const engine::Vector3 field = card->transform().transformPoint({0, 40, 0});
  for (const bool android : {false, true}) {
    SCOPED_TRACE(android ? "Android" : "desktop");
    if (android)
      vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::ScriptedAndroid>());
    else
      vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    card->MoveOnTextfieldSelection(field, true);
    engine.runFor(1.0);
    // The margin of 1 keeps float rounding from passing as a move.
    if (android)
      EXPECT_GT(Y(), resting + 1);
    else
      EXPECT_FLOAT_EQ(Y(), resting);
    card->MoveOnTextfieldSelection(field, false);
    engine.runFor(1.0);
    // Both passes share one card, so the first must end at rest for the second to start from
    // there.
    EXPECT_FLOAT_EQ(Y(), resting);
  }
  // The platform is shared by the whole process, so the desktop one is put back for the tests that
  // follow.
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::destroyImmediate(*layer);
}

}  // namespace
}  // namespace quenbrook::testing
