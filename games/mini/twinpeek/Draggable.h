#pragma once
// One of Twinpeek's six cups: its row and slot, the finger's drags of the shuffle phase, the
// swap with a cup of its own row that it touches while dragged, the question mark and cross on
// top, and the tap of the guess phase with the animations that reveal the heart.
//
// Guarantees:
// - Drags do nothing outside the shuffle phase, nor while the cup does not catch pointers (the
//   bot's row during its shuffle). A cup pulled past the play area (x beyond +-750, y above
//   750 or below -125) glides back to its slot and follows again on the next move.
// - A contact swaps slots only when this cup is marked dragged and the other is of its row:
//   the other cup glides at once to this cup's old slot.
// - A wrong tap shows the heart under the row's heart cup; the cross goes 2 s after the tap.
// Positions are the cup's local x and y in its row, in UI units. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "games/mini/twinpeek/GameManager.h"

namespace jollivo::twinpeek {

class Draggable : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  bool isP1 = false;
  int32_t CupID = 0;
  bool isMasterCup = false;
  bool isDragged = false;
  // Off while the bot moves this row: the finger's drags and taps pass it by.
  bool catchesPointer = true;
  // The cup's tap is its button: interactable only while its row may guess. It is no toolkit
  // Button, which would keep every pointer event, drags included, from a cup it disables.
  bool interactable = false;
  engine::Handle<engine::ui::Sprite> TopImage;
  std::string QuesImage = "cup_question", CrossImage = "cup_cross";
  engine::Handle<GameManager> gameManagerRef;

  void SetTopImage(GameManager::State state);
  void OnTap(int PlayerID);
  void OnStateChange();
  void BotisDraggerDisable() { isDragged = false; }

  engine::Vector2 Anchored() const;
  void SetAnchored(engine::Vector2 position);
  // Slides to a place in its row; in `seconds` (0 puts it there at once).
  engine::anim::Tween GlideTo(engine::Vector2 position, float seconds);
  void GlideToSlot(float seconds);
  bool AtSlot() const;
  void SetSize(int side);
  void SetTapsEnabled(bool enabled);

  // The toolkit's pointer events (a drag's delta in screen pixels).
  void OnClick() override;
  void OnDragStart() override;
  void OnDrag(engine::Vector2 delta) override;
  void OnDragEnd() override;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Reveal(int PlayerID, bool correct);

  engine::anim::Tween glide_;
};

}  // namespace jollivo::twinpeek
