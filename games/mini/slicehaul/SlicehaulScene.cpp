/*
 * Builds the whole match scene in code and wires it together through handles. BuildSlicehaulScene
 * puts the controller, the screen manager and the tutorial on one "Game" object, then has the
 * helpers create the pictures and store them in those components' fields. Plates and items are not
 * created here: the controller gets a template for each kind of plate, and a generator plate in
 * turn carries templates for its items. The box animations and worm skeletons are loaded once
 * during the build and shared by everything the templates make.
 */
#include "games/mini/slicehaul/SlicehaulScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/AnimatorControllerFile.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/slicehaul/SHAnimationController.h"
#include "games/mini/slicehaul/SHBotController.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SHItemGenerator.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"
#include "games/mini/slicehaul/SHResizeCamera.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "games/mini/slicehaul/SHUIManager.h"
#include "framework/QBDebug.h"

namespace jollivo::slicehaul {
namespace {

using engine::GameObject;
using engine::Handle;

// Slot centres lie 90 apart and the slices are 85 wide, which leaves a 5-unit cut between them;
// their outer edges reach 87.5, inside the plate's 100.
constexpr float kSlotOffset = 45;
// The 80-unit avatar is the tallest part of the row and reaches 490, just under the shell's strip,
// which starts at 640 - 140 = 500.
constexpr float kScoreRowY = 450;
constexpr float kDeliveredY = kPlateRowY - 150;  // over the side's plates, towards the middle
constexpr float kWormFigureScale = 60;

// The box is a square centred on the object, so plates and items pass the same size here as for
// their pictures.
void addTrigger(GameObject& object, float side) {
  Handle<engine::BoxCollider2D> box = object.addComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {side, side};
}

// The slot pictures of a pizza, slot 1 top right and on clockwise.
void slotPictures(GameObject& parent, const std::string& prefix, std::vector<Handle<GameObject>>* slots) {
  const engine::Vector3 at[] = {{kSlotOffset, kSlotOffset, 0}, {kSlotOffset, -kSlotOffset, 0},
                                {-kSlotOffset, -kSlotOffset, 0}, {-kSlotOffset, kSlotOffset, 0}};
  for (int i = 0; i < 4; ++i) {
    // Names count from 1 while the list counts from 0: "pizza_1" is slots[0].
    Handle<engine::ui::Sprite> slice =
        common::MakeSprite(prefix + std::to_string(i + 1), parent, prefix + "slice", 85, 85, at[i], 4);
    slice->gameObject().setActive(false);
    // The hint pictures pass null: they get no list and can be reached only through their holder.
    if (slots) slots->emplace_back(&slice->gameObject());
  }
}

// Makes one plate below a holder and fills the handles its component works with. The depths stack
// it: closed box 1, open box 2, slices 4, so the slices show on the open box.
Handle<SHParticipantPizzaPlate> participantPlate(GameObject& holder,
                                                 const std::shared_ptr<const engine::anim::AnimatorController>& boxes) {
  Handle<GameObject> object = GameObject::create("ParticipantPlate", holder);
  object->setTag(SHGameConstants::kParticipantPlateTag);
  addTrigger(*object, kPlateSize);
  Handle<engine::anim::Animator> box = object->addComponent<engine::anim::Animator>();
  box->setController(boxes);
  Handle<SHParticipantPizzaPlate> plate = object->addComponent<SHParticipantPizzaPlate>();
  plate->mPizzaBoxAnimator = box;
  plate->mParticipantClosePlateColor = common::MakeSprite("ClosePlate", *object, "pizza_box", int(kPlateSize), int(kPlateSize), {}, 1);
  Handle<engine::ui::Sprite> open = common::MakeSprite("OpenPlate", *object, "pizza_box_open", int(kPlateSize), int(kPlateSize), {}, 2);
  plate->mParticipantOpenPlateColor = open;
  plate->mOpenPlateHolder = Handle<GameObject>(&open->gameObject());
  plate->mPizzaPlate = GameObject::create("Pizza", *object);
  slotPictures(*plate->mPizzaPlate, "pizza_", &plate->mPizzaSlices);
  plate->mTutoPizzaHolder = GameObject::create("PlaceHolderHint", *object);
  // The hints lie on the same four places as the slices, so a hint marks exactly where its slice
  // will appear.
  slotPictures(*plate->mTutoPizzaHolder, "hint_", nullptr);
  return plate;
}

std::shared_ptr<const engine::anim::SkeletonData> wormData(const char* name) {
  auto loaded = engine::anim::SkeletonData::load(std::string("Slicehaul/Worms/") + name);
  // A figure that fails to load is logged and the build goes on; its entry still takes its place
  // in the list, so the other figure does not shift.
  if (!loaded) vintor::QBDebug::LogError("Slicehaul: worm figure \"" + std::string(name) + "\": " + loaded.error);
  return loaded.data;
}

// An item: its object carries the trigger box; its picture takes the finger.
using WormFigures = std::vector<std::shared_ptr<const engine::anim::SkeletonData>>;

// A null figure list makes a pizza piece; a list makes a worm, which differs in its resting depth
// and in the animated figure added below.
Handle<SHSpawnItem> item(GameObject& parent, const char* spriteName, const WormFigures* worm) {
  Handle<GameObject> object = GameObject::create("SpawnItem", parent);
  object->setTag(SHGameConstants::kSpawnItemTag);
  addTrigger(*object, kItemSize);
  Handle<SHSpawnItem> spawn = object->addComponent<SHSpawnItem>();
  const int depth = worm ? SHSpawnItem::kRestingWormDepth : SHSpawnItem::kRestingPieceDepth;
  Handle<engine::ui::Sprite> image = common::MakeTappable("Image", *object, spriteName, int(kItemSize), int(kItemSize), {}, depth);
  spawn->mItemImage = Handle<GameObject>(&image->gameObject());
  spawn->mSpawnItemSprites = {image};
  if (worm) {
    // The figure hangs under the picture, not under the item, so it goes wherever the picture is
    // dragged and hides with it.
    Handle<GameObject> figure = GameObject::create("Worm", image->gameObject());
    figure->transform().setLocalScale({kWormFigureScale, kWormFigureScale, kWormFigureScale});
    spawn->mWormAnimation = figure->addComponent<engine::anim::SkeletonAnimation>();
    spawn->mWormAnimation->sortingOrder = 2;
    spawn->mWormSkeletonDataAsset = *worm;
  }
  return spawn;
}

Handle<SHItemGenerator> generatorPlate(GameObject& holder, const WormFigures& figures) {
  Handle<GameObject> object = GameObject::create("GeneratorPlate", holder);
  Handle<SHItemGenerator> generator = object->addComponent<SHItemGenerator>();
  generator->mPlateImage = Handle<GameObject>(&common::MakeSprite("Plate", *object, "generator_plate", 180, 180, {}, 1)->gameObject());
  generator->mSingleSlicePizzaGO = [](GameObject& parent) { return item(parent, "piece_one_slice", nullptr); };
  generator->mDoubleSlicePizzaGO = [](GameObject& parent) { return item(parent, "piece_two_slices", nullptr); };
  // The list is captured by value because the template runs long after this function has returned;
  // the copy holds shared pointers, so no skeleton is duplicated.
  generator->mWormTemplate = [figures](GameObject& parent) { return item(parent, "worm", &figures); };
  return generator;
}

SHGamePlayController::Holders holders(const char* name, GameObject& parent, float y) {
  SHGamePlayController::Holders row;
  for (int i = 0; i < 3; ++i) {
    row[size_t(i)] = GameObject::create(std::string(name) + std::to_string(i), parent);
    // Holders stand at x = -235, 0 and 235. With 200-unit plates the row reaches 335 to each side,
    // inside the 720-wide background's 360.
    row[size_t(i)]->transform().setLocalPosition({(i - 1) * kPlateSpacing, y, 0});
  }
  return row;
}

// One side's score holder: the bar drawn by fill amount and its van; the far side's turned.
void scoreHolder(SHUIManager& ui, SHAnimationController& tutorial, GameObject& parent, bool player) {
  Handle<GameObject> holder = GameObject::create(player ? "PlayerScoreHolder" : "OpponentScoreHolder", parent);
  holder->transform().setLocalPosition({0, player ? -kScoreRowY : kScoreRowY, 0});
  // Turning the holder turns all its children, so the same local positions serve both sides: the
  // van at x = 260 appears at -260 on the far side, and the row reads upright for a player sitting
  // there.
  if (!player) holder->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  common::MakeSprite("BarBack", *holder, "score_bar_back", 420, 30, {}, 5);
  Handle<engine::ui::Sprite> bar = common::MakeSprite("Bar", *holder, "score_bar", 420, 30, {}, 6);
  // The screen manager shows the score through the fill amount, which a plain sprite type would
  // not draw.
  bar->type = engine::ui::Sprite::Type::Filled;
  bar->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  // The bar ends at 210 and the van, 90 wide around 260, begins at 215, just past the full end.
  Handle<engine::ui::Sprite> van = common::MakeSprite("Van", *holder, "delivery_van", 90, 60, {260, 0, 0}, 7);
  Handle<engine::ui::Sprite> delivered = common::MakeSprite("Delivered", parent, "delivery_indicator", 300, 120,
                                                            {0, player ? -kDeliveredY : kDeliveredY, 0}, 40);
  // The indicator is a child of the parent, not of the turned holder, so it needs its own turn and
  // its own sign for y.
  if (!player) delivered->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  (player ? ui.mPlayerScoreIndicator : ui.mOpponentScoreIndicator) = bar;
  (player ? ui.mPlayerDeliveryVan : ui.mOppoDeliveryVan) = Handle<GameObject>(&van->gameObject());
  (player ? ui.mPlayerDeliveryIndicator : ui.mOppoDeliveryIndicator) = Handle<GameObject>(&delivered->gameObject());
  Handle<engine::ui::TextureWidget> avatar = GameObject::create("Avatar", *holder)->addComponent<engine::ui::TextureWidget>();
  avatar->transform().setLocalPosition({-280, 0, 0});
  avatar->setSize(80, 80);
  (player ? ui.mPlayerAvatar : ui.mOpponentAvatar) = avatar;
  (player ? tutorial.mPlayerScoreHolder : tutorial.mOpponentScoreHolder) = holder;
}

// The drag tutorial: an arrow from the middle generator plate to each side's plates, across
// the gap between them (the generator's plates reach 80 units from the middle).
void tutorialPanel(SHAnimationController& tutorial, GameObject& parent) {
  constexpr float kFrom = 80, kTo = kPlateRowY - kPlateSize / 2;
  // With plates at 300 and 200 wide, kTo is 200: the arrow is 120 long, 60 wide and centred at
  // 140, and follows when the plate constants change.
  constexpr int kLength = int(kTo - kFrom), kWidth = kLength / 2;
  constexpr float kArrowY = (kFrom + kTo) / 2;
  tutorial.mTutorialPanel = GameObject::create("DragTutorial", parent);
  // The art points up: the far side's arrow as it is, the near side's turned to point down.
  Handle<engine::ui::Sprite> near =
      common::MakeSprite("PlayerArrow", *tutorial.mTutorialPanel, "tutorial_arrow", kWidth, kLength, {0, -kArrowY, 0}, 50);
  near->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  tutorial.mOpponentArrow = Handle<GameObject>(
      &common::MakeSprite("OpponentArrow", *tutorial.mTutorialPanel, "tutorial_arrow", kWidth, kLength, {0, kArrowY, 0}, 50)
           ->gameObject());
  // Both arrows are children of the panel, so this one switch hides and shows them together.
  tutorial.mTutorialPanel->setActive(false);
}

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> PizzaBoxController() {
  engine::anim::LoadedController loaded = engine::anim::loadAnimatorController(kPizzaBoxControllerPath);
  if (!loaded) vintor::QBDebug::LogError("Slicehaul: " + loaded.error);
  return loaded.controller;
}

void BuildSlicehaulScene(bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(SHGamePlayController::kSceneName);
  Handle<engine::ui::Sprite> background = common::MakeSprite("Background", *top, "slicehaul_background", 720, 1280, {}, -10);
  top->addComponent<SHResizeCamera>(720.0f, 1280.0f, background);

  Handle<GameObject> game = GameObject::create("Game", *top);
  // All of these components must exist before the helpers below run, since those write straight
  // into their fields.
  Handle<SHGamePlayController> controller = game->addComponent<SHGamePlayController>();
  Handle<SHUIManager> ui = game->addComponent<SHUIManager>();
  Handle<SHAnimationController> tutorial = game->addComponent<SHAnimationController>();
  controller->mAnimationController = tutorial;
  controller->mBotController = game->addComponent<SHBotController>();
  controller->mUICamera = top->getComponent<engine::Camera>();
  controller->mMainCanvas = {game};
  controller->mPlayerPlateHolders = holders("PlayerPlate", *game, -kPlateRowY);
  controller->mOpponentPlateHolders = holders("OpponentPlate", *game, kPlateRowY);
  controller->mGeneratorPanel = GameObject::create("GeneratorPanel", *game);
  controller->mGeneratorPanel->setActive(false);
  // The generator holders sit below the panel, so the plates made in them vanish with it when it
  // is switched off.
  controller->mGeneratorPlateHolders = holders("GeneratorPlate", *controller->mGeneratorPanel, 0);
  // The controller document is loaded here, at the capture, and not at each call: six plates share
  // one loaded copy.
  controller->mParticipantPlateTemplate = [boxes = PizzaBoxController()](GameObject& holder) {
    return participantPlate(holder, boxes);
  };
  const WormFigures figures{wormData("Worm_0"), wormData("Worm_1")};
  controller->mGeneratorPlateTemplate = [figures](GameObject& holder) { return generatorPlate(holder, figures); };
  for (size_t i = 0; i < 3; ++i) {
    // Hand i is kept at index i, which matches the position of the plate it carries to; it stays
    // hidden until a move needs it.
    Handle<engine::ui::Sprite> hand = common::MakeSprite("BotHand" + std::to_string(i), *game, "bot_hand", 100, 100, {}, SHSpawnItem::kBotHandDepth);
    hand->gameObject().setActive(false);
    controller->mBotHandGO[i] = Handle<GameObject>(&hand->gameObject());
  }
  // The controller and the screen manager hold the same panel, so hiding it at the result acts on
  // the very object the round uses.
  ui->mGeneratorPanel = controller->mGeneratorPanel;
  scoreHolder(*ui, *tutorial, *game, true);
  scoreHolder(*ui, *tutorial, *game, false);
  tutorialPanel(*tutorial, *game);

  if (withShell) {
    common::BuildMatchShell(*top);
    // The lookup has to follow the shell's build, which brings the instruction manager; without a
    // shell the handle stays empty.
    controller->mInstructionManager = top->getComponentInChildren<common::InstructionManager>(true);
  }
}

void RegisterSlicehaulScene() {
  // The lambda is needed because a default argument is not part of a function's type; it builds
  // the scene with the shell.
  common::RegisterGameScene(SHGamePlayController::kSceneName, "Atlases/Slicehaul", [] { BuildSlicehaulScene(); });
}

}  // namespace jollivo::slicehaul
