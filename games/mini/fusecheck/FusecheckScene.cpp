/*
 * Builds the whole object tree in code and fills in the handles the components use to reach each
 * other. Parents are made before children and templates before the controller that receives them.
 * One animator controller is loaded and shared by the item template and the burst. Some links are
 * by name only: the areas and the animation player take theirs from FCGameConstants, where
 * FCSpawnItem looks them up too.
 */
#include "games/mini/fusecheck/FusecheckScene.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/AnimatorControllerFile.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/fusecheck/FCAnimationTracker.h"
#include "games/mini/fusecheck/FCGameConstants.h"
#include "games/mini/fusecheck/FCGamePlayController.h"
#include "games/mini/fusecheck/FCHintManager.h"
#include "games/mini/fusecheck/FCLocker.h"
#include "games/mini/fusecheck/FCSpawnItem.h"
#include "games/mini/fusecheck/FCUIManager.h"
#include "framework/QBDebug.h"

namespace jollivo::fusecheck {
namespace {

using engine::GameObject;
using engine::Handle;
using C = FCGameConstants;

constexpr int kLockerWidth = 200;
// A side's corner: its picture and score along the outer edge of its area.
constexpr float kCornerY = 590, kAvatarX = 160, kScoreX = 280;
constexpr int kAvatarSize = 100;

// The layer's pair with itself is left alone, because items and areas both sit on it; ignoring
// that pair as well would end the contacts that send an item. The collision table belongs to the
// engine, not to the scene, so the test fixture resets it afterwards.
void BoardLayer() {
  engine::LayerMask::setLayerName(kBoardLayer, kBoardLayerName);
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
    if (layer != kBoardLayer) engine::Physics2D::IgnoreLayerCollision(kBoardLayer, layer);
}

Handle<engine::BoxCollider2D> Box(GameObject& object, engine::Vector2 size, bool trigger) {
  Handle<engine::BoxCollider2D> box = object.addComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// The name is used for both the object and its sprite, and FCSpawnItem compares the object's name
// on contact. With its centre at 500 and a height of 280 the upper area covers y 360 to 640, so an
// upright item of side 140 at full size first touches it when its centre reaches y 290.
void Area(GameObject& parent, const char* name, float y) {
  Handle<engine::ui::Sprite> area = common::MakeSprite(name, parent, name, int(kScreenWidth), int(kAreaHeight), {0, y, 0});
  area->gameObject().setLayer(kBoardLayer);
  Box(area->gameObject(), {kScreenWidth, kAreaHeight}, true);
}

Handle<GameObject> ItemTemplate(GameObject& holder,
                               const std::shared_ptr<const engine::anim::AnimatorController>& animations) {
  Handle<GameObject> item = GameObject::create("SpawnItem", holder);
  item->setLayer(kBoardLayer);
  Box(*item, {kItemSide, kItemSide}, true);
  Handle<FCSpawnItem> spawn = item->addComponent<FCSpawnItem>();
  spawn->mAnimator = item->addComponent<engine::anim::Animator>();
  // The controller is null when its document failed to load; the animator then stays without one
  // and the scene is still built.
  if (animations) spawn->mAnimator->setController(animations);
  // The sprite is only a start value, as the item sets its own for a bomb or a gift. Keeping the
  // picture on a child lets it be turned and scaled without changing the trigger box on the item.
  spawn->mSpawnItemImageCompo = common::MakeSprite("Image", *item, "fc_gift", int(kItemSide), int(kItemSide), {}, 3);
  item->setActive(false);
  return item;
}

Handle<GameObject> LockerTemplate(GameObject& holder, Handle<GameObject> item) {
  Handle<engine::ui::Sprite> body = common::MakeSprite("Locker", holder, "fc_locker", kLockerWidth, int(kRowHeight), {}, 1);
  Handle<FCLocker> locker = body->gameObject().addComponent<FCLocker>();
  // Each door is half the row, 150 high and centred 75 above or below the middle. Together they
  // cover y -150 to 150 and meet at 0.
  const int door = int(kRowHeight / 2);
  locker->mDoorUpObject = Handle<GameObject>(
      &common::MakeSprite("DoorUp", body->gameObject(), "fc_door_up", kLockerWidth, door, {0, kRowHeight / 4, 0}, 5)->gameObject());
  locker->mDoorDownObject = Handle<GameObject>(
      &common::MakeSprite("DoorDown", body->gameObject(), "fc_door_down", kLockerWidth, door, {0, -kRowHeight / 4, 0}, 5)->gameObject());
  locker->mSpawnItemTemplate = item;
  body->gameObject().setActive(false);
  return Handle<GameObject>(&body->gameObject());
}

// One side's score and picture in the corner of its area, the opponent's the player's turned
// half round: the player's at the bottom right, the opponent's at the top left, clear of the
// shell's pause button and the call button down the right of the top.
Handle<engine::ui::Label> SideCorner(GameObject& parent, bool player, Handle<engine::ui::TextureWidget>& avatar) {
  // Both sides use the same local places, and the half turn mirrors them: the score at (280, -590)
  // ends up at (-280, 590) for the opponent, upside down. The avatar handle goes back through the
  // reference parameter, the label as the result.
  Handle<GameObject> corner = GameObject::create(player ? "PlayerCorner" : "OpponentCorner", parent);
  if (!player) corner->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  avatar = GameObject::create("Avatar", *corner)->addComponent<engine::ui::TextureWidget>();
  avatar->transform().setLocalPosition({kAvatarX, -kCornerY, 0});
  avatar->setSize(kAvatarSize, kAvatarSize);
  return common::MakeScoreLabel("Score", *corner, {kScoreX, -kCornerY, 0}, 10);
}

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> FusecheckAnimations() {
  engine::anim::LoadedController loaded = engine::anim::loadAnimatorController(C::kAnimatorControllerPath);
  if (!loaded) vintor::QBDebug::LogError("Fusecheck: " + loaded.error);
  return loaded.controller;
}

void BuildFusecheckScene(bool withShell) {
  BoardLayer();
  Handle<GameObject> top = common::BuildSceneTop(FCGamePlayController::kSceneName);
  Handle<GameObject> game = GameObject::create("Game", *top);

  Area(*game, C::kOppoBoundaryName, kAreaY);
  Area(*game, C::kPlayerBoundaryName, -kAreaY);

  // The items fly in the board, whose anchored places of the areas' targets are the game's.
  Handle<GameObject> board = GameObject::create("Board", *game);
  // This offset and the row's cancel out, (-x, 580) plus (x, -580), so the row sits in the middle
  // of the game while flight targets are measured from the board. A target with the x of
  // kPlayerAreaTarget therefore lies on the game's centre line. Change one offset and the other
  // has to follow.
  board->transform().setLocalPosition({-C::kPlayerAreaTarget.x, 580, 0});
  Handle<GameObject> row = GameObject::create("LockerHolder", *board);
  row->transform().setLocalPosition({C::kPlayerAreaTarget.x, -580, 0});
  // InsideLockerRow tests the finger against this box, which spans y -150 to 150: a finger at 100
  // leaves the item in place, one at 160 can move it. It must stay on the direct parent of the
  // lockers.
  Box(*row, {kScreenWidth, kRowHeight}, false);

  Handle<GameObject> templates = GameObject::create("Templates", *game);
  const std::shared_ptr<const engine::anim::AnimatorController> animations = FusecheckAnimations();
  Handle<GameObject> item = ItemTemplate(*templates, animations);
  Handle<GameObject> locker = LockerTemplate(*templates, item);

  Handle<GameObject> player = GameObject::create(C::kAnimationPlayerName, *game);
  // The burst has to be the player's first child, since FCSpawnItem takes child 0 without checking
  // its name.
  Handle<engine::ui::Sprite> burst = common::MakeSprite("Burst", *player, "fc_burst", 240, 240, {}, 8);
  Handle<engine::anim::Animator> bursts = burst->gameObject().addComponent<engine::anim::Animator>();
  if (animations) bursts->setController(animations);
  burst->gameObject().addComponent<FCAnimationTracker>();
  burst->gameObject().setActive(false);

  Handle<GameObject> hint = GameObject::create("Hint", *game);
  Handle<FCHintManager> hints = hint->addComponent<FCHintManager>();
  Handle<engine::ui::Sprite> hand = common::MakeSprite("Hand", *hint, "fc_hand", 120, 120, {0, -kRowHeight / 2, 0}, 15);
  hand->gameObject().setActive(false);
  // Entry 0 is the visible hand on the row's lower edge, y -150. Entry 1 is an empty object that
  // only marks a place on the upper edge, y 150.
  hints->mHandGesture = {Handle<GameObject>(&hand->gameObject()), GameObject::create("OpponentHandStart", *hint)};
  hints->mHandGesture[1]->transform().setLocalPosition({0, kRowHeight / 2, 0});

  Handle<FCGamePlayController> controller = top->addComponent<FCGamePlayController>();
  controller->mHintManager = hints;
  controller->mLockerTemplate = locker;
  controller->mLockerHolderObject = row;
  controller->mMainCanvas = {game};

  Handle<FCUIManager> ui = top->addComponent<FCUIManager>();
  ui->mGamePlayController = controller;
  // The player's label must come first, because ShowScores uses 0 for the player and 1 for the
  // opponent. Each call also fills the avatar handle passed to it.
  ui->mScoreHolders = {SideCorner(*game, true, ui->mPlayerAvatar), SideCorner(*game, false, ui->mOpponentAvatar)};

  if (withShell) common::BuildMatchShell(*top);
}

void RegisterFusecheckScene() {
  // Nothing is built at registration; the lambda does it when called. It also supplies the default
  // argument, which a plain function pointer would not carry, so the registered scene includes the
  // shell.
  common::RegisterGameScene(FCGamePlayController::kSceneName, "Atlases/Fusecheck", [] { BuildFusecheckScene(); });
}

}  // namespace jollivo::fusecheck
