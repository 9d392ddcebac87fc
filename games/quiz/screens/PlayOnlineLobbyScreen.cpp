/*
 * Drives the waiting room from two inputs: the clock that Update advances, and the room's state
 * changes, which arrive through the subscription taken in Awake. ShowScreen resets the clock, the
 * loading flag and the alert latch, then reads the room's times; Update fills the bar from them
 * and raises the alert once the wait and its grace have run out. A game start swaps the captions
 * and selects the longer grace. Leaving goes through the room manager first, and the screen
 * changes in its callback. A panel alpha of exactly 1 is what counts as shown.
 */
#include "games/quiz/screens/PlayOnlineLobbyScreen.h"

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;
constexpr float kCaptionGrowth = 0.7f, kFindingDelay = 0.5f;

void ScaleIn(const engine::Handle<engine::ui::Label>& label) {
  if (!label) return;
  if (auto tween = engine::ui::ScaleTween::begin(label->gameObject(), kCaptionGrowth, {1, 1, 1}))
    tween->method = engine::ease::Method::BounceIn;
}

void ScaleOut(const engine::Handle<engine::ui::Label>& label) {
  if (label) engine::ui::ScaleTween::begin(label->gameObject(), 0, {0, 0, 0});
}

}  // namespace

void SelectRoomTheme(const RoomDataManager& room) {
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  if (themes.empty() || room.pThemeID == -1) return;
  const int count = static_cast<int>(themes.size());
  // The theme ID is used as a position in the list. With five themes, 3 is kept, while 5 or -2 is
  // out of range and draws a random one; -1 has already returned above.
  const int id = room.pThemeID >= 0 && room.pThemeID < count ? room.pThemeID : ThemeManager::GetRandomThemeID();
  if (const auto& record = themes[static_cast<std::size_t>(id)]; record && record->Id())
    ThemeManager::Instance().SetTheme(*record->Id());
}

void PlayOnlineLobbyScreen::Awake() {
  pUIWidget().setAlpha(0);
  _BackKey.SetActiveAndEnabled(false);
  if (_FindIcon) _FindIcon->setActive(true);
  if (_TimerFill) _TimerFill->setFillAmount(0);
  taps_.Add(_BackKey.sceneObject(), [this] { OnBack(); });
  stateChanged_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  // Updates that arrive while the lobby is hidden are dropped without loss, since ShowScreen
  // populates the roster itself.
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    usersChanged_.Add(profiles->OnUserUpdated, [this](UserConnectionState, const UserDataPtr&, const std::string&) {
      if (Visible()) PopulatePlayers();
    }, profiles->eventsAlive.Watch());
}

void PlayOnlineLobbyScreen::Start() {
  if (_FindIcon) _FindIcon->setActive(false);
}

void PlayOnlineLobbyScreen::OnDestroy() {
  taps_.Clear();
  stateChanged_.Remove();
  usersChanged_.Remove();
}

void PlayOnlineLobbyScreen::ShowScreen() {
  if (_RoomManager) SelectRoomTheme(*_RoomManager);
  mElapsedScreenTime = 0;
  if (_TimerFill) _TimerFill->setFillAmount(0);
  mIsLoading = false;
  alerted_ = false;
  if (_FindIcon) _FindIcon->setActive(true);
  if (_RoomManager && _RoomManager->pCreatedRoomInfo) {
    // A room that reports 12 s of 30 s puts the bar at about 0.4 on the first update, not at the
    // start.
    mElapsedScreenTime = _RoomManager->pCreatedRoomInfo->ElapsedTime;
    mScreenStayTime = _RoomManager->pCreatedRoomInfo->TotalTime;
  } else {
    vintor::QBDebug::LogError("Current room info in RoomDataManager is null");
  }
  if (engine::Handle<Game> game = Game::Instance()) {
    game->pMultiplayerCategory = _RoomManager ? _RoomManager->pCurrentdDeckName : std::string();
    game->pCurrentRoundMode = RoundMode::PlayOnline;
    game->pIsSinglePlayer = false;
  }
  PlayerProfile::set_round_mode(PlayerProfile::OnlineMode);
  _BackKey.SetActiveAndEnabled(true);
  ScaleOut(_LoadingLabel);
  Hub::Game::OnGameCreated.raise(false);
  PopulatePlayers();
  GenericScreen::ShowScreen();
}

void PlayOnlineLobbyScreen::PopulatePlayers() {
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  // Static, because the reference below needs a map that outlives the expression when there is no
  // profile manager; the lobby then shows a count of 0.
  static const std::map<std::string, UserDataPtr> kNone;
  const std::map<std::string, UserDataPtr>& users = profiles ? profiles->UserDataMap : kNone;
  if (_TotalPlayerLabel) _TotalPlayerLabel->setText(WithCount(_TotalPlayerString, static_cast<int>(users.size())));
  _Roster.Populate(users, profiles);
}

void PlayOnlineLobbyScreen::Update() {
  if (!Visible()) return;
  mElapsedScreenTime += engine::Time::deltaTime();
  if (_TimerFill && _TimerFill->fillAmount() < 1 && mScreenStayTime > 0)
    _TimerFill->setFillAmount(mElapsedScreenTime / mScreenStayTime);
  // For a 30 s wait the alert is due at 32 s, or at 35 s when the game is starting. A start that
  // arrives at 31 s therefore still moves the deadline back.
  const float grace = mIsLoading ? _GameStartLoadingGracePeriod : _GameStartGracePeriod;
  if (alerted_ || mElapsedScreenTime < mScreenStayTime + grace) return;
  // The alert's handler leaves the room and goes home; one alert is enough until then.
  alerted_ = true;
  Hub::Controls::OnGameAlert.raise(mIsLoading ? AlertType::GameEnded : AlertType::OnlineTryAgain, false);
}

// Changes the clock alone: the loading flag and the alert latch stay as they are, so a lobby that
// has already alerted stays quiet until its next show.
void PlayOnlineLobbyScreen::UpdateMMOScreen(const CreatedRoom& roomInfo) {
  mElapsedScreenTime = roomInfo.ElapsedTime;
  mScreenStayTime = roomInfo.TotalTime;
}

void PlayOnlineLobbyScreen::OnGameStateChanged(SFSGameState state) {
  if (state == SFSGameState::GAME_ABANDONED) {
    Hub::Controls::OnGameAlert.raise(AlertType::OnlineTryAgain, false);
  } else if (state == SFSGameState::GAME_START) {
    mIsLoading = true;
    vintor::QBDebug::Log("Quiz online game starting");
    ScaleOut(_FindingLabel);
    ScaleIn(_LoadingLabel);
  }
}

void PlayOnlineLobbyScreen::OnBack() {
  if (!Visible() || !_RoomManager) return;
  // The answer may come after the screen is gone, so the handle is tested before any member is
  // used. The callback ignores its bool and changes screen whichever result it gets.
  _RoomManager->LeaveRoom(
      [this, alive = engine::handleOf(*this)](bool) {
        // The theme is chosen again at the next lobby's show.
        if (alive) LeaveTo(_BackKey);
      },
      false, false);
}

void LeaveTo(const ButtonScreenMap& key) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) {
    hub->_CircleFillColor = key.FillColor;
    if (key.Button) hub->_CircleStartPosition = key.Button->transform().localPosition();
  }
  if (key.Screen) Hub::Controls::OnScreenChange.raise(*key.Screen);
}

void PlayOnlineLobbyScreen::HideScreen() {
  // Alpha 0 makes Visible() false, which stops the clock in Update, the back key's handler and the
  // roster's redraws.
  pUIWidget().setAlpha(0);
  if (_FindIcon) _FindIcon->setActive(false);
  mIsLoading = false;
  _Roster.Clear();
  _BackKey.SetActiveAndEnabled(false);
}

void PlayOnlineLobbyScreen::ShowFindingPlayer() { startRoutine(FindingPlayer()); }

engine::Routine PlayOnlineLobbyScreen::FindingPlayer() {
  co_await engine::waitSeconds(kFindingDelay);
  ScaleIn(_FindingLabel);
}

}  // namespace jollivo::bekora
