/*
 * Builds the match scene in code and wires its objects into the controller and the screen
 * component. Both components are created first, because PlayerEnd and CoinBoard store what they
 * make in their fields. PlayerEnd runs once per side in a layout measured from the screen's
 * centre, while CoinBoard measures from the bottom left in units scaled to pixels, so tray heights
 * are converted between the two. Parts that appear only during play, such as stars, red glows,
 * ghosts and the drop effect, are built inactive and switched on later.
 */
#include "games/mini/pennyvault/PennyvaultScene.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/AnimatorControllerFile.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/pennyvault/CPCoin.h"
#include "games/mini/pennyvault/CPGameConstants.h"
#include "games/mini/pennyvault/CPGamePlayController.h"
#include "games/mini/pennyvault/CPUIManager.h"
#include "framework/QBDebug.h"

namespace jollivo::pennyvault {
namespace {

using engine::GameObject;
using engine::Handle;
using P = CPParticipantType;

// Valid item ids are 0 to 7. An item with a higher id needs this count raised and a matching
// picture, or the screen logs an error and leaves the picture unchanged.
constexpr int kItemPictures = 8;
// The opponent's panel is the player's turned half round: it keeps clear of the shell's pause
// button in the top corner (its price, between the item and the screen's edge, just below the
// button), and the call button stands in the other top corner, below the opponent's picture.
// The stars' row keeps between the tray and the screen's edge, the opponent's below the
// session timer.
constexpr float kPriceBelow = 110;
// Distances from the centre, given their signs in PlayerEnd. The tray's outer edge lies 360 + 130
// = 490 from the centre and the screen's edge 640, so a 60-unit star centred at 525 covers 495 to
// 555 and clears both.
constexpr float kPanelX = 250, kPanelY = 360, kStarY = 525, kStarSpacing = 70, kAvatarX = 250, kAvatarY = 590;

// Takes a position in board units; the board's own scale turns it into pixels, so callers must not
// scale it themselves.
Handle<GameObject> BoardObject(const std::string& name, GameObject& parent, engine::Vector2 at) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition({at.x, at.y, 0});
  return object;
}

// A picture on the board that does not take pointers (the ghost coins, the glow).
Handle<GameObject> BoardPicture(const std::string& name, GameObject& parent, engine::Vector2 at, const std::string& sprite) {
  Handle<GameObject> object = BoardObject(name, parent, at);
  Handle<CPBoardImage> image = object->addComponent<CPBoardImage>();
  image->spriteName = sprite;
  image->raycastTarget = false;
  return object;
}

// Both panels appear together but one appear end deals the coins, so the opponent's panel
// plays the same clips without that call.
std::shared_ptr<const engine::anim::AnimatorController> WithoutAppearEnd(
    const std::shared_ptr<const engine::anim::AnimatorController>& animations) {
  if (!animations) return nullptr;
  // The edit is made on a copy, because the player's panel uses the same loaded controller and
  // would lose its appear end too, leaving the coins undealt. Win ends stay, since each side's win
  // is reported by its own panel.
  auto panel = std::make_shared<engine::anim::AnimatorController>(*animations);
  for (engine::anim::AnimatorState& state : panel->states)
    std::erase_if(state.events, [](const engine::anim::AnimatorEvent& event) {
      return event.operation == CPMiniObjectiveAnimatorListener::kAppearEnd;
    });
  return panel;
}

// One side's objective panel, avatar and star slots; the opponent's turned to face the top.
void PlayerEnd(CPUIManager& screen, bool player, GameObject& game,
               const std::shared_ptr<const engine::anim::AnimatorController>& animations) {
  Handle<GameObject> end = GameObject::create(player ? "PlayerEnd" : "OpponentEnd", game);
  // The half turn maps the panel's (-250, -360) to (250, 360), so one set of coordinates serves
  // both ends.
  if (!player) end->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  // Laid out for the bottom of the phone; the opponent's end is the same turned half round.
  Handle<GameObject> panel = GameObject::create("ObjectivePanel", *end);
  panel->transform().setLocalPosition({-kPanelX, -kPanelY, 0});
  Handle<engine::anim::Animator> animator = panel->addComponent<engine::anim::Animator>();
  if (animations) animator->setController(animations);
  // Sits on the animator's own object, where the clips' end events look for their operations.
  panel->addComponent<CPMiniObjectiveAnimatorListener>();
  // ShowMiniObjectiveWinUI picks winner and loser by this order: 0 for the player, 1 for the
  // opponent.
  screen.mMiniObjectiveAnimators[player ? 0 : 1] = animator;
  Handle<engine::ui::Sprite> item = common::MakeSprite("Item", *panel, "item_0", 160, 160, {}, 4);
  Handle<engine::ui::Label> price = common::MakeScoreLabel("Price", *panel, {0, -kPriceBelow, 0}, 6);
  // Board height to centre offset: 280 - 640 = -360. The opponent's half turn makes it +360, which
  // is that side's tray at 1000 - 640.
  const float trayY = kPlayerTrayY - kBoardHeight / 2;
  Handle<engine::ui::Sprite> mask = common::MakeSprite("RedGlow", *end, "tray_red_glow", 280, 280, {0, trayY, 0}, 3);
  mask->gameObject().setActive(false);
  Handle<engine::ui::TextureWidget> avatar = GameObject::create("Avatar", *end)->addComponent<engine::ui::TextureWidget>();
  avatar->transform().setLocalPosition({kAvatarX, -kAvatarY, 0});
  avatar->setSize(100, 100);
  auto& slots = player ? screen.mPlayerScoreHolder : screen.mOppoScoreHolder;
  // Offsets run -70, 0, 70, and the push order fixes which star a score lights: the first win
  // shows the star at -70. On the opponent's turned end that star lies to the right of the screen.
  for (int k = 0; k < 3; ++k) {
    Handle<engine::ui::Sprite> star =
        common::MakeSprite("Star" + std::to_string(k), *end, "star", 60, 60, {(k - 1) * kStarSpacing, -kStarY, 0}, 12);
    star->gameObject().setActive(false);
    slots.push_back(Handle<GameObject>(&star->gameObject()));
  }
  // Only the player's end gets a price glow and hint text, since the hint teaches the player
  // alone.
  if (player) {
    screen.mPlayerItemImage = item;
    screen.mPlayerObjectiveCost = price;
    screen.mPlayerRedMask = Handle<GameObject>(&mask->gameObject());
    screen.mPlayerAvatar = avatar;
    Handle<engine::ui::Sprite> glow =
        common::MakeSprite("PriceHintGlow", *panel, "price_hint_glow", 120, 60, {0, -kPriceBelow, 0}, 5);
    glow->gameObject().setActive(false);
    screen.mPlayerCostHintGlow = Handle<GameObject>(&glow->gameObject());
    Handle<engine::ui::Sprite> hint = common::MakeSprite("HintText", *end, "hint_drag_coins", 300, 60, {0, -150, 0}, 8);
    hint->gameObject().setActive(false);
    screen.mHintTextIndicator = Handle<GameObject>(&hint->gameObject());
  } else {
    screen.mOpponentItemImage = item;
    screen.mOpponentObjectiveCost = price;
    screen.mOpponentRedMask = Handle<GameObject>(&mask->gameObject());
    screen.mOpponentAvatar = avatar;
  }
}

// The coin board: an engine canvas over the whole screen, scaled so that its 1280 units fill
// the screen's height and its world positions are screen pixels.
Handle<GameObject> CoinBoard(CPGamePlayController& controller, CPUIManager& screen) {
  // On a 1080 by 1920 screen, pixels = 1920 / 1280 = 1.5 and cx = 1080 / 1.5 / 2 = 360 units. The
  // height is fixed at 1280 units and the width follows the screen's shape, so things are placed
  // across from cx.
  const float pixels = float(engine::Application::screenHeight()) / kBoardHeight;
  const float cx = float(engine::Application::screenWidth()) / pixels / 2;
  Handle<GameObject> board = GameObject::create("CoinBoard");
  board->transform().setLocalScale({pixels, pixels, 1});
  // Must equal the transform's scale above, or the canvas and the objects on it would disagree on
  // the size of a unit.
  board->addComponent<engine::ui::Canvas>()->scaleFactor = pixels;

  auto box = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
    Handle<engine::BoxCollider2D> collider = BoardObject(name, *board, at)->addComponent<engine::BoxCollider2D>();
    // Triggers report overlaps without pushing, so these boxes mark areas and coins can pass
    // through their edges.
    collider->isTrigger = true;
    collider->size = size;
    return collider;
  };
  // Leaves a margin of 20 units on each side: with cx = 360 the box is 680 wide. Its height runs
  // from 200 to 1080, which centres it at 640.
  const float playWidth = 2 * cx - 40;
  controller.mCoinSourceBoundary =
      box("PlayBox", {cx, (kPlayBoxBottom + kPlayBoxTop) / 2}, {playWidth, kPlayBoxTop - kPlayBoxBottom});
  controller.mCoinSourceBounds = box("Pile", {cx, kPileY}, {kPileWidth, kPileHeight});
  auto tray = [&](const char* name, float y) {
    Handle<GameObject> object = BoardPicture(name, *board, {cx, y}, "coin_tray");
    // The picture is as wide as the collider's diameter, 260 units, so the area that counts as the
    // tray is the one the player sees.
    object->getComponent<CPBoardImage>()->size = {2 * kTrayRadius, 2 * kTrayRadius};
    Handle<engine::CircleCollider2D> collider = object->addComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = kTrayRadius;
    return collider;
  };
  controller.mPlayerCoinSinkBoundary = tray("PlayerTray", kPlayerTrayY);
  controller.mOpponentCoinSinkBoundary = tray("OpponentTray", kOpponentTrayY);

  // One object is both the pile that a win hides and the holder that a deal shows.
  Handle<GameObject> holder = GameObject::create("Coins", *board);
  controller.mCoinHolder = holder;
  screen.mCoinPile = holder;
  Handle<GameObject> coin = GameObject::create("CoinTemplate", *board);
  coin->addComponent<CPBoardImage>()->spriteName = "coin_1";
  coin->addComponent<CPCoin>();
  // The template stays hidden, so it is not itself a coin in play.
  coin->setActive(false);
  controller.mCoinTemplate = coin;

  for (bool one : {true, false}) {
    // Ghost 1 starts 120 units right of the centre and ghost 2 the same distance left. Their ends
    // use x / 3, so they come to rest 40 units either side of the tray's middle and do not share
    // one spot.
    const float x = one ? kGhostX : -kGhostX;
    Handle<GameObject> ghost = BoardPicture(one ? "GhostCoin1" : "GhostCoin2", *board, {cx + x, kGhostY}, one ? "coin_1_ghost" : "coin_2_ghost");
    // Uses the controller's own coin scales, so a change to those sizes carries over to the
    // ghosts.
    ghost->transform().setLocalScale(one ? engine::Vector3{CPGamePlayController::kOneScale, CPGamePlayController::kOneScale, 1}
                                         : engine::Vector3{CPGamePlayController::kTwoScale, CPGamePlayController::kTwoScale, 1});
    ghost->setActive(false);
    // An empty marker on the board, because the hint reads its world position, which already
    // includes the board's scale.
    Handle<GameObject> end = BoardObject(one ? "GhostCoin1End" : "GhostCoin2End", *board, {cx + x / 3, kPlayerTrayY});
    (one ? controller.mCoin1RefPos : controller.mCoin2RefPos) = ghost;
    (one ? screen.mCoin1RefPos : screen.mCoin2RefPos) = ghost;
    (one ? screen.mCoin1MoveAnimEndPos : screen.mCoin2MoveAnimEndPos) = end;
  }
  Handle<GameObject> effect = BoardObject("CoinDropEffect", *board, {cx, kPileY});
  screen.mCoinPlaceParticleEffect = effect->addComponent<engine::anim::ParticleSystem>();
  // With 0.3 s of emission and a life of 0.5 s, the particles are gone within 0.8 s of a drop.
  screen.mCoinPlaceParticleEffect->duration = 0.3f;
  screen.mCoinPlaceParticleEffect->emissionCount = 12;
  screen.mCoinPlaceParticleEffect->lifetime = 0.5f;
  screen.mCoinPlaceParticleEffect->startSpeed = 60;
  effect->setActive(false);
  return board;
}

}  // namespace

// A failed load is logged and yields null, which callers must accept: WithoutAppearEnd passes it
// on and PlayerEnd then sets no controller.
std::shared_ptr<const engine::anim::AnimatorController> ObjectivePanelAnimations() {
  engine::anim::LoadedController loaded = engine::anim::loadAnimatorController(CPGameConstants::kObjectivePanelControllerPath);
  if (!loaded) vintor::QBDebug::LogError("Pennyvault: " + loaded.error);
  return loaded.controller;
}

void BuildPennyvaultScene(bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(CPGamePlayController::kSceneName);
  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<CPGamePlayController> controller = top->addComponent<CPGamePlayController>();
  Handle<CPUIManager> screen = top->addComponent<CPUIManager>();
  screen->mCPGamePlayController = controller;
  // Pushed in id order, because the screen uses the item id as the index: entry 3 must be item_3.
  for (int id = 0; id < kItemPictures; ++id) screen->mMiniObjectiveSprites.push_back("item_" + std::to_string(id));
  const std::shared_ptr<const engine::anim::AnimatorController> animations = ObjectivePanelAnimations();
  PlayerEnd(*screen, true, *game, animations);
  PlayerEnd(*screen, false, *game, WithoutAppearEnd(animations));
  // Left at its parent's origin, the middle of the screen, from where each won star starts its
  // flight.
  screen->mStarCenterPoint = GameObject::create("StarCentre", *game);
  controller->mAudioSource = top->addComponent<engine::AudioSource>();
  Handle<GameObject> board = CoinBoard(*controller, *screen);
  controller->mMainCanvas = {game, board};
  if (withShell) common::BuildMatchShell(*top);
}

void RegisterPennyvaultScene() {
  // Nothing is built here; the scene is made when the lambda runs. The lambda also supplies the
  // default withShell, which a plain pointer to the function would lose.
  common::RegisterGameScene(CPGamePlayController::kSceneName, "Atlases/Pennyvault", [] { BuildPennyvaultScene(); });
}

}  // namespace jollivo::pennyvault
