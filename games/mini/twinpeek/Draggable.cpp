/*
 * Moves a cup with the finger, swaps it with a cup it touches and plays the reveal after a tap.
 * The game manager holds the slot positions and the phase, while a cup holds only the index of its
 * slot and asks the manager where that lies. Drags pass only while canDrag and catchesPointer are
 * set. A contact trades the indices of two cups of one row; the touched cup glides off at once,
 * the dragged one when it is let go. A tap goes through the manager's CountTap first, and the
 * reveal plays only if that accepts it.
 */
#include "games/mini/twinpeek/Draggable.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/anim/Actions.h"
#include "engine/ui/Root.h"
#include "games/mini/twinpeek/TwinpeekBot.h"

namespace jollivo::twinpeek {

using M = GameManager;

void Draggable::Start() {
  gameManagerRef = GameManager::instance;
  SetTopImage(GameManager::State::Shuffle);
}

void Draggable::SetTopImage(GameManager::State state) {
  if (!TopImage) return;
  if (state == GameManager::State::Guess) {
    TopImage->setSpriteName(QuesImage);
    TopImage->gameObject().setActive(true);
  } else {
    TopImage->gameObject().setActive(false);
  }
}

engine::Vector2 Draggable::Anchored() const {
  const engine::Vector3 at = transform().localPosition();
  return {at.x, at.y};
}

// Ends a running glide first, or its next step would overwrite the position set here.
void Draggable::SetAnchored(engine::Vector2 position) {
  glide_.kill();
  transform().setLocalPosition({position.x, position.y, transform().localPosition().z});
}

// Only one glide runs at a time, so two tweens cannot pull the cup towards different slots. The
// vertical slides of the reveal are not tracked in glide_ and are not ended here.
engine::anim::Tween Draggable::GlideTo(engine::Vector2 position, float seconds) {
  glide_.kill();
  glide_ = engine::anim::moveLocal(transform(), {position.x, position.y, transform().localPosition().z}, seconds);
  return glide_;
}

void Draggable::GlideToSlot(float seconds) {
  if (gameManagerRef) GlideTo(gameManagerRef->SlotsOf(isP1)[static_cast<std::size_t>(CupID)], seconds);
}

// The floats are compared exactly, so a cup even a fraction off its slot counts as away and gets
// another glide.
bool Draggable::AtSlot() const {
  if (!gameManagerRef) return true;
  const engine::Vector2 slot = gameManagerRef->SlotsOf(isP1)[static_cast<std::size_t>(CupID)];
  const engine::Vector2 at = Anchored();
  return at.x == slot.x && at.y == slot.y;
}

void Draggable::SetSize(int side) {
  if (engine::Handle<engine::ui::Sprite> image = getComponent<engine::ui::Sprite>()) image->setSize(side, side);
}

void Draggable::SetTapsEnabled(bool enabled) { interactable = enabled; }

// OnTap does not look at these two flags itself, so code that calls it directly skips them.
void Draggable::OnClick() {
  if (interactable && catchesPointer) OnTap(isP1 ? 1 : 2);
}

void Draggable::OnStateChange() { GlideToSlot(M::kGlideAfterDrag); }

void Draggable::OnDragStart() {
  if (!gameManagerRef || !gameManagerRef->canDrag || !catchesPointer) return;
  isDragged = true;
  SetSize(M::kHeldSize);
  // Each player shuffles the other's row: in a bot match the bot takes P1_Cups. Dragging a cup of
  // row 1 therefore puts away player 2's hint.
  gameManagerRef->disableHelpShuffle(isP1 ? 2 : 1);
}

void Draggable::OnDrag(engine::Vector2 delta) {
  if (!gameManagerRef || !gameManagerRef->canDrag || !catchesPointer) return;
  // The finger's move in screen pixels, carried through the UI root into the row's units.
  engine::Handle<engine::ui::Root> root = getComponentInParent<engine::ui::Root>();
  engine::Transform* parent = transform().parent();
  engine::Vector2 local = delta;
  if (root && parent) {
    const float adjust = root->pixelSizeAdjustment();
    // Carrying both the origin and the moved point over and subtracting them cancels the offset
    // between the two spaces, leaving rotation and scale. Under a parent turned 180 degrees at
    // equal scale, a move of {10, 0} becomes {-10, 0}.
    const engine::Vector3 from = parent->inverseTransformPoint(root->transform().transformPoint({0, 0, 0}));
    const engine::Vector3 to =
        parent->inverseTransformPoint(root->transform().transformPoint({delta.x * adjust, delta.y * adjust, 0}));
    local = {to.x - from.x, to.y - from.y};
  }
  const engine::Vector2 at = Anchored();
  SetAnchored({at.x + local.x, at.y + local.y});
  isDragged = true;
  const engine::Vector2 now = Anchored();
  if (now.y > M::kDragTop || now.y < M::kDragBottom || now.x < -M::kDragSide || now.x > M::kDragSide) {
    // With the mark off, contacts on the way home swap nothing.
    isDragged = false;
    GlideToSlot(M::kGlideAfterDrag);
  }
}

void Draggable::OnDragEnd() {
  if (!gameManagerRef || !gameManagerRef->canDrag || !catchesPointer) return;
  // Swaps during the drag have changed CupID, so this is the slot of the last cup touched, not
  // always the one the drag began in.
  GlideToSlot(M::kGlideAfterDrag);
  isDragged = false;
  SetSize(M::kRestSize);
}

void Draggable::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Handle<Draggable> cup = other.gameObject().getComponent<Draggable>();
  // If both cups get the contact, only the dragged one acts; a second swap would put the indices
  // back.
  if (!cup || !isDragged || cup->isP1 != isP1 || !gameManagerRef) return;
  // Dragging the cup of slot 0 onto that of slot 1 gives this cup 1 and the other 0, and the other
  // glides to slot 0.
  const int32_t old = CupID;
  CupID = cup->CupID;
  cup->CupID = old;
  GameManager& manager = *gameManagerRef;
  const engine::Vector2 slot = manager.SlotsOf(isP1)[static_cast<std::size_t>(old)];
  if (!manager.isBotMode || !manager.Bot) {
    cup->GlideTo(slot, M::kGlideAfterDrag);
    return;
  }
  engine::Handle<Draggable> self(this);
  cup->GlideTo(slot, manager.Bot->ShuffleSpeed * 0.5f).onComplete([self] {
    if (self) self->isDragged = false;
  });
  if (!isP1 && (isMasterCup || cup->isMasterCup)) manager.MasterCupMoved = true;
}

void Draggable::OnTap(int PlayerID) {
  if (!gameManagerRef) return;
  const bool correct = isMasterCup;
  // CountTap hides the top images of the row, so the cross can only go up after it.
  if (!gameManagerRef->CountTap(*this, PlayerID)) return;
  Reveal(PlayerID, correct);
}

void Draggable::Reveal(int PlayerID, bool correct) {
  GameManager& manager = *gameManagerRef;
  const bool p1 = PlayerID == 1;
  engine::Handle<Draggable> tapped(this);
  engine::Handle<GameManager> game = gameManagerRef;
  if (correct) {
    // The cast drops the fraction towards zero: -37.8 becomes -37, and the cup returns to that
    // height.
    const float y = static_cast<float>(static_cast<int>(Anchored().y));
    engine::anim::moveLocalY(transform(), y - M::kLift, M::kRevealSlide).onComplete([tapped, game, p1, y] {
      if (!tapped || !game) return;
      engine::Handle<engine::ui::Sprite> heart = game->HeartOf(p1);
      // CountTap has already added the point, so ShowStar picks the star of the new score.
      game->ShowStar(p1, heart ? heart->transform().position() : tapped->transform().position());
      engine::anim::moveLocalY(tapped->transform(), y, M::kRevealSlide);
      tapped->SetSize(M::kRestSize);
    });
    return;
  }
  if (TopImage) {
    TopImage->setSpriteName(CrossImage);
    TopImage->gameObject().setActive(true);
  }
  engine::anim::punchPosition(transform(), {10, 10, 0}, 1, 10, 1);
  engine::Handle<Draggable> heartCup = p1 ? manager.P1_MasterCup : manager.P2_MasterCup;
  if (!heartCup) return;
  const float y = static_cast<float>(static_cast<int>(heartCup->Anchored().y));
  manager.ShowHeartAt(p1, *heartCup);
  engine::anim::moveLocalY(heartCup->transform(), y - M::kLift, M::kRevealSlide).onComplete([tapped, heartCup, y] {
    if (tapped) tapped->SetSize(M::kRestSize);
    if (!heartCup) return;
    engine::anim::moveLocalY(heartCup->transform(), y, M::kRevealSlide).onComplete([tapped] {
      if (tapped && tapped->TopImage) tapped->TopImage->gameObject().setActive(false);
    });
  });
}

}  // namespace jollivo::twinpeek
