#pragma once
// The card game's first choice: three quick-play types (meme, terrible names, fill in the
// blank), friends mode, and the other two games of the card game (the bluff game and the
// funniest-answer game), each of which opens its own scene. A quick-play pick sets the room manager's type and searches at
// once when the tutorial is done or an invite opened the game, else shows the tutorial (which
// searches when it ends); friends mode closes any quick-play connection and forgets the
// manager. Either way the screen slides out and its end shows what comes next: the join
// screen with "Init" once a search is on, the friends-mode loader for friends mode.
//
// Guarantees:
// - The invite that opened the game acts once, on the first run: Normal as friends mode,
//   QuickPlay as the meme button; its type is None afterwards.
// - Each showing reads the tutorial mark again; the sounds and the background music (only
//   with BGEnabled) start on the first run.
// - Going with the scene it closes the quick-play connection and forgets the manager.
//
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "games/cards/quickplay/QPConstants.h"

namespace jollivo::cards {

class ModeSelectionScreen : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> mBtnQuickPlay, mBtnFriendsMode, mBtnQuickPlayFIB, mBtnQuickPlayTN;
  // The buttons that choose a variant: its scene replaces this one.
  engine::Handle<engine::GameObject> mBtnBluffGame, mBtnFunniestGame;
  engine::Handle<engine::anim::Animator> mAnimator;
  engine::Handle<engine::ui::PositionTween> mExitTween;
  engine::Handle<engine::ui::Widget> mScreenContainer;
  engine::Handle<engine::GameObject> mQuickPlayDialog;
  bool mIsOnBoardTutorialDone = false;

  void OnQuickPlayPressed() { InitializeGame(QPConstants::QPGameType::Meme); }
  void OnTerribleNamesPressed() { InitializeGame(QPConstants::QPGameType::Tn); }
  void OnFillInTheBlankPressed() { InitializeGame(QPConstants::QPGameType::Fib); }
  void OnFriendsModePressed();
  void OnBluffGamePressed();
  void OnFunniestGamePressed();
  void OnAnimationComplete();
  void OnExitAnimFinished();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeGame(QPConstants::QPGameType type);
  void PlayExit();
  bool SearchStarted() const;

  bool started_ = false;
};

}  // namespace jollivo::cards
