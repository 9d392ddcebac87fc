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

namespace jollivo::fusecheck {
namespace {

using engine::GameObject;
using engine::Handle;
using C = FCGameConstants;

constexpr int kLockerWidth = 200;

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
  if (animations) spawn->mAnimator->setController(animations);
  spawn->mSpawnItemImageCompo = common::MakeSprite("Image", *item, "fc_gift", int(kItemSide), int(kItemSide), {}, 3);
  item->setActive(false);
  return item;
}

Handle<GameObject> LockerTemplate(GameObject& holder, Handle<GameObject> item) {
  Handle<engine::ui::Sprite> body = common::MakeSprite("Locker", holder, "fc_locker", kLockerWidth, int(kRowHeight), {}, 1);
  Handle<FCLocker> locker = body->gameObject().addComponent<FCLocker>();
  const int door = int(kRowHeight / 2);
  locker->mDoorUpObject = Handle<GameObject>(
      &common::MakeSprite("DoorUp", body->gameObject(), "fc_door_up", kLockerWidth, door, {0, kRowHeight / 4, 0}, 5)->gameObject());
  locker->mDoorDownObject = Handle<GameObject>(
      &common::MakeSprite("DoorDown", body->gameObject(), "fc_door_down", kLockerWidth, door, {0, -kRowHeight / 4, 0}, 5)->gameObject());
  locker->mSpawnItemTemplate = item;
  body->gameObject().setActive(false);
  return Handle<GameObject>(&body->gameObject());
}

Handle<engine::ui::Label> ScoreLabel(GameObject& parent, const char* name, engine::Vector3 at, bool turned) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  if (turned) object->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setDepth(10);
  return label;
}

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> FusecheckAnimations() {
  engine::anim::LoadedController loaded = engine::anim::loadAnimatorController(C::kAnimatorControllerPath);
  if (!loaded) engine::logError("Fusecheck: " + loaded.error);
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
  board->transform().setLocalPosition({-C::kPlayerAreaTarget.x, 580, 0});
  Handle<GameObject> row = GameObject::create("LockerHolder", *board);
  row->transform().setLocalPosition({C::kPlayerAreaTarget.x, -580, 0});
  Box(*row, {kScreenWidth, kRowHeight}, false);

  Handle<GameObject> templates = GameObject::create("Templates", *game);
  const std::shared_ptr<const engine::anim::AnimatorController> animations = FusecheckAnimations();
  Handle<GameObject> item = ItemTemplate(*templates, animations);
  Handle<GameObject> locker = LockerTemplate(*templates, item);

  Handle<GameObject> player = GameObject::create(C::kAnimationPlayerName, *game);
  Handle<engine::ui::Sprite> burst = common::MakeSprite("Burst", *player, "fc_burst", 240, 240, {}, 8);
  Handle<engine::anim::Animator> bursts = burst->gameObject().addComponent<engine::anim::Animator>();
  if (animations) bursts->setController(animations);
  burst->gameObject().addComponent<FCAnimationTracker>();
  burst->gameObject().setActive(false);

  Handle<GameObject> hint = GameObject::create("Hint", *game);
  Handle<FCHintManager> hints = hint->addComponent<FCHintManager>();
  Handle<engine::ui::Sprite> hand = common::MakeSprite("Hand", *hint, "fc_hand", 120, 120, {0, -kRowHeight / 2, 0}, 15);
  hand->gameObject().setActive(false);
  hints->mHandGesture = {Handle<GameObject>(&hand->gameObject()), GameObject::create("OpponentHandStart", *hint)};
  hints->mHandGesture[1]->transform().setLocalPosition({0, kRowHeight / 2, 0});

  Handle<FCGamePlayController> controller = top->addComponent<FCGamePlayController>();
  controller->mHintManager = hints;
  controller->mLockerTemplate = locker;
  controller->mLockerHolderObject = row;
  controller->mMainCanvas = {game};

  Handle<FCUIManager> ui = top->addComponent<FCUIManager>();
  ui->mGamePlayController = controller;
  ui->mScoreHolders = {ScoreLabel(*game, "PlayerScore", {-280, -600, 0}, false),
                       ScoreLabel(*game, "OpponentScore", {280, 600, 0}, true)};
  ui->mPlayerAvatar = GameObject::create("PlayerAvatar", *game)->addComponent<engine::ui::TextureWidget>();
  ui->mOpponentAvatar = GameObject::create("OpponentAvatar", *game)->addComponent<engine::ui::TextureWidget>();

  if (withShell) common::BuildMatchShell(*top);
}

void RegisterFusecheckScene() {
  common::RegisterGameScene(FCGamePlayController::kSceneName, "Atlases/Fusecheck", [] { BuildFusecheckScene(); });
}

}  // namespace jollivo::fusecheck
