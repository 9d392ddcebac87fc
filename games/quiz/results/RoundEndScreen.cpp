/*
 * Shows how a round ended and what it earned, then leads the player on. ShowScreen settles win or
 * loss and picks a path by round mode: a friends round shows its cards and a filling timer, the
 * others wait for a match answer or a short delay. OnMyPlayerResult ends that wait, picks the
 * figure, builds the timeline and starts the reward routines side by side, each sleeping until its
 * own step begins. Taps walk through the level-up rewards before the next screen is raised. The
 * routines share the figure, the labels and the player info, so HideScreen stops them before it
 * clears these away.
 */
#include "games/quiz/results/RoundEndScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;
using results::PlaySound;
using results::SetActive;

template <class W>
void SetActive(const Handle<W>& widget, bool active) {
  if (widget) widget->gameObject().setActive(active);
}

// The label's number, a leading "+" allowed; 0 for none.
int NumberOf(const Handle<engine::ui::Label>& label) {
  // Text with no leading number, or one too large for an int, makes stoi throw, and that also
  // reads as 0.
  if (!label) return 0;
  std::string text = label->text();
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

void BounceIn(GameObject& object, float duration) {
  // The zero-length tween puts the object at scale 0 first, so the bounce starts from nothing
  // whatever scale the last showing left.
  engine::ui::ScaleTween::begin(object, 0, {0, 0, 0});
  if (auto grow = engine::ui::ScaleTween::begin(object, duration, {1, 1, 1})) grow->method = engine::ease::Method::BounceIn;
}

}  // namespace

// How full the level bar is: with bounds 100 and 300, 150 XP gives 50 / 200 = 0.25. Missing stats
// count as 0 XP.
float LevelRatio(const PlayerInfo& info) {
  const int xp = info.Stats ? info.Stats->XP : 0;
  const int span = info.XPRange.Max - info.XPRange.Min;
  // A level whose bounds meet is one the player has filled.
  if (span == 0) return 1;
  return float(xp - info.XPRange.Min) / float(span);
}

// ----- life

void RoundEndScreen::Start() {
  if (_TimerFill) _TimerFill->setFillAmount(0);
  // The handlers here capture this screen, so OnDestroy has to drop them before the object goes.
  stateChanges_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  for (const Handle<GameObject>& tappable : {_NextBtnKey.sceneObject(), _TapToContinue})
    taps_.Add(tappable, [this, tappable] {
      // The handle is held by the handler and checked at the tap, as the widget may have gone
      // since Start.
      if (tappable) OnClick(*tappable);
    });
  // These widgets wait hidden until the result or a reward step switches them on.
  SetActive(_FriendsWinOverlay, false);
  SetActive(_CrownAttachment, false);
  SetActive(_AddedCrownLabel, false);
  SetActive(_LevelObject, false);
  SetActive(_ScoreLabel, false);
  SetActive(_CoinsLabel, false);
}

void RoundEndScreen::OnDestroy() {
  stateChanges_.Remove();
  matchEnd_.Remove();
  taps_.Clear();
}

RoundMode RoundEndScreen::Mode() const {
  Handle<Game> game = Game::Instance();
  // Without a game the mode is None, which the mode switches below leave to their default case.
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

Handle<ProfileManager> RoundEndScreen::Profiles() const { return _ProfileManager ? _ProfileManager : ProfileManager::Instance(); }

const PlayerInfo* RoundEndScreen::Info() const {
  Handle<ProfileManager> profiles = Profiles();
  // The pointer leads into what the manager holds, or is null when there is no manager or no info.
  // Routines ask for it again after a wait instead of keeping it across one.
  return profiles && profiles->MyPlayerInfo ? &*profiles->MyPlayerInfo : nullptr;
}

void RoundEndScreen::OnGameStateChanged(SFSGameState newState) {
  Handle<Game> game = Game::Instance();
  if (newState != SFSGameState::ROUND_END || !game || !game->pIsGameCreated) return;
  // An alpha of 0 means the screen is not up yet; a repeated ROUND_END while it shows must not
  // raise it a second time.
  if (pUIWidget().alpha() == 0) Hub::Controls::OnScreenChange.raise(*this);
}

void RoundEndScreen::UpdateMMOScreen(const CreatedRoom& roomInfo) {
  // The room's own clock replaces the local count, and Update goes on from there: 3 s elapsed of
  // 10 puts the timer at 0.3 and rising.
  mStayedTime = roomInfo.ElapsedTime;
  _RoundStayTime = roomInfo.TotalTime;
}

void RoundEndScreen::Update() {
  // The timer runs only for a full friends showing; a rewards-only showing and the other modes
  // leave it alone.
  if (!AcceptsTaps() || Mode() != RoundMode::PlayWithFriends || _SkipRoundEndCalls || !_TimerFill) return;
  mStayedTime += engine::Time::deltaTime();
  // The check for a positive stay time guards the division, and min stops the fill at 1 when a
  // frame overshoots. With 4 s stayed of 8 the fill is 0.5.
  if (_TimerFill->fillAmount() < 1 && _RoundStayTime > 0) _TimerFill->setFillAmount(std::min(1.f, mStayedTime / _RoundStayTime));
}

// ----- showing

void RoundEndScreen::ShowScreen() {
  // Clears what the last showing left before any path below can reach OnMyPlayerResult, which
  // relies on a zero score, an empty bonus map and a reward index of 0.
  mStayedTime = 0;
  if (RootWidget root = pUIWidget()) root.setAlpha(1);
  if (_TimerFill) _TimerFill->setFillAmount(0);
  Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;

  mAdditionalScores.clear();
  mIsRoundWon = false;
  // A result without earnings counts nothing rather than the last showing's score.
  myScore = 0;
  for (const Handle<GameObject>& object : {_FriendsWinOverlay, _LevelUpOverLay, _LevelObject, _TapToContinue}) SetActive(object, false);
  for (const Handle<engine::ui::Label>& label : {_RoundResult, _WhoGotItRight, _ResultName}) SetActive(label, false);
  _NextBtnKey.SetActiveAndEnabled(false);
  mRewardIdx = 0;

  // An outcome set beforehand wins. Otherwise the player has won when still alive and not a
  // spectator, and missing user data counts as a loss. The answer is kept until HideScreen resets
  // it.
  if (pIsRoundWon) {
    mIsRoundWon = *pIsRoundWon;
  } else {
    const UserDataPtr me = Profiles() ? Profiles()->MyUserData : nullptr;
    mIsRoundWon = me && !me->pIsDead && !me->pIsSpectator;
    pIsRoundWon = mIsRoundWon;
  }

  auto place = [&](float y) {
    if (_ProfileContainer) _ProfileContainer->transform().setLocalPosition({0, y, 0});
  };
  // A rewards-only showing raises no round-end event, counts no round played and asks for no match
  // result; it goes straight to the rewards with the info held.
  if (_SkipRoundEndCalls) {
    place(kRewardsOnlyY);
    OnMyPlayerResult(false);
  } else {
    place(kContainerY);
    Hub::Game::OnRoundEnd.raise(mIsRoundWon);
    const RoundMode mode = Mode();
    // Onboarding rounds do not add to the player's count of rounds played.
    if (mode != RoundMode::OnBoarding) PlayerProfile::SetRoundsPlayed(PlayerProfile::RoundsPlayed() + 1);
    Handle<GameUIManager> hub = GameUIManager::Instance();
    if (mode == RoundMode::PlayWithFriends) {
      if (_RoomManager) {
        auto time = _RoomManager->pTransitionTime.find(SFSGameState::ROUND_END);
        // With no time listed for this state, the stay time keeps the value it already had.
        if (time != _RoomManager->pTransitionTime.end()) _RoundStayTime = time->second;
      }
      if (_ProfileSetManager && _ProfileContainer)
        mProfileSet = _ProfileSetManager->GetProfileSet(Profiles(), *_ProfileContainer,
                                                        [this](bool won, const std::optional<std::string>& name) {
                                                          TextInitliazerForFriends(won, name);
                                                        });
      _NextBtnKey.SetActiveAndEnabled(false);
      SetActive(_TimerObject, true);
    } else {
      if (hub) {
        // The gear stays up until OnMyPlayerResult hides it, so both branches below must end in
        // that call.
        hub->ShowLoadingGear(true);
        hub->LeaveJollivoGame(true, mIsRoundWon);
      }
      if (mode == RoundMode::PlayOnline) {
        startRoutine(DelayedPlayerRefresh(), "matchEnd");
      } else {
        // Dropping an earlier handler first keeps a second showing without a hide in between from
        // handling one answer twice.
        matchEnd_.Remove();
        matchEnd_.Add(BKRContentComponent::OnEndMatchResult, [this](bool ok) {
          const PlayerInfo* info = Info();
          const int score = Game::Instance() ? Game::Instance()->pScore : 0;
          if (ok) vintor::QBDebug::Log("Quiz match ended with score " + std::to_string(score) + ", games played " +
                                       std::to_string(info ? info->GamesPlayed : 0));
          else vintor::QBDebug::LogError("Quiz match end was refused");
          OnMyPlayerResult(ok);
        });
        // The handler and the time limit are both set before EndMatch is called, so even an answer
        // raised during the call is heard and ends the wait.
        startRoutine(ResultTimeout(), "resultTimeout");
        if (Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance()))
          content->EndMatch(true);
      }
    }
  }
  GenericScreen::ShowScreen();
}

engine::Routine RoundEndScreen::DelayedPlayerRefresh() {
  co_await engine::waitSeconds(kOnlineRefreshDelay);
  // The refresh is asked for first and the result follows with no further wait, so it works with
  // the info held at that moment.
  if (Handle<ProfileManager> profiles = Profiles()) profiles->UpdateMyContent();
  OnMyPlayerResult(false);
}

// A solo END_MATCH that never leaves (the game server's link not ready) would keep the player
// behind the loading gear for good: after the server's reply limit the result path runs with
// what is held, as a failed answer's does.
engine::Routine RoundEndScreen::ResultTimeout() {
  co_await engine::waitSeconds(kResultTimeout);
  vintor::QBDebug::LogError("Quiz round end: no match result came; going on with the player info held");
  OnMyPlayerResult(false);
}

void RoundEndScreen::OnAnimationCompleted() {
  // Online, the base class's step is held back here; DelayedDisconnectAndNext makes it once the
  // room is being left and the score wait is over.
  if (Mode() != RoundMode::PlayOnline) GenericScreen::OnAnimationCompleted();
  PlaySound(mIsRoundWon ? &KR_GameManager::ac_win : &KR_GameManager::ac_lose);
}

// ----- the result

void RoundEndScreen::OnMyPlayerResult(bool) {
  // The match answer, the time limit and the online delay all lead here. Both waits and the
  // handler are ended first, so a late answer cannot start the rewards again. The flag passed in
  // is not read: a refused match goes on with the info held.
  stopRoutine("matchEnd");
  stopRoutine("resultTimeout");
  matchEnd_.Remove();
  Handle<GameUIManager> hub = GameUIManager::Instance();
  if (hub) hub->ShowLoadingGear(false);
  const PlayerInfo* info = Info();
  // A copy, so the choices below rest on one set of earnings. Without any, myScore stays at the 0
  // that ShowScreen gave it.
  const std::optional<PlayerStats> earnings = info ? info->LastEarnings : std::nullopt;
  if (earnings) myScore = earnings->Score;
  SetActive(_TimerObject, false);

  switch (Mode()) {
    case RoundMode::PlayOnline: {
      const UserDataPtr me = Profiles() ? Profiles()->MyUserData : nullptr;
      // The bonus is what the game score holds beyond the round's own: 700 in the game and 500 in
      // the round leave 200, and a negative difference counts as 0. AddScore then counts to 500
      // and AnimateAddtionScores adds the 200.
      const int bonus = me ? std::max(0, me->pGameScore - me->pRoundScore) : 0;
      if (bonus > 0) mAdditionalScores[kRoundBonus] = bonus;
      myScore = me ? me->pRoundScore : 0;
      // The next tap leads to the leaderboard, which is handed the same bonus as its increment.
      _NextBtnKey.Screen = LeaderBoardScreen;
      if (Handle<bekora::LeaderboardScreen> board = engine::handleCast<bekora::LeaderboardScreen>(LeaderBoardScreen))
        board->_IncrementedScore = bonus;
      ApplyResultColour();
      startRoutine(DelayedDisconnectAndNext(), "disconnect");
      break;
    }
    case RoundMode::OnBoarding:
      BKR_AnalyticsEventManager::LogOnboardEvent("winner_screen_shown", "", "");
      ApplyResultColour();
      break;
    case RoundMode::QuickPlay:
      ApplyResultColour();
      _NextBtnKey.Screen = QuickPlayChallengeScreen;
      break;
    default:
      break;
  }

  // Three ways to fill the figure's place: a crowned player gets an avatar of their own for the
  // crown to sit on, a friends round a dancing one, and the rest a set of cards whose callback
  // hands over the card's avatar.
  const bool crowned = earnings && earnings->Crowns > 0;
  if (crowned) {
    LoadCharacter(CharacterAnimState::Lobby);
    TextInitliazerForMyAvatar(true, std::nullopt, nullptr);
  } else if (Mode() == RoundMode::PlayWithFriends) {
    // ShowScreen brings a friends round here only in a rewards-only showing; its cards were the
    // business of the full one.
    LoadCharacter(CharacterAnimState::SubtleDance);
    TextInitliazerForMyAvatar(true, std::nullopt, nullptr);
  } else if (_ProfileSetManager && _ProfileContainer) {
    mProfileSet = _ProfileSetManager->GetCurrentProfileSetLocal(
        Profiles(), *_ProfileContainer, mIsRoundWon,
        [this](bool won, const std::optional<std::string>& name, Handle<Profile> card) { TextInitliazerForMyAvatar(won, name, card); });
  }

  // Must be built before the routines start, as each looks up its start time in it. Coins and
  // score share one step, so a round with 0 coins and 300 points still gets it.
  _ModifiedObjectves = BuildTimeline(_Objectves, (earnings && earnings->Coins > 0) || myScore > 0, crowned);
  // The five run at once and are kept in order only by their start times.
  startRoutine(AddScore(), "rewards");
  startRoutine(AddCoins(), "rewards");
  startRoutine(AddCrown(), "rewards");
  startRoutine(SetPlayerLevel(), "rewards");
  startRoutine(CheckLevelUp(), "rewards");
}

void RoundEndScreen::ApplyResultColour() {
  // The button's stored fill and its visible sprite get the same colour, so the two agree.
  const engine::Color colour = mIsRoundWon ? _WinBtnColor : _LostBtnColor;
  _NextBtnKey.FillColor = colour;
  if (_NextBtnSprite) KR_Util::SetSpriteColor(_NextBtnSprite->gameObject(), colour);
}

engine::Routine RoundEndScreen::DelayedDisconnectAndNext() {
  co_await engine::nextFrame();
  co_await engine::nextFrame();
  const UserDataPtr me = Profiles() ? Profiles()->MyUserData : nullptr;
  // Read before the room is left, because the wait further down depends on whether the score had
  // already gone in.
  const bool submitted = me && me->pIsScoreSubmit;
  if (Handle<Game> game = Game::Instance()) game->CurrentGameState = GameState::None;
  // The reply may come after this screen is destroyed, so the callback asks the watch before it
  // touches any member.
  if (_RoomManager)
    _RoomManager->LeaveRoom([this, alive = alive_.Watch()](bool ok) {
      if (!alive.Gone()) OnRoomLeft(ok);
    }, false, true);
  // A score not yet submitted gets the layout's extra wait before the screen goes on; a submitted
  // one skips it.
  if (!submitted) co_await engine::waitSeconds(_OnlineNextButtonWait);
  GenericScreen::OnAnimationCompleted();
}

void RoundEndScreen::OnRoomLeft(bool) {
  // The connector is reset whether or not leaving the room succeeded.
  if (Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(false, false);
}

// ----- what shows me

void RoundEndScreen::Pop(GameObject& overlay) {
  // Only the first child is scaled up from nothing; an overlay without children is just switched
  // on.
  overlay.setActive(true);
  if (overlay.transform().childCount() == 0) return;
  GameObject& first = overlay.transform().child(0)->gameObject();
  engine::ui::ScaleTween::begin(first, 0, {0, 0, 0});
  engine::ui::ScaleTween::begin(first, 0.3f, {1, 1, 1});
}

void RoundEndScreen::TextInitliazerForMyAvatar(bool didWin, const std::optional<std::string>&, Handle<Profile> profile) {
  // A card's avatar becomes the shared figure, which is what AddCrown waits for and plays on. With
  // no card the figure from LoadCharacter stays.
  if (profile) mProfileAnim = profile->anim;
  if (Mode() != RoundMode::PlayWithFriends) startRoutine(DelayedEnableResult(), "result");
  if (_WhoGotItRight) _WhoGotItRight->setText(didWin ? _WonOnlineString : _LostOnlineString);
  if (_ResultName) _ResultName->setText(didWin ? "YOU WON!" : "YOU LOST!");
  // The opposite overlay goes off before the right one pops up, so the two are not seen together.
  SetActive(didWin ? _LoseOverlay : _WinOverlay, false);
  if (Handle<GameObject> shown = didWin ? _WinOverlay : _LoseOverlay) Pop(*shown);
}

engine::Routine RoundEndScreen::DelayedEnableResult() {
  co_await engine::waitSeconds(1);
  // The label is checked after the wait, since it may have gone during that second.
  if (!_ResultName) co_return;
  _ResultName->gameObject().setActive(true);
  BounceIn(_ResultName->gameObject(), 0.4f);
}

void RoundEndScreen::TextInitliazerForFriends(bool didAnyoneWin, const std::optional<std::string>& name) {
  // Both labels shrink to nothing before they are switched on further down, so they are not seen
  // at full size ahead of their bounce.
  for (const Handle<engine::ui::Label>& label : {_RoundResult, _WhoGotItRight})
    if (label) engine::ui::ScaleTween::begin(label->gameObject(), 0, {0, 0, 0});
  Handle<GameUIManager> hub = GameUIManager::Instance();
  if (_WhoGotItRight) _WhoGotItRight->setText(didAnyoneWin ? _WonString : _LostString);
  SetActive(_WinOverlay, false);
  // A friends round has an overlay of its own for a winner and shares the lose overlay when nobody
  // won, so the plain win overlay goes off in either case.
  SetActive(didAnyoneWin ? _LoseOverlay : _FriendsWinOverlay, false);
  if (Handle<GameObject> shown = didAnyoneWin ? _FriendsWinOverlay : _LoseOverlay) Pop(*shown);
  // A player's name is their own text: escaped before it reaches markup.
  if (_ResultName) {
    if (didAnyoneWin) engine::ui::SetPlainText(*_ResultName, name.value_or(""));
    else _ResultName->setText("EVERYONE");
  }
  if (_RoundResult) _RoundResult->setText(didAnyoneWin ? "WON!" : "LOST!");
  // The hub keeps this colour for its circle, so it has to be set by the outcome of this round.
  if (hub) hub->_CircleFillColor = didAnyoneWin ? _FriendsWinBtnColor : _LostBtnColor;
  for (const Handle<engine::ui::Label>& label : {_ResultName, _RoundResult, _WhoGotItRight}) SetActive(label, true);
  for (const Handle<engine::ui::Label>& label : {_RoundResult, _WhoGotItRight})
    if (label) BounceIn(label->gameObject(), 0.4f);
}

void RoundEndScreen::LoadCharacter(CharacterAnimState anim) {
  // The old figure goes back to the pool before a new one is spawned, so repeated calls do not
  // stack figures in the container.
  if (mProfileAnim) vintor::ScenePool::Recycle(mProfileAnim);
  mProfileAnim = _ProfileContainer ? SpawnRunnerAvatar(*_ProfileContainer, {0, 0, 0}, kCharacterName, CharacterDepth) : nullptr;
  if (Handle<CharacterAnimation> animation = mProfileAnim ? mProfileAnim->getComponentInChildren<CharacterAnimation>() : nullptr)
    animation->PlayAnimation(anim, true, true, IsMaleRunner(mProfileAnim.get()), "");
}

// ----- taps and what follows

void RoundEndScreen::OnClick(GameObject& go) {
  if (!AcceptsTaps()) return;
  const Handle<GameObject> next = _NextBtnKey.sceneObject();
  // Compared by address: only the next button and the tap prompt lead on, and both do the same
  // thing.
  if ((next && &go == &*next) || (_TapToContinue && &go == &*_TapToContinue)) CheckForLevelUp();
}

void RoundEndScreen::CheckForLevelUp() {
  const PlayerInfo* info = Info();
  // Each call opens one reward's panel and the call after the last moves on. With two rewards the
  // index goes 0, 1, 2: two panels, then the next screen. No info, no rewards or no template moves
  // on at once.
  if (info && info->LastRewards && mRewardIdx < int(info->LastRewards->size()) && _LevelUpPanelTemplate) {
    SetActive(_LevelUpOverLay, true);
    Handle<GameObject> made = engine::instantiate(_LevelUpPanelTemplate->gameObject(), &transform());
    Handle<LevelUpScreen> panel = made ? made->getComponent<LevelUpScreen>() : nullptr;
    if (panel) {
      made->setActive(true);
      // Kept so that HideScreen can destroy the panels made during this showing.
      mLevelUpScreens.push_back(panel);
      panel->SetUp((*info->LastRewards)[std::size_t(mRewardIdx)]);
    }
    // Counts on even if no panel could be made, so such a reward cannot hold the player on this
    // screen.
    ++mRewardIdx;
    return;
  }
  GotToNextScreen();
}

void RoundEndScreen::GotToNextScreen() {
  switch (Mode()) {
    case RoundMode::OnBoarding:
      BKR_AnalyticsEventManager::LogOnboardEvent("winner_screen_next_tapped", "", "");
      // Onboarding has its own follow-up screen and does not use the next button's target.
      if (_OnboardingEndScreen) Hub::Controls::OnScreenChange.raise(*_OnboardingEndScreen);
      return;
    case RoundMode::PlayOnline:
    case RoundMode::PlayWithFriends:
      if (_NextBtnKey.Screen) Hub::Controls::OnScreenChange.raise(*_NextBtnKey.Screen);
      return;
    case RoundMode::QuickPlay:
      return SingleplayerNextTapped();
    default:
      return;
  }
}

void RoundEndScreen::SingleplayerNextTapped() {
  if (Handle<GameUIManager> hub = GameUIManager::Instance())
    if (Handle<GameObject> next = _NextBtnKey.sceneObject()) hub->_CircleStartPosition = next->transform().localPosition();
  if (_NextBtnKey.Screen) Hub::Controls::OnScreenChange.raise(*_NextBtnKey.Screen);
}

void RoundEndScreen::HideScreen() {
  GenericScreen::HideScreen();
  // Routines stop before anything is hidden or destroyed, as they would otherwise go on writing to
  // labels and figures that are being cleared.
  stopAllRoutines();
  matchEnd_.Remove();
  SetActive(_ScoreLabel, false);
  SetActive(_CoinsLabel, false);
  _NextBtnKey.SetActiveAndEnabled(false);
  for (const Handle<GameObject>& object : {_TapToContinue, _LevelUpOverLay, _LevelObject}) SetActive(object, false);
  // Both settings hold for one showing only; left in place, they would decide the next round's
  // outcome and path too.
  _SkipRoundEndCalls = false;
  pIsRoundWon.reset();
  for (const Handle<LevelUpScreen>& panel : mLevelUpScreens)
    if (panel) engine::destroy(panel->gameObject());
  mLevelUpScreens.clear();
  if (_CrownAttachment && _CrownAttachment->gameObject().activeSelf()) {
    // The crown lets go of the skeleton before the figure that owns it is destroyed below.
    _CrownAttachment->setSkeleton(nullptr);
    _CrownAttachment->gameObject().setActive(false);
    SetActive(_AddedCrownLabel, false);
  }
  // A card's avatar goes with its set.
  if (mProfileAnim && !mProfileSet) engine::destroy(*mProfileAnim);
  if (mProfileSet) engine::destroy(mProfileSet->gameObject());
  mProfileAnim = nullptr;
  mProfileSet = nullptr;
}

// ----- the reward timeline

engine::Wait RoundEndScreen::StepStart(ObjectiveType type) const {
  // A step missing from the timeline waits 0 s. The wait counts from this call, and the start
  // times line up because the routines are started together.
  const RoundEndObjectives* step = StepOf(_ModifiedObjectves, type);
  return engine::waitSeconds(step ? step->_StartTime : 0);
}

engine::Routine RoundEndScreen::AddScore() {
  if (myScore < 1) co_return;
  co_await StepStart(ObjectiveType::Coins);
  SetActive(_ScoreLabel, true);
  SetActive(_AdditionalScoreLabel, false);
  co_await AddValueWithEffect(0, float(myScore), 1, _ScoreLabel, 100, "+", nullptr);
  // The extras start only after the count-up is finished, because they go on from the number then
  // in the score label.
  startRoutine(AnimateAddtionScores(), "rewards");
}

engine::Routine RoundEndScreen::AddCoins() {
  co_await StepStart(ObjectiveType::Coins);
  const PlayerInfo* info = Info();
  const int coins = info && info->LastEarnings ? info->LastEarnings->Coins : 0;
  if (coins <= 0 || !_CoinsLabel) co_return;
  // Looked at after the wait, since AddScore switches the score label on at the same step. The
  // coins sit beside a shown score and take the other place when alone.
  const bool scoreShown = _ScoreLabel && _ScoreLabel->gameObject().activeSelf();
  const engine::Vector3 at = _CoinsLabel->transform().localPosition();
  _CoinsLabel->transform().setLocalPosition({scoreShown ? kCoinsXWithScore : kCoinsXAlone, at.y, 0});
  _CoinsLabel->gameObject().setActive(true);
  co_await AddValueWithEffect(0, float(coins), 1, _CoinsLabel, 1, "+", nullptr);
}

engine::Routine RoundEndScreen::AnimateAddtionScores() {
  if (mAdditionalScores.empty() || !_AdditionalScoreLabel) co_return;
  GameObject& label = _AdditionalScoreLabel->gameObject();
  label.setActive(true);
  engine::ui::ScaleTween::begin(label, 0, {0, 0, 0});
  // Each pass moves the label to the origin, so its home is noted first and restored at the end of
  // the pass.
  const engine::Vector3 home = label.transform().localPosition();
  // The loop waits many times, so it walks a copy that a change to the member cannot disturb.
  const std::map<std::string, int> entries = mAdditionalScores;
  for (const auto& [text, amount] : entries) {
    co_await engine::waitSeconds(0.2);
    _AdditionalScoreLabel->setText(text + std::to_string(amount));
    AnimateSceneObject(label, AnimationStyle::ScaleXY, 0.5f, false);
    co_await engine::waitSeconds(0.7);
    // The count goes on from the label itself: at "+500" with a bonus of 200 it runs from 500 to
    // 700, and a further entry would start at 700.
    const int from = NumberOf(_ScoreLabel);
    co_await AddValueWithEffect(float(from), float(from + amount), 0.8f, _ScoreLabel, 100, "+", nullptr);
    co_await engine::waitSeconds(0.5);
    _AdditionalScoreLabel->setText("+ " + std::to_string(amount));
    engine::ui::PositionTween::begin(label, 1, {0, 0, 0});
    engine::ui::AlphaTween::begin(label, 1, 0.f);
    co_await engine::waitSeconds(0.5);
    // Scale 0 hides the label first; then its alpha and place are put back unseen, ready for the
    // next entry.
    engine::ui::ScaleTween::begin(label, 0, {0, 0, 0});
    engine::ui::AlphaTween::begin(label, 0, 1.f);
    engine::ui::PositionTween::begin(label, 0, home);
  }
}

// Fewer than one crown gives an empty text, so a first crown starts from a blank label and not
// from "0".
std::string RoundEndScreen::GetCrowns(int crowns) { return crowns < 1 ? std::string() : std::to_string(crowns); }

engine::Routine RoundEndScreen::AddCrown() {
  const PlayerInfo* info = Info();
  if (!info || !info->LastEarnings || info->LastEarnings->Crowns <= 0) co_return;
  while (!mProfileAnim) co_await engine::nextFrame();
  co_await StepStart(ObjectiveType::Crown);
  // Asked for again, as the info may have been replaced or dropped during the waits above.
  info = Info();
  if (!info || !info->LastEarnings) co_return;
  // Without stats the total is taken to be what was just earned.
  const int earned = info->LastEarnings->Crowns, total = info->Stats ? info->Stats->Crowns : earned;
  Handle<CharacterAnimation> animation = mProfileAnim ? mProfileAnim->getComponentInChildren<CharacterAnimation>() : nullptr;
  if (_CrownAttachment) {
    _CrownAttachment->gameObject().setActive(true);
    _CrownAttachment->setSkeleton(animation ? animation->skeletonAnimation : nullptr);
    _CrownAttachment->setBone("crown");
  }
  // The total starts at its value before the round: with 7 crowns, 2 of them new, it reads 5
  // beside a "+2", and ShowAddedCrowns later sets 7.
  if (_TotalCrownLabel) _TotalCrownLabel->setText(GetCrowns(total - earned));
  if (_AddedCrownLabel) {
    _AddedCrownLabel->gameObject().setActive(true);
    // Active but invisible, so that ShowAddedCrowns only has to fade it in.
    _AddedCrownLabel->setAlpha(0);
    _AddedCrownLabel->setText("+" + std::to_string(earned));
  }
  if (animation) animation->PlayAnimation(CharacterAnimState::CrownStart, true, false, true, "");
  // Heard on this play's own entry: the pooled figure comes back for later showings, and a
  // handler on the figure would answer each of them again.
  const engine::anim::TrackEntry started =
      animation && animation->skeletonAnimation ? animation->skeletonAnimation->current(0) : engine::anim::TrackEntry{};
  if (started)
    started.onComplete([this, alive = alive_.Watch()](engine::anim::TrackEntry entry) {
      if (!alive.Gone()) OnCrownStartComplete(entry);
    });
  else  // a figure that plays nothing never says its crown has landed: the total counts on at once
    startRoutine(ShowAddedCrowns(), "rewards");
}

void RoundEndScreen::OnCrownStartComplete(const engine::anim::TrackEntry& entry) {
  // The entry reports other animations' ends as well; only the end of this one means the crown has
  // landed.
  if (entry.animationName() != "bobbing") return;
  Handle<CharacterAnimation> animation = mProfileAnim ? mProfileAnim->getComponentInChildren<CharacterAnimation>() : nullptr;
  if (animation) animation->PlayAnimation(CharacterAnimState::CrownVictory, true, true, true, "");
  startRoutine(ShowAddedCrowns(), "rewards");
}

engine::Routine RoundEndScreen::ShowAddedCrowns() {
  // The added count fades in at 0.1 s, the total changes at about 0.5 s when that fade is done,
  // and the added count fades out a second later.
  co_await engine::waitSeconds(0.1);
  if (_AddedCrownLabel) {
    _AddedCrownLabel->gameObject().setActive(true);
    if (auto fade = engine::ui::AlphaTween::begin(_AddedCrownLabel->gameObject(), 0.4f, 1.f)) fade->method = engine::ease::Method::EaseIn;
  }
  co_await engine::waitSeconds(0.4);
  const PlayerInfo* info = Info();
  if (_TotalCrownLabel && info && info->Stats) _TotalCrownLabel->setText(GetCrowns(info->Stats->Crowns));
  co_await engine::waitSeconds(1);
  if (_AddedCrownLabel) engine::ui::AlphaTween::begin(_AddedCrownLabel->gameObject(), 0.4f, 0.f);
}

engine::Routine RoundEndScreen::Fill(float from, float to, float duration) {
  // Moves evenly with the time passed: from 0.2 to 0.6, half the duration gives 0.4. A duration of
  // 0 skips the loop, so nothing is divided by it.
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    if (_XPRangeFill) _XPRangeFill->setFillAmount(from + (to - from) * (elapsed / duration));
    co_await engine::nextFrame();
  }
  // The last frame seldom falls exactly on the duration, so the end value is set outright.
  if (_XPRangeFill) _XPRangeFill->setFillAmount(to);
}

engine::Routine RoundEndScreen::SetLastStats() {
  const PlayerInfo* info = Info();
  Handle<ProfileManager> profiles = Profiles();
  if (!profiles) co_return;
  // Shows the level as it stood before the round, so that SetPlayerLevel has a state to move on
  // from.
  const PlayerInfo& before = profiles->MyLastPlayerInfo;
  SetActive(_LevelObject, true);
  if (_LevelObject) engine::ui::AlphaTween::begin(*_LevelObject, 0, 1.f);
  if (_XPRangeFill) _XPRangeFill->setFillAmount(LevelRatio(before));
  if (_LevelNameLbl) _LevelNameLbl->setText(before.LevelName);
  if (_LevelNumLbl) _LevelNumLbl->setText("Lv. " + std::to_string(before.Level));
  // With no level gained the old state is simply held for 2 s. Otherwise the old level's bar is
  // run up to full, to be swapped for the new level afterwards.
  if (!info || before.Level == info->Level) {
    co_await engine::waitSeconds(2);
    co_return;
  }
  co_await engine::waitSeconds(1);
  co_await Fill(_XPRangeFill ? _XPRangeFill->fillAmount() : 0, 1, 0.7f);
}

engine::Routine RoundEndScreen::SetPlayerLevel() {
  co_await StepStart(ObjectiveType::XP);
  co_await SetLastStats();
  // Read only after the step's wait and the old level's display, so the newest info held is used.
  const PlayerInfo* info = Info();
  Handle<ProfileManager> profiles = Profiles();
  if (!info || !profiles) co_return;
  const PlayerInfo& before = profiles->MyLastPlayerInfo;
  const int xpBefore = before.Stats ? before.Stats->XP : 0, xpAfter = info->Stats ? info->Stats->XP : 0;
  // The sound belongs to XP that changed; an unchanged total stays silent.
  if (xpBefore != xpAfter) PlaySound(&KR_GameManager::ac_XPIncrement);
  if (before.Level == info->Level) {
    // Within one level the bar moves on from where it stands: 150 to 250 XP between 100 and 300
    // runs from 0.25 to 0.75.
    co_await Fill(_XPRangeFill ? _XPRangeFill->fillAmount() : 0, LevelRatio(*info), 0.8f);
    co_return;
  }
  if (_LevelObject) {
    // Made invisible while the name, number and bar are swapped, then faded in as the new level.
    // Several levels gained at once go straight to the last one.
    engine::ui::AlphaTween::begin(*_LevelObject, 0, 0.f);
    _LevelObject->setActive(true);
  }
  if (_XPRangeFill) _XPRangeFill->setFillAmount(0);
  if (_LevelNameLbl) _LevelNameLbl->setText(info->LevelName);
  if (_LevelNumLbl) _LevelNumLbl->setText("Lv. " + std::to_string(info->Level));
  if (_LevelObject)
    if (auto fade = engine::ui::AlphaTween::begin(*_LevelObject, 0.7f, 1.f)) fade->method = engine::ease::Method::EaseIn;
  co_await engine::waitSeconds(0.7);
  co_await Fill(0, LevelRatio(*info), 0.8f);
}

engine::Routine RoundEndScreen::CheckLevelUp() {
  co_await StepStart(ObjectiveType::LevelUp);
  // The prompt appears at the timeline's last step, and a tap on it then leads to CheckForLevelUp.
  SetActive(_TapToContinue, true);
}

}  // namespace jollivo::bekora
