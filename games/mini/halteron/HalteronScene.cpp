#include "games/mini/halteron/HalteronScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/AnimatorControllerFile.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/common/ToastMessage.h"
#include "games/mini/halteron/HTBotBehaviour.h"
#include "games/mini/halteron/HTEventManager.h"
#include "games/mini/halteron/HTGameManager.h"
#include "games/mini/halteron/HTSoundManager.h"
#include "games/mini/halteron/HTWizardSound.h"
#include "games/mini/halteron/LightningLine.h"
#include "framework/QBDebug.h"

namespace jollivo::halteron {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kButtonX = 480, kButtonY = -250;
// Past the finish line, between the two tracks, and below the shell's pause button at the top
// right with the gem above him; the flames flank the field below the shell's top strip (the
// call button at the left, the pause button at the right).
constexpr float kWizardX = 525, kWizardY = -60;
constexpr float kFlameX = 600, kFlameY = 130;
constexpr float kBoltHeight = 420;

Handle<GameObject> figure(const std::string& name, GameObject& parent, const char* data, engine::Vector3 at) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::anim::SkeletonAnimation> skeleton = object->addComponent<engine::anim::SkeletonAnimation>();
  auto loaded = engine::anim::SkeletonData::load(data);
  if (loaded.data)
    skeleton->setSkeletonData(loaded.data);
  else
    vintor::QBDebug::LogError("Halteron: figure data \"" + std::string(data) + "\": " + loaded.error);
  return object;
}

std::shared_ptr<engine::AudioClip> clip(const std::string& name) {
  std::shared_ptr<engine::AudioClip> loaded = engine::AudioClip::load(kSoundsFolder + name);
  if (!loaded) vintor::QBDebug::LogError("Halteron: no clip \"" + std::string(kSoundsFolder) + name + "\"");
  return loaded;
}

// A lightning bolt from above down onto the figure, hidden until a catch.
Handle<GameObject> bolt(const std::string& name, GameObject& figure) {
  Handle<GameObject> object = GameObject::create(name, figure);
  Handle<LightningLine> line = object->addComponent<LightningLine>();
  line->From = {0, kBoltHeight, 0};
  line->To = {0, 0, 0};
  object->setActive(false);
  return object;
}

// A player's tap button with its glow; a tap on it is that player's tap.
Handle<GameObject> button(const std::string& name, GameObject& parent, float x, Handle<GameObject>& glow) {
  Handle<engine::ui::Sprite> image = common::MakeTappable(name, parent, "halteron_button", 220, 220, {x, kButtonY, 0}, 10);
  image->gameObject().addComponent<engine::ui::Button>();
  Handle<GameObject> object(&image->gameObject());
  glow = Handle<GameObject>(&common::MakeSprite("Glow", *object, "halteron_button_glow", 260, 260, {}, 9)->gameObject());
  return object;
}

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> CountLabelController() {
  engine::anim::LoadedController loaded = engine::anim::loadAnimatorController(kCountLabelControllerPath);
  if (!loaded) vintor::QBDebug::LogError("Halteron: " + loaded.error);
  return loaded.controller;
}

void BuildHalteronScene(bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(HTGameManager::kSceneName);
  top->getComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kLandscapeHeight);
  // Built asleep, so every component wakes with its references set.
  top->setActive(false);
  // Before the manager, so its Start has taken the activity when the manager's asks for a toast.
  top->addComponent<common::ToastMessage>();
  top->addComponent<HTEventManager>();

  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<HTGameManager> manager = top->addComponent<HTGameManager>();
  manager->OverlayCanvas = {game};
  manager->OuterBG = Handle<GameObject>(&common::MakeSprite("OuterBG", *game, "halteron_background", 1280, 720)->gameObject());
  common::MakeSprite("FinishLine", *game, "halteron_finish_line", 12, 320, {HTGameManager::kFinishX, 0, 0}, 1);
  manager->Fire1 = figure("Fire1", *game, kDecorationData, {-kFlameX, kFlameY, 0});
  manager->Fire2 = figure("Fire2", *game, kDecorationData, {kFlameX, kFlameY, 0});
  manager->GemStone = figure("GemStone", *game, kDecorationData, {kWizardX, kWizardY + 200, 0});

  manager->TheHalteron = figure("TheHalteron", *game, kWizardData, {kWizardX, kWizardY, 0});
  manager->TheHalteron->addComponent<engine::AudioSource>();
  Handle<HTWizardSound> voice = manager->TheHalteron->addComponent<HTWizardSound>();
  for (int i = 0; i < kCountClips; ++i) voice->CountDownSoundClips.push_back(clip("count_" + std::to_string(i)));
  for (int i = 0; i < kLookClips; ++i) voice->HalteronSoundClip.push_back(clip("look_" + std::to_string(i)));

  manager->P1_Object = figure("Player1", *game, kPlayer1Data, {HTGameManager::kOffScreenX, HTGameManager::kP1Y, 0});
  manager->P2_Object = figure("Player2", *game, kPlayer2Data, {HTGameManager::kOffScreenX, HTGameManager::kP2Y, 0});
  manager->P2_Object->addComponent<HTBotBehaviour>()->setEnabled(false);
  manager->ThunderBolt_P1 = bolt("ThunderBolt", *manager->P1_Object);
  manager->ThunderBolt_P2 = bolt("ThunderBolt", *manager->P2_Object);

  manager->P1_Button = button("P1_Button", *game, -kButtonX, manager->P1_ButtonGlow);
  manager->P2_Button = button("P2_Button", *game, kButtonX, manager->P2_ButtonGlow);

  manager->HalteronSpriteText =
      Handle<GameObject>(&common::MakeSprite("HalteronSpriteText", *game, "halteron_look_banner", 600, 160, {0, 200, 0}, 20)->gameObject());
  manager->CountDownText = GameObject::create("CountDownText", *game);
  manager->CountDownText->transform().setLocalPosition({0, 200, 0});
  Handle<engine::ui::Label> count = manager->CountDownText->addComponent<engine::ui::Label>();
  count->setDepth(21);
  // The wizard's count before each look: as large as a score, to read from arm's length.
  count->setFontSize(common::kScoreFontSize);
  count->setText(" ");
  manager->CountDownText->addComponent<engine::anim::Animator>()->setController(CountLabelController());
  manager->CountDownText->setActive(false);
  manager->IntroText = GameObject::create("IntroText", *game);
  Handle<engine::ui::Label> intro = manager->IntroText->addComponent<engine::ui::Label>();
  intro->setDepth(22);
  // Two lines across the field's middle, large enough to read from arm's length.
  intro->setWidth(800);
  intro->setFontSize(36);
  intro->setText("Tap to step forward while the wizard counts. Stand still when he looks!");
  manager->Flash = Handle<GameObject>(&common::MakeSprite("Flash", *game, "halteron_flash", 1280, 720, {}, 30)->gameObject());
  manager->Flash->getComponent<engine::ui::Sprite>()->setAlpha(0);

  Handle<GameObject> sounds = GameObject::create("Sounds", *game);
  sounds->addComponent<engine::AudioSource>();
  sounds->addComponent<HTSoundManager>()->ZapSound = clip("zap");

  if (withShell) common::BuildMatchShell(*top);
  top->setActive(true);
  // The figures, the wizard, the flames and the bolts are world renderers, which only a camera
  // outside a UI root draws: this one sees what the UI camera sees, and draws after it, at its
  // depth, under the popup layer's.
  Handle<engine::Camera> camera = GameObject::create("GameCamera")->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;
}

void RegisterHalteronScene() {
  common::RegisterGameScene(HTGameManager::kSceneName, "Atlases/Halteron", [] { BuildHalteronScene(); });
}

}  // namespace jollivo::halteron
