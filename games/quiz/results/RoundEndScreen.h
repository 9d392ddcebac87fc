#pragma once
// The screen after a quiz round: whether it was won, the player's avatar, the report of the
// round's end (to the app shell, and in solo play to the game server), then the rewards as a
// timeline (score and coins counting up, the online round bonus flying into the score, a crown
// on the avatar's head, the level bar from the XP before the round to the XP after it) and the
// tap prompt, which shows one level-up panel per level gained and then moves on: to the
// leaderboard after an online round, the challenge screen after quick play, the onboarding end
// after the tutorial round, or the screen the game end chose.
//
// Guarantees:
// - `pIsRoundWon` and `_SkipRoundEndCalls` are inputs for one showing: both are cleared on hide.
// - The rewards-only variant (`_SkipRoundEndCalls`) reports nothing and counts no round; the
//   tutorial counts no round either.
// - The result path runs once per showing: at once in the rewards-only variant, 0.1 s after
//   the show online, and on the END_MATCH answer in solo play, or `kResultTimeout` seconds
//   after the show when none comes, with the player info held.
// - The score counted is the showing's own: a result without earnings counts none.
// - Taps count only while the screen is fully shown, and only on the next button or the prompt.
// - Hiding destroys what the showing made: level-up panels still up, the avatar.
//
//   screen->pIsRoundWon = won;
//   BKActionManager::Controls::OnScreenChange.raise(*screen);
// Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/results/RoundEndObjectives.h"
#include "games/quiz/rooms/PlayerInfo.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class LevelUpScreen;
class Profile;
class ProfileManager;
class ProfileSet;
class ProfileSetManager;

// (XP - Min) / (Max - Min) of the player info; 1 when the range has equal bounds.
float LevelRatio(const PlayerInfo& info);

class RoundEndScreen : public GenericScreen {
 public:
  static constexpr float kContainerY = -40, kRewardsOnlyY = -66;
  static constexpr float kCoinsXWithScore = 154, kCoinsXAlone = 70;
  static constexpr double kResultTimeout = 60;  // the game server's reply limit
  static constexpr double kOnlineRefreshDelay = 0.1;
  static constexpr const char* kCharacterName = "RoundEndCharacter";
  static constexpr const char* kRoundBonus = "Round Bonus +";

  // Layout settings.
  std::vector<RoundEndObjectives> _Objectves;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<RoomDataManager> _RoomManager;
  float _OnlineNextButtonWait = 2.5f;
  engine::Handle<engine::GameObject> _FriendsWinOverlay, _WinOverlay, _LoseOverlay;
  engine::Handle<engine::GameObject> _ProfileContainer;
  engine::Handle<engine::ui::Label> _ResultName, _RoundResult, _WhoGotItRight;
  engine::Handle<engine::ui::Label> _ScoreLabel, _CoinsLabel, _AdditionalScoreLabel;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::GameObject> _TimerObject, _TapToContinue;
  ButtonScreenMap _NextBtnKey;
  engine::Handle<engine::ui::Sprite> _NextBtnSprite;
  engine::Color _FriendsWinBtnColor = engine::Color::white(), _WinBtnColor = engine::Color::white(),
                _LostBtnColor = engine::Color::white();
  engine::Handle<GenericScreen> _OnboardingEndScreen, LeaderBoardScreen, QuickPlayChallengeScreen;
  std::string _WonString, _WonOnlineString, _LostString, _LostOnlineString;
  float _RoundStayTime = 0;
  bool _SkipRoundEndCalls = false;
  engine::Handle<engine::anim::BoneFollower> _CrownAttachment;
  engine::Handle<engine::ui::Label> _TotalCrownLabel, _AddedCrownLabel;
  engine::Handle<engine::GameObject> _LevelObject;
  engine::Handle<engine::ui::Label> _LevelNameLbl, _LevelNumLbl;
  engine::Handle<engine::ui::Sprite> _XPRangeFill;
  engine::Handle<engine::GameObject> _LevelUpOverLay;
  engine::Handle<LevelUpScreen> _LevelUpPanelTemplate;
  engine::Handle<ProfileSetManager> _ProfileSetManager;
  int CharacterDepth = 0;  // the avatar's figure, over the screen's backdrop

  // Set by the hub or the game end before showing; cleared when hidden.
  std::optional<bool> pIsRoundWon;

  // State of the showing.
  bool mIsRoundWon = false;
  float mStayedTime = 0;
  std::map<std::string, int> mAdditionalScores;
  std::vector<RoundEndObjectives> _ModifiedObjectves;
  int myScore = 0;
  engine::Handle<engine::GameObject> mProfileAnim;
  engine::Handle<ProfileSet> mProfileSet;
  int mRewardIdx = 0;
  std::vector<engine::Handle<LevelUpScreen>> mLevelUpScreens;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ShowScreen() override;
  void HideScreen() override;
  void UpdateMMOScreen(const CreatedRoom& roomInfo) override;
  void OnAnimationCompleted() override;

  void OnGameStateChanged(SFSGameState newState);
  void OnMyPlayerResult(bool success);
  void OnClick(engine::GameObject& go);
  void CheckForLevelUp();
  void GotToNextScreen();
  void SingleplayerNextTapped();
  void TextInitliazerForMyAvatar(bool didWin, const std::optional<std::string>& name, engine::Handle<Profile> profile);
  void TextInitliazerForFriends(bool didAnyoneWin, const std::optional<std::string>& name);
  void LoadCharacter(CharacterAnimState anim);
  void OnRoomLeft(bool success);
  void OnCrownStartComplete(const engine::anim::TrackEntry& entry);
  static std::string GetCrowns(int crowns);

 private:
  RoundMode Mode() const;
  // The layout's profile manager, else the scene's.
  engine::Handle<ProfileManager> Profiles() const;
  const PlayerInfo* Info() const;
  void ApplyResultColour();
  // Waits for the step's start, counted from the result; no wait for a step not in the timeline.
  engine::Wait StepStart(ObjectiveType type) const;
  void Pop(engine::GameObject& overlay);

  engine::Routine DelayedPlayerRefresh();
  engine::Routine ResultTimeout();
  engine::Routine DelayedDisconnectAndNext();
  engine::Routine DelayedEnableResult();
  engine::Routine AddScore();
  engine::Routine AddCoins();
  engine::Routine AnimateAddtionScores();
  engine::Routine AddCrown();
  engine::Routine ShowAddedCrowns();
  engine::Routine SetPlayerLevel();
  engine::Routine SetLastStats();
  engine::Routine CheckLevelUp();
  engine::Routine Fill(float from, float to, float duration);

  common::HubSubscription<SFSGameState> stateChanges_;
  common::HubSubscription<bool> matchEnd_;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
