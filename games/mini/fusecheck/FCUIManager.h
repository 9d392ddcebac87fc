#pragma once
// Fusecheck's score labels and avatars, the end of a match and the replay.
//
// Guarantees:
// - A point shows on its side's label, then the lockers close for the next item while the
//   match plays (also after the winning point, as the target check follows the display).
// - The end (the target reached or the session's end) stops the session timer, sets the match
//   over and hands the result and the four landing counts to the hub, once per match: a later
//   end of the same match does nothing.
// - Replay stops the hint, shows "0" on both labels, drops the match singletons and removes
//   the lockers with what they hold.
// Main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCGamePlayController;

class FCUIManager : public engine::Behaviour {
 public:
  engine::Handle<FCGamePlayController> mGamePlayController;
  std::vector<engine::Handle<engine::ui::Label>> mScoreHolders;  // the player's, the opponent's
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;

  void UpdateScoreInUI(FCParticipantType participant);
  void ShowWinLooseAnim();
  void OnReplayGameButtonClick();
  void UpdateParticpantAvatars();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ShowScores(FCParticipantType participant, int score);

  common::HubSubscription<> timeUp_, target_, avatars_, replay_;
  common::HubSubscription<FCParticipantType> score_;
};

}  // namespace jollivo::fusecheck
