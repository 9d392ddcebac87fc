/*
 * Carries a finished room game from the room's end signal to the next screen. The state handler
 * asks for this screen, and ShowScreen settles who won, closes the running game and picks one of
 * two ways on: a fill timer that Update runs into ToRewards, or the home key. The win flag set in
 * ShowScreen is what ToRewards later hands to the rewards screen. A home tap parks its screen
 * change in mRoomLeaveAction, and OnRoomLeft runs it.
 */
#include "games/quiz/results/GameEndScreen.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;
using results::FillFrom;

// The zero-length tween puts the object at scale 0 first, so the second one grows it from nothing
// even when an earlier showing left it at full size.
void Pop(GameObject& object, float duration) {
  engine::ui::ScaleTween::begin(object, 0, {0, 0, 0});
  engine::ui::ScaleTween::begin(object, duration, {1, 1, 1});
}

bool AnyRunnerUp() {
  Handle<GameCharacterManager> runners = GameCharacterManager::Instance();
  return runners && std::ranges::any_of(runners->_GameCharacters, [](const GameCharacterManager::Runner& runner) {
           return runner && runner->gameObject().activeInHierarchy();
         });
}

}  // namespace

void GameEndScreen::Start() {
  // The root stays transparent from here until ShowScreen sets its alpha to 1.
  if (RootWidget root = pUIWidget()) root.setAlpha(0);
  stateChanges_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  for (const Handle<GameObject>& tappable : {_NextKey.sceneObject(), _HomeKey.sceneObject()})
    taps_.Add(tappable, [this, tappable] {
      if (tappable) OnClick(*tappable);
    });
  if (_TimerFillObject) _TimerFillObject->setActive(false);
  _NextKey.SetActiveAndEnabled(false);
  _HomeKey.SetActiveAndEnabled(false);
}

void GameEndScreen::OnDestroy() {
  stateChanges_.Remove();
  taps_.Clear();
}

Handle<ProfileManager> GameEndScreen::Profiles() const { return _ProfileManager ? _ProfileManager : ProfileManager::Instance(); }

Handle<RoomDataManager> GameEndScreen::Room() const { return _RoomManager; }

void GameEndScreen::OnGameStateChanged(SFSGameState newState) {
  Handle<Game> game = Game::Instance();
  if (newState != SFSGameState::GAME_END || !game || game->pCurrentRoundMode == RoundMode::PlayOnline || !game->pIsGameCreated) return;
  Handle<ProfileManager> profiles = Profiles();
  // Having MyUserData is the test for still being in the room; the player's rank is read from it
  // in ShowScreen.
  if (profiles && profiles->MyUserData) Hub::Controls::OnScreenChange.raise(*this);
  else Hub::Controls::OnGameAlert.raise(AlertType::GameEnded, true);
  Hub::Game::OnGameOver.raise(true);
}

void GameEndScreen::UpdateMMOScreen(const CreatedRoom&) {
  if (Handle<RoomDataManager> room = Room()) room->HideRetryScreen();
}

void GameEndScreen::ShowScreen() {
  if (RootWidget root = pUIWidget()) root.setAlpha(1);
  Handle<Game> game = Game::Instance();
  if (game && game->pPlayedDecks)
    for (const std::string& deck : *game->pPlayedDecks) vintor::QBDebug::Log("### pPlayedDeck " + deck);
  if (_WinOverlay && _WinOverlay->transform().childCount() > 0) Pop(_WinOverlay->transform().child(0)->gameObject(), kPopTime);
  if (_ResultLabel) Pop(*_ResultLabel, kPopTime);
  Handle<ProfileManager> profiles = Profiles();
  if (_ProfileSetManager && _ProfileContainer) mProfileSet = _ProfileSetManager->GameEndInitialize(profiles, *_ProfileContainer);
  // Without profile data the game counts as not won. The flag is set before the calls below
  // because they pass it on.
  mGameWon = profiles && profiles->MyUserData && profiles->MyUserData->pCurrentRank == 1;
  // The round's end is raised only while a runner is still active, and before the game state drops
  // to None, so its handlers run with the state still in place.
  if (AnyRunnerUp()) Hub::Game::OnRoundEnd.raise(mGameWon);
  if (game) game->CurrentGameState = GameState::None;
  if (Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(true, mGameWon);
  Hub::Controls::OnLeavingGame.raise();

  Handle<RoomDataManager> room = Room();
  const std::vector<GameHighlight>* highlights = room ? room->GetGameHighlights() : nullptr;
  // A missing list and an empty one are treated alike: no timer starts, and the home key is shown
  // as the way on.
  if (highlights && !highlights->empty()) {
    if (_TimerFillObject) _TimerFillObject->setActive(true);
    if (_TimerFill) _TimerFill->setFillAmount(0);
    mStayedTime = 0;
    for (const GameHighlight& highlight : *highlights)
      vintor::QBDebug::Log(" highlight type " + std::to_string(highlight.Type) + " title " + highlight.Title + " message " +
                           highlight.Message + " quest " + (highlight.Question ? highlight.Question->Text : std::string("null")) +
                           " for plyr " + std::to_string(highlight.ForPlayers.size()) + " total plyr " +
                           std::to_string(highlight.HighlightPlayers.size()));
  } else {
    _HomeKey.SetActiveAndEnabled(true);
  }
  GenericScreen::ShowScreen();
}

void GameEndScreen::HideScreen() {
  _NextKey.SetActiveAndEnabled(false);
  _HomeKey.SetActiveAndEnabled(false);
  if (_TimerFillObject) _TimerFillObject->setActive(false);
  if (mProfileSet) engine::destroy(mProfileSet->gameObject());
  // Clearing the handle leaves nothing to destroy if the screen is hidden again before the next
  // showing makes a new set.
  mProfileSet = nullptr;
}

void GameEndScreen::Update() {
  // The fill object's active state is the timer's switch: ShowScreen turns it on only when there
  // are highlights. Time does not count while taps are not accepted.
  if (!AcceptsTaps() || !_TimerFillObject || !_TimerFillObject->activeSelf() || !_TimerFill) return;
  mStayedTime += engine::Time::deltaTime();
  if (_TimerFill->fillAmount() < 1) {
    // With a stay of 7 seconds, 3.5 seconds fill half. The frame that reaches 1 returns here, so
    // the full bar stands until the next update moves on. A stay of 0 or less fills at once.
    _TimerFill->setFillAmount(_ScreenStayTime > 0 ? std::min(1.f, mStayedTime / _ScreenStayTime) : 1.f);
    return;
  }
  // Switched off before leaving, so the guard above stops later updates from calling ToRewards
  // again.
  _TimerFillObject->setActive(false);
  ToRewards();
}

void GameEndScreen::ToRewards() {
  FillFrom(_NextKey);
  if (!_RoundEndScreen) return;
  _RoundEndScreen->pIsRoundWon = mGameWon;
  // ShowScreen has already dealt with the end of the round, so the next screen is told to skip
  // those calls. These fields must be set before the screen change is raised.
  _RoundEndScreen->_SkipRoundEndCalls = true;
  _RoundEndScreen->_NextBtnKey.Screen = _NextKey.Screen;
  // The rewards show no score: the game's points were shown between the rounds.
  Handle<ProfileManager> profiles = Profiles();
  if (profiles && profiles->MyPlayerInfo && profiles->MyPlayerInfo->LastEarnings) profiles->MyPlayerInfo->LastEarnings->Score = 0;
  Hub::Controls::OnScreenChange.raise(*_RoundEndScreen);
}

void GameEndScreen::OnClick(GameObject& go) {
  if (!AcceptsTaps()) return;
  if (_NextKey.sceneObject() == engine::handleOf(go)) {
    _NextKey.Navigate(*this);
  } else if (_HomeKey.sceneObject() == engine::handleOf(go)) {
    // Stored before the leave is asked for, so the action is ready even if the answer comes at
    // once. Without a room, OnRoomLeft is called directly and runs it.
    mRoomLeaveAction = [this] { OnHomeTap(); };
    Handle<RoomDataManager> room = Room();
    if (!room) return OnRoomLeft(true);
    // The answer may arrive after this screen is gone; the watch then keeps the callback from
    // touching it.
    room->LeaveRoom([this, alive = alive_.Watch()](bool ok) {
      if (!alive.Gone()) OnRoomLeft(ok);
    }, true, true);
  }
}

// The result is ignored on purpose of flow: a failed leave also resets the connector and runs the
// stored action, so the player still gets home.
void GameEndScreen::OnRoomLeft(bool) {
  if (Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(false, false);
  if (!mRoomLeaveAction) return;
  // Moved out and cleared before the call, so a second answer finds nothing to run and an action
  // stored during the call is not wiped.
  std::function<void()> action = std::move(mRoomLeaveAction);
  mRoomLeaveAction = nullptr;
  action();
}

void GameEndScreen::OnHomeTap() {
  FillFrom(_HomeKey);
  if (_HomeKey.Screen) Hub::Controls::OnScreenChange.raise(*_HomeKey.Screen);
}

}  // namespace jollivo::bekora
