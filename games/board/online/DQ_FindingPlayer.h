#pragma once
// The placeholder of an empty seat on the pre-match screen: a stream of the ten avatar
// pictures in a shuffled order, one every 0.2 s, 90 high, and "Finding" with dots growing every
// 0.5 s on a tab under it, over the equipped pack's character, which takes a skin and an
// animation of the pack at random each second.
// It reads nothing from the room; the screen shows and hides it as players come and go.
//
//   object->addComponent<DQ_FindingPlayer>();   // cycles from its first frame
// Main thread only.
#include <string>
#include <vector>

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "games/board/shell/DQ_PackManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::dicequest {

class DQ_FindingPlayer : public engine::Behaviour {
 public:
  static constexpr float kAvatarStep = 0.2F;
  static constexpr float kTextStep = 0.5F;

  DQ_FindingPlayer();

  const std::vector<std::string> listFinding{"Finding", "Finding.", "Finding..", "Finding..."};
  std::vector<std::string> listAvatarName;  // shuffled when the placeholder starts
  int iCount = 0, iWaitingIndex = 0;
  // What shows: the avatar's sprite name (empty before the first step) and the text.
  std::string spr_Avatar, lbl_Finging;
  // Their widgets, made when the placeholder starts: the avatar 90 high in the top corner, as
  // a player card shows its picture, and the text on its tab.
  engine::Handle<engine::ui::Sprite> m_Avatar;
  engine::Handle<engine::ui::Label> m_Label;
  engine::Handle<engine::anim::SkeletonAnimation> m_Skeleton;
  std::shared_ptr<PackItem> packItem;
  static constexpr int kDepth = 524;

 protected:
  void Start() override;

 private:
  void AvatarStep();
  void TextStep();
  engine::Routine PoseLoop();
};

}  // namespace jollivo::dicequest
