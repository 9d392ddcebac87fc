// The call button's twin in a game's own canvas, beside the floating call button over the
// stand-ins: its place at the game's menu button, its taps through that button, its ring and
// the game's tweens, and the twin as a game's shell builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>

#include "calls/QBAudioCallButton_EngineUI.h"
#include "calls/screens/CallPanelViews.h"
#include "calls/screens/QBAudioCallScreenManager.h"
#include "calls/tests/CallButtonFixture.h"
#include "calls/tests/CallScreensFixture.h"
#include "calls/tests/RemoteSettings.h"
#include "engine/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Root.h"
#include "engine/anim/Actions.h"
#include "shell/game/QBGameManager.h"
#include "framework/Json.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::ChatHeadPosition;
using core::GameActionManager;

// The engine-UI twin on a screen-space canvas of a mini-game drawn with the engine's own UI,
// linked to the menu button above, its match shell's overlays recorded.
class EngineUICallButton : public CallButton {
 protected:
  void SetUp() override {
    CallButton::SetUp();
    if (HasFatalFailure()) return;
    canvas_ = engine::GameObject::create("GameCanvas");
    canvas_->addComponent<engine::ui::Canvas>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("CallButton", *canvas_);
    engine::Handle<engine::ui::CanvasImage> disc = object->addComponent<engine::ui::CanvasImage>();
    disc->rect = {0, 0, 120, 120};
    twin_ = object->addComponent<QBAudioCallButton_EngineUI>();
    twin_->mButton = twin_->mBgImageCompo = disc;
    twin_->mRingAnimHolder = engine::GameObject::create("Ring", *object);
    for (const char* name : {"Ripple0", "Ripple1", "Ripple2"})
      twin_->mRingRipples.push_back(
          engine::GameObject::create(name, *twin_->mRingAnimHolder)->addComponent<engine::ui::CanvasImage>());
    twin_->mToolkitCallButton = button_;
    twin_->ShowOverlays = [this](bool on) { overlays.push_back(on); };
    twin_->IsGameBasedOnEngineUI = [] { return true; };
    QBGameManager::ChangeGameState(core::QBGameState::InGame);
    Registered();  // voice on, as in a signed-in app
  }
  void TearDown() override {
    QBGameManager::ChangeGameState(core::QBGameState::Home);
    if (canvas_) engine::destroyImmediate(*canvas_);
    CallButton::TearDown();
  }
  // A tap, then the moves it starts, as a player's next tap waits for them.
  void TapTwin() {
    twin_->onPointerClick({});
    Pass(0.2);
  }

  engine::Handle<engine::GameObject> canvas_;
  engine::Handle<QBAudioCallButton_EngineUI> twin_;
  std::vector<bool> overlays;
};

TEST_F(EngineUICallButton, ItTakesTheMenuButtonsPlaceInsideItsOwnLimitsAndSnapsToASide) {
  button_->ChatHeadTransformPosition({0.8f, 0.99f, 0});
  twin_->InitializeAudioCallButton(false);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().x, 0.92f);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().y, 0.95f);
  EXPECT_FALSE(button_->IsShown()) << "it stands in for the menu button";
  engine::ui::PointerData release;
  release.position = {0.5f * float(engine::Application::screenWidth()), 0.5f * float(engine::Application::screenHeight())};
  twin_->onEndDrag(release);
  EXPECT_FLOAT_EQ(twin_->FloatingButtonTransformPosition().x, 0.07f);
  EXPECT_NEAR(button_->ChatHeadTransformPosition().x, 0.07f, 1e-6) << "its drag's end is the menu button's place too";
}

TEST_F(EngineUICallButton, ItsTapOpensThePanelThroughTheMenuButtonWhoseCloseBringsTheGameBack) {
  twin_->InitializeAudioCallButton(false);
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  EXPECT_TRUE(button_->IsSelected());
  EXPECT_TRUE(button_->IsShown()) << "shown at the twin's place over the hidden overlays";
  EXPECT_EQ(overlays, (std::vector<bool>{true, false}));
  Tap();
  EXPECT_FALSE(manager_->IsAudioUIOpen());
  EXPECT_FALSE(button_->IsShown());
  EXPECT_TRUE(button_->IsSelected()) << "flagged again while the panel is closed";
  EXPECT_EQ(overlays.back(), true);
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen()) << "the next tap here opens it again";

  twin_->InitializeAudioCallButton(true);
  EXPECT_FALSE(manager_->IsAudioUIOpen()) << "a set-up finding the panel open closes it";
  EXPECT_TRUE(twin_->HasClickCallback()) << "a replay keeps the first callbacks";
  EXPECT_FALSE(button_->IsShown());
  TapTwin();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  Tap();

  twin_->TransferAudioControlToToolkitButton();
  Pass(0.2);
  EXPECT_TRUE(button_->IsShown()) << "the game's end gives the call back to the menu button";
  Tap();
  EXPECT_TRUE(manager_->IsAudioUIOpen());
  Tap();
  EXPECT_EQ(overlays.back(), true) << "and it calls back here no more";
}

// The twin at rest on a mini-game's canvas, its ring stopped: a window showing it builds no
// draw list, as the ring's ripples stand still.
TEST_F(EngineUICallButton, AtRestWithItsRingStoppedAWindowShowingItBuildsNoDrawList) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::render::Renderer window(engine::render::Renderer::Mode::Window, 1080, 1920, 270, 480);
  engine::render::Display display(run_.engine, window);
  twin_->ShowRingingAnimation(true);
  Pass(1);
  ASSERT_GE(display.framesDrawn(), 1);
  twin_->ShowRingingAnimation(false);
  Pass(2);
  const int built = display.listsBuilt();
  Pass(3);
  EXPECT_EQ(display.listsBuilt() - built, 0) << "lists built over 3 s at rest";
}

TEST_F(EngineUICallButton, StoppingTheRingLeavesAMiniGamesTweensRunning) {
  engine::Handle<engine::GameObject> runner = engine::GameObject::create("Runner");
  engine::anim::Tween race = engine::anim::moveX(runner->transform(), 100, 5).setId("race");
  twin_->ShowRingingAnimation(true);
  Pass(0.5);
  EXPECT_TRUE(engine::anim::isTweening(QBAudioCallButton_EngineUI::kRingTweenId));
  twin_->ShowRingingAnimation(false);
  EXPECT_FALSE(engine::anim::isTweening(QBAudioCallButton_EngineUI::kRingTweenId));
  EXPECT_TRUE(race.alive());
  Pass(0.5);
  EXPECT_GT(runner->transform().position().x, 0) << "the race goes on";
  engine::destroyImmediate(*runner);
}

// The twin as a game's shell builds it, on the 1080 x 1920 screen: what the player sees of it.
TEST_F(CallButton, TheBuiltTwinShowsItsDiscAndIconAtTheMenuButtonsPlaceAndTheyMoveAndRingTogether) {
  engine::Handle<engine::GameObject> game = engine::GameObject::create("Game");
  engine::Handle<QBAudioCallButton_EngineUI> twin = callparts::EngineUICallButton(*game);
  // Each drawn part's centre and size in screen pixels, and its place in the drawing order.
  struct Drawn {
    engine::Vector2 centre;
    float width = 0;
    size_t order = 0;
    std::string sprite;
  };
  auto ours = [&game](const engine::ui::DrawItem& item) {
    return item.object && item.object->transform().isChildOf(game->transform());
  };
  auto drawnCount = [&] {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    return std::count_if(list.items.begin(), list.items.end(), ours);
  };
  auto drawn = [&](const std::string& name) {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    for (size_t n = 0; n < list.items.size(); ++n)
      if (ours(list.items[n]) && list.items[n].object->name() == name)
        return Drawn{list.items[n].rect.center(), list.items[n].rect.width, n, list.items[n].spriteName};
    return Drawn{};
  };
  EXPECT_EQ(drawnCount(), 0) << "hidden until a game shows it";
  button_->ChatHeadTransformPosition({0.8f, 0.99f, 0});
  twin->gameObject().setActive(true);
  twin->InitializeAudioCallButton(false);
  Pass(0.1);
  // At the right boundary, which gives way to keep the 180-pixel disc wholly on the screen.
  const engine::Vector2 place{1080 - 90.0f, 0.95f * 1920};
  for (auto [name, sprite, width] : {std::tuple{"CallButton", "CallFloatBG", 180.0f}, {"Icon", "CallFloatIcon", 108.0f}}) {
    SCOPED_TRACE(name);
    const Drawn part = drawn(name);
    EXPECT_EQ(part.sprite, sprite);
    EXPECT_NEAR(part.centre.x, place.x, 0.5f);
    EXPECT_NEAR(part.centre.y, place.y, 0.5f);
    EXPECT_FLOAT_EQ(part.width, width) << "the menu button's size in its UI pixels";
  }
  EXPECT_GT(drawn("Icon").order, drawn("CallButton").order) << "the icon over the disc";

  engine::ui::PointerData pointer;
  pointer.position = {300, 500};
  twin->onDrag(pointer);
  Pass(0.1);
  for (const char* name : {"CallButton", "Icon"}) {
    EXPECT_NEAR(drawn(name).centre.x, 300, 0.5f) << name;
    EXPECT_NEAR(drawn(name).centre.y, 500, 0.5f) << name;
  }

  twin->ShowRingingAnimation(true);
  Pass(1.0);
  const Drawn ripple = drawn("Ripple0");
  EXPECT_GT(ripple.width, 180) << "the ring's ripple grows";
  EXPECT_NEAR(ripple.centre.x, 300, 0.5f) << "round the disc";
  EXPECT_LT(ripple.order, drawn("CallButton").order) << "under the disc";
  twin->ShowRingingAnimation(false);
  engine::destroyImmediate(*game);
}

}  // namespace
}  // namespace quenbrook
