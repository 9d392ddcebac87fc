/*
 * Plays a quick-play game's turns, one phase at a time. Handlers added to the room manager on
 * enable, and removed on disable, bring in state changes and other players' actions; a change of
 * state takes over the turn's data and starts the routine for the question, voting or result
 * phase. These routines fill two pools of card widgets, the hand and the played answers, which are
 * kept from turn to turn until DestroyAll. Taps and drops mark a card and send the choice to the
 * manager. Time spent on opening animations is taken off the phase's length before the timer bar
 * starts.
 */
#include "games/cards/quickplay/QPQuestionCardScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/profile/PlayerProfile.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "framework/Utf16.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using State = QPConstants::GameState;
using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

constexpr Vector3 kHiddenLabel{0, 100, 0};
constexpr float kLookMix = 0.1f;  // a look's animation blends in over this
constexpr float kHandY = -161, kHandBelow = -800, kHandStartX = -100, kHandSlot0 = 113, kHandStep = 226;

template <typename Play>
void Sound(Play play) {
  if (auto sounds = QPSoundManager::Instance()) play(*sounds);
}

void LogEvent(const std::string& name) {
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_" + name);
}

std::string LocalId() { return quenbrook::PlayerProfile::Id().value_or(""); }

float TimeFor(State state) {
  // Without a room the phase lasts 0 seconds. Callers subtract animation time from this, and
  // ScaleTimerInX raises a negative result to 0.
  return QPRoomManager::Exists() ? QPRoomManager::Instance().pRoomData.pGameConfigData.GetTimeForState(state) : 0;
}

const char* ModeName(Tullimo::GameType type) {
  switch (type) {
    case Tullimo::GameType::Normal: return "Normal";
    case Tullimo::GameType::QuickPlay: return "QuickPlay";
    case Tullimo::GameType::None: break;
  }
  return "None";
}

// The round as analytics report it: this room, its players and the player's count of games.
quenbrook::GameAnalyticsEventTracker::Round ThisRound() {
  QPRoomManager& manager = QPRoomManager::Instance();
  const int played = Tullimo::GameManager::GetQuickPlayGamesPlayed();
  auto state = Tullimo::GameManager::Instance();
  quenbrook::GameAnalyticsEventTracker::Round round;
  round.roundId = manager.pRoomData.pCurrentRoom ? std::to_string(manager.pRoomData.pCurrentRoom->id) : "";
  round.roundMode = ModeName(state ? state->pCurrGameType : Tullimo::GameType::None);
  round.roundStartType = AnalyticsEvents::round_start_type;
  round.adultPlayers = manager.GetTotalRealPlayers();
  round.botPlayers = manager.GetTotalBots();
  // The count goes up when the question of turn 1 arrives, before the round's start is logged, so
  // the first counted game reads 1 here and not 0.
  round.levelFirstPlay = played == 1;
  round.roundNum = played;
  return round;
}

void LogRoundEnded() {
  quenbrook::GameAnalyticsEventTracker::Round round = ThisRound();
  QPRoomManager& manager = QPRoomManager::Instance();
  // Rank alone decides, so a player who shares rank 1 also reports "Won".
  round.result = manager.GetUserRank(LocalId()) == 1 ? "Won" : "Lost";
  round.score = manager.GetUserTotalScore(LocalId());
  quenbrook::GameAnalyticsEventTracker::Instance().LogRoundEnded(AnalyticsEvents::APP_NAME, round, {});
}

// Slot 0 lies at x 113, slot 1 at 339 and slot 2 at 565, all on one line.
Vector3 HandSlot(size_t i) { return {kHandSlot0 + kHandStep * static_cast<float>(i), kHandY, 0}; }

void Destroy(GameObject& object) {
  object.transform().setParent(nullptr, false);  // out of its table before the next layout
  engine::destroy(Handle<GameObject>(&object));
}

}  // namespace

std::string QPQuestionCardScreen::ShownName(const std::string& name) {
  // Length is counted in UTF-16 units and not in UTF-8 bytes, so accented letters do not get a
  // name cut sooner. Up to 10 units pass unchanged; a 15-letter name keeps its first 11 letters,
  // followed by two dots.
  const std::u16string units = vintor::utf16::FromUtf8(name);
  if (units.size() < 11) return name;
  return vintor::utf16::ToUtf8(units.substr(0, 11)) + "..";
}

void QPQuestionCardScreen::Awake() {
  // The two lists run in parallel: index i is the same grid slot before and after the zoom, in two
  // rows of three. ZoomAnimation moves the cards between them, so an entry changed in one list
  // needs its partner checked.
  mVotingCardsInitPos = {{-1619, 869.41f, 0}, {-1116, 869.41f, 0}, {-612, 869.41f, 0},
                         {-1619, 229, 0},     {-1116, 229, 0},     MyCardVotingPosition};
  mVotingCardsFinalPos = {{-220, 200, 0}, {0, 200, 0}, {220, 200, 0}, {-220, -100, 0}, {0, -100, 0}, {220, -100, 0}};
  if (mSettingsButton)
    if (auto button = mSettingsButton->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<QPQuestionCardScreen>(this)] {
        if (self) self->OnQuitTapped();
      });
}

void QPQuestionCardScreen::OnEnable() { SetUp(); }

void QPQuestionCardScreen::OnDisable() { TearDown(); }

void QPQuestionCardScreen::SetUp() {
  QPRoomManager& manager = QPRoomManager::Instance();
  // PopulateHand reads mGameData without a test, so an empty record stands in until
  // LocalPlayerMissing puts the room's own record in its place.
  mGameData = std::make_shared<QPUserInfo::GameData>();
  if (TimerBar) TimerBar->transform().setLocalScale({1, 1, 1});
  if (pTextureForMeme) pTextureForMeme->setTexture(nullptr);
  if (pQuestionCardLable) pQuestionCardLable->setText("");
  mGameType = manager.pGameType;
  // Read once: a screen left mid-turn leaves the selected card where it flew and the hand
  // where it was scrolled.
  if (!mLayoutRead) {
    if (pSelectedCard) pSelectedCardInitPos = pSelectedCard->gameObject().transform().localPosition();
    if (pQuestionScreenScroll) mHandStartPos = pQuestionScreenScroll->transform().localPosition();
    mLayoutRead = true;
  }
  HideSelectedCard();
  AddHandlers();
  DestroyAll();
  for (const auto& [id, user] : manager.pRoomData.pUsersInfo) CreateAvatar(*user);
  if (pCharacterTable) pCharacterTable->reposition();
  avatarInitialPos.clear();
  // Taken right after the layout: entry k becomes the place for rank k + 1 in CheckUserProfilePos.
  // An empty handle still adds an entry, which keeps the indexes in step with the avatars.
  for (const Handle<QPProfile>& avatar : InGameUserProfiles)
    avatarInitialPos.push_back(avatar ? avatar->gameObject().transform().localPosition() : Vector3{});
  mMemeCard.reset();
  // From now on the table orders avatars by object name, and CheckUserProfilePos names them by
  // rank. With at most six avatars the names are single digits, so alphabetic order is also
  // numeric order.
  if (pCharacterTable) pCharacterTable->sorting = engine::ui::Table::Sorting::Alphabetic;
  const bool meme = mGameType == QPConstants::QPGameType::Meme;
  if (pTextureForMeme) pTextureForMeme->gameObject().setActive(meme);
  if (pQuestionCard) pQuestionCard->setActive(!meme);
  ShowTutorialDialog(false, false);
  mIsLeaveTapped = false;
  mGameState = State::None;
  if (pScreenType) pScreenType->gameObject().transform().setLocalPosition(kHiddenLabel);
  // The room may have entered its state before the handlers were added, so that state is played
  // here as if it had just changed. It comes last because a phase needs the avatars, slots and
  // cleared fields set up above.
  OnQPStateChanged(manager.pRoomData.pGameState);
}

void QPQuestionCardScreen::TearDown() {
  DestroyAll();
  RemoveHandlers();
  mMemeCard.reset();
  // The phase routines would otherwise go on after a wait and fill the pools that were just
  // emptied.
  stopAllRoutines();
  Sound([](QPSoundManager& sounds) { sounds.CancelTimerInvokes(); });
  mDraggedCard = {};
  mIsDragging = onMemeHovered = isHorizontalScroll = false;
}

void QPQuestionCardScreen::AddHandlers() {
  // Setting up twice must not leave two sets of handlers, or each event would be handled twice.
  RemoveHandlers();
  QPRoomManager& manager = QPRoomManager::Instance();
  // Remembered because the handler ids belong to this manager alone; RemoveHandlers compares the
  // address before using them.
  registeredOn_ = &manager;
  Handle<QPQuestionCardScreen> self(this);
  stateHandler_ = manager.pRoomData.OnStateChanged.add([self](State state) {
    if (self) self->OnQPStateChanged(state);
  });
  // Wraps a member function taking a player's id into a callback that does nothing once the screen
  // is gone, so the four player events need no lambda of their own.
  auto on = [self](void (QPQuestionCardScreen::*handler)(const std::string&)) {
    return [self, handler](const std::string& id) {
      if (self) (*self.get().*handler)(id);
    };
  };
  answered_ = manager.OnUserAnswered.add(on(&QPQuestionCardScreen::UserAnswered));
  voted_ = manager.OnUserVoted.add(on(&QPQuestionCardScreen::UserVoted));
  left_ = manager.OnUserLeft.add(on(&QPQuestionCardScreen::OnUserLeft));
  joined_ = manager.OnUserJoined.add(on(&QPQuestionCardScreen::OnUserJoined));
  lost_ = manager.OnConnectionLost.add([self] {
    if (self) self->OnConnectionLost();
  });
}

void QPQuestionCardScreen::RemoveHandlers() {
  // A manager that has gone took its events with it, and a later one never gave out these ids. The
  // stored pointer is followed only when it is the address of the manager that exists now.
  if (registeredOn_ && QPRoomManager::Exists() && &QPRoomManager::Instance() == registeredOn_) {
    registeredOn_->pRoomData.OnStateChanged.remove(stateHandler_);
    registeredOn_->OnUserAnswered.remove(answered_);
    registeredOn_->OnUserVoted.remove(voted_);
    registeredOn_->OnUserLeft.remove(left_);
    registeredOn_->OnUserJoined.remove(joined_);
    registeredOn_->OnConnectionLost.remove(lost_);
  }
  registeredOn_ = nullptr;
}

void QPQuestionCardScreen::DestroyAll() {
  for (auto* pool : {&AnswerCards, &VotingCards}) {
    for (const Handle<QPAnswerCard>& card : *pool)
      if (card) Destroy(card->gameObject());
    pool->clear();
  }
  for (const Handle<QPProfile>& avatar : InGameUserProfiles)
    if (avatar) Destroy(avatar->gameObject());
  InGameUserProfiles.clear();
  // It may refer to a card of either pool just destroyed.
  mLastCardTapped = {};
}

void QPQuestionCardScreen::HideSelectedCard() {
  if (!pSelectedCard) return;
  pSelectedCard->gameObject().setActive(false);
  pSelectedCard->isUsed = false;
}

bool QPQuestionCardScreen::SelectedCardShown() const { return pSelectedCard && pSelectedCard->gameObject().activeSelf(); }

void QPQuestionCardScreen::CreateAvatar(const QPUserInfo& user) {
  // Six is the limit here as in the voting grid; a player beyond it gets no avatar, and the other
  // code looks avatars up by id and so passes over that player.
  if (!pUserProfileTemplate || !pCharacterTable || InGameUserProfiles.size() >= kSlots) return;
  Handle<GameObject> object = engine::instantiate(*pUserProfileTemplate, &pCharacterTable->transform());
  Handle<QPProfile> avatar = object->getComponent<QPProfile>();
  if (!avatar) return;
  avatar->shouldUpdateStart = false;  // the room's record, not the stored profile, fills it
  const QPUserInfo::ProfileData& profile = *user.pProfileData;
  avatar->pProfileInfo.pId = profile.pID;
  if (avatar->name_lbl && !profile.pDisplayName.empty()) {
    avatar->name_lbl->setSupportEncoding(false);  // another player's name is text, never markup
    avatar->name_lbl->setText(ShownName(profile.pDisplayName));
  }
  // The literal text "undefined" counts as no photo, like an empty address, so no picture is
  // requested for it.
  if (!profile.pPhoto.empty() && profile.pPhoto != "undefined")
    if (auto pictures = Tullimo::ProfileManager::Instance()) pictures->SetImage(profile.pPhoto, avatar->picture, false, {});
  if (avatar->score_lbl) avatar->score_lbl->setText("0");
  if (avatar->pTickImage) avatar->pTickImage->setActive(false);
  object->transform().setLocalScale({1, 1, 1});
  object->transform().setLocalPosition({});
  object->setActive(true);
  InGameUserProfiles.push_back(avatar);
}

bool QPQuestionCardScreen::LocalPlayerMissing() {
  // More than a test: when the record is found, mGameData is pointed at the room's current one,
  // and the phase routines rely on that. When it is not, the game is left at once; cards and
  // avatars are then gone, so the caller has to stop on true.
  std::shared_ptr<QPUserInfo> me = Room() ? Room()->UserInfo(LocalId()) : nullptr;
  if (me) {
    mGameData = me->pGameData;
    return false;
  }
  vintor::QBDebug::LogError("QPQuestionCardScreen: the local player is not in the room's player list");
  OnQuitConfirm(nullptr);
  return true;
}

QPRoomData* QPQuestionCardScreen::Room() {
  return QPRoomManager::Exists() ? &QPRoomManager::Instance().pRoomData : nullptr;
}

void QPQuestionCardScreen::OnQPStateChanged(State state) {
  mGameState = state;
  // Taken at each change of state; the phase routines read this field and not the room, so they
  // work with the turn as it stood when their phase began.
  if (QPRoomData* room = Room()) mTurnData = room->pTurnData;
  ResetTick();
  // ScaleTimerInX schedules the countdown sound ahead of time. When a phase ends early, that sound
  // would otherwise play in the next one.
  Sound([](QPSoundManager& sounds) { sounds.CancelTimerInvokes(); });
  // These states have no phase to show. Returning before the check below matters: the player's own
  // record is demanded only from the first question on, and its absence leaves the game.
  if (state == State::None || state == State::Lobby || state == State::GameStart) return;
  if (LocalPlayerMissing()) return;
  switch (state) {
    case State::ShowQuestion:
      // Must come before FirstGameEvent and the round log below, since both read the count to
      // recognise the player's first game.
      if (mTurnData.pTurnNo == 1 && Tullimo::GameManager::Instance()) Tullimo::GameManager::IncrementQuickPlayGamesPlayed();
      startRoutine(QuestionShown(), "phase");
      startRoutine(DisplayTutorial(false), "hint");
      FirstGameEvent("shown");
      if (mTurnData.pTurnNo == 1) {
        auto& tracker = quenbrook::GameAnalyticsEventTracker::Instance();
        tracker.LogRoundStarted(AnalyticsEvents::APP_NAME, ThisRound(), {});
        if (Tullimo::GameManager::GetQuickPlayGamesPlayed() == 1) tracker.LogCohortForGamePlayed();
      }
      break;
    case State::ShowAnswers:
      ShowTutorialDialog(false, false);
      // Each card gets its own look back, so only its button changes: the choice stays visible
      // while taps end.
      for (const Handle<QPAnswerCard>& card : AnswerCards)
        if (card) SetActiveAndEnabled(card.get(), false, card->mCardCurrentState);
      startRoutine(ShowVotingScreen(), "phase");
      startRoutine(DisplayTutorial(true), "hint");
      if (pQuestionScreenTable_Horizontal) pQuestionScreenTable_Horizontal->reposition();
      break;
    case State::ShowVotes:
      ShowTutorialDialog(false, false);
      for (const Handle<QPAnswerCard>& card : VotingCards)
        if (card) SetActiveAndEnabled(card.get(), false, card->mCardCurrentState);
      startRoutine(ShowVoteResultScreen(), "phase");
      break;
    case State::GameEnd:
      // The log that follows reads everything from the room manager and nothing from this screen's
      // cards or avatars, so it still works if the switch has already torn the screen down.
      if (GameController::instance) GameController::instance->SwitchToResultScreen(Handle<GameObject>(&gameObject()));
      LogRoundEnded();
      if (auto popups = PopupUIManger::Instance()) popups->HideAllPopups();
      break;
    case State::GameAbandoned:
      LogRoundEnded();
      ShowAbort("We're sorry to spoil the fun but.....",
                "This game has ended because only 3 players were left in the game. Want to join another game instead?");
      LogEvent("game_ended_early");
      break;
    default:
      break;
  }
}

// --- looks and taps ---

void QPQuestionCardScreen::SetCardState(QPAnswerCard* card, CardState cardState) {
  if (!card) return;
  // The look is recorded first, because taps, drags and the routines decide by this field and not
  // by what is drawn. Text colour, panels and tint follow for every card, and the skeletal
  // animation comes last, for cards with a body.
  card->mCardCurrentState = cardState;
  card->SetColorForCardText(cardState == CardState::Voted ? engine::Color{0, 0.5686275f, 1, 1}
                                                          : engine::Color{1, 1, 1, 1});
  // The caption shows only on a card facing the player. A New card therefore has its new-card
  // panel on and its answer panel off, while a Disabled card keeps its caption and is only greyed.
  const bool face = cardState != CardState::Spin && cardState != CardState::BlackSpin && cardState != CardState::Shine &&
                    cardState != CardState::New;
  if (card->pNewCardPanel) card->pNewCardPanel->setActive(cardState == CardState::New);
  if (card->pAnswerCardPanel) card->pAnswerCardPanel->setActive(face && cardState != CardState::Hidden);
  // The tints keep the looks apart where the body's motion alone is slight (a card out of
  // play, a hidden one) and on the flat sprite, which has no motion.
  engine::Color tint{1, 1, 1, 1};
  if (cardState == CardState::Highlighted) tint = {1, 0.93f, 0.55f, 1};
  if (cardState == CardState::Submitted || cardState == CardState::Voted) tint = {0.65f, 0.9f, 0.65f, 1};
  if (cardState == CardState::Disabled) tint = {0.55f, 0.55f, 0.55f, 1};
  if (cardState == CardState::Hidden) tint.a = 0;
  card->SetLookTint(tint);
  if (!card->HasCardBody()) return;
  struct Look {
    const char* animation;
    bool loop;
  };
  namespace keys = QuestionCardScreenConstants;
  // The looping rest animation is the default. Highlighted and Shine are the two looks that play
  // once instead.
  Look look{keys::CardNomralKey, true};
  switch (cardState) {
    case CardState::Normal:
      card->CardSkeletonAnim->setAnimation(0, keys::CardHighlightedKey, false);
      break;
    case CardState::Highlighted: look = {keys::CardHighlightedKey, false}; break;
    case CardState::Submitted: look = {keys::CardSumittedKey, true}; break;
    case CardState::Hidden: look = {keys::CardHiddenKey, true}; break;
    case CardState::Disabled: look = {keys::CardDisabledKey, true}; break;
    case CardState::New: look = {keys::CardNewKey, true}; break;
    case CardState::Spin: look = {keys::CardSpinKey, true}; break;
    case CardState::BlackSpin: look = {keys::CardBlackSpinKey, true}; break;
    case CardState::Voted: look = {keys::CardVotedKey, true}; break;
    case CardState::Shine: look = {keys::CardShineKey, false}; break;
  }
  card->CardSkeletonAnim->setAnimation(0, look.animation, look.loop).setMixDuration(kLookMix);
}

void QPQuestionCardScreen::SetActiveAndEnabled(QPAnswerCard* card, bool enable, CardState cardState,
                                               bool isResultScreen) {
  if (!card) return;
  // Neither argument hides or shows the card object itself, whatever the name suggests: this sets
  // the look and the button. The look is applied even when the button goes off, and a result
  // screen keeps the button off whatever enable says.
  SetCardState(card, cardState);
  card->SetButtonEnabled(enable && !isResultScreen);
}

void QPQuestionCardScreen::OnCardTapped(QPAnswerCard& card) {
  // Each phase answers to one kind of card: hand cards while the question shows, voting cards
  // while the answers show. In the other phases a tap ends at the test below.
  const CardType responding = mGameState == State::ShowQuestion  ? CardType::AnswerCard
                              : mGameState == State::ShowAnswers ? CardType::VotingCard
                                                                 : CardType(-1);
  if (card.pCardType != responding) return;
  // The pending reset belongs to the earlier tap. Left running, it could take the highlight away
  // just after this one.
  stopRoutine(resetCard_);
  // The first tap highlights and a second tap confirms. TappedTwice works on mLastCardTapped and
  // not on the card tapped here, so whatever highlights a card must also store it there, as this
  // method and OnDragStart do.
  if (card.mCardCurrentState == CardState::Highlighted) {
    TappedTwice();
    if (mTutorialInfoGO && mTutorialInfoGO->activeSelf()) ShowTutorialDialog(false, true);
    return;
  }
  // Chosen, greyed and turning cards all end here, so after a submission neither the chosen card
  // nor the others react again.
  if (card.mCardCurrentState != CardState::Normal) {
    // A tap elsewhere while the new card spins leaves it available.
    if (mLastCardTapped && mLastCardTapped->mCardCurrentState == CardState::New)
      SetActiveAndEnabled(mLastCardTapped.get(), true, CardState::Normal);
    return;
  }
  Sound([](QPSoundManager& sounds) { sounds.PlayCardTappedSound(); });
  // At most one card is highlighted: tapping B after A returns A to Normal first.
  if (mLastCardTapped && mLastCardTapped.get() != &card) SetActiveAndEnabled(mLastCardTapped.get(), true, CardState::Normal);
  SetActiveAndEnabled(&card, true, CardState::Highlighted);
  mLastCardTapped = Handle<QPAnswerCard>(&card);
  resetCard_ = startRoutine(ResetCard(mLastCardTapped));
  // An open hint changes its wording from the first tap to the second, so it is worked out again
  // now that a card is highlighted.
  if (mTutorialInfoGO && mTutorialInfoGO->activeSelf()) {
    if (mGameState == State::ShowAnswers)
      DisplayVotingTutorial();
    else
      DisplayAnswerTutorial();
  }
}

engine::Routine QPQuestionCardScreen::ResetCard(Handle<QPAnswerCard> card) {
  co_await engine::waitSeconds(AutoResetDelay);
  // Tested again after the wait, as the card may be gone or may have been submitted meanwhile;
  // only one still waiting for its second tap goes back.
  if (card && card->mCardCurrentState == CardState::Highlighted) {
    SetActiveAndEnabled(card.get(), true, CardState::Normal);
    mLastCardTapped = {};
  }
}

void QPQuestionCardScreen::TappedTwice() {
  if (!mLastCardTapped) return;
  QPAnswerCard& card = *mLastCardTapped;
  // The phase decides whether the same gesture is a vote or an answer. The look and sound change
  // before the choice is sent and without waiting for a reply; the tick on the avatar comes
  // separately, through UserAnswered or UserVoted.
  const bool voting = mGameState == State::ShowAnswers;
  if (voting) {
    Sound([](QPSoundManager& sounds) { sounds.PlayVotedSound(); });
    SetActiveAndEnabled(&card, true, CardState::Voted);
    QPRoomManager::Instance().SendUserVotedAnswer(card.id);
  } else {
    Sound([](QPSoundManager& sounds) { sounds.PlayAnswerSubmitted(); });
    SetActiveAndEnabled(&card, true, CardState::Submitted);
    QPRoomManager::Instance().SendUserAnswer(card.id);
  }
  Submission(card, voting);
}

void QPQuestionCardScreen::Submission(QPAnswerCard& card, bool voting) {
  // This flag blocks further drags and tells ShowVotingScreen to move the chosen hand card apart
  // from the rest. The routines for the question and voting phases clear it, so each phase takes
  // one submission.
  submitted = true;
  TimerText(voting ? mVSSubmissionText : mQSSubmissionText);
  for (const Handle<QPAnswerCard>& other : voting ? VotingCards : AnswerCards)
    if (other && other.get() != &card) SetActiveAndEnabled(other.get(), false, CardState::Disabled);
}

// --- dragging a hand card onto the question ---

bool QPQuestionCardScreen::CanDrag() const { return mGameState == State::ShowQuestion; }

void QPQuestionCardScreen::AddDragListensers(GameObject& draggable) {
  engine::ui::EventListener& listener = engine::ui::EventListener::get(draggable);
  // Cleared before adding, so a second call for the same object does not handle each drag twice.
  listener.onDragStart.clear();
  listener.onDrag.clear();
  listener.onDragEnd.clear();
  Handle<QPQuestionCardScreen> self(this);
  listener.onDragStart.add([self](GameObject& go) {
    if (self) self->OnDragStart(go);
  });
  listener.onDrag.add([self](GameObject& go, engine::Vector2 delta) {
    if (self) self->OnDrag(go, delta);
  });
  listener.onDragEnd.add([self](GameObject& go) {
    if (self) self->OnDragEnd(go);
  });
}

void QPQuestionCardScreen::OnDragStart(GameObject& go) {
  // A second finger cannot start another drag while one is under way, and nothing moves once an
  // answer is in.
  if (!CanDrag() || submitted || mIsDragging) return;
  mDraggedCard = engine::handleOf(go);
  mIsDragging = true;
  isHorizontalScroll = false;
  // The card touched before loses its highlight and the hand is laid out again. This comes before
  // mDragStartPos is read, so that the stored place is the one the layout gives.
  if (mLastCardTapped) {
    SetActiveAndEnabled(mLastCardTapped.get(), true, CardState::Normal);
    SetBackToInitialPos();
  }
  Handle<QPAnswerCard> card = go.getComponent<QPAnswerCard>();
  if (!card) return;
  mLastCardTapped = card;
  if (card->mCardCurrentState == CardState::New) {
    OnCardTapped(*card);  // a card still turning over does not respond
    return;
  }
  // A reset pending from an earlier tap would otherwise drop the highlight in the middle of the
  // drag.
  stopRoutine(resetCard_);
  mDragStartPos = go.transform().localPosition();
  go.transform().setLocalScale({1.2f, 1.2f, 1});
  SetActiveAndEnabled(card.get(), true, CardState::Highlighted);
}

void QPQuestionCardScreen::OnDrag(GameObject& go, engine::Vector2 delta) {
  // The direction is judged for each movement separately. A delta of (8, 3) is mostly sideways and
  // leaves the card where it is, for the scroll view to use; (3, 8) lets the card follow the
  // finger, and so does an equal share of both.
  if (!CanDrag() || submitted || std::abs(delta.x) > std::abs(delta.y)) {
    isHorizontalScroll = std::abs(delta.x) > std::abs(delta.y);
    return;
  }
  isHorizontalScroll = false;
  mDraggedCard = engine::handleOf(go);
  if (!mIsDragging) return;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  const std::optional<Vector3> finger = events ? events->pointerWorldPoint() : std::nullopt;
  const GameController* controller = GameController::instance.get();
  const engine::Camera* camera = controller ? controller->GetCameraRef() : nullptr;
  if (!finger || !camera) return;
  const Vector3 viewport = camera->worldToViewportPoint(*finger);
  // A finger out of bounds on either axis lays the hand out again instead of moving the card. The
  // drag itself goes on, so the card follows again when the finger returns.
  if (!isWithinBounds(viewport.x) || !isWithinBounds(viewport.y)) {
    SetBackToInitialPos();
    return;
  }
  // Only x and y follow the finger; the card keeps its own depth.
  go.transform().setPosition({finger->x, finger->y, go.transform().position().z});
  if (mLastCardTapped && mLastCardTapped->mCardCurrentState != CardState::Highlighted)
    SetActiveAndEnabled(mLastCardTapped.get(), true, CardState::Highlighted);
}

void QPQuestionCardScreen::OnAnswerDrop(GameObject& go, bool entered) {
  // Only the picture or the question card counts as a target. This records that the card hovers
  // over it and submits nothing: the release in OnDragEnd does that, so moving off the question
  // before letting go cancels the drop.
  const bool question = (pTextureForMeme && &go == &pTextureForMeme->gameObject()) || (pQuestionCard && &go == pQuestionCard.get());
  if (entered && question && CanDrag() && !submitted) {
    onMemeHovered = true;
    return;
  }
  onMemeHovered = false;
  // Not during a drag, when a layout would pull the card from under the finger.
  if (pQuestionScreenTable_Horizontal && !mIsDragging) pQuestionScreenTable_Horizontal->reposition();
}

void QPQuestionCardScreen::OnDragEnd(GameObject& go) {
  if (!CanDrag()) return;
  if (mIsDragging && onMemeHovered && !submitted) {
    Handle<QPAnswerCard> card = mLastCardTapped ? mLastCardTapped : go.getComponent<QPAnswerCard>();
    if (card) {
      mLastCardTapped = card;
      card->gameObject().transform().setLocalScale({1, 1, 1});
      // The release point is read before SetBackToInitialPos returns the hand card to its row. A
      // separate widget stands on the question in its place, and TappedTwice then submits the hand
      // card as a second tap would.
      ShowSelectedCard(*card, go.transform().position());
      TappedTwice();
      if (mTutorialInfoGO && mTutorialInfoGO->activeSelf()) ShowTutorialDialog(false, true);
    }
  } else {
    go.transform().setLocalScale({1, 1, 1});
  }
  SetBackToInitialPos();
  onMemeHovered = false;
  mIsDragging = false;
  mDraggedCard = {};
}

// The dropped card stands on the question where it was let go, then settles at its rest.
void QPQuestionCardScreen::ShowSelectedCard(const QPAnswerCard& card, Vector3 releasedAt) {
  if (!pSelectedCard || !mGameData) return;
  // The dealt card is found by its id. If the hand no longer holds it, no copy appears, but the
  // caller still submits the answer.
  auto dealt = std::find_if(mGameData->pAnswerCards.begin(), mGameData->pAnswerCards.end(),
                            [&](const QPCardInfo& info) { return info.pId == card.id; });
  if (dealt == mGameData->pAnswerCards.end()) return;
  GameObject& shown = pSelectedCard->gameObject();
  shown.setActive(true);
  // Given no tap or drop callbacks: the copy is only for show.
  pSelectedCard->InitializeThisCard(*dealt, {}, {});
  pSelectedCard->pCardType = CardType::AnswerCard;
  shown.transform().setPosition(releasedAt);
  shown.transform().setLocalScale({1, 1, 1});
  // The copy was placed in world coordinates at the release point; the tween's target is the local
  // position read in SetUp.
  engine::ui::PositionTween::begin(shown, 0.2f, pSelectedCardInitPos);
  SetActiveAndEnabled(pSelectedCard.get(), false, CardState::Submitted);
}

void QPQuestionCardScreen::SetBackToInitialPos() {
  // After a mostly vertical drag the whole hand returns to its starting scroll. After a sideways
  // one only the dragged card is put back, so the hand stays where the player scrolled it.
  if (CanDrag() && !isHorizontalScroll)
    ResetAnswerCardTable();
  else if (mDraggedCard)
    mDraggedCard->transform().setLocalPosition(mDragStartPos);
  if (pQuestionScreenTable_Horizontal) pQuestionScreenTable_Horizontal->reposition();
}

// Back to where the layout put it, not to the content's edge: the cards may still be sliding in.
void QPQuestionCardScreen::ResetAnswerCardTable() {
  if (pQuestionScreenScroll) {
    // A running spring or leftover momentum would carry the hand away again after the move below.
    if (auto spring = pQuestionScreenScroll->getComponent<engine::ui::SpringPanel>()) spring->setEnabled(false);
    pQuestionScreenScroll->stopMomentum();
    // Moves by the difference between the two places: a hand that started at x 0 and now stands at
    // -226 moves by +226.
    pQuestionScreenScroll->moveRelative(mHandStartPos - pQuestionScreenScroll->transform().localPosition());
  }
  if (pQuestionScreenTable_Horizontal) pQuestionScreenTable_Horizontal->reposition();
  // The rows moved: the view measures them again before it keeps them inside.
  if (pQuestionScreenScroll) pQuestionScreenScroll->invalidateBounds();
}

// --- the question, labels and the timer bar ---

void QPQuestionCardScreen::ShowQuestion() {
  if (mGameType == QPConstants::QPGameType::Meme)
    ShowMeme();
  else
    ShowQuestionCard();
}

void QPQuestionCardScreen::ShowMeme() {
  if (!pTextureForMeme || !mMemeCard) return;
  if (mLoadingAnim) mLoadingAnim->setActive(true);
  Handle<QPQuestionCardScreen> self(this);
  // Kept from the time of the request, as the picture may arrive after mGameState has moved on.
  const State phase = mGameState;
  QPRoomManager::Instance().SetMemeImage(
      mMemeCard->pImageUrl, pTextureForMeme, false,
      [self, phase](const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
        if (!self) return;
        if (!texture) {
          vintor::QBDebug::LogError("Unable to load meme Image ---> " + url);
          return;
        }
        if (self->mLoadingAnim) self->mLoadingAnim->setActive(false);
        GameObject& picture = self->pTextureForMeme->gameObject();
        // For the question the picture stands at full size. For the voting it rises 40 units and
        // shrinks to 0.8, making room for the grid. A request from the results phase matches
        // neither case and leaves the picture where it is.
        if (phase == State::ShowQuestion) {
          engine::ui::PositionTween::begin(picture, 0.2f, self->mMemeInitPos);
          engine::ui::ScaleTween::begin(picture, 0.2f, {1, 1, 1});
        } else if (phase == State::ShowAnswers) {
          engine::ui::PositionTween::begin(picture, 0.2f, self->mMemeInitPos + Vector3{0, 40, 0});
          engine::ui::ScaleTween::begin(picture, 0.2f, {0.8f, 0.8f, 0.8f});
        }
        // A picture that arrives after its question has gone is not left on screen.
        if (!self->mMemeCard || self->mMemeCard->pImageUrl != url) self->pTextureForMeme->setTexture(nullptr);
      });
}

void QPQuestionCardScreen::ShowQuestionCard() {
  if (!pQuestionCard || !mMemeCard) return;
  if (pQuestionCardLable) pQuestionCardLable->setText(mMemeCard->pText);
  // The same places and sizes as for a picture in ShowMeme; in the results phase only the text is
  // set.
  if (mGameState == State::ShowQuestion) {
    engine::ui::PositionTween::begin(*pQuestionCard, 0.2f, mMemeInitPos);
    engine::ui::ScaleTween::begin(*pQuestionCard, 0.2f, {1, 1, 1});
  } else if (mGameState == State::ShowAnswers) {
    engine::ui::PositionTween::begin(*pQuestionCard, 0.2f, mMemeInitPos + Vector3{0, 40, 0});
    engine::ui::ScaleTween::begin(*pQuestionCard, 0.2f, {0.8f, 0.8f, 0.8f});
  }
}

void QPQuestionCardScreen::HidePhaseLabel() {
  if (pScreenType) engine::ui::PositionTween::begin(pScreenType->gameObject(), 0.5f, kHiddenLabel);
}

void QPQuestionCardScreen::PhaseLabel(const std::string& text) {
  if (!pScreenType) return;
  pScreenType->setText(text);
  // The label stops level with the question number, or at height 0 when there is no such widget.
  const float y = pQuestionNumber ? pQuestionNumber->gameObject().transform().localPosition().y : 0;
  engine::ui::PositionTween::begin(pScreenType->gameObject(), 0.5f, {0, y, 0});
}

void QPQuestionCardScreen::TimerText(const std::string& text) {
  if (pTimerBarText) pTimerBarText->setText(text);
}

void QPQuestionCardScreen::ScaleTimerInX(float timer, float scaleValueX) {
  if (!TimerBar) return;
  // A countdown starts from a full bar: one left at 0.4 by the last phase goes back to 1 before it
  // shrinks.
  if (scaleValueX == 0 && TimerBar->transform().localScale().x < 1) TimerBar->transform().setLocalScale({1, 1, 1});
  // Linear, so the bar's length stays in proportion to the time left.
  engine::ui::ScaleTween::begin(*TimerBar, std::max(timer, 0.0f), {scaleValueX, 1, 1})->method = engine::ease::Method::Linear;
  if (mGameState != State::ShowVotes)
    if (auto sounds = QPSoundManager::Instance())
      sounds->invoke("PlayTimerCountDownSound", std::max(timer - kCountDownLead, 0.0f));
}

// --- the answering phase ---

Handle<QPAnswerCard> QPQuestionCardScreen::MakeCard(engine::ui::Table& parent, const std::string& name) {
  // The result can be empty, without a template or when the template carries no QPAnswerCard, so
  // callers test it before use.
  if (!pAnswerCardTemplate) return {};
  Handle<GameObject> object = engine::instantiate(*pAnswerCardTemplate, &parent.transform());
  object->setName(name);
  object->setActive(true);
  return object->getComponent<QPAnswerCard>();
}

void QPQuestionCardScreen::PopulateHand() {
  if (!pQuestionScreenTable_Horizontal) return;
  const std::vector<QPCardInfo>& hand = mGameData->pAnswerCards;
  Handle<QPQuestionCardScreen> self(this);
  auto tap = [self](QPAnswerCard& card) {
    if (self) self->OnCardTapped(card);
  };
  auto drop = [self](GameObject& go, bool entered) {
    if (self) self->OnAnswerDrop(go, entered);
  };
  auto slide = [](QPAnswerCard& card, size_t slot, Vector3 from) {
    card.gameObject().transform().setLocalPosition(from);
    engine::ui::PositionTween::begin(card.gameObject(), 0.5f, HandSlot(slot));
  };
  // Widgets are reused by slot: the one from the last turn is shown again, and a new one is made
  // only where the pool is too short. Drag listeners are therefore added once, when the widget is
  // made.
  auto widget = [&](size_t slot) {
    if (slot < AnswerCards.size() && AnswerCards[slot]) {
      AnswerCards[slot]->gameObject().setActive(true);
      return AnswerCards[slot];
    }
    Handle<QPAnswerCard> made = MakeCard(*pQuestionScreenTable_Horizontal, "AnswerCard_" + std::to_string(slot));
    // Every hand card takes a drag onto the question, as the tutorial teaches, and a sideways
    // one scrolls the hand.
    if (made) {
      AddDragListensers(made->gameObject());
      made->gameObject().addComponent<engine::ui::DragScrollView>();
    }
    AnswerCards.push_back(made);
    return made;
  };
  // Read before the first widget is asked for, since asking fills the pool.
  const bool first = AnswerCards.empty();
  auto fresh = std::find_if(hand.begin(), hand.end(), [](const QPCardInfo& card) { return card.pNew; });
  size_t slot = 0;
  // After the first turn the newly dealt card takes slot 0 and the rest keep their order behind
  // it. A hand of A, B, C (new), D fills the slots as C, A, B, D. On the first turn no card is
  // singled out.
  if (!first && fresh != hand.end()) {
    Handle<QPAnswerCard> card = widget(0);
    if (card) {
      if (card->id != fresh->pId) card->InitializeThisCard(*fresh, tap, drop);
      card->pCardType = CardType::AnswerCard;
      card->gameObject().transform().setLocalScale({1, 1, 1});
      card->gameObject().transform().setLocalPosition(HandSlot(0));
      // QuestionShown looks for this look on the front card to decide whether a card has to turn
      // over.
      SetActiveAndEnabled(card.get(), true, CardState::New);
    }
    slot = 1;
  }
  for (auto it = hand.begin(); it != hand.end(); ++it) {
    if (!first && it == fresh) continue;
    Handle<QPAnswerCard> card = widget(slot);
    if (card) {
      card->InitializeThisCard(*it, tap, drop);
      card->pCardType = CardType::AnswerCard;
      card->gameObject().transform().setLocalScale({1, 1, 1});
      const Vector3 at = card->gameObject().transform().localPosition();
      // The first hand fans out from one point at the left; later hands rise from below, each card
      // starting under the column where its widget last stood.
      slide(*card, slot, first ? Vector3{kHandStartX, kHandY, 0} : Vector3{at.x, kHandBelow, 0});
      SetActiveAndEnabled(card.get(), true, CardState::Normal);
    }
    ++slot;
  }
  // A shorter hand leaves widgets over; they are hidden and kept for a later turn.
  for (size_t i = slot; i < AnswerCards.size(); ++i)
    if (AnswerCards[i]) AnswerCards[i]->gameObject().setActive(false);
  Sound([](QPSoundManager& sounds) { sounds.PlayWhooshSound(); });
  // Last turn's answers go out of use only here, after QuestionShown has shown the player's own
  // card for the last time. ZoomAnimation and the results phase go by isUsed, so a hidden widget
  // with old data is not taken for a played card.
  for (const Handle<QPAnswerCard>& card : VotingCards)
    if (card) {
      card->gameObject().setActive(false);
      card->isUsed = false;
    }
}

engine::Routine QPQuestionCardScreen::QuestionShown() {
  HidePhaseLabel();
  CheckUserProfilePos();
  TimerText("");
  // Collects the seconds spent before the timer bar starts, so the bar still ends with the phase.
  float timerToReduce = 0;
  submitted = false;
  mLastCardTapped = {};
  if (pQuestionNumber) pQuestionNumber->setText(std::to_string(mTurnData.pTurnNo));
  mMemeCard = mTurnData.pQuestion;
  // The card's player as the grid found it: the new turn's state no longer says who played
  // last turn's answers.
  auto own = std::find_if(VotingCards.begin(), VotingCards.end(),
                          [](const Handle<QPAnswerCard>& card) { return card && card->isUsed && card->IsMyCard(); });
  // From turn 2 on, the player's own card from the last vote comes forward before the new hand. If
  // the player had no answer in the grid, this part and its time are left out.
  if (mTurnData.pTurnNo >= 2 && own != VotingCards.end()) {
    Handle<QPAnswerCard> mine = *own;
    co_await ZoomAnimation(false, kStateTransitionDuration);
    co_await engine::waitSeconds(0.8f);
    SetCardState(mine.get(), CardState::Shine);
    co_await engine::waitSeconds(0.1f);
    SetCardState(mine.get(), CardState::New);
    co_await engine::waitSeconds(1);
    // Tested after the waits, as the card may have been destroyed meanwhile; SetCardState makes
    // the same test for itself.
    if (mine) {
      engine::ui::PositionTween::begin(mine->gameObject(), 0.5f, {-194.1428f, -30, 0});
      engine::ui::ScaleTween::begin(mine->gameObject(), 0.5f, {1.35f, 1.35f, 1});
    }
    co_await engine::waitSeconds(1);
    // The waits above come to 0.8 + 0.1 + 1 + 1 seconds and a frame, counted as 3. With the 0.6
    // added below, a 30 second phase runs its bar for 26.4 seconds, or for 29.4 when this part is
    // skipped.
    timerToReduce += 3;
  }
  if (mGameType == QPConstants::QPGameType::Meme && pTextureForMeme)
    pTextureForMeme->gameObject().transform().setLocalPosition(mMemeInitPos - Vector3{1000, 0, 0});
  ShowQuestion();
  startRoutine(ShowScoreOnProfile(false, true));
  PhaseLabel("Answer");
  PopulateHand();
  // As long as the slide in PopulateHand, so the cards have arrived when the table is reset.
  co_await engine::waitSeconds(0.5f);
  timerToReduce += 0.5f;
  Sound([](QPSoundManager& sounds) { sounds.PlayCardMoveSound(); });
  ResetAnswerCardTable();
  co_await engine::waitSeconds(0.1f);
  timerToReduce += 0.1f;
  TimerText(mQuestionScreenText);
  ScaleTimerInX(TimeFor(State::ShowQuestion) - timerToReduce, 0);
  if (!AnswerCards.empty() && AnswerCards.front() && AnswerCards.front()->mCardCurrentState == CardState::New) {
    // The new card turns over, then takes taps.
    Handle<QPAnswerCard> fresh = AnswerCards.front();
    NewCardTapped(fresh);
    co_await engine::waitSeconds(1);
    // A card without a body has no turn to wait for: it takes taps once the turn's time is up.
    if (fresh && !fresh->HasCardBody()) SpinCompleted(fresh);
  } else {
    co_await engine::waitSeconds(1);
  }
  if (pQuestionScreenTable_Horizontal) pQuestionScreenTable_Horizontal->reposition();
}

void QPQuestionCardScreen::NewCardTapped(const Handle<QPAnswerCard>& card) {
  // QuestionShown calls this, not a tap. Storing the card lets SpinCompleted recognise it, and
  // lets a tap on another card cut its turn short.
  mLastCardTapped = card;
  if (card && card->HasCardBody()) {
    Handle<QPQuestionCardScreen> self(this);
    card->CardSkeletonAnim->setAnimation(0, QuestionCardScreenConstants::CardBlackSpinKey, false)
        .onComplete([self, card](engine::anim::TrackEntry entry) {
          if (self && entry.animationName() == QuestionCardScreenConstants::CardBlackSpinKey) self->SpinCompleted(card);
        });
  }
  Sound([](QPSoundManager& sounds) { sounds.PlayCardMoveSound(); });
  FirstGameEvent("card_flipped");
}

void QPQuestionCardScreen::SpinCompleted(const Handle<QPAnswerCard>& card) {
  // Both tests are needed: a tap elsewhere may already have made the card available, and the
  // player may since have highlighted or submitted a card. A late end of the turn must not undo
  // that.
  if (card && mLastCardTapped == card && card->mCardCurrentState == CardState::New)
    SetActiveAndEnabled(card.get(), true, CardState::Normal);
}

// --- the voting phase ---

void QPQuestionCardScreen::PopulateVoting() {
  if (!pVotingScreenTable_Grid) return;
  const std::vector<QPAnswerCardInfo>& answers = mTurnData.pAnswerPlayed;
  const size_t count = std::min(answers.size(), kSlots);  // the grid has six slots
  Handle<QPQuestionCardScreen> self(this);
  auto tap = [self](QPAnswerCard& card) {
    if (self) self->OnCardTapped(card);
  };
  std::optional<size_t> own;
  for (size_t i = 0; i < count; ++i) {
    Handle<QPAnswerCard> card;
    if (i < VotingCards.size() && VotingCards[i]) {
      card = VotingCards[i];
      card->gameObject().setActive(true);
    } else {
      card = MakeCard(*pVotingScreenTable_Grid, "VotingCard_" + std::to_string(i));
      VotingCards.push_back(card);
    }
    if (!card) continue;
    card->InitializeThisCard(answers[i], tap);
    card->pCardType = CardType::VotingCard;
    SetActiveAndEnabled(card.get(), true, CardState::Normal);
    // During the zoom the flat sprite is shown instead of the skeletal body; ShowVotingScreen
    // changes over once the cards have landed.
    card->EnableCardSkeletonMesh(false);
    card->CardSpriteAlpha(1);
    card->gameObject().transform().setLocalPosition(mVotingCardsInitPos[i]);
    card->gameObject().transform().setLocalScale({1.5f, 1.5f, 1});
    if (answers[i].pPlayedBy == LocalId()) own = i;
  }
  // The player's own answer changes places with the one in the last filled slot. With answers a, b
  // (own), c, d, slot 1 gets d and slot 3 gets b. That card is then greyed with its button off, so
  // players cannot vote for themselves. ShowVoteResultScreen relies on this order.
  if (own && count > 0 && count <= VotingCards.size()) {
    const size_t last = count - 1;
    if (*own != last && VotingCards[*own] && VotingCards[last]) {
      VotingCards[*own]->InitializeThisCard(answers[last], tap);
      VotingCards[last]->InitializeThisCard(answers[*own], tap);
    }
    if (Handle<QPAnswerCard> mine = VotingCards[last]) {
      SetActiveAndEnabled(mine.get(), false, CardState::Disabled);
      mine->gameObject().transform().setLocalPosition(MyCardVotingPosition);
      mine->gameObject().transform().setLocalScale({1.5f, 1.5f, 1});
    }
  }
  // The hand stays hidden during the vote, but its widgets remain in the pool for the next turn.
  for (const Handle<QPAnswerCard>& card : AnswerCards)
    if (card) {
      card->gameObject().setActive(false);
      card->isUsed = false;
    }
  HideSelectedCard();
}

engine::Routine QPQuestionCardScreen::ZoomAnimation(bool inAnimation, float delay) {
  const auto place = [&](size_t i) {
    Handle<QPAnswerCard> card = VotingCards[i];
    if (!card || i >= kSlots) return;
    GameObject& object = card->gameObject();
    // A widget out of use still holds an old card, so ownership counts only together with isUsed.
    const bool mine = card->IsMyCard() && card->isUsed;
    if (inAnimation) {
      engine::ui::ScaleTween::begin(object, delay, {1, 1, 1});
      if (mine && card->mCardSprite) card->mCardSprite->setColor({0.2862745f, 0.2862745f, 0.2862745f, 1});
      engine::ui::PositionTween::begin(object, delay, mVotingCardsFinalPos[i]);
    } else {
      engine::ui::PositionTween::begin(object, delay, mine ? MyCardVotingPosition : mVotingCardsInitPos[i]);
      engine::ui::ScaleTween::begin(object, delay, {1.5f, 1.5f, 1});
    }
    card->EnableCardSkeletonMesh(false);
    card->CardSpriteAlpha(1);
    Sound([](QPSoundManager& sounds) { sounds.PlayCardMoveSound(); });
  };
  if (inAnimation) {
    // Inward the last slot goes first, which is where the player's own card lies, and the routine
    // waits for the tweens. Outward it starts them and returns after a frame, so the caller has to
    // wait for them itself.
    for (size_t i = VotingCards.size(); i-- > 0;) place(i);
    co_await engine::waitSeconds(delay);
  } else {
    for (size_t i = 0; i < VotingCards.size(); ++i) place(i);
  }
  co_await engine::nextFrame();
}

engine::Routine QPQuestionCardScreen::ShowVotingScreen() {
  HidePhaseLabel();
  TimerText("");
  float timerToReduce = 0;
  const float step = kStateTransitionDuration;
  const float handTime = step * static_cast<float>(AnswerCards.size());
  // A card dropped on the question flies from there; its twin in the hand leaves with the rest.
  const Handle<QPAnswerCard> picked = SelectedCardShown() ? pSelectedCard : mLastCardTapped;
  for (const Handle<QPAnswerCard>& card : AnswerCards) {
    if (!card || (submitted && card == picked)) continue;
    const Vector3 at = card->gameObject().transform().localPosition();
    engine::ui::PositionTween::begin(card->gameObject(), step, {at.x, kHandBelow, 0});
    co_await engine::waitSeconds(step);
  }
  if (submitted && picked) {
    engine::ui::PositionTween::begin(picked->gameObject(), step, {261, -115, 0});
    engine::ui::ScaleTween::begin(picked->gameObject(), step, {1.1f, 1.1f, 1});
  }
  Sound([](QPSoundManager& sounds) { sounds.PlayCardMoveSound(); });
  co_await engine::waitSeconds(handTime);
  timerToReduce += handTime;
  co_await engine::waitSeconds(1.5f);
  timerToReduce += 1.5f;
  // The hand's choice has been used above. Both fields must be clear before the voting cards take
  // taps, because from here on they describe the vote.
  mLastCardTapped = {};
  submitted = false;
  ShowQuestion();
  startRoutine(ShowScoreOnProfile(false, true));
  PopulateVoting();
  PhaseLabel("VOTE");
  co_await ZoomAnimation(true, step);
  co_await engine::waitSeconds(0.5f);
  timerToReduce += step + 0.5f;
  Sound([](QPSoundManager& sounds) { sounds.PlayVotingScreenSound(); });
  // The cards have landed: the skeletal body takes over and the sprite fades to almost nothing.
  for (const Handle<QPAnswerCard>& card : VotingCards)
    if (card) {
      card->EnableCardSkeletonMesh(true);
      card->CardSpriteAlpha(0.01f);
    }
  TimerText(mVotingScreenText);
  ScaleTimerInX(TimeFor(State::ShowAnswers) - timerToReduce, 0);
}

// --- the results phase ---

engine::Routine QPQuestionCardScreen::ShowVoteResultScreen() {
  HidePhaseLabel();
  // Clears the thumbs, avatars, explosions and scores of the last results in a routine of its own,
  // so this one does not wait a frame for each card.
  startRoutine(VotingResultAnimation(VoteResultAnimationState::Show_None, 0));
  TimerText("");
  float timerToReduce = 0;
  const float step = kStateTransitionDuration;
  mLastCardTapped = {};
  for (const Handle<QPAnswerCard>& card : VotingCards)
    if (card) {
      SetActiveAndEnabled(card.get(), false, CardState::BlackSpin);
      Sound([](QPSoundManager& sounds) { sounds.PlayWhooshSound(); });
    }
  co_await engine::waitSeconds(0.01f);
  timerToReduce += step * static_cast<float>(AnswerCards.size());
  PhaseLabel("Results");
  co_await engine::waitSeconds(0.5f);
  timerToReduce += 0.5f;
  TimerText("results");
  mMemeCard = mTurnData.pQuestion;
  // PopulateVoting put the player's own card in the last filled slot, so only a card in that slot
  // can be greyed as the player's own.
  size_t lastFilled = 0;
  for (size_t i = 0; i < VotingCards.size() && i < kSlots; ++i)
    if (VotingCards[i] && VotingCards[i]->isUsed) lastFilled = i;
  for (size_t i = 0; i < VotingCards.size() && i < kSlots; ++i) {
    Handle<QPAnswerCard> card = VotingCards[i];
    if (!card) continue;
    engine::ui::PositionTween::begin(card->gameObject(), step, mVotingCardsFinalPos[i]);
    const bool mine = card->isUsed && i == lastFilled && card->IsMyCard();
    SetActiveAndEnabled(card.get(), false, mine ? CardState::Disabled : CardState::Normal);
  }
  ScaleTimerInX(TimeFor(State::ShowVotes) - timerToReduce, 0);
  co_await engine::waitSeconds(2);
  ShowQuestion();
  // The votes are revealed in a fixed order: thumbs, explosions, scores, then the avatars. The
  // points fly to the profiles last, when the cards show where they came from. Each stage is
  // awaited, so it is through all cards before the next begins.
  co_await VotingResultAnimation(VoteResultAnimationState::Show_VoteAndThumbs, 0.2f);
  co_await engine::waitSeconds(1);
  co_await VotingResultAnimation(VoteResultAnimationState::Show_Explosion, 0);
  co_await VotingResultAnimation(VoteResultAnimationState::Show_Scores, 0);
  co_await engine::waitSeconds(0.5f);
  co_await VotingResultAnimation(VoteResultAnimationState::Show_Avatars, 0.2f);
  co_await engine::waitSeconds(1);
  startRoutine(ShowScoreOnProfile(true, true));
}

engine::Routine QPQuestionCardScreen::VotingResultAnimation(VoteResultAnimationState resultState, float delay) {
  using S = VoteResultAnimationState;
  // Copies of both lists, because the routine pauses between cards and a new phase could change
  // the originals while it is looping.
  const std::vector<QPAnswerCardInfo> answers = mTurnData.pAnswerPlayed;
  const std::vector<Handle<QPAnswerCard>> cards = VotingCards;
  for (const Handle<QPAnswerCard>& card : cards) {
    if (!card || !card->isUsed) continue;
    auto answer = std::find_if(answers.begin(), answers.end(),
                               [&](const QPAnswerCardInfo& played) { return played.pId == card->id; });
    // Only a card in use whose answer is part of this turn takes part; others are passed over
    // without a pause.
    if (answer == answers.end()) continue;
    const int votes = static_cast<int>(answer->pVotedBy.size());
    switch (resultState) {
      case S::Show_None:
        // Started on the card, so the routine belongs to the card and this loop does not wait for
        // it.
        card->startRoutine(card->ShowThumbs(false, 0));
        card->ShowAvatar(false);
        card->ShowExplosion(false);
        card->ShowScore(*answer, true, false);
        break;
      case S::Show_VoteAndThumbs:
        // A card without votes shows no thumbs but still takes its pause below.
        if (votes > 0) co_await card->ShowThumbs(true, votes);
        break;
      case S::Show_Avatars:
        card->ShowAvatar(true);
        Sound([](QPSoundManager& sounds) { sounds.PlayAvatarPopSound(); });
        break;
      case S::Show_VoteCount:
        card->ShowScore(*answer, false, true);
        break;
      case S::Show_Explosion:
        card->ShowExplosion(votes > 0);
        break;
      case S::Show_Scores:
        card->ShowScore(*answer, false, false);
        break;
      case S::Show_FlyingScores:
        break;
    }
    // Even with no delay each card takes a frame, so a stage over six cards spreads across at
    // least six frames.
    if (delay > 0)
      co_await engine::waitSeconds(delay);
    else
      co_await engine::nextFrame();
  }
}

engine::Routine QPQuestionCardScreen::ShowScoreOnProfile(bool show, bool allAtOnce) {
  // A list of its own, from which each avatar is removed once found, so a player gets at most one
  // flight. It also keeps the search apart from avatars that join or leave during the waits.
  std::vector<Handle<QPProfile>> avatars = InGameUserProfiles;
  size_t k = 0;
  const std::vector<Handle<QPAnswerCard>> cards = VotingCards;
  for (const Handle<QPAnswerCard>& card : cards) {
    // Without show the loop ends at its first card and only the tidying at the end remains; the
    // question and voting phases call it this way to put the flying labels away.
    if (!show || !card || !QPRoomManager::Exists()) break;
    const std::optional<std::string> player = QPRoomManager::Instance().GetUserIdForAnswerId(card->id);
    auto avatar = std::find_if(avatars.begin(), avatars.end(), [&](const Handle<QPProfile>& shown) {
      return player && shown && shown->pProfileInfo.pId == *player;
    });
    if (avatar == avatars.end()) continue;  // a player who left gets no flight
    std::shared_ptr<QPUserInfo> record = Room() ? Room()->UserInfo(*player) : nullptr;
    Handle<QPProfile> target = *avatar;
    avatars.erase(avatar);
    if (!record || !record->pGameData) continue;
    const int32_t total = record->pGameData->pScore, turn = record->pGameData->pTurnScore;
    // The record already includes this turn's points, so they are taken off again for the start: a
    // total of 300 with 100 from this turn shows 200, flies 100 and then counts from 200 to 300.
    const int32_t base = std::max(total - turn, 0);
    if (target->score_lbl) target->score_lbl->setText(std::to_string(base));
    if (target->pScoreToAdd) target->pScoreToAdd->gameObject().setActive(false);
    if (target->pScoreObj) target->pScoreObj->gameObject().setActive(true);
    if (k >= pMovingScoreLabels.size() || !pMovingScoreLabels[k]) continue;
    Handle<engine::ui::Label> label = pMovingScoreLabels[k];
    label->setText(" " + std::to_string(turn));
    // Without points there is no flight, and k stays put, so the next player uses the same label.
    if (turn <= 0) continue;
    GameObject& flying = label->gameObject();
    flying.transform().setPosition(card->VoteCountPosition());
    flying.setActive(true);
    // The card's own score disappears as the flying label takes its place.
    card->ShowScore({}, true, false);
    const Vector3 to = target->pScoreToAdd ? target->pScoreToAdd->gameObject().transform().position()
                                           : target->gameObject().transform().position();
    engine::ui::PositionTween::begin(flying, 2 * kFlyingTime, to, true);
    engine::ui::ScaleTween::begin(flying, 2 * kFlyingTime, {0.4f, 0.4f, 0.4f});
    // The flights run one after another, each updating its profile on landing; the avatar may have
    // gone by then, hence the test after the wait.
    co_await engine::waitSeconds(2 * kFlyingTime);
    if (target) target->UpdateScore(base, total, 100);
    label->setText("");
    ++k;
  }
  if (!allAtOnce) co_return;
  co_await engine::waitSeconds(2 * kFlyingTime);
  for (const Handle<engine::ui::Label>& label : pMovingScoreLabels)
    if (label) {
      label->gameObject().setActive(false);
      label->gameObject().transform().setLocalScale({1, 1, 1});
    }
}

// --- avatars and ticks ---

void QPQuestionCardScreen::CheckUserProfilePos() {
  QPRoomData* room = Room();
  if (!room) return;
  std::vector<std::shared_ptr<QPUserInfo>> ranked;
  for (const auto& [id, user] : room->pUsersInfo) ranked.push_back(user);
  // Stable, so players with equal scores keep the room's order and do not swap places between
  // turns. Scores of 100, 300 and 300 rank the second player first, the third second and the first
  // last.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a->pGameData->pScore > b->pGameData->pScore;
  });
  std::vector<Handle<QPProfile>> byRank;
  for (const std::shared_ptr<QPUserInfo>& user : ranked)
    for (const Handle<QPProfile>& avatar : InGameUserProfiles)
      if (avatar && avatar->pProfileInfo.pId == user->pProfileData->pID) {
        // The name is the rank, counted from 1, which the table sorts by.
        avatar->gameObject().setName(std::to_string(byRank.size() + 1));
        byRank.push_back(avatar);
      }
  if (pCharacterTable) pCharacterTable->reposition();
  for (size_t k = 0; k < byRank.size() && k < avatarInitialPos.size(); ++k) {
    // Set to the stored places after the layout, so rank k + 1 stands exactly where avatar k stood
    // at the start. When someone has left, the last places stay empty.
    byRank[k]->gameObject().transform().setLocalPosition(avatarInitialPos[k]);
    if (byRank[k]->pScoreObj) byRank[k]->pScoreObj->gameObject().setActive(false);
  }
}

void QPQuestionCardScreen::ShowTick(bool showTick, const std::string& userId) {
  for (const Handle<QPProfile>& avatar : InGameUserProfiles)
    if (avatar && avatar->pProfileInfo.pId == userId && avatar->pTickImage) avatar->pTickImage->setActive(showTick);
}

void QPQuestionCardScreen::ResetTick() {
  for (const Handle<QPProfile>& avatar : InGameUserProfiles)
    if (avatar && avatar->pTickImage) avatar->pTickImage->setActive(false);
}

void QPQuestionCardScreen::UserAnswered(const std::string& userId) { UserActed(userId, "answered"); }

void QPQuestionCardScreen::UserVoted(const std::string& userId) { UserActed(userId, "voted"); }

void QPQuestionCardScreen::UserActed(const std::string& userId, const char* what) {
  ShowTick(true, userId);
  // Everyone's action shows a tick, but only the local player's own closes the hint and is logged.
  if (userId != LocalId()) return;
  if (mTutorialInfoGO && mTutorialInfoGO->activeSelf()) ShowTutorialDialog(false, true);
  FirstGameEvent(what);
}

void QPQuestionCardScreen::FirstGameEvent(const std::string& what) const {
  // Logged during the player's first game only; the question of turn 2 gives "round1_Q2_shown"
  // after the app code.
  if (Tullimo::GameManager::GetQuickPlayGamesPlayed() == 1)
    LogEvent("round1_Q" + std::to_string(mTurnData.pTurnNo) + "_" + what);
}

void QPQuestionCardScreen::OnUserJoined(const std::string& userId) {
  if (userId.empty() || !Room()) return;
  if (std::shared_ptr<QPUserInfo> user = Room()->UserInfo(userId)) {
    CreateAvatar(*user);
    if (pCharacterTable) pCharacterTable->reposition();
    // A latecomer has no slot of its own: its laid-out place becomes one.
    if (InGameUserProfiles.size() > avatarInitialPos.size() && InGameUserProfiles.back())
      avatarInitialPos.push_back(InGameUserProfiles.back()->gameObject().transform().localPosition());
  }
}

void QPQuestionCardScreen::OnUserLeft(const std::string& userId) {
  auto avatar = std::find_if(InGameUserProfiles.begin(), InGameUserProfiles.end(),
                             [&](const Handle<QPProfile>& shown) { return shown && shown->pProfileInfo.pId == userId; });
  if (userId.empty() || avatar == InGameUserProfiles.end()) return;
  // Destroy takes the avatar out of the table at once, so the ranking below closes the gap.
  Destroy((*avatar)->gameObject());
  InGameUserProfiles.erase(avatar);
  CheckUserProfilePos();
}

// --- hints ---

bool QPQuestionCardScreen::IsAnyCardTapped(bool isVoting) const {
  const auto& pool = isVoting ? VotingCards : AnswerCards;
  return std::any_of(pool.begin(), pool.end(), [](const Handle<QPAnswerCard>& card) {
    return card && card->mCardCurrentState == CardState::Highlighted;
  });
}

engine::Routine QPQuestionCardScreen::DisplayTutorial(bool isVoting) {
  // The first turn gives the opening animation time to pass: 3 seconds for answering and 4.5 for
  // voting. On later turns DisplayHint shows nothing new, so there is no reason to wait.
  if (mTurnData.pTurnNo <= 1) {
    co_await engine::waitSeconds(3);
    if (isVoting) co_await engine::waitSeconds(1.5f);
  }
  if (isVoting)
    DisplayVotingTutorial();
  else
    DisplayAnswerTutorial();
}

void QPQuestionCardScreen::DisplayAnswerTutorial() { DisplayHint(false); }

void QPQuestionCardScreen::DisplayVotingTutorial() { DisplayHint(true); }

void QPQuestionCardScreen::DisplayHint(bool isVoting) {
  const char* key = isVoting ? TutorialManager::kInGameVotingTap : TutorialManager::kInGameAnswerTap;
  auto marks = TutorialManager::Instance();
  if (!marks || marks->IsTutorialComplete(key) || !QPRoomManager::Exists()) return;
  // The hint belongs to the first turn. Reaching the same phase of a later turn closes it and
  // stores it as seen, whether or not the player followed it.
  if (mTurnData.pTurnNo > 1) {
    ShowTutorialDialog(false, false);
    marks->SetTutorialComplete(key);
    return;
  }
  QPRoomManager& manager = QPRoomManager::Instance();
  // The player may have acted during the wait in DisplayTutorial, and then needs no hint.
  if (isVoting ? manager.IsPlayerVoted(LocalId()) : manager.IsPlayerAnswered(LocalId())) return;
  if (mTutorialInfoGO) mTutorialInfoGO->transform().setLocalPosition(isVoting ? mVotingInfoPos : mAnswerInfoPos);
  ShowTutorialDialog(true, false);
  // The text asks for the first or the second tap depending on whether a card is already
  // highlighted, which is why OnCardTapped calls this again while the hint is open.
  const bool tapped = IsAnyCardTapped(isVoting);
  const std::string& text = isVoting ? (tapped ? mVotingTap2InfoTxt : mVotingTap1InfoTxt)
                                     : (tapped ? mAnswerInfo2Txt : mAnswerInfoTxt);
  if (mTutorialInfoLabel) mTutorialInfoLabel->setText(text);
  if (mShowInfoinTimerBar) TimerText(text);
}

void QPQuestionCardScreen::ShowTutorialDialog(bool show, bool updateTimerText) {
  if (mTutorialInfoGO) mTutorialInfoGO->setActive(show);
  // Only a hint that borrowed the timer bar's line has something to put back: the label and the
  // line then return to the wording of the current phase.
  if (show || !updateTimerText || !mShowInfoinTimerBar) return;
  if (mGameState == State::ShowVotes) {
    if (pScreenType) pScreenType->setText("Results");
    TimerText("Results");
  } else if (mGameState == State::ShowAnswers) {
    if (pScreenType) pScreenType->setText("Vote");
    TimerText(mVotingScreenText);
  } else {
    if (pScreenType) pScreenType->setText("Answer");
    TimerText(mQuestionScreenText);
  }
}

// --- leaving, abandonment and a lost connection ---

void QPQuestionCardScreen::ShowAbort(const std::string& first, const std::string& second) {
  auto popups = PopupUIManger::Instance();
  if (!popups) return;
  Handle<QPQuestionCardScreen> self(this);
  popups->ShowPopup(
      PopupUIManger::PopupType::GameAbortMessage, "", {first, second}, "Take Me Home", "New Game",
      [self](PopupUI& popup) {
        if (self) self->OnQuitConfirm(&popup);
      },
      [self](PopupUI& popup) {
        if (self) self->OnNewGameClicked(&popup);
      });
}

void QPQuestionCardScreen::OnQuitTapped() {
  Sound([](QPSoundManager& sounds) { sounds.PlayClickSound(); });
  auto popups = PopupUIManger::Instance();
  if (!popups) return;
  Handle<QPQuestionCardScreen> self(this);
  popups->ShowPopup(
      PopupUIManger::PopupType::LeaveGame, "", {}, "", "",
      [self](PopupUI& popup) {
        if (self) self->OnQuitConfirm(&popup);
      },
      [self](PopupUI& popup) {
        if (self) self->OnQuitCancel(&popup);
      });
  // Tells OnQuitConfirm that the player asked to leave. That method also runs when the local
  // player is not in the room's list and from the abort message, where without this flag nothing
  // is logged as leaving. SetUp clears it.
  mIsLeaveTapped = true;
}

void QPQuestionCardScreen::OnQuitCancel(PopupUI* popup) {
  if (auto popups = PopupUIManger::Instance()) popups->HidePopup(popup);
}

void QPQuestionCardScreen::ForEachPopupHidden() {
  // Besides the popups named in the method, the cards, avatars and question go too, so both ways
  // out of the game leave an empty screen behind.
  DestroyAll();
  mMemeCard.reset();
  if (auto popups = PopupUIManger::Instance()) popups->HideAllPopups();
}

void QPQuestionCardScreen::OnQuitConfirm(PopupUI* popup) {
  if (auto popups = PopupUIManger::Instance()) popups->HidePopup(popup);
  ForEachPopupHidden();
  // The room is left before the mode selection comes up. LocalPlayerMissing comes this way as
  // well, with no popup to close.
  QPRoomManager::Instance().LeaveGame();
  if (GameController::instance) GameController::instance->SwitchToModeSelectionScreen(Handle<GameObject>(&gameObject()));
  if (mIsLeaveTapped) LogEvent("leave_game");
}

void QPQuestionCardScreen::OnNewGameClicked(PopupUI* popup) {
  if (auto popups = PopupUIManger::Instance()) popups->HidePopup(popup);
  ForEachPopupHidden();
  // Unlike OnQuitConfirm, this starts the next search without calling LeaveGame first.
  QPRoomManager::Instance().JoinToQuickPlayZone();
  if (GameController::instance)
    GameController::instance->SwitchToQuickPlayJoinUI(Handle<GameObject>(&gameObject()), false, "Init");
}

void QPQuestionCardScreen::OnConnectionLost() {
  ShowAbort("You are disconnected from Network",
            "This game has ended because you got disconnected. Want to join a new game");
  if (TimerBar)
    if (auto bar = TimerBar->getComponent<engine::ui::ScaleTween>()) bar->setEnabled(false);
  // No phase may go on behind the message. Its two buttons work through callbacks and not
  // routines, so they still respond.
  stopAllRoutines();
  LogEvent("network_disconnected");
}

}  // namespace jollivo::cards
