#pragma once
// The close of a game: won or lost, the player's card in colour or in grey, the deck's name and
// a review of every answered question, latest first; play the same deck again (solo) or go
// home. It reports the round's end and the first games' first-time steps.
//
// Guarantees:
// - The review is made at each showing, once the show's entrance is over, and destroyed on hide.
// - The win or lose sound plays 0.6 s after the entrance.
// - Play again is disabled from its tap until the next showing: offline it raises the Internet
//   alert and nothing else; a failed question request leaves the player here.
//
//   overview->isImWin = won;
//   BKActionManager::Controls::OnLoadResultOverview.raise();
// Main thread only.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;
class ReviewRowItem;
class ReviewTable;

class GameOverScreen : public GenericScreen {
 public:
  static constexpr double kSoundDelay = 0.6;

  // Layout settings.
  ButtonScreenMap _ContinueKey;  // play again
  ButtonScreenMap _HomeKey;
  engine::Handle<ReviewTable> TableList;
  engine::Handle<engine::GameObject> m_WinTopContainer, m_LossTopContainer, m_WinOverLay, m_LossOverLay;
  engine::Handle<engine::ui::Sprite> spr_WinAvatar, spr_LoseAvatar;
  engine::Handle<engine::ui::Label> lbl_CategoryName;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<Profile> _Profile;

  // State.
  QuestionList questions;
  bool isListenerAdded = false;
  bool isImWin = false;  // set by the result screen before the showing

  GameOverScreen();
  void Start() override;
  void OnDestroy() override;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;

  void AddListeners();
  void Populate(QuestionList q);
  engine::Routine PlayWinLoseSound(bool won);
  void ReplayButtonTap(engine::GameObject& btn);
  void OnGetQuestions(bool success);
  void ContinueButtonTapped(engine::GameObject& btn);
  void OnRowUpdate(int index, engine::Handle<ReviewRowItem> item);
  void OnHide(engine::Handle<ReviewRowItem> item);

 private:
  engine::Handle<ProfileManager> Profiles() const;
  // The round-end report and, for the first three games, the first-time step.
  void LogGameOver() const;

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
