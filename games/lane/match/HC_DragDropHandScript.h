#pragma once
// The tutorial's pointing hand. Its drag hint lifts a card of a side's hand and drags it onto
// a lane; its tap hint presses on a given control. The hand re-parents itself under the slot,
// the lane or the control it points at, so it draws where they are.
//
// Guarantees:
// - In the first tutorial's later matches (completed index 0) the drag goes to the lane of the
//   opponent's first standing tower: left, else right, else a middle lane; none standing, it
//   waits a frame and takes the middle lane.
// - A red hint is mirrored (scale -0.7) and moves downwards.
// - Hidden (by `StopDragDropAnim` or at a match's end) the hand's routines end.
// Main thread.
//
//   hand->StartDragDropAnim(true, true, -1);   // loop from the first slot
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class HC_DragDropHandScript : public engine::Behaviour {
 public:
  static constexpr const char* kHandOpen = "Tutorial_Hand_a";
  static constexpr const char* kHandPressing = "Tutorial_Hand_b";
  static constexpr const char* kStrokeOpen = "Tutorial_card_stroke_a";
  static constexpr const char* kStrokePressing = "Tutorial_card_stroke_b";

  engine::Handle<engine::ui::Sprite> m_FingerTap, m_FingerTapCardSelectd;
  engine::Handle<engine::GameObject> m_FingerTapEffect;

  void StartDragDropAnim(bool isBlueTeam, bool isLoop, int iLanePos);
  engine::Routine PlayDragAndDropAnim(bool isBlueTeam, float delay, bool isLoop, int iLanePos);
  void StartTapAnim(bool isBlueTeam, bool isLoop, engine::Handle<engine::GameObject> go, float delay);
  engine::Routine PlayTapAnim(bool isBlueTeam, bool isLoop, engine::Handle<engine::GameObject> go, float delay);
  void SetActiveFalse();
  void StopDragDropAnim();
  // The lane index the drag ends on; none decided yet (every enemy tower down) gives -1.
  static int HintLaneIndex();

 protected:
  void Update() override;

 private:
  void Look(const char* hand, const char* stroke);
};

// The hand, hidden, under `parent`, drawn at `depth` and above.
engine::Handle<HC_DragDropHandScript> BuildTutorialHand(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
