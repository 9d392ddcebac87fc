/*
 * Builds the match screen in code and stores handles to its parts in the managers' fields, which
 * is how the running game finds its buttons, areas and figures. BuildGenieflipScene adds the three
 * managers first and links them to each other, because the helpers that follow write straight into
 * them. One index from 0 to 3 picks an item's name, holder, button and bubble sprite, so these
 * must keep one order. Parts that show only at moments of play start inactive. Draw depths are
 * shared across the helpers, from the background at -10 through Tobble at 7 and the buttons at 10
 * to the too-late text at 30.
 */
#include "games/mini/genieflip/GenieflipScene.h"

#include <memory>
#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/genieflip/GFAutoStretchSprite.h"
#include "games/mini/genieflip/GFBotManager.h"
#include "games/mini/genieflip/GFGamePlayManager.h"
#include "games/mini/genieflip/GFUIManager.h"
#include "framework/QBDebug.h"

namespace jollivo::genieflip {
namespace {

using engine::GameObject;
using engine::Handle;

// The order must match GFWishItem, since the button rows are indexed by it. The names also form
// the sprite names, such as "button_bone" and "wish_bone", so renaming one here needs matching art
// in the atlas.
constexpr const char* kItemNames[] = {"collar", "bone", "ball", "flower"};
constexpr float kScreenHeight = 1280, kScreenWidth = 720;
constexpr int kButtonSize = 140;
constexpr float kAvatarX = 280, kAvatarY = 585;
constexpr int kTobbleSize = 200;

// The position is local to the parent, so a spot made inside the far row turns with that row.
Handle<GameObject> Spot(const std::string& name, GameObject& parent, engine::Vector3 at) {
  Handle<GameObject> spot = GameObject::create(name, parent);
  spot->transform().setLocalPosition(at);
  return spot;
}

// A box area that only answers whether Tobble stands in it: kept disabled, it takes no taps.
Handle<engine::BoxCollider2D> Area(const std::string& name, GameObject& parent, float fromY, float toY) {
  // The object sits midway between the two limits and the box spreads evenly around it: the
  // player's half, from -640 to -40, is centred at -340 and 600 high.
  Handle<GameObject> object = Spot(name, parent, {0, (fromY + toY) / 2, 0});
  Handle<engine::BoxCollider2D> area = object->addComponent<engine::BoxCollider2D>();
  // The absolute value keeps the height positive whichever limit is given first.
  area->size = {kScreenWidth, std::abs(toY - fromY)};
  area->isTrigger = true;
  area->setEnabled(false);
  return area;
}

// One row of four wish buttons, each the first child of its holder, under a blocker that
// catches the row's taps while it is enabled.
void ButtonRow(GFUIManager& ui, bool nearRow, GameObject& parent) {
  Handle<GameObject> row = GameObject::create(nearRow ? "PlayerRow" : "OpponentRow", parent);
  row->transform().setLocalPosition({0, nearRow ? -kRowY : kRowY, 0});
  // The half turn makes the far row face a player at the opposite edge. It also mirrors the order
  // on screen: the collar, at local x -255, appears at +255.
  if (!nearRow) row->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  auto& buttons = nearRow ? ui.mPlayerWishItemBtns : ui.mOpponentWishItemBtns;
  auto& holders = nearRow ? ui.mPlayerButtonHolders : ui.mOpponentButtonHolders;
  for (int i = 0; i < 4; ++i) {
    // Subtracting 1.5 centres four buttons on the row: x is -255, -85, 85 and 255. With 140-wide
    // buttons the outer edges lie at 325, inside the half width of 360.
    Handle<GameObject> holder = Spot(std::string("Holder_") + kItemNames[i], *row, {(i - 1.5f) * kButtonSpacing, 0, 0});
    Handle<engine::ui::Sprite> image =
        common::MakeTappable(kItemNames[i], *holder, std::string("button_") + kItemNames[i], kButtonSize, kButtonSize, {}, 10);
    // The hint bounce leaves its buttons at this same scale, so a button looks the same before its
    // first hint and after it.
    image->transform().setLocalScale(GFUIManager::kButtonRest);
    buttons[size_t(i)] = image->gameObject().addComponent<engine::ui::Button>();
    holders[size_t(i)] = holder;
  }
  // At depth 20 the blocker lies over the buttons at depth 10, and at 720 by 160 it covers the
  // full row with a margin of 10 above and below.
  Handle<engine::ui::Sprite> blocker =
      common::MakeTappable("TapBlocker", *row, "tap_blocker", int(kScreenWidth), kButtonSize + 20, {}, 20);
  // Transparent rather than inactive, so that blocking a row is just a matter of switching its
  // collider.
  blocker->setAlpha(0);
  Handle<engine::BoxCollider> catcher = blocker->gameObject().getComponent<engine::BoxCollider>();
  // Both rows start free; blocking is left to the UI manager, which gets this collider's handle.
  catcher->setEnabled(false);
  (nearRow ? ui.mPlayerTapDisabler : ui.mOpponentTapDisabler) = catcher;
}

// The animator sits on the sprite's own object, so one handle reaches both the spin and the image.
// Each glow gets its own controller.
Handle<engine::anim::Animator> Glow(const std::string& name, GameObject& parent) {
  Handle<engine::ui::Sprite> image = common::MakeSprite(name, parent, "hint_glow", 200, 200, {}, 5);
  Handle<engine::anim::Animator> glow = image->gameObject().addComponent<engine::anim::Animator>();
  auto controller = std::make_shared<engine::anim::AnimatorController>();
  // The second state must carry the UI manager's constant as its name, as that is the name the
  // hint is played by.
  controller->states = {{"Idle", "idle", 1, true, {}}, {GFUIManager::kHintGlowState, "glow_spin", 1, true, {}}};
  glow->setController(controller);
  image->gameObject().setActive(false);
  return glow;
}

// The bubble is a child of Tobble, so it follows him along the walk, 130 units above his centre.
void Tobble(GFGamePlayManager& play, GameObject& parent) {
  Handle<GameObject> tobble = GameObject::create("Tobble", parent);
  play.mTobble = tobble;
  Handle<engine::anim::SkeletonAnimation> figure = tobble->addComponent<engine::anim::SkeletonAnimation>();
  auto loaded = engine::anim::SkeletonData::load(kTobbleData);
  // A figure that fails to load is logged and the build goes on: Tobble's object, bubble and
  // handles still exist, so the rest of the scene is wired as usual.
  if (loaded.data) {
    figure->setSkeletonData(loaded.data);
    figure->setAnimation(0, "idle", true);
  } else {
    vintor::QBDebug::LogError("Genieflip: Tobble's figure \"" + std::string(kTobbleData) + "\": " + loaded.error);
  }
  play.mTobbleAnimation = figure;
  // Drawn among the widgets, under his wish bubble: the scene's camera frames only the UI tree.
  Handle<engine::ui::FigureWidget> drawn = tobble->addComponent<engine::ui::FigureWidget>();
  drawn->setDepth(7);
  drawn->setSize(kTobbleSize, kTobbleSize);
  play.mTobbleWishBubble = common::MakeSprite("WishBubble", *tobble, "wish_bubble", 120, 120, {0, 130, 0}, 8);
  play.mTobbleWishBubble->gameObject().setActive(false);
  for (int i = 0; i < 4; ++i) play.mWishItemSprites[size_t(i)] = std::string("wish_") + kItemNames[i];
}

void Walkway(GFGamePlayManager& play, GameObject& parent) {
  play.mLeftSpot = Spot("LeftSpot", parent, {-kSpotX, 0, 0});
  play.mRightSpot = Spot("RightSpot", parent, {kSpotX, 0, 0});
  play.mCenterPoint = Spot("CenterPoint", parent, {});
  // Counting starts at 1 because the centre is a spot of its own. The points lie at 110, 220 and
  // 330 from it, in walking order; only the last falls inside the end area, which runs from 280 to
  // 400.
  for (int i = 1; i <= kWavePoints; ++i) {
    play.mPlayerWavePoints.push_back(Spot("PlayerWave" + std::to_string(i), parent, {0, -kWaveStep * float(i), 0}));
    play.mOpponentWavePoints.push_back(Spot("OpponentWave" + std::to_string(i), parent, {0, kWaveStep * float(i), 0}));
  }
  const float edge = kScreenHeight / 2;
  // The halves leave a band of 40 on each side of the centre line, so Tobble at the centre point
  // stands in neither.
  play.mPlayerBoundary = Area("PlayerHalf", parent, -edge, -kHalfFrom);
  play.mOpponentBoundary = Area("OpponentHalf", parent, kHalfFrom, edge);
  // The end areas lie within the halves, so a spot in an end area is also in that side's half.
  play.mPlayerEndPoint = Area("PlayerEnd", parent, -kEndTo, -kEndFrom);
  play.mOpponenetEndPoint = Area("OpponentEnd", parent, kEndFrom, kEndTo);
}

}  // namespace

void BuildGenieflipScene(bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(GFGamePlayManager::kSceneName);
  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<engine::ui::Sprite> background =
      common::MakeSprite("Background", *game, "genieflip_background", int(kScreenWidth), int(kScreenHeight), {}, -10);
  background->gameObject().addComponent<GFAutoStretchSprite>();

  Handle<GameObject> managers = GameObject::create("Managers", *game);
  Handle<GFGamePlayManager> play = managers->addComponent<GFGamePlayManager>();
  Handle<GFUIManager> ui = managers->addComponent<GFUIManager>();
  Handle<GFBotManager> bot = managers->addComponent<GFBotManager>();
  play->mMainCanvas = {game};
  play->mBotManager = bot;
  ui->mGamePlayManager = play;
  bot->mUIManager = ui;
  // The width comes from the live root when there is one and falls back to 720; the height is the
  // fixed 1280 in both cases.
  engine::ui::Root* root = engine::ui::Root::of(*top);
  ui->mCanvasRectSize = {root ? root->width() : kScreenWidth, kScreenHeight};

  Walkway(*play, *game);
  Tobble(*play, *game);
  ButtonRow(*ui, true, *game);
  ButtonRow(*ui, false, *game);
  ui->mHintGlowSpinAnimPlayer = Glow("HintGlowPlayer", *game);
  ui->mHintGlowSpinAnimOpponent = Glow("HintGlowOpponent", *game);

  // Each player's picture between their row and their edge of the screen (clear of a button
  // grown by the hint), at the far end of the row from the shell's pause button and the call
  // button below it.
  ui->mPlayerAvatar = GameObject::create("PlayerAvatar", *game)->addComponent<engine::ui::TextureWidget>();
  ui->mPlayerAvatar->transform().setLocalPosition({kAvatarX, -kAvatarY, 0});
  ui->mOpponentAvatar = GameObject::create("OpponentAvatar", *game)->addComponent<engine::ui::TextureWidget>();
  // This is the player's spot mirrored through the centre of the screen, in keeping with the
  // turned far row.
  ui->mOpponentAvatar->transform().setLocalPosition({-kAvatarX, kAvatarY, 0});

  Handle<GameObject> tooLate = GameObject::create("TooLateText", *game);
  ui->mTooLateText = tooLate->addComponent<engine::ui::Label>();
  ui->mTooLateText->setText("Too late!");
  ui->mTooLateText->setDepth(30);
  tooLate->setActive(false);

  ui->mWishAnimImageHolder = GameObject::create("WishAnimHolder", *game);
  // The image is a child of the holder, and the holder is what gets hidden. The collar is only the
  // sprite it starts with.
  ui->mWishAnimImage = common::MakeSprite("WishAnimImage", *ui->mWishAnimImageHolder, "wish_collar", 100, 100, {}, 25);
  ui->mWishAnimImageHolder->setActive(false);

  Handle<GameObject> hearts = GameObject::create("HeartPop", *game);
  ui->mHeartPopParticles = hearts->addComponent<engine::anim::ParticleSystem>();
  ui->mHeartPopParticles->duration = 0.3f;
  ui->mHeartPopParticles->emissionCount = 12;
  ui->mHeartPopParticles->lifetime = 0.8f;
  ui->mHeartPopParticles->color = {1, 0.3f, 0.5f, 1};
  hearts->setActive(false);

  ui->mBotHandAnim = common::MakeSprite("BotHand", *game, "bot_hand", 120, 120, {}, 28);
  ui->mBotHandAnim->gameObject().setActive(false);

  if (withShell) common::BuildMatchShell(*top);
}

void RegisterGenieflipScene() {
  // Nothing is built here, only when the scene is loaded. The lambda supplies the default
  // argument, so a registered scene always comes with the match shell.
  common::RegisterGameScene(GFGamePlayManager::kSceneName, "Atlases/Genieflip", [] { BuildGenieflipScene(); });
}

}  // namespace jollivo::genieflip
