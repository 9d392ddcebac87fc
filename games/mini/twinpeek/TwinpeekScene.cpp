#include "games/mini/twinpeek/TwinpeekScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/SessionTimeHandler.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "games/mini/twinpeek/SoundManager.h"
#include "games/mini/twinpeek/TwinpeekBot.h"

namespace jollivo::twinpeek {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kStarsX = 250, kStarsY = 560, kStarSpacing = 150;

Handle<engine::ui::Sprite> sprite(const std::string& name, GameObject& parent, const std::string& spriteName, int w,
                                  int h, engine::Vector3 at = {}, int depth = 0) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> image = object->addComponent<engine::ui::Sprite>();
  image->setSpriteName(spriteName);
  image->setSize(w, h);
  image->setDepth(depth);
  return image;
}

// A sprite that takes taps: its box collider follows its size.
Handle<engine::ui::Sprite> tappable(const std::string& name, GameObject& parent, const std::string& spriteName, int w,
                                    int h, engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> image = sprite(name, parent, spriteName, w, h, at, depth);
  image->gameObject().addComponent<engine::BoxCollider>();
  image->autoResizeBoxCollider = true;
  image->setSize(w, h);
  return image;
}

// One row of three cups with its heart; a tap on a cup (Draggable::OnClick) is the tap of the
// player who guesses on the row.
void cupRow(GameManager& manager, bool p1, GameObject& panel) {
  Handle<GameObject> row = GameObject::create(p1 ? "Row1" : "Row2", panel);
  row->transform().setLocalPosition({0, p1 ? kRowY : -kRowY, 0});
  if (p1) row->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  Handle<engine::ui::Sprite> heart = sprite("Heart", *row, "heart", 120, 120, {}, 1);
  heart->gameObject().setActive(false);
  (p1 ? manager.P1_Image : manager.P2_Image) = heart;
  auto& cups = p1 ? manager.P1_Cups : manager.P2_Cups;
  for (int i = 0; i < 3; ++i) {
    Handle<engine::ui::Sprite> image = tappable("Cup" + std::to_string(i), *row, "cup", GameManager::kRestSize,
                                                GameManager::kRestSize, {(i - 1) * kCupSpacing, 0, 0}, 2);
    Handle<engine::BoxCollider2D> contact = image->gameObject().addComponent<engine::BoxCollider2D>();
    contact->isTrigger = true;
    contact->size = {float(GameManager::kRestSize), float(GameManager::kRestSize)};
    Handle<Draggable> cup = image->gameObject().addComponent<Draggable>();
    cup->TopImage = sprite("Top", image->gameObject(), "cup_question", 90, 90, {0, 60, 0}, 3);
    cup->TopImage->gameObject().setActive(false);
    cups[static_cast<std::size_t>(i)] = cup;
  }
}

// One player's banner, hints and stars at his end of the screen (player 2's turned 180
// degrees).
void playerEnd(GameManager& manager, bool p1, GameObject& parent) {
  const float side = p1 ? -1 : 1;
  Handle<GameObject> end = GameObject::create(p1 ? "Player1End" : "Player2End", parent);
  Handle<GameObject> bannerHolder = GameObject::create("Banner", *end);
  bannerHolder->transform().setLocalPosition({0, side * 80, 0});
  if (!p1) bannerHolder->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  Handle<GameObject> labelObject = GameObject::create("Text", *bannerHolder);
  labelObject->transform().setLocalPosition({side * GameManager::kBannerAway, 0, 0});
  Handle<engine::ui::Label> label = labelObject->addComponent<engine::ui::Label>();
  label->setDepth(10);
  (p1 ? manager.P1_Text : manager.P2_Text) = label;
  auto hint = [&](const char* name, float y) {
    Handle<engine::ui::Sprite> image = sprite(name, *end, std::string("hint_") + name, 200, 200, {0, side * y, 0}, 8);
    image->gameObject().setActive(false);
    return image;
  };
  (p1 ? manager.P1_HelpShuffle : manager.P2_HelpShuffle) = hint("Shuffle", kRowY);
  (p1 ? manager.P1_HelpGuess : manager.P2_HelpGuess) = hint("Guess", kRowY);
  auto& stars = p1 ? manager.P1_Stars : manager.P2_Stars;
  auto& rest = p1 ? manager.P1_Stars_Pos : manager.P2_Stars_Pos;
  for (int i = 0; i < 3; ++i) {
    rest[static_cast<std::size_t>(i)] = {side * (kStarsX + i * kStarSpacing * 0.5f), side * kStarsY};
    Handle<engine::ui::Sprite> star = sprite("Star" + std::to_string(i), parent, "star", 0, 0, {}, 12);
    star->gameObject().setActive(false);
    stars[static_cast<std::size_t>(i)] = star;
  }
}

// The shell's pieces on this screen: the session timer, the GO banners (off screen until a
// round opens), the pause button and the pause menu with home, replay, resume and the music
// and effects switches.
void matchShell(GameObject& top) {
  Handle<GameObject> holder = GameObject::create("Shell", top);
  Handle<common::InstructionManager> shell = holder->addComponent<common::InstructionManager>();
  Handle<GameObject> clock = GameObject::create("SessionTimer", *holder);
  clock->transform().setLocalPosition({0, 600, 0});
  shell->mSessionTimeHandler = clock->addComponent<common::SessionTimeHandler>();
  shell->mSessionTimeHandler->mSessionTimerText = clock->addComponent<engine::ui::Label>();

  shell->mGoScreenRoot = GameObject::create("GoScreen", *holder);
  shell->mGoScreenRoot->setActive(false);
  auto banner = [&](const char* name, float x) {
    Handle<engine::ui::Sprite> image = sprite(name, *shell->mGoScreenRoot, std::string("go_") + name, 720, 200, {x, 0, 0}, 20);
    return Handle<GameObject>(&image->gameObject());
  };
  const float away = common::InstructionManager::kOffScreenX;
  shell->mPlayerGoImage = banner("PlayerGo", away);
  shell->mOpponentGoImage = banner("OpponentGo", -away);
  shell->mPlayerGoOverlayImage = banner("PlayerGoOverlay", 0);
  shell->mOpponentGoOverlayImage = banner("OpponentGoOverlay", 0);

  auto button = [](const std::string& name, GameObject& parent, engine::Vector3 at) {
    Handle<engine::ui::Sprite> image = tappable(name, parent, "button_" + name, 120, 120, at, 30);
    return image->gameObject().addComponent<engine::ui::Button>();
  };
  shell->mPauseButton = button("Pause", *holder, {300, 580, 0});
  shell->mPauseScreen = GameObject::create("PauseMenu", *holder);
  shell->mPauseScreen->transform().setLocalPosition({-away, 0, 0});
  shell->mPauseScreen->setActive(false);
  shell->mHomeButton_Pause = button("Home", *shell->mPauseScreen, {-160, 0, 0});
  shell->mReplayButton_Pause = button("Replay", *shell->mPauseScreen, {0, 0, 0});
  Handle<engine::ui::Button> resume = button("Resume", *shell->mPauseScreen, {160, 0, 0});
  resume->onClick.add([shell] {
    if (shell) shell->ResumeGamePlay();
  });
  shell->mSettingBtn = button("Settings", *shell->mPauseScreen, {0, -160, 0});
  shell->mSettingBtnHolder = GameObject::create("MusicControls", *shell->mPauseScreen);
  shell->mSettingBtnHolder->transform().setLocalPosition({0, -300, 0});
  shell->mBgMusicButton = button("Music", *shell->mSettingBtnHolder, {-80, 0, 0});
  shell->mSFXSoundButton = button("Effects", *shell->mSettingBtnHolder, {80, 0, 0});
  shell->mBgMusicDisableIcon = GameObject::create("MusicOff", shell->mBgMusicButton->gameObject());
  shell->mSFXDisableIcon = GameObject::create("EffectsOff", shell->mSFXSoundButton->gameObject());
}

}  // namespace

void BuildTwinpeekScene(bool withShell) {
  Handle<GameObject> top = GameObject::create(GameManager::kSceneName);
  Handle<engine::ui::Root> root = top->addComponent<engine::ui::Root>();
  root->setManualHeight(engine::ui::Root::kPortraitHeight);
  top->addComponent<engine::Camera>()->orthographicSize = 1;
  top->addComponent<engine::ui::UICamera>();

  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<GameObject> panel = GameObject::create("RotatingPanel", *game);
  Handle<GameManager> manager = top->addComponent<GameManager>();
  manager->RotatingPanel = panel;
  manager->OverlayCanvas = {game};
  cupRow(*manager, true, *panel);
  cupRow(*manager, false, *panel);
  manager->TimerBar = sprite("TimerBar", *game, "timer_bar", 600, 24, {}, 5);
  manager->TimerBar->transform().setLocalScale({0, 1, 1});
  playerEnd(*manager, true, *game);
  playerEnd(*manager, false, *game);
  manager->mPlayerAvatar = GameObject::create("PlayerAvatar", *game)->addComponent<engine::ui::TextureWidget>();
  manager->mOpponentAvatar = GameObject::create("OpponentAvatar", *game)->addComponent<engine::ui::TextureWidget>();

  Handle<GameObject> botObject = GameObject::create("Bot", *game);
  Handle<TwinpeekBot> bot = botObject->addComponent<TwinpeekBot>();
  bot->MyShuffleCups = manager->P1_Cups;
  bot->MyGuessCups = manager->P2_Cups;
  bot->botHand = sprite("Hand", *botObject, "bot_hand", 120, 120, {}, 15);
  sprite("Ripple", bot->botHand->gameObject(), "bot_ripple", 80, 80, {}, 14)->gameObject().setActive(false);
  bot->botHand->gameObject().setActive(false);
  manager->Bot = bot;
  GameObject::create("Sounds", *game)->addComponent<SoundManager>();

  if (withShell) matchShell(*top);
}

void RegisterTwinpeekScene() {
  engine::SceneManager::registerScene(GameManager::kSceneName, [] { BuildTwinpeekScene(); });
}

}  // namespace jollivo::twinpeek
