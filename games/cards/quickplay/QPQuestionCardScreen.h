#pragma once
// The screen a quick-play game is played on, from the first question to the game's end. It
// runs no game logic: it follows the room mirror's states and the room manager's player
// events and sends back only the player's pick (PICK_ANSWER) and vote (PICK_VOTE).
//
// Guarantees:
// - Shown, it starts afresh (its avatars and card widgets made anew) and applies the room's
//   current state at once, so a screen shown mid-phase starts that phase from its beginning.
// - A new phase does not stop the routines of the last: each runs to its end. Only a lost
//   connection stops them all (and freezes the timer bar); hiding the screen stops them too.
// - A pick or a vote takes two taps on the same card; after it, every other card is disabled.
//   The player's own answer stands in the grid's last filled slot, disabled.
// - A hand card dragged mainly upwards and let go over the question is picked as by a second
//   tap; let go anywhere else it goes back to its slot. A mainly sideways drag scrolls the hand.
// - At most six answers and six players are shown; nothing reads past the six slots.
// - A state that arrives while the local player is not in the room's player list is logged
//   and leaves the room for the mode selection.
// - Other players' names and captions are shown with markup off.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/cards/quickplay/PopupUI.h"
#include "games/cards/quickplay/QPAnswerCard.h"
#include "games/cards/quickplay/QPConstants.h"
#include "games/cards/quickplay/QPProfile.h"
#include "games/cards/quickplay/QPRoomData.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

class QPRoomManager;

class QPQuestionCardScreen : public engine::Behaviour {
 public:
  using CardState = QPAnswerCard::CardState;
  using CardType = QPAnswerCard::CardType;
  enum class VoteResultAnimationState {
    Show_None = 0, Show_VoteAndThumbs, Show_Avatars, Show_VoteCount, Show_Explosion, Show_Scores, Show_FlyingScores
  };

  static constexpr size_t kSlots = 6;
  static constexpr float kStateTransitionDuration = 0.25f;
  static constexpr float kCountDownLead = 5;
  static constexpr float kFlyingTime = 0.35f;

  // --- set up with the screen ---
  engine::Handle<engine::GameObject> pUserProfileTemplate, pAnswerCardTemplate;
  engine::Handle<engine::ui::TextureWidget> pTextureForMeme;
  engine::Handle<engine::ui::Label> pQuestionNumber, pScreenType, pTimerBarText, pQuestionCardLable;
  engine::Handle<engine::ui::Table> pQuestionScreenTable_Horizontal, pVotingScreenTable_Grid, pCharacterTable;
  // The hand row scrolls sideways; a drag that is not mainly sideways puts it back at its start.
  engine::Handle<engine::ui::ScrollView> pQuestionScreenScroll;
  engine::Handle<engine::GameObject> TimerBar, mSettingsButton, mLoadingAnim, pQuestionCard;
  // The card shown on the question when a hand card is dropped there; it rests where the
  // screen's layout first puts it.
  engine::Handle<QPAnswerCard> pSelectedCard;
  engine::Vector3 pSelectedCardInitPos;
  std::vector<engine::Handle<engine::ui::Label>> pMovingScoreLabels;
  engine::Handle<engine::GameObject> mTutorialInfoGO;
  engine::Handle<engine::ui::Label> mTutorialInfoLabel;
  engine::Vector3 mAnswerInfoPos{0, -360, 0}, mVotingInfoPos{0, -420, 0};
  bool mShowInfoinTimerBar = false;

  float AutoResetDelay = 2.5f;
  const std::string mQuestionScreenText = "Submit your answer";
  const std::string mQSSubmissionText = "Waiting for everyone's answers";
  const std::string mVotingScreenText = "Vote for the funniest answer";
  const std::string mVSSubmissionText = "Waiting for everyone to vote";
  const std::string mAnswerInfoTxt = "Double tap the funniest caption to submit as your answer";
  const std::string mAnswerInfo2Txt = "Tap again to submit as answer";
  const std::string mVotingTap1InfoTxt = "Double tap to vote for the funniest answer among all captions";
  const std::string mVotingTap2InfoTxt = "Tap again to vote for this";

  // --- the game as shown ---
  std::shared_ptr<QPCardInfo> mMemeCard;
  QPTurnData mTurnData;  // as the last state found it
  std::shared_ptr<QPUserInfo::GameData> mGameData;
  QPConstants::GameState mGameState = QPConstants::GameState::None;
  std::vector<engine::Handle<QPAnswerCard>> AnswerCards, VotingCards;
  std::vector<engine::Handle<QPProfile>> InGameUserProfiles;
  std::vector<engine::Vector3> avatarInitialPos;
  engine::Vector3 mMemeInitPos{0, 70, 0};
  std::vector<engine::Vector3> mVotingCardsInitPos, mVotingCardsFinalPos;
  engine::Vector3 MyCardVotingPosition{0, 41, 0};
  engine::Handle<QPAnswerCard> mLastCardTapped;
  bool submitted = false;
  // The drag of a hand card: the card, where it was picked up, whether it is over the question.
  engine::Handle<engine::GameObject> mDraggedCard;
  engine::Vector3 mDragStartPos;
  bool mIsDragging = false, isHorizontalScroll = false, onMemeHovered = false;
  engine::Vector3 mHandStartPos;  // where the hand's scroll view starts
  bool mLayoutRead = false;
  bool mIsLeaveTapped = false;
  QPConstants::QPGameType mGameType = QPConstants::QPGameType::Meme;

  void OnQPStateChanged(QPConstants::GameState state);
  void OnCardTapped(QPAnswerCard& card);
  // The new card turns over ("spin2", once); the turn's completion gives it its taps.
  void NewCardTapped(const engine::Handle<QPAnswerCard>& card);
  void OnAnswerDrop(engine::GameObject& go, bool entered);
  // Gives a card object the screen's drag handlers, in place of any it had.
  void AddDragListensers(engine::GameObject& draggable);
  void OnDragStart(engine::GameObject& go);
  void OnDrag(engine::GameObject& go, engine::Vector2 delta);
  void OnDragEnd(engine::GameObject& go);
  void SetBackToInitialPos();
  bool CanDrag() const;
  static bool isWithinBounds(float v) { return v >= 0 && v <= 1; }
  void SetCardState(QPAnswerCard* card, CardState cardState);
  void SetActiveAndEnabled(QPAnswerCard* card, bool enable, CardState cardState, bool isResultScreen = false);
  void UserAnswered(const std::string& userId);
  void UserVoted(const std::string& userId);
  void OnUserJoined(const std::string& userId);
  void OnUserLeft(const std::string& userId);
  void OnConnectionLost();
  void OnQuitTapped();
  void OnQuitConfirm(PopupUI* popup);
  void OnQuitCancel(PopupUI* popup);
  void OnNewGameClicked(PopupUI* popup);
  void ScaleTimerInX(float timer, float scaleValueX);
  void CheckUserProfilePos();
  void ShowTick(bool showTick, const std::string& userId);
  void ResetTick();
  bool IsAnyCardTapped(bool isVoting) const;
  void DisplayAnswerTutorial();
  void DisplayVotingTutorial();
  void ShowTutorialDialog(bool show, bool updateTimerText);

  // The name an avatar shows.
  static std::string ShownName(const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp();
  void TearDown();
  void AddHandlers();
  void RemoveHandlers();
  void DestroyAll();
  // The hand's scroll view back at its start and the row laid out again.
  void ResetAnswerCardTable();
  void HideSelectedCard();
  bool SelectedCardShown() const;
  void CreateAvatar(const QPUserInfo& user);
  void ShowMeme();
  void ShowQuestionCard();
  void ShowQuestion();
  void PhaseLabel(const std::string& text);
  void HidePhaseLabel();
  void TimerText(const std::string& text);
  void PopulateHand();
  void PopulateVoting();
  void TappedTwice();
  void SpinCompleted(const engine::Handle<QPAnswerCard>& card);
  void ShowSelectedCard(const QPAnswerCard& card, engine::Vector3 releasedAt);
  void Submission(QPAnswerCard& card, bool voting);
  void DisplayHint(bool isVoting);
  void UserActed(const std::string& userId, const char* what);
  // "{code}_round1_Q{turn}_{what}", in the player's first game only.
  void FirstGameEvent(const std::string& what) const;
  void ShowAbort(const std::string& first, const std::string& second);
  void ForEachPopupHidden();
  engine::Handle<QPAnswerCard> MakeCard(engine::ui::Table& parent, const std::string& name);
  bool LocalPlayerMissing();
  // The room manager's mirror, none once the manager is gone (routines may outlive it).
  static QPRoomData* Room();

  engine::Routine QuestionShown();
  engine::Routine ShowVotingScreen();
  engine::Routine ShowVoteResultScreen();
  engine::Routine VotingResultAnimation(VoteResultAnimationState resultState, float delay);
  engine::Routine ShowScoreOnProfile(bool show, bool allAtOnce);
  engine::Routine ResetCard(engine::Handle<QPAnswerCard> card);
  engine::Routine DisplayTutorial(bool isVoting);
  engine::Routine ZoomAnimation(bool inAnimation, float delay);

  QPRoomManager* registeredOn_ = nullptr;
  engine::Event<QPConstants::GameState>::Id stateHandler_ = 0;
  engine::Event<const std::string&>::Id answered_ = 0, voted_ = 0, left_ = 0, joined_ = 0;
  engine::Event<>::Id lost_ = 0;
  engine::RoutineHandle resetCard_;
};

}  // namespace jollivo::cards
