#pragma once
// The placeholder of an empty seat on the pre-match screen: a stream of the ten avatar
// pictures in a shuffled order, one every 0.2 s, and "Finding" with dots growing every 0.5 s.
// It reads nothing from the room; the screen shows and hides it as players come and go. The
// equipped pack's character poses here once skeletal characters are drawn.
//
//   object->addComponent<DQ_FindingPlayer>();   // cycles from its first frame
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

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

 protected:
  void Start() override;

 private:
  void AvatarStep();
  void TextStep();
};

}  // namespace jollivo::dicequest
