/*
 * Dresses one button of a deck list for a deck and reacts to its tap. Start wires the tap to
 * OnTap; SetItem stores the deck and callback, then picks the flip and colour that the selected
 * face later reuses through CurrentInversion and pColor. So SetItem has to run before
 * MarkedAsSelected for the highlight to match the button. Labels and sprites are null-checked, so
 * a button may lack some of them.
 */
#include "games/quiz/screens/DeckButton.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Threads.h"
#include "engine/ui/Tweener.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

namespace {

// The signs of the x and y scales of a flip.
engine::Vector3 Signs(Inversion inversion) {
  switch (inversion) {
    case Inversion::xInversed_yNormal: return {-1, 1, 0};
    case Inversion::yInversed_xNormal: return {1, -1, 0};
    case Inversion::xyInversed: return {-1, -1, 0};
    case Inversion::xyNormal: break;
  }
  return {1, 1, 0};
}

}  // namespace

void DeckButton::Start() { taps_.Add(m_Button, [this] { OnTap(); }); }

Inversion DeckButton::InversionFor(int draw) {
  // Three flips get 24 draws each; the other 28 (0, 25, 50 and 75 to 99) fall through to the y
  // flip. A draw of 30, for instance, flips x.
  if (draw >= 1 && draw <= 24) return Inversion::xyNormal;
  if (draw >= 26 && draw <= 49) return Inversion::xInversed_yNormal;
  if (draw >= 51 && draw <= 74) return Inversion::xyInversed;
  return Inversion::yInversed_xNormal;
}

void DeckButton::SetRotation() {
  CurrentInversion = InversionFor(engine::Random::range(0, 100));
  const engine::Vector3 signs = Signs(CurrentInversion);
  for (const auto& sprite : {ColorButton, ColorButtonShadow, ColorButtonSelectedState}) {
    if (!sprite) continue;
    engine::Transform& place = sprite->transform();
    const engine::Vector3 scale = place.localScale();
    // The absolute value drops the flip of an earlier SetItem: a scale of -1 with sign -1 stays -1
    // instead of turning back to 1.
    place.setLocalScale({std::abs(scale.x) * signs.x, std::abs(scale.y) * signs.y, 0});
  }
}

void DeckButton::SetItem(const DeckData& deck, Chosen callBack) {
  engine::assertMainThread("DeckButton::SetItem");
  CallBack = std::move(callBack);
  pDeck = deck;
  if (DeckName) DeckName->setText(deck.Name);
  SetRotation();
  auto content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  pColor = content ? content->DeckColors.Next() : engine::Color::white();
  for (const auto& sprite : {ColorButton, ColorLeftButton, ColorRightButton})
    if (sprite) sprite->setColor(pColor);
  // Done after the name is set, since the label's line count decides the height.
  if (engine::Handle<engine::BoxCollider> collider = m_Button ? m_Button->getComponent<engine::BoxCollider>() : nullptr)
    collider->size.y = HasTwoLines() ? kTwoLineHeight : kOneLineHeight;
  if (DeckName) DeckName->transform().setLocalPosition({0, 0, 0});
  if (sprButton) sprButton->makePixelPerfect();
}

void DeckButton::OnTap() {
  PlayerProfile::set_level_group("manually_selected");
  MarkedAsSelected(true);
  if (CallBack) CallBack(*this);
}

void DeckButton::MarkedAsSelected(bool selected) {
  if (DeckName) DeckName->setColor(selected ? pColor : engine::Color::white());
  if (!ColorButtonSelectedState) return;
  engine::GameObject& face = ColorButtonSelectedState->gameObject();
  if (selected) {
    const engine::Vector3 signs = Signs(CurrentInversion);
    // The face grows from nothing; with x flipped the target is (-0.95, 0.85, 0).
    face.transform().setLocalScale({0, 0, 0});
    face.setActive(true);
    engine::ui::ScaleTween::begin(face, kSelectSeconds, {0.95f * signs.x, 0.85f * signs.y, 0});
    return;
  }
  if (face.transform().localScale() != engine::Vector3{0, 0, 0}) engine::ui::ScaleTween::begin(face, kSelectSeconds, {0, 0, 0});
  face.setActive(false);
}

}  // namespace jollivo::bekora
