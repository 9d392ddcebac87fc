#include "games/mini/scurrier/ScurrierScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/GameManager.h"
#include "games/mini/scurrier/ScurrierBot.h"
#include "games/mini/scurrier/ScurrierJump.h"
#include "framework/QBDebug.h"

namespace jollivo::scurrier {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr const char* kColourNames[] = {"Red", "Green", "Blue"};
constexpr float kRingRadius = 190;
// The pictures' sizes as the art draws them for a ring of kRingArcCount arcs of kRingRadius:
// the slice from the centre out (its length) and its width at the ring; the band across the
// ring (its depth) and along it, centred kBandInset inside the runner's feet, where its body is.
constexpr int kSectorLength = 190, kSliceWidth = 74;
constexpr int kBandDepth = 44, kBandLength = 79;
constexpr float kBandInset = 10;
constexpr int kArcPictureDepth = 1;  // over every arc's sector
constexpr int kRunnerDepth = kArcPictureDepth + 1;
constexpr int kRunnerSize = 60;
constexpr float kButtonSpacing = 700;  // in the row's own units
constexpr float kRowScale = 0.33f;
constexpr float kRowY = 460;  // the far row clear of the top strip the match shell keeps (timer, pause, call)
// Each player's picture on its own side, between the ring and its row, at its right hand.
constexpr float kAvatarX = 250, kAvatarY = 345;
constexpr int kAvatarSize = 100;
const engine::Color kCaptionInk{0.08f, 0.08f, 0.1f, 1};  // dark: reads on each colour, lit or not

Handle<engine::anim::SkeletonAnimation> runner(const std::string& name, GameObject& parent, const char* data) {
  Handle<GameObject> object = GameObject::create(name, parent);
  Handle<engine::anim::SkeletonAnimation> figure = object->addComponent<engine::anim::SkeletonAnimation>();
  auto loaded = engine::anim::SkeletonData::load(data);
  if (loaded.data)
    figure->setSkeletonData(loaded.data);
  else
    vintor::QBDebug::LogError("Scurrier: runner data \"" + std::string(data) + "\": " + loaded.error);
  // Drawn among the widgets, over the arc it stands on: the scene's camera frames only the UI tree.
  Handle<engine::ui::FigureWidget> drawn = object->addComponent<engine::ui::FigureWidget>();
  drawn->setDepth(kRunnerDepth);
  drawn->setSize(kRunnerSize, kRunnerSize);
  object->setActive(false);
  return figure;
}

// One player's row of three colour buttons and its highlighter; a tap on a button is that
// player's tap of its colour.
void buttonRow(GameManager& manager, int player, GameObject& parent, Handle<engine::anim::SkeletonAnimation> figure) {
  Handle<GameObject> row = GameObject::create(player == 1 ? "P1Buttons" : "P2Buttons", parent);
  row->transform().setLocalPosition({0, player == 1 ? -kRowY : kRowY, 0});
  row->transform().setLocalScale({kRowScale, kRowScale, 1});
  if (player == 2) row->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  auto& buttons = player == 1 ? manager.Player1_Button : manager.Player2_Button;
  for (int colour = 0; colour < 3; ++colour) {
    Handle<engine::ui::Sprite> image =
        common::MakeTappable(kColourNames[colour], *row, std::string("button_") + kColourNames[colour],
                 int(ScurrierJump::kRestSize.x), int(ScurrierJump::kRestSize.y), {(colour - 1) * kButtonSpacing, 0, 0});
    // The row is drawn small: its buttons take a finger's height, and each names its colour
    // (for a player who cannot tell the colours apart).
    common::WidenHitArea(*image, {0, common::kFingerSize / kRowScale});
    Handle<engine::ui::Label> caption = engine::GameObject::create("Label", image->gameObject())->addComponent<engine::ui::Label>();
    caption->setFontSize(90);
    caption->setWidth(int(ScurrierJump::kRestSize.x));
    caption->setDepth(image->depth() + 1);
    caption->setColor(kCaptionInk);
    caption->setText(kColourNames[colour]);
    Handle<engine::ui::Button> control = image->gameObject().addComponent<engine::ui::Button>();
    control->setIsEnabled(false);
    Handle<ScurrierJump> jump = image->gameObject().addComponent<ScurrierJump>();
    jump->MyScurrier = figure;
    control->onClick.add([jump, player, colour] {
      if (!jump) return;
      if (player == 1)
        jump->Jump_Player1(colour);
      else
        jump->Jump_Player2(colour);
    });
    buttons[colour] = jump;
  }
  Handle<engine::ui::Sprite> highlighter = common::MakeSprite("Highlighter", *row, "button_highlighter", 200, 200);
  highlighter->setDepth(5);
  highlighter->gameObject().setActive(false);
  (player == 1 ? manager.P1_Highlighter : manager.P2_Highlighter) = Handle<GameObject>(&highlighter->gameObject());
}

// A player's picture slot, player 2's turned half round to face the far side.
Handle<engine::ui::TextureWidget> avatar(const std::string& name, GameObject& parent, int player) {
  Handle<engine::ui::TextureWidget> slot = GameObject::create(name, parent)->addComponent<engine::ui::TextureWidget>();
  const float side = player == 1 ? 1 : -1;
  slot->transform().setLocalPosition({side * kAvatarX, -side * kAvatarY, 0});
  if (player == 2) slot->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  slot->setSize(kAvatarSize, kAvatarSize);
  return slot;
}

}  // namespace

void BuildScurrierScene(int arcCount, bool withShell) {
  Handle<GameObject> top = common::BuildSceneTop(GameManager::kSceneName);

  Handle<GameObject> game = GameObject::create("Game", *top);
  Handle<GameObject> ring = GameObject::create("Ring", *game);
  ring->transform().setLocalRotation(engine::Quaternion::euler({0, 0, GameManager::kRingRestRotation}));
  for (int i = 0; i < arcCount; ++i) {
    // Each arc's x points out from the ring's centre and its y along the ring, the way the
    // runners go: a runner stands kRunnerX out along that x, turned a quarter to face along y.
    // The arc's origin sits kRunnerX inside the ring, so that spot lies on the ring; the
    // sector, drawn round the origin, is the ring's slice from its centre out to the ring, and
    // the arc's band lies across the ring under the runner's feet and body.
    const float angle = 360.0f * float(i) / float(arcCount);
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const float inset = kRingRadius - GameManager::kRunnerX;
    Handle<engine::ui::Sprite> sector =
        common::MakeSprite("Arc" + std::to_string(i), *ring, "sector_default", kSectorLength, kSliceWidth,
                           {inset * std::cos(radians), inset * std::sin(radians), 0});
    sector->gameObject().transform().setLocalRotation(engine::Quaternion::euler({0, 0, angle}));
    common::MakeSprite("Image", sector->gameObject(), "arc_red", kBandDepth, kBandLength,
                       {GameManager::kRunnerX - kBandInset, 0, 0}, kArcPictureDepth);
    sector->gameObject().addComponent<ArcScript>();
  }

  Handle<engine::anim::SkeletonAnimation> orange = runner("Player1Runner", *game, kOrangeRunnerData);
  Handle<engine::anim::SkeletonAnimation> blue = runner("Player2Runner", *game, kBlueRunnerData);
  Handle<ScurrierBot> bot = blue->gameObject().addComponent<ScurrierBot>();

  Handle<GameManager> manager = top->addComponent<GameManager>();
  manager->CircleCenter = ring;
  manager->Player_1Ball = orange;
  manager->Player_2Ball = blue;
  manager->OverlayCanvas = {game};
  buttonRow(*manager, 1, *game, orange);
  buttonRow(*manager, 2, *game, blue);
  bot->BotJumpButtons = manager->Player2_Button;

  manager->mPlayerAvatar = avatar("PlayerAvatar", *game, 1);
  manager->mOpponentAvatar = avatar("OpponentAvatar", *game, 2);
  manager->WinPanel = GameObject::create("WinPanel", *game);
  manager->WinText = GameObject::create("WinText", *manager->WinPanel);

  if (!withShell) return;
  common::BuildMatchShell(*top);
}

void RegisterScurrierScene() {
  common::RegisterGameScene(GameManager::kSceneName, "Atlases/Scurrier", [] { BuildScurrierScene(); });
}

}  // namespace jollivo::scurrier
