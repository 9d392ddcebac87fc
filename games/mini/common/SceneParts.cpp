/*
 * Builds a mini-game's scene from code: the top object with its root and cameras, then sprites,
 * hit areas, labels and the shared match shell. The top has to be made first, since
 * BuildMatchShell reads the root's height to choose between portrait and landscape positions.
 * BuildMatchShell creates the shell's pieces and hands them to InstructionManager's fields; the
 * only click handler it adds itself is the resume button's.
 */
#include "games/mini/common/SceneParts.h"

#include <algorithm>

#include "calls/screens/CallPanelViews.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/SessionTimeHandler.h"

namespace jollivo::common {

using engine::GameObject;
using engine::Handle;

void RegisterGameScene(const std::string& sceneName, const std::string& gameAtlas, std::function<void()> build) {
  engine::ui::Atlases::forScene(sceneName, {gameAtlas, "Atlases/MatchShell"});
  engine::SceneManager::registerScene(sceneName, std::move(build));
}

Handle<GameObject> BuildSceneTop(const std::string& sceneName) {
  Handle<GameObject> top = GameObject::create(sceneName);
  Handle<engine::ui::Root> root = top->addComponent<engine::ui::Root>();
  // Portrait is the default; a landscape game has to change the height before it calls
  // BuildMatchShell.
  root->setManualHeight(engine::ui::Root::kPortraitHeight);
  Handle<engine::Camera> camera = top->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's: the match overlays draw over the game and its shell
  top->addComponent<engine::ui::UICamera>();
  return top;
}

Handle<engine::ui::Sprite> MakeSprite(const std::string& name, GameObject& parent, const std::string& spriteName,
                                      int w, int h, engine::Vector3 at, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> image = object->addComponent<engine::ui::Sprite>();
  image->setSpriteName(spriteName);
  image->setSize(w, h);
  image->setDepth(depth);
  return image;
}

Handle<engine::ui::Sprite> MakeTappable(const std::string& name, GameObject& parent, const std::string& spriteName,
                                        int w, int h, engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> image = MakeSprite(name, parent, spriteName, w, h, at, depth);
  image->gameObject().addComponent<engine::BoxCollider>();
  image->autoResizeBoxCollider = true;
  // MakeSprite set the size before there was a collider, so it is set again now that one can
  // follow it.
  image->setSize(w, h);
  return image;
}

void WidenHitArea(engine::ui::Sprite& sprite, engine::Vector2 least) {
  // Turned off, or a later resize would fit the box to the sprite again and lose the widening.
  // After a resize, this function has to be called again.
  sprite.autoResizeBoxCollider = false;
  engine::Handle<engine::BoxCollider> box = sprite.gameObject().getComponent<engine::BoxCollider>();
  if (!box) box = sprite.gameObject().addComponent<engine::BoxCollider>();
  const engine::Vector3 corner = sprite.localCorners()[0], opposite = sprite.localCorners()[2];
  // The middle of two opposite corners keeps the box on the sprite even when its pivot is off
  // centre.
  box->center = (corner + opposite) * 0.5f;
  // Each side is widened on its own: a 40 x 90 sprite with a least of 60 x 60 gets a 60 x 90 box.
  box->size = {std::max(opposite.x - corner.x, least.x), std::max(opposite.y - corner.y, least.y), 0};
}

Handle<engine::ui::Label> MakeScoreLabel(const std::string& name, GameObject& parent, engine::Vector3 at, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setFontSize(kScoreFontSize);
  label->setDepth(depth);
  return label;
}

// The round's clock: a line 20 px high in a 1280 x 800 window.
constexpr int kTimerFontSize = 32;

void BuildMatchShell(GameObject& top) {
  Handle<GameObject> holder = GameObject::create("Shell", top);
  // The manager is made before its pieces and the lines below fill its handles, so code that needs
  // them all has to wait until this function is done.
  Handle<InstructionManager> shell = holder->addComponent<InstructionManager>();
  // The timer and the pause button keep to the top of the screen, portrait (720 x 1280 UI
  // pixels) or landscape (1280 x 720), as the scene's root was made before.
  Handle<engine::ui::Root> root = top.getComponent<engine::ui::Root>();
  // A top without a root counts as portrait.
  const bool landscape = root && root->manualHeight() == engine::ui::Root::kLandscapeHeight;
  // Positions count from the screen's centre, so these halves are its edges: the clock sits at y
  // 580 in portrait and 300 in landscape, the pause button at (280, 560) or (560, 280).
  const float halfWidth = landscape ? 640 : 360, halfHeight = landscape ? 360 : 640;
  Handle<GameObject> clock = GameObject::create("SessionTimer", *holder);
  clock->transform().setLocalPosition({0, halfHeight - 60, 0});
  shell->mSessionTimeHandler = clock->addComponent<SessionTimeHandler>();
  shell->mSessionTimeHandler->mSessionTimerText = clock->addComponent<engine::ui::Label>();
  shell->mSessionTimeHandler->mSessionTimerText->setFontSize(kTimerFontSize);

  shell->mGoScreenRoot = GameObject::create("GoScreen", *holder);
  shell->mGoScreenRoot->setActive(false);
  // The name also picks the sprite, "PlayerGo" drawing "go_PlayerGo", so renaming a banner changes
  // its picture.
  auto banner = [&](const char* name, float x) {
    Handle<engine::ui::Sprite> image = MakeSprite(name, *shell->mGoScreenRoot, std::string("go_") + name, 720, 200, {x, 0, 0}, 20);
    return Handle<GameObject>(&image->gameObject());
  };
  // The player's and the opponent's banners wait on opposite sides; the overlays stay in the
  // middle, hidden only by the inactive GoScreen.
  const float away = InstructionManager::kOffScreenX;
  shell->mPlayerGoImage = banner("PlayerGo", away);
  shell->mOpponentGoImage = banner("OpponentGo", -away);
  shell->mPlayerGoOverlayImage = banner("PlayerGoOverlay", 0);
  shell->mOpponentGoOverlayImage = banner("OpponentGoOverlay", 0);

  // Here too the name picks the sprite: "Pause" draws "button_Pause".
  auto button = [](const std::string& name, GameObject& parent, engine::Vector3 at) {
    Handle<engine::ui::Sprite> image = MakeTappable(name, parent, "button_" + name, 120, 120, at, 30);
    return image->gameObject().addComponent<engine::ui::Button>();
  };
  shell->mPauseButton = button("Pause", *holder, {halfWidth - 80, halfHeight - 80, 0});
  shell->mPauseScreen = GameObject::create("PauseMenu", *holder);
  // The menu is both off screen and inactive, so showing it takes a move as well as activation.
  // Its buttons are placed relative to it and move along.
  shell->mPauseScreen->transform().setLocalPosition({-away, 0, 0});
  shell->mPauseScreen->setActive(false);
  shell->mHomeButton_Pause = button("Home", *shell->mPauseScreen, {-160, 0, 0});
  shell->mReplayButton_Pause = button("Replay", *shell->mPauseScreen, {0, 0, 0});
  Handle<engine::ui::Button> resume = button("Resume", *shell->mPauseScreen, {160, 0, 0});
  // The handler keeps a handle and tests it, as a click could come after the manager is destroyed.
  resume->onClick.add([shell] {
    if (shell) shell->ResumeGamePlay();
  });
  shell->mSettingBtn = button("Settings", *shell->mPauseScreen, {0, -160, 0});
  shell->mSettingBtnHolder = GameObject::create("MusicControls", *shell->mPauseScreen);
  shell->mSettingBtnHolder->transform().setLocalPosition({0, -300, 0});
  shell->mBgMusicButton = button("Music", *shell->mSettingBtnHolder, {-80, 0, 0});
  shell->mSFXSoundButton = button("Effects", *shell->mSettingBtnHolder, {80, 0, 0});
  // As children of their buttons, the two off icons move and hide with them.
  shell->mBgMusicDisableIcon = GameObject::create("MusicOff", shell->mBgMusicButton->gameObject());
  shell->mSFXDisableIcon = GameObject::create("EffectsOff", shell->mSFXSoundButton->gameObject());
  // Over the engine-UI games' overlays, the menu call button's twin; the shell shows it per game.
  shell->mAudioCallButton = quenbrook::callparts::EngineUICallButton(*holder);
}

}  // namespace jollivo::common
