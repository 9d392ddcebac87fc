#include "games/lane/match/InGameScene.h"

#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_AreanaManagerScript.h"
#include "games/lane/match/HC_BullScript.h"
#include "games/lane/match/HC_Consumable.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/HC_FTUEPopupScript.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_SpawnManagerScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"
#include "games/lane/match/HC_SlotScript.h"
#include "games/lane/match/MatchScreens.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/match/HC_PauseScreenScript.h"
#include "games/lane/match/HC_PlayerInfoPopupScript.h"
#include "games/lane/menu/HC_MenuPopups.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"
#include "games/lane/match/MatchStubs.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

constexpr float kLaneSpacing = 136;
constexpr int kHandSlots = 4;
// The pickups' red and blue rows, this far from the middle of the lane.
constexpr float kPickupRowY = 250;
// The cost on a card's light face.
constexpr engine::Color kCardInk{0.3f, 0.12f, 0, 1};

Handle<engine::ui::Label> Text(const std::string& name, GameObject& parent, const std::string& text, Vector3 at,
                               int depth, int size = 28) {
  return LaneLabel(name, parent, text, at, depth, size);
}

Handle<GameObject> Empty(const std::string& name, GameObject& parent, Vector3 at = {}) {
  return LaneObject(name, parent, at);
}

// A unit as the lane makes it: a body held on the lane's line, its box, its picture and the
// two sensing boxes (sized with the unit's animations; until then they touch nothing).
Handle<GameObject> MakeUnit(GameObject& lane, const std::string& name) {
  auto unit = GameObject::create(name, lane);
  auto body = unit->addComponent<engine::Rigidbody>();
  body->setConstraints(engine::Rigidbody::FreezePositionX | engine::Rigidbody::FreezePositionZ);
  unit->addComponent<engine::BoxCollider>();
  const bool blue = name.rfind("Blue", 0) == 0;
  // The figure the animations play on, drawn in its place among the lane's widgets once a
  // bull's skeleton dresses it; until then, and for the spells, which have none, its picture
  // draws the unit.
  auto figure = GameObject::create("Skeleton", *unit);
  figure->addComponent<engine::anim::SkeletonAnimation>();
  auto drawn = figure->addComponent<engine::ui::FigureWidget>();
  drawn->setDepth(6);
  drawn->setSize(84, 96);
  LaneSprite(HC_BullScript::kPictureName, *figure, blue ? "HC_BullBlue" : "HC_BullRed", 84, 96, false, {}, 6);
  for (const char* sensor : {"fronBoxCollider", "backBoxCollider"})
    GameObject::create(sensor, *unit)->addComponent<engine::BoxCollider>()->size = {};
  // The energizer's mark over the rearmost bull it boosts.
  auto rage = LaneSprite("Rage", *unit, "HC_LaneLight", 70, 18, false, {0, 58, 0}, 7);
  rage->gameObject().setActive(false);
  unit->addComponent<HC_BullScript>()->obj_rage = ObjectOf(rage);
  return unit;
}

// A pickup as the spawn manager puts it on an anchor: a trigger box, so that it never stops
// a unit walking over it, its picture and its kind.
Handle<GameObject> MakePickup(GameObject& anchor) {
  auto pickup = GameObject::create("Consumable", anchor);
  pickup->addComponent<engine::Rigidbody>()->setKinematic(true);
  auto box = pickup->addComponent<engine::BoxCollider>();
  box->size = {56, 56, 50};
  box->isTrigger = true;
  LaneSprite("Picture", *pickup, "HC_Pickup", 56, 56, false, {}, 5);
  pickup->addComponent<HC_Consumable>();
  return pickup;
}

// The pickups' anchors, one per row on each lane, in the lane's own frame so units and
// anchors compare their heights directly.
Handle<HC_SpawnManagerScript> BuildSpawner(GameObject& top, const std::vector<Handle<HC_LaneScript>>& lanes) {
  auto object = Empty("SpawnManager", top);
  auto points = object->addComponent<HC_SpawnPointScript>();
  for (const auto& lane : lanes) {
    const std::string n = std::to_string(lane->iLaneId);
    points->OppSpawnPoint.push_back(Empty("OppSpawnPoint-" + n, lane->gameObject(), {0, kPickupRowY, 0}));
    points->CommonSpawnPoint.push_back(Empty("CommonSpawnPoint-" + n, lane->gameObject(), {0, 0, 0}));
    points->PlayerSpawnPoint.push_back(Empty("PlayerSpawnPoint-" + n, lane->gameObject(), {0, -kPickupRowY, 0}));
  }
  auto spawner = object->addComponent<HC_SpawnManagerScript>();
  spawner->listLanes = lanes;
  spawner->spawnPoint = points;
  spawner->pfb_Consumable = MakePickup;
  return spawner;
}

Handle<HC_LaneScript> BuildLane(GameObject& lanes, int id) {
  auto object = Empty("Lane-" + std::to_string(id), lanes, {(float(id) - 3) * kLaneSpacing, 0, 0});
  auto track = LaneSprite("Track", *object, "HC_Lane", 120, 900, false, {}, 1);
  auto lane = object->addComponent<HC_LaneScript>();
  lane->spr_Lane = track;
  lane->iLaneId = id;
  lane->pfb_Bull = MakeUnit;
  for (bool blue : {true, false}) {
    auto tap = Empty((blue ? "MyCollider-" : "OppCollider-") + std::to_string(id), *object,
                     {0, blue ? -kMarkerY : kMarkerY, 0});
    tap->addComponent<engine::BoxCollider>()->size = {120, 2 * kMarkerY, 1};
    // The spells' lane light, found by name under the tap area.
    auto light = LaneSprite((blue ? "MyLaneHeightLight-" : "OppLaneHeightLight-") + std::to_string(id), *tap,
                            "HC_LaneLight", 120, 2 * int(kMarkerY), false, {}, 2);
    light->gameObject().setActive(false);
    (blue ? lane->tr_MyCollider : lane->tr_OppCollider) = tap;
  }
  // The flash at each end of the track when a unit strikes there: it fills the track's width
  // from the end inwards, as far as its far anchor reaches (the lane sets that per strike).
  for (bool blue : {true, false}) {
    auto flash = LaneSprite(blue ? "MyDamageFlash" : "OppDamageFlash", *object, "HC_Flash", 120, 100, false, {}, 2);
    const float end = blue ? 0 : 1;
    flash->leftAnchor = {ObjectOf(track), 0, 0};
    flash->rightAnchor = {ObjectOf(track), 1, 0};
    flash->bottomAnchor = {ObjectOf(track), end, blue ? 0 : -HC_LaneScript::kNearFlashReach};
    flash->topAnchor = {ObjectOf(track), end, blue ? HC_LaneScript::kNearFlashReach : 0};
    flash->gameObject().setActive(false);
    (blue ? lane->m_MyDamageHeightLight : lane->m_OppDamageHeightLight) = ObjectOf(flash);
  }
  lane->m_Arrow = ObjectOf(LaneSprite("Arrow", *object, "HC_Arrow", 60, 60, false, {}, 4));
  lane->m_Arrow->setActive(false);
  lane->m_NoMoreSpaceBg = ObjectOf(LaneSprite("NoMoreSpace", *object, "HC_NoSpace", 110, 44, false, {}, 8));
  lane->m_NoMoreSpaceBg->setActive(false);
  lane->m_LaneDestroyBg = ObjectOf(LaneSprite("LaneDestroyBg", *object, "HC_LaneDestroyed", 120, 900, false, {}, 3));
  lane->spr_Freeze = LaneSprite("Freeze", *object, "HC_Freeze", 120, 900, false, {}, 7);
  lane->spr_Freeze->gameObject().setActive(false);
  auto weight = LaneSprite("WeightBg", *object, "HC_WeightBg", 90, 60, false, {}, 9);
  lane->tr_WeightBg = ObjectOf(weight);
  lane->lbl_MyWeight = Text("MyWeight", *ObjectOf(weight), "0", {0, -14, 0}, 10, 22);
  lane->lbl_OppWeight = Text("OppWeight", *ObjectOf(weight), "0", {0, 14, 0}, 10, 22);
  lane->tr_WeightBg->setActive(false);
  return lane;
}

// A card of the hand: its picture with the grey fill over it, the cost leaf, the info panel
// above it with the damage, the name and the shine.
Handle<HC_SlotScript> BuildSlot(GameObject& object, const Handle<HC_PlayerScript>& side, int w, int h, bool preview) {
  auto script = object.addComponent<HC_SlotScript>();
  script->hc_PlayerScript = side;
  script->isNextCardSlot = preview;
  script->m_Card = LaneSprite("Card", object, "HC_Card", w, h, false, {}, 7);
  GameObject& picture = script->m_Card->gameObject();
  auto filler = LaneSprite("Filler", picture, "HC_CardFill", w, h, false, {}, 8);
  filler->type = engine::ui::Sprite::Type::Filled;
  filler->fillDirection = engine::ui::Sprite::FillDirection::Vertical;
  script->m_Card_Filler = filler;
  script->m_Leaf = ObjectOf(LaneSprite("Leaf", picture, "HC_Leaf", 30, 30, false, {float(w) / 2 - 10, -float(h) / 2 + 10, 0}, 9));
  script->lbl_Mana = Text("Mana", *script->m_Leaf, "", {}, 10, preview ? 20 : 22);
  script->lbl_Mana->setColor(kCardInk);
  const float above = float(h) / 2 + 34;
  script->stpr_Arrow = LaneSprite("InfoArrow", picture, "HC_InfoArrow", 20, 12, false, {0, above - 24, 0}, 6);
  script->stpr_CardInfo = LaneSprite("Info", picture, "HC_InfoPanel", 96, 40, false, {0, above, 0}, 7);
  script->stpr_Damage_Icon = LaneSprite("DamageIcon", picture, "HC_DamageIcon", 24, 24, false, {-24, above, 0}, 8);
  script->lbl_Damage = Text("Damage", picture, "", {10, above, 0}, 9, 22);
  script->lbl_Name = Text("Name", picture, "", {0, above + 34, 0}, 9, 20);
  for (const auto& hidden : std::vector<Handle<GameObject>>{ObjectOf(script->stpr_Arrow), ObjectOf(script->stpr_CardInfo),
                                                            ObjectOf(script->stpr_Damage_Icon), ObjectOf(script->lbl_Damage),
                                                            ObjectOf(script->lbl_Name)})
    hidden->setActive(false);
  script->spr_CardShine = LaneSprite("Shine", picture, "shine1", w, h, false, {}, 11);
  script->ani_CardShine = script->spr_CardShine->gameObject().addComponent<engine::ui::FrameAnimation>();
  script->spr_CardShine->gameObject().setActive(false);
  return script;
}

// One side: its towers at its end of the lanes, its panel with name, crowns, mana and hand.
// `towerFigures` gets the side's tower figures, left to right; `crownRow` its crown row.
Handle<HC_PlayerScript> BuildSide(GameObject& top, bool blue, const std::vector<Handle<HC_LaneScript>>& lanes,
                                  std::vector<Handle<engine::anim::SkeletonAnimation>>& towerFigures,
                                  Handle<GameObject>& crownRow) {
  const float sign = blue ? -1.0f : 1.0f;
  auto object = Empty(blue ? "PlayerScript" : "OpponentScript", top);
  auto side = object->addComponent<HC_PlayerScript>();
  side->isBlueTeam = blue;
  side->listLanes = lanes;
  const char* colour = blue ? "Blue" : "Red";
  auto towers = Empty("Towers", *object, {0, sign * 480, 0});
  for (int i = 0; i < 3; ++i) {
    auto tower = LaneSprite("Tower-" + std::to_string(i), *towers, std::string("HC_Tower") + colour, 120, 110, false,
                            {(float(i) - 1) * 3 * kLaneSpacing / 1.5f, 0, 0}, 11);
    auto script = ObjectOf(tower)->addComponent<HC_TowerHealthScript>();
    auto bar = LaneSprite("HealthBg", *ObjectOf(tower), "HC_BarBg", 100, 14, false, {0, -sign * 62, 0}, 12);
    auto fill = LaneSprite("HealthFill", *ObjectOf(bar), std::string("HC_BarFill") + colour, 96, 10, false,
                           {}, 13);
    fill->type = engine::ui::Sprite::Type::Filled;
    fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
    script->sprt_HealthFiller = fill;
    script->lbl_HealthCount = Text("HealthCount", *ObjectOf(tower), "0", {0, -30, 0}, 14, 22);
    auto crown = LaneSprite("Crown", *ObjectOf(tower), "HC_Crown", 56, 44, false, {0, sign * 40, 0}, 15);
    script->m_Crown = ObjectOf(crown);
    script->m_Crown->setActive(false);
    side->listTowerHealthScript.push_back(script);
    // The arena's tower figure, drawn in the tower's place once the arena dresses it; until then
    // the tower's picture draws it.
    auto figureObject = GameObject::create("Figure", *ObjectOf(tower));
    auto figure = figureObject->addComponent<engine::anim::SkeletonAnimation>();
    auto drawn = figureObject->addComponent<engine::ui::FigureWidget>();
    drawn->setDepth(11);
    drawn->setSize(120, 110);
    towerFigures.push_back(figure);
  }
  // The side plays a falling tower's animations on the same figures.
  side->towerSkeletons = towerFigures;
  // The player at the top of a shared phone reads their panel the right way up. A player alone
  // on the phone has the opponent's background turned back and moved (HC_PlayerScript's
  // kOpponentBgY): drawn up from its lower edge, turned it covers the same band, and what it
  // holds (name, avatar, the tutorial's highlight) reads upright with it.
  auto container = Empty("Panel", *object, {0, sign * 620, 0});
  if (!blue) container->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  side->m_Container = container;
  GameObject& panelObject = *container;
  // Under the hand, whose cards draw from depth 5 up.
  auto bg = LaneSprite("PanelBg", panelObject, "HC_Panel", 720, 120, false, {0, -20, 0}, 4);
  bg->setPivot(engine::ui::Pivot::Bottom);
  side->m_PlayerBg = ObjectOf(bg);
  GameObject& bgObject = *side->m_PlayerBg;
  side->lbl_PlayerName = Text("Name", bgObject, blue ? "You" : "Player 2", {-215, 90, 0}, 17, 24);
  // The avatar at the panel's outer corner, beside the name and the crowns.
  constexpr Vector3 kAvatarAt{-310, 60, 0};
  side->m_PlayerIcon = ObjectOf(LaneSprite("Avatar", bgObject, "HC_Avatar", 64, 64, false, kAvatarAt, 17));
  // The avatar's tap area, under the picture or the sprite, whichever shows.
  auto avatarTap = Empty("AvatarButton", bgObject, kAvatarAt);
  avatarTap->addComponent<engine::BoxCollider>()->size = {64, 64, 1};
  avatarTap->addComponent<engine::ui::Button>()->onClick.add([side] {
    if (side) side->PlayerIconButtonOnTap();
  });
  if (blue) {
    side->texture_PlayeriCon = Empty("AvatarPicture", bgObject, kAvatarAt)->addComponent<engine::ui::TextureWidget>();
    side->texture_PlayeriCon->setSize(64, 64);
    side->texture_PlayeriCon->setDepth(18);
    side->texture_PlayeriCon->gameObject().setActive(false);
  }
  // The crown row, its picture beside its count, beside the avatar. The match settles it at
  // kCrownRowX across its place (turned, for the opponent of a match against the computer or
  // online; slid in, in the first tutorial), so the place lies that far to its left.
  constexpr float kRowX = HC_InGameManager::kCrownRowX;
  crownRow = Empty("CrownPlace", panelObject, {-225 - kRowX, 20, 0});
  crownRow = Empty("Crowns", *crownRow, {kRowX, 0, 0});
  side->m_Crown = ObjectOf(LaneSprite("CrownBase", *crownRow, "HC_Crown", 40, 32, false, {-20, 0, 0}, 17));
  side->lbl_CrownCount = Text("CrownCount", *crownRow, "0", {20, 0, 0}, 17, 28);
  auto mana = LaneSprite("ManaBg", panelObject, "HC_BarBg", 300, 22, false, {130, 0, 0}, 17);
  side->m_ManaBg = ObjectOf(mana);
  auto manaFill = LaneSprite("ManaFill", *side->m_ManaBg, "HC_ManaFill", 294, 16, false, {}, 18);
  manaFill->type = engine::ui::Sprite::Type::Filled;
  manaFill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  side->manaBar = manaFill;
  side->lbl_ManaCount = Text("ManaCount", *side->m_ManaBg, "0", {-170, 0, 0}, 19, 24);
  side->spr_ManaRequiredThatCard = LaneSprite("ManaNeeded", *side->m_ManaBg, "HC_ManaNeeded", 0, 16, false, {-147, 0, 0}, 19);
  side->spr_ManaRequiredThatCard->setPivot(engine::ui::Pivot::Left);
  side->spr_ManaRequiredThatCard->gameObject().setActive(false);
  // Where a taken pickup flies: mana into the bar, health to the player's picture.
  side->m_ManaConsumablePoint = Empty("ManaPickupPoint", *side->m_ManaBg, {});
  side->m_HealthConsumablePoint = Empty("HealthPickupPoint", bgObject, kAvatarAt);
  side->_Camera = top.getComponent<engine::Camera>();
  for (const auto& lane : lanes) {
    auto light = LaneSprite(std::string("Highlight") + colour, lane->gameObject(), "HC_LaneLight", 120, 2 * int(kMarkerY),
                            false, {0, sign * kMarkerY, 0}, 2);
    light->setAlpha(0);
    side->listLaneHeightLight.push_back(ObjectOf(light));
  }
  // Its last card's cost leaf clear of the next card beside it.
  auto hand = Empty("DeckCards", panelObject, {30, 56, 0});
  side->m_DeckCards = hand;
  for (int i = 0; i < kHandSlots; ++i) {
    auto slot = LaneSprite("Slot-" + std::to_string(i), *hand, "HC_CardSlot", 76, 64, true, {float(i) * 84 - 60, 0, 0}, 5);
    side->listSlots.push_back(BuildSlot(*ObjectOf(slot), side, 76, 64, false));
  }
  // The blue side's finger hint over its hand, until the player first picks a card.
  if (blue) {
    side->m_FingerEffefct = ObjectOf(LaneSprite("FingerHint", *hand, HC_DragDropHandScript::kHandOpen, 56, 56, false,
                                                {-40, -10, 0}, 20));
  }
  auto next = LaneSprite("NextCard", panelObject, "HC_CardSlot", 56, 48, false, {300, 56, 0}, 5);
  side->m_NextCardSlot = ObjectOf(next);
  side->m_NextCardSlotScript = BuildSlot(*side->m_NextCardSlot, side, 56, 48, true);
  // The refill's rate at the bar's end, hidden with it.
  auto boost = Text("ManaBoost", *side->m_ManaBg, "2x", {170, 0, 0}, 19, 22);
  side->m_2xManaGen = ObjectOf(boost);
  side->lbl_IncManaValues = boost;
  side->m_NetworkAlert = LaneSprite("NetworkAlert", panelObject, "HC_Signal", 28, 28, false, {330, 80, 0}, 19);
  side->listEndOfMatch = {side->m_ManaBg, side->m_DeckCards, side->m_NextCardSlot};
  // The side's health beside the avatar, between the name and the crown row: the bar over its
  // white under-fill, its percent on it.
  constexpr Vector3 kHealthAt{-220, 64, 0};
  auto health = LaneSprite("HealthBg", bgObject, "HC_BarBg", 110, 24, false, kHealthAt, 17);
  const std::pair<Handle<engine::ui::Sprite>*, std::string> fills[] = {{&side->spr_HealthWhiteFiller, "HC_BarFillWhite"},
                                                                       {&side->healthBar, std::string("HC_BarFill") + colour}};
  for (int i = 0; i < 2; ++i) {
    auto fill = LaneSprite(i == 0 ? "HealthWhiteFill" : "HealthFill", *ObjectOf(health), fills[i].second, 104, 18, false,
                           {}, 18 + i);
    fill->type = engine::ui::Sprite::Type::Filled;
    fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
    *fills[i].first = fill;
  }
  side->lbl_HealthCount = Text("HealthCount", *ObjectOf(health), "100%", {}, 20, 20);
  // The first tutorial's highlight around the avatar and the health, and the arrow over the bar.
  side->m_HealthOuterBg = ObjectOf(LaneSprite("HealthHighlight", bgObject, "HC_TutorialGlow", 180, 90, false,
                                              {-250, 60, 0}, 16));
  side->m_HealthOuterBg->setActive(false);
  side->m_TutorialArrow = ObjectOf(LaneSprite("HealthArrow", bgObject, "HC_Arrow", 40, 40, false,
                                              {kHealthAt.x, kHealthAt.y + 50, 0}, 19));
  side->m_TutorialArrow->setActive(false);
  return side;
}

// Each arena's decorations between the towers, the late flags beside the lanes, and the
// manager that picks the arena's set and dresses the towers.
void BuildArena(GameObject& top, const std::vector<Handle<engine::anim::SkeletonAnimation>>& blueTowers,
                const std::vector<Handle<engine::anim::SkeletonAnimation>>& redTowers) {
  auto object = Empty("AreanaManager", top);
  auto arena = object->addComponent<HC_AreanaManagerScript>();
  for (int a = 0; a < HC_AreanaManagerScript::kAreanaCount; ++a) {
    auto set = Empty("Areana-" + std::to_string(a + 1), *object);
    for (float y : {-480.0f, 480.0f})
      for (float x : {-kLaneSpacing, kLaneSpacing})
        arena->listAreanaObjects[size_t(a)].push_back(
            ObjectOf(LaneSprite("Decoration", *set, "HC_Deco" + std::to_string(a + 1), 64, 64, false, {x, y, 0}, 10)));
  }
  for (float x : {-340.0f, 340.0f}) {
    auto flag = ObjectOf(LaneSprite("LateFlag", *object, "HC_DecoFlag", 40, 40, false, {x, -300, 0}, 10));
    flag->transform().setLocalScale({0, 0, 0});
    arena->listLateObjects.push_back(flag);
  }
  arena->m_BlueTowerLeft = blueTowers[0];
  arena->m_BlueTowerCenter = blueTowers[1];
  arena->m_BlueTowerRight = blueTowers[2];
  arena->m_RedTowerLeft = redTowers[0];
  arena->m_RedTowerCenter = redTowers[1];
  arena->m_RedTowerRight = redTowers[2];
}

// The first tutorial's pieces: four intro panels, the lane locks beside the field, the two
// flags, and the pointing hand.
void BuildTutorial(HC_InGameManager& manager, GameObject& at) {
  constexpr const char* kIntro[] = {"Welcome to the arena!", "Cards cost mana: it fills up by itself.",
                                    "Destroy the enemy's towers!", "Drag a card onto a lane."};
  Handle<GameObject>* panels[] = {&manager.m_Tutorial_1, &manager.m_Tutorial_2, &manager.m_Tutorial_3, &manager.m_Tutorial_4};
  for (int i = 0; i < 4; ++i) {
    auto panel = LaneSprite("Tutorial-" + std::to_string(i + 1), at, "HC_Popup", 560, 120, false, {0, 120, 0}, 32);
    panel->type = engine::ui::Sprite::Type::Sliced;
    Text("Text", *ObjectOf(panel), kIntro[i], {}, 33, 30);
    *panels[i] = ObjectOf(panel);
    (*panels[i])->setActive(false);
  }
  manager.m_LaneLock_OverLay_Left = ObjectOf(LaneSprite("LaneLockLeft", at, "HC_LaneLock", 48, 48, false, {-330, 180, 0}, 20));
  manager.m_LaneLock_OverLay_Right = ObjectOf(LaneSprite("LaneLockRight", at, "HC_LaneLock", 48, 48, false, {330, 180, 0}, 20));
  const bool first = Hornclash::PlayerProfile::isTutorailMode() && Hornclash::PlayerProfile::iTutorailIndex() == 0 &&
                     !MyGameManager::IsLoadedFromGameInvite();
  manager.m_LaneLock_OverLay_Left->setActive(first);
  manager.m_LaneLock_OverLay_Right->setActive(first);
  manager.m_Blue_flag = ObjectOf(LaneSprite("BlueFlag", at, "HC_DecoFlag", 40, 40, false, {-330, -360, 0}, 20));
  manager.m_Red_flag = ObjectOf(LaneSprite("RedFlag", at, "HC_DecoFlag", 40, 40, false, {330, 360, 0}, 20));
  manager.dragDropHandScript = BuildTutorialHand(at, 30);
  manager.FTUEPopupScript = BuildFTUEPopup(at, 50);
}

}  // namespace

void BuildInGameScene() {
  Handle<GameObject> top = BuildLaneSceneTop(kInGameSceneName);
  top->addComponent<MyGameInitializer>();
  LaneSprite("Bg", *top, "HC_ArenaBg", 720, 1280, false);
  auto lanesObject = Empty("Lanes", *top);
  std::vector<Handle<HC_LaneScript>> lanes;
  for (int id = 1; id <= kLaneCount; ++id) lanes.push_back(BuildLane(*lanesObject, id));
  std::vector<Handle<engine::anim::SkeletonAnimation>> blueTowers, redTowers;
  Handle<GameObject> blueCrowns, redCrowns;
  auto blue = BuildSide(*top, true, lanes, blueTowers, blueCrowns);
  auto red = BuildSide(*top, false, lanes, redTowers, redCrowns);
  blue->m_PlayerInfoPopup = red->m_PlayerInfoPopup = BuildPlayerInfoPopup(*top, 45);
  BuildArena(*top, blueTowers, redTowers);

  auto managerObject = Empty(kInGameManagerName, *top);
  auto manager = managerObject->addComponent<HC_InGameManager>();
  manager->PlayerScript = blue;
  manager->OpponentScript = red;
  manager->uiRoot = top->getComponent<engine::ui::Root>();
  manager->m_My_Container = blue->m_Container;
  manager->m_Opp_Container = red->m_Container;
  manager->m_My_CrownBase = blueCrowns;
  manager->m_Opp_CrownBase = redCrowns;
  manager->m_TowerHealthContainer = Empty("TowerHealth", *managerObject);
  auto timerBg = LaneSprite("TimerBg", *managerObject, "HC_TimerBg", 150, 56, false, {280, 0, 0}, 20);
  manager->m_GameTimerBg = ObjectOf(timerBg);
  manager->lbl_GameTimer = Text("Timer", *manager->m_GameTimerBg, "03:00", {}, 21, 30);
  manager->lbl_CountDown = Text("CountDown", *managerObject, "", {0, 0, 0}, 30, 96);
  manager->lbl_CountDown->gameObject().setActive(false);
  manager->m_PauseButton = ObjectOf(LaneSprite("Pause", *managerObject, "HC_Pause", 64, 64, true, {-310, 0, 0}, 20));
  manager->m_PauseButton->addComponent<engine::ui::Button>()->onClick.add([manager] {
    if (manager) manager->PauseButtonOnTap(true);
  });
  manager->m_PauseScreen = ObjectOf(BuildPauseScreens(*managerObject, 35));
  manager->overTimePopup = BuildOverTimeBanners(*managerObject);
  manager->m_WinLose_OverLay = ObjectOf(LaneSprite("WinLoseOverlay", *managerObject, "HC_Overlay", 720, 1280, false, {}, 36));
  manager->WinLose_Top_Widget = Empty("WinLoseTop", *managerObject, {0, 300, 0});
  manager->WinLose_Bottom_Widget = Empty("WinLoseBottom", *managerObject, {0, -300, 0});
  manager->WinLose_Center_Widget = Empty("WinLoseCenter", *managerObject);
  manager->GameEnd_VS = ObjectOf(LaneSprite("GameEndVs", *managerObject, "HC_VsLogo", 90, 90, false, {}, 37));
  manager->GameEnd_VS->setActive(false);
  manager->BOT_lbl_CurrentBotBehavior = Text("BotBehaviour", *managerObject, "", {0, 600, 0}, 20, 20);
  manager->BOT_lbl_CurrentBotBehavior->gameObject().setActive(false);
  manager->vsScreen = BuildVsScreen(*managerObject);
  manager->gameOverScreens = Empty("GameOverScreens", *managerObject)->addComponent<HC_GameOverScreens>();
  manager->botGameOverScreen = BuildBotGameOverScreen(*managerObject);
  manager->localGameOverScreen = BuildLocalGameOverScreen(*managerObject);
  manager->tutorialGameOverScreen = BuildTutorialGameOverScreen(*managerObject);
  manager->onlineGameOverScreen = BuildPvPGameOverScreen(*managerObject);
  manager->avatarNickNameScreen = BuildAvatarNickNameScreen(*managerObject);
  manager->room = Empty("Room", *managerObject)->addComponent<HC_MatchRoom>();
  manager->m_NoConnectionAlert = BuildNoConnectionAlert(*managerObject, 40);
  // Over the game-over screens and their new-card popup.
  manager->m_RateUsScreen = manager->onlineGameOverScreen->m_RateUsScreen = BuildRateUsScreen(*managerObject, 70);
  BuildTutorial(*manager, *managerObject);
  manager->spawnManager = BuildSpawner(*top, lanes);
  manager->spawnManager->myPlayer = blue;
  manager->spawnManager->oppPlayer = red;
}

}  // namespace jollivo::lane
