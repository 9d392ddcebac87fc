/*
 * Builds the menu screens' buttons, labels and panels, and holds the small behaviours they share:
 * the tap sound, the internet check and the flying icons. The builders return handles for the
 * caller to wire, and each layers its parts by depth, with text over its picture and a panel over
 * its shade. MenuPopup is MenuPanel plus a registration with the call button.
 */
#include "games/board/menu/MenuWidgets.h"

#include "calls/screens/QBAudioCallButton.h"
#include "engine/Application.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "games/board/shell/BoardLabel.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

using engine::GameObject;
using engine::Handle;

// The shape picks the drawing and the height picks the text size: 300 by 96 is sliced with size 36
// text, 300 by 80 is sliced with size 28, and 96 by 96 is drawn whole. Empty text makes no label
// at all.
Handle<engine::ui::Button> MenuButton(GameObject& parent, const std::string& name, const std::string& sprite, int w, int h,
                                      engine::Vector3 at, const std::string& text, int depth) {
  auto picture = common::MakeTappable(name, parent, sprite, w, h, at, depth);
  // The wide pictures keep their corners; the round ones are drawn whole.
  if (w != h) picture->type = engine::ui::Sprite::Type::Sliced;
  if (!text.empty()) MenuLabel(picture->gameObject(), "Label", text, {}, h < 96 ? 28 : 36, depth + 1);
  return picture->gameObject().addComponent<engine::ui::Button>();
}

Handle<engine::ui::Label> MenuLabel(GameObject& parent, const std::string& name, const std::string& text, engine::Vector3 at,
                                    int size, int depth) {
  Handle<engine::ui::Label> label = MakeBoardLabel(name, parent, at, size, depth);
  label->setText(text);
  return label;
}

engine::Routine FlyIcons(Handle<GameObject> prefab, Handle<GameObject> from, Handle<GameObject> to, IconFlight flight,
                         std::function<void()> onSent) {
  if (flight.firstWait > 0) co_await engine::waitSeconds(flight.firstWait);
  else co_await engine::nextFrame();
  // Both ends and the prefab are tested on each turn, because any of them may be destroyed during
  // the waits.
  for (int i = 0; i < flight.icons && from && to && prefab; ++i) {
    Handle<GameObject> icon = engine::instantiate(*prefab, &from->transform());
    icon->transform().setLocalPosition({});
    icon->transform().setLocalScale({1, 1, 1});
    if (auto picture = icon->getComponent<engine::ui::Sprite>()) {
      picture->setSpriteName(flight.sprite);
      picture->setSize(flight.longerSide, flight.longerSide);
      picture->setDepth(100);
    }
    icon->setActive(true);
    co_await engine::waitSeconds(flight.handOver);
    if (!icon || !to) break;
    // Now a child of `to`, so the tween's target of zero means that object's centre, even if it
    // moves.
    icon->transform().setParent(&to->transform(), true);
    if (onSent) onSent();
    if (flight.landScale != 1) engine::ui::ScaleTween::begin(*icon, flight.move, {flight.landScale, flight.landScale, 1});
    // Landing isn't awaited. With firstWait 0.2, handOver 0.1, move 0.5 and five icons, they leave
    // about 0.3 to 0.7 s in; the last lands near 1.2 s and is destroyed near 1.4 s, after the
    // routine has ended.
    engine::ui::PositionTween::begin(*icon, flight.move, {})->setOnFinished([icon] {
      if (!icon) return;
      engine::ui::ScaleTween::begin(*icon, 0.2f, {0, 0, 1})->setOnFinished([icon] {
        if (icon) engine::destroy(*icon);
      });
    });
  }
}

// Uses two depths, the shade at `depth` and the picture at `depth + 1`, so a screen's own pieces
// belong at `depth + 2` or above.
Handle<GameObject> MenuPanel(GameObject& parent, const std::string& name, int w, int h, int depth) {
  Handle<GameObject> root = GameObject::create(name, parent);
  // The shade takes the taps the panel misses, so the menu under it keeps still.
  common::MakeTappable("Shade", *root, "dq_loading", 720, 1280, {}, depth);
  common::MakeSprite("Panel", *root, "dq_panel", w, h, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  root->setActive(false);
  return root;
}

Handle<GameObject> MenuPopup(GameObject& parent, const std::string& name, int w, int h, int depth) {
  Handle<GameObject> root = MenuPanel(parent, name, w, h, depth);
  quenbrook::QBAudioCallButton::StandAsideUnder(root);
  return root;
}

void PlayTapSound(bool tapped) {
  if (!tapped) return;
  if (auto host = DQ_GameManager::Instance()) host->PlaySoundFX(host->ButtonTap, false);
}

// Doesn't wait for the alert: false comes back at once, and the caller should simply stop.
bool ReachableElseAlert() {
  if (engine::Application::internetReachability() != engine::Reachability::NotReachable) return true;
  vintor::Etcetera::ShowAlert("No Internet ", "Kindly check Internet Connectivity.", "Ok", "", [](const std::string&) {});
  return false;
}

void MarkLabel(engine::ui::Label& label, bool selected) {
  label.setColor(selected ? engine::Color::white() : engine::Color{0, 0, 0, 1});
  label.effect = selected ? engine::ui::Label::Effect::Shadow : engine::ui::Label::Effect::None;
}

}  // namespace jollivo::dicequest
