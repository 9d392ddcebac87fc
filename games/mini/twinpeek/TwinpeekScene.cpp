/*
 * Builds the object tree of a match in code and wires its parts into the GameManager and the bot.
 * The rows hang under the rotating panel, while banners, hints, stars and the timer bar hang
 * outside it and so stay put when the board turns. Order matters: the manager must exist before
 * the helpers fill its fields, and both rows must be built before the bot receives its cup lists.
 * Registration ties the builder, with the match shell included, to the scene name.
 */
#include "games/mini/twinpeek/TwinpeekScene.h"

#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "games/mini/twinpeek/SoundManager.h"
#include "games/mini/twinpeek/TwinpeekBot.h"

namespace jollivo::twinpeek {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kStarsX = 250, kStarsY = 560, kStarSpacing = 150;

// One row of three cups with its heart; a tap on a cup (Draggable::OnClick) is the tap of the
// player who guesses on the row.
void cupRow(GameManager& manager, bool p1, GameObject& panel) {
  Handle<GameObject> row = GameObject::create(p1 ? "Row1" : "Row2", panel);
  row->transform().setLocalPosition({0, p1 ? kRowY : -kRowY, 0});
  // Row 1 starts at y 300, across from player 1's end, and is turned so that the panel's half turn
  // brings it to y -300 upright. Until then its order is mirrored on screen: cup 0, at x -220 in
  // the row, shows at x 220.
  if (p1) row->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  Handle<engine::ui::Sprite> heart = common::MakeSprite("Heart", *row, "heart", 120, 120, {}, 1);
  heart->gameObject().setActive(false);
  (p1 ? manager.P1_Image : manager.P2_Image) = heart;
  auto& cups = p1 ? manager.P1_Cups : manager.P2_Cups;
  for (int i = 0; i < 3; ++i) {
    Handle<engine::ui::Sprite> image = common::MakeTappable("Cup" + std::to_string(i), *row, "cup", GameManager::kRestSize,
                                                GameManager::kRestSize, {(i - 1) * kCupSpacing, 0, 0}, 2);
    Handle<engine::BoxCollider2D> contact = image->gameObject().addComponent<engine::BoxCollider2D>();
    contact->isTrigger = true;
    // The trigger is as large as the resting cup. With a spacing of 220 and a size of 181,
    // neighbours at rest lie 39 units apart, so their areas do not overlap until a cup moves.
    contact->size = {float(GameManager::kRestSize), float(GameManager::kRestSize)};
    Handle<Draggable> cup = image->gameObject().addComponent<Draggable>();
    cup->TopImage = common::MakeSprite("Top", image->gameObject(), "cup_question", 90, 90, {0, 60, 0}, 3);
    cup->TopImage->gameObject().setActive(false);
    cups[static_cast<std::size_t>(i)] = cup;
  }
}

constexpr int kBannerTextSize = 40, kBannerTextWidth = 500;

// One player's banner, hints and stars at his end of the screen (player 2's turned 180
// degrees).
void playerEnd(GameManager& manager, bool p1, GameObject& parent) {
  const float side = p1 ? -1 : 1;
  Handle<GameObject> end = GameObject::create(p1 ? "Player1End" : "Player2End", parent);
  Handle<GameObject> bannerHolder = GameObject::create("Banner", *end);
  bannerHolder->transform().setLocalPosition({0, side * 80, 0});
  if (!p1) bannerHolder->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  Handle<GameObject> labelObject = GameObject::create("Text", *bannerHolder);
  // The banner waits far outside the middle, ready to slide in. Player 2's holder is turned by 180
  // degrees, so his local x of 1500 and player 1's of -1500 lie on the same side of the screen.
  labelObject->transform().setLocalPosition({side * GameManager::kBannerAway, 0, 0});
  Handle<engine::ui::Label> label = labelObject->addComponent<engine::ui::Label>();
  label->setDepth(10);
  // "SHUFFLE" and "GUESS" tell each player what to do next: a line 24 px high in a 1280 x 800
  // window, clear of the players' pictures between the two banners.
  label->setWidth(kBannerTextWidth);
  label->setFontSize(kBannerTextSize);
  (p1 ? manager.P1_Text : manager.P2_Text) = label;
  auto hint = [&](const char* name, float y) {
    Handle<engine::ui::Sprite> image = common::MakeSprite(name, *end, std::string("hint_") + name, 200, 200, {0, side * y, 0}, 8);
    image->gameObject().setActive(false);
    return image;
  };
  (p1 ? manager.P1_HelpShuffle : manager.P2_HelpShuffle) = hint("Shuffle", kRowY);
  (p1 ? manager.P1_HelpGuess : manager.P2_HelpGuess) = hint("Guess", kRowY);
  auto& stars = p1 ? manager.P1_Stars : manager.P2_Stars;
  auto& rest = p1 ? manager.P1_Stars_Pos : manager.P2_Stars_Pos;
  for (int i = 0; i < 3; ++i) {
    // The resting places are only stored here; the stars themselves start hidden, with size 0, in
    // the middle. The spacing is halved, so player 1's stars rest at x -250, -325 and -400 with y
    // -560, and player 2's at the same values with the signs turned.
    rest[static_cast<std::size_t>(i)] = {side * (kStarsX + i * kStarSpacing * 0.5f), side * kStarsY};
    Handle<engine::ui::Sprite> star = common::MakeSprite("Star" + std::to_string(i), parent, "star", 0, 0, {}, 12);
    star->gameObject().setActive(false);
    stars[static_cast<std::size_t>(i)] = star;
  }
}

}  // namespace

void BuildTwinpeekScene(bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(GameManager::kSceneName);

  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<GameObject> panel = GameObject::create("RotatingPanel", *game);
  Handle<GameManager> manager = top->addComponent<GameManager>();
  manager->RotatingPanel = panel;
  manager->OverlayCanvas = {game};
  cupRow(*manager, true, *panel);
  cupRow(*manager, false, *panel);
  manager->TimerBar = common::MakeSprite("TimerBar", *game, "timer_bar", 600, 24, {}, 5);
  // A horizontal scale of 0 shows the bar empty before the first phase.
  manager->TimerBar->transform().setLocalScale({0, 1, 1});
  playerEnd(*manager, true, *game);
  playerEnd(*manager, false, *game);
  manager->mPlayerAvatar = GameObject::create("PlayerAvatar", *game)->addComponent<engine::ui::TextureWidget>();
  manager->mOpponentAvatar = GameObject::create("OpponentAvatar", *game)->addComponent<engine::ui::TextureWidget>();

  Handle<GameObject> botObject = GameObject::create("Bot", *game);
  Handle<TwinpeekBot> bot = botObject->addComponent<TwinpeekBot>();
  // These are copies of the manager's handle lists. A later change to the manager's lists would
  // not reach the bot, which would go on handling the old cups.
  bot->MyShuffleCups = manager->P1_Cups;
  bot->MyGuessCups = manager->P2_Cups;
  bot->botHand = common::MakeSprite("Hand", *botObject, "bot_hand", 120, 120, {}, 15);
  // The ripple has to be the hand's first child, because the bot finds it as child 0 and not by
  // name.
  common::MakeSprite("Ripple", bot->botHand->gameObject(), "bot_ripple", 80, 80, {}, 14)->gameObject().setActive(false);
  bot->botHand->gameObject().setActive(false);
  manager->Bot = bot;
  GameObject::create("Sounds", *game)->addComponent<SoundManager>();

  if (withShell) common::BuildMatchShell(*top);
}

void RegisterTwinpeekScene() {
  common::RegisterGameScene(GameManager::kSceneName, "Atlases/Twinpeek", [] { BuildTwinpeekScene(); });
}

}  // namespace jollivo::twinpeek
