/*
 * Moves the quiz from one screen to the next and links its rounds and rooms to the app that hosts
 * it. Awake subscribes to the events and asks for the splash, StartUp waits for the game server,
 * and Initialize then picks the first real screen. Requests pass through OnScreenChange to
 * HideAllScreensExcept, which keeps pCurrentScreen, the state that alerts and the back key decide
 * by. Room requests answer later through callbacks, which lead to a lobby or, on failure, through
 * an alert to the home screen.
 */
#include "games/quiz/screens/GameUIManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/UiInvitePopUp.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/ABTestManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void Change(const engine::Handle<GenericScreen>& screen) {
  if (screen) Hub::Controls::OnScreenChange.raise(*screen);
  else vintor::QBDebug::LogError("a screen change to a screen the scene does not have");
}

// The override must be set before the raise, because OnScreenChange reads it to choose between the
// circle and a direct switch. It resets the override afterwards, so the choice holds for one
// change.
void ChangeWithoutFill(const engine::Handle<GenericScreen>& screen) {
  if (screen) screen->pOverridenShowFill = false;
  Change(screen);
}

// The game link of the shell's deep-link data: its "game_deeplink" dictionary. A value of
// another kind counts as no link.
vintor::JsonObjectPtr GameLink(const vintor::JsonObjectPtr& data) {
  if (!data) return nullptr;
  const vintor::JsonValue* link = data->find("game_deeplink");
  if (!link) return nullptr;
  if (!link->isObject()) {
    vintor::QBDebug::LogError("the game link is not a dictionary: the game starts as without one");
    return nullptr;
  }
  return link->object();
}

// A null object, a missing key and a value that is not a string all give an empty string, so
// callers can compare the result or test it for empty without checking the link first.
std::string Text(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

}  // namespace

const char* AlertName(AlertType alert) {
  switch (alert) {
    case AlertType::Internet: return "Internet";
    case AlertType::TimeOut: return "TimeOut";
    case AlertType::AdminLeft: return "AdminLeft";
    case AlertType::OnlineTryAgain: return "OnlineTryAgain";
    case AlertType::Error: return "Error";
    case AlertType::GameEnded: return "GameEnded";
    case AlertType::Disconnected: return "Disconnected";
    case AlertType::GameLeft: return "GameLeft";
    case AlertType::GameStarted: return "GameStarted";
    case AlertType::GameNotExist: return "GameNotExist";
  }
  // Reached for a number outside the enum. The switch has no default label, so a compiler that
  // checks enum switches can point out a new alert type without a name.
  return "Unknown";
}

void GameUIManager::Awake() {
  RegisterInstance();
  gameOver_.Add(Hub::Game::OnGameOver, [this](bool won) { OnGameOver(won); });
  roundEnd_.Add(Hub::Game::OnRoundEnd, [](bool) {});
  screenChange_.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& target) { OnScreenChange(target); });
  resultOverview_.Add(Hub::Controls::OnLoadResultOverview, [this] { Change(OverviewScreen); });
  loadingBar_.Add(Hub::Game::OnLoadingBarCompleted, [this] { StartGame(); });
  alert_.Add(Hub::Controls::OnGameAlert, [this](AlertType alert, bool forced) { OnGameAlert(alert, forced); });
  deeplink_.Add(quenbrook::core::GameActionManager::SDKActions::OnDeeplinkInfoUpdated,
                [this](vintor::JsonObjectPtr data) { OnDeeplinkInfoUpdated(data); });
  roomState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnRoomGameStateChanged(state); });
  // The splash goes through the same event as later screens, so this has to follow the
  // screenChange_ subscription above; raised earlier, this object would not hear it.
  if (SplashScreen) ChangeWithoutFill(SplashScreen);
}

void GameUIManager::Start() {
  // A screen up from the scene's start has started by now: it waits out of sight until shown.
  for (const engine::Handle<GenericScreen>& screen : _Screens)
    if (screen && screen != pCurrentScreen && screen->gameObject().activeSelf()) screen->gameObject().setActive(false);
  startRoutine(StartUp(), "start");
}

void GameUIManager::OnDestroy() {
  // OnDeepInvite and OnFriendInvite keep the device awake with an application-wide setting that
  // would outlast the quiz, so it is handed back here.
  engine::Application::setSleepTimeout(engine::SleepTimeout::SystemSetting);
  RemoveInviteListeners();
}

engine::Routine GameUIManager::StartUp() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (connector && !connector->pIsReady) connector->ConnectToServer(true);
  // The wait has no time limit of its own. The instance is fetched again after each frame, since
  // the connector may appear or be replaced while the routine is suspended.
  while (!(connector && connector->pIsReady)) {
    co_await engine::nextFrame();
    connector = MMOConnector::Instance();
  }
  vintor::QBDebug::Log("Quiz signed in to the game server");
  StartJollivoGame();
  startRoutine(Initialize(), "initialize");
}

// Picks the first screen in a fixed order: a link's invite or challenge, then an invite from the
// app's chat, then the first-time start, then home. The link and first-time branches end with
// co_return, so the change to home further down cannot replace the screen they chose.
engine::Routine GameUIManager::Initialize() {
  const vintor::JsonObjectPtr data = DeepLinkData();
  const vintor::JsonObjectPtr link = GameLink(data);
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) profiles->UpdateMMOProfile(false);
  const std::string invite = Text(link, "InviteType");
  if (invite == "PWF_INVITE" || invite == "PBT_CHALLENGE") {
    bool ready = false;
    co_await WaitForContent(ready);
    // When the wait gives up it has already sent the player home with the Internet alert, so
    // nothing more may be shown here.
    if (!ready) co_return;
    if (invite == "PWF_INVITE") {
      // The room code lies in the outer data beside "game_deeplink", whereas InviteType is read
      // from inside that dictionary.
      mInvitedRoomCode = Text(data, "room");
      pDeepLinkAvailable = true;
      vintor::QBDebug::Log("Deep Link Available");
      if (mInvitedRoomCode.empty()) {
        vintor::QBDebug::LogError("an invite link without its room: the game goes home");
        Change(_HomeScreen);
      } else {
        RequestRoomInfo();
      }
    } else {
      vintor::QBDebug::Log("Challenge Available " + Text(link, "ChallengeCode"));
      Change(_ChallengedScreen);
    }
    co_await engine::nextFrame();
    co_return;
  }
  engine::Handle<Game> game = Game::Instance();
  if (quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite()) {
    AddInviteListeners();
    // A player who comes by invite skips the first-time start, and clearing the flag keeps a later
    // start from taking that path.
    if (PlayerProfile::IsFirstTime()) PlayerProfile::SetIsFirstTime(false);
    vintor::QBDebug::Log(std::string("came through invite  ****** created ?  ") +
                    (quenbrook::core::QBSDKManager::Instance().DidCreateInvite() ? "True" : "False"));
    OnFriendInvite();
  } else {
    const int group = quenbrook::ABTestManager::ABTestGroup();
    vintor::QBDebug::Log("came without invite******  test group? " + std::to_string(group));
    if (PlayerProfile::IsFirstTime()) {
      if (game) game->CurrentRoundStartType = RoundStartType::Auto_start_from_platform_ftue;
      // Group 4, Var_Home_Drop, sends a first-time player on to the home screen below; a player in
      // group 2, for example, goes through FirstTimeStart and the routine ends. The start type set
      // above stays for both unless the tracker's answer replaces it for group 4.
      if (group != static_cast<int>(ABTestVar::Var_Home_Drop)) {
        co_await FirstTimeStart();
        co_await engine::nextFrame();
        co_return;
      }
      if (game && quenbrook::GameAnalyticsEventTracker::HasInstance() &&
          quenbrook::GameAnalyticsEventTracker::Instance().IsFirstGamePlayed(kGameName))
        game->CurrentRoundStartType = RoundStartType::Lets_play_suggestion_home_screen;
    }
    Change(_HomeScreen);
  }
  co_await engine::nextFrame();
}

// Content is tested before the network, so a device that is offline with its content ready still
// gets true. `ready` is written on success alone, so the caller must pass it in as false. It is a
// reference that is used after suspension, so it has to outlive the wait; the callers keep it in
// their own routine while they await this one.
engine::Routine GameUIManager::WaitForContent(bool& ready) {
  while (true) {
    engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
    if (content && content->pIsReady()) {
      ready = true;
      co_return;
    }
    if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
      GoToHome(true, AlertType::Internet);
      co_return;
    }
    co_await engine::nextFrame();
  }
}

// Opens the mode the content settings name for a first-time player, as if its home button had been
// tapped. The mode's first matching button in the current layout gives the circle its colour, and
// the start position is set to zero because there was no tap. Without settings the mode is None.
// Of the modes below, PlayWithFriends alone asks for a change that may show the circle; the others
// switch without it.
engine::Routine GameUIManager::FirstTimeStart() {
  bool ready = false;
  co_await WaitForContent(ready);
  if (!ready) co_return;
  const std::shared_ptr<BKRInitialSettings>& settings = BKRContentManager::Instance()->Settings();
  const RoundMode mode = settings ? settings->FTUEMode : RoundMode::None;
  _CircleStartPosition = {0, 0, 0};
  if (const HomeButtonLayout* layout = settings ? CurrentHomeBtnLayout(*settings) : nullptr) {
    auto button = std::ranges::find_if(layout->Buttons, [mode](const HomeButton& b) { return b.Mode == mode; });
    if (button != layout->Buttons.end()) {
      // The layout stores the colour without its hash sign: "FF8800" is parsed as "#FF8800". A
      // text that does not parse leaves the circle's colour as it was.
      if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + button->Color)) _CircleFillColor = *colour;
      else vintor::QBDebug::LogError("Color code parse was not successfull : " + button->Color);
    }
  }
  switch (mode) {
    case RoundMode::OnBoarding: ChangeWithoutFill(_OnboardingScreen); break;
    case RoundMode::QuickPlay: OnQuickPlay(); break;
    case RoundMode::PlayOnline: OnPlayOnline(); break;
    case RoundMode::PlayWithFriends: OnPlayFriends(); break;
    case RoundMode::None: break;  // the splash stays
  }
}

// Asks the server about the invited room and lets the pop-up present the answer, good or bad. The
// pop-up's object is made active before Init fills it, and a failed request passes null for the
// room, so a payload is not used unless the request succeeded. The player's choice comes back
// through OnInvitePopup.
void GameUIManager::RequestRoomInfo() {
  vintor::QBDebug::Log("Getting room info ");
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (!connector) return;
  connector->GetRoomInfo(mInvitedRoomCode, {alive_, [this](bool ok, const std::string&, const auto* payload, auto error) {
                                              vintor::QBDebug::Log(std::string("Getting room info came success? ") +
                                                              (ok ? "True" : "False") + " error " +
                                                              std::to_string(static_cast<int>(error)));
                                              if (!_InvitePopUp) return;
                                              _InvitePopUp->gameObject().setActive(true);
                                              if (auto popUp = _InvitePopUp->gameObject().getComponent<UiInvitePopUp>())
                                                popUp->Init(mInvitedRoomCode, DeepLinkData(), ok, ok ? payload : nullptr, true);
                                            }});
}

// Handles a link that arrives while the quiz is already up. A running room game is not
// interrupted: the link is dropped, not kept for later. Otherwise it follows the same two invite
// types as Initialize, but closes the quit pop-up first, since the screen it was opened over is
// about to be left.
void GameUIManager::OnDeeplinkInfoUpdated(const vintor::JsonObjectPtr& data) {
  vintor::QBDebug::Log(std::string("Deep link info updated while focus off : deeplink? ") + (data ? "True" : "False"));
  const vintor::JsonObjectPtr link = GameLink(data);
  if (!link || (_RoomManager && _RoomManager->pIsMMOGameRunning)) return;
  const std::string invite = Text(link, "InviteType");
  auto closeQuit = [this] {
    if (_QuitScreen) _QuitScreen->gameObject().setActive(false);
  };
  if (invite == "PWF_INVITE") {
    ShowLoadingGear(true);
    closeQuit();
    mInvitedRoomCode = Text(data, "room");
    // OnGameOver chooses the challenge's end screen as long as a challenge is set, so one left
    // over would steer a later single-player round to the wrong end.
    if (engine::Handle<Game> game = Game::Instance()) game->pCurrentChallenge.reset();
    pDeepLinkAvailable = true;
    vintor::QBDebug::Log("Deep Link updated");
    if (mInvitedRoomCode.empty()) {
      vintor::QBDebug::LogError("an invite link without its room: the game goes home");
      // The gear went up for a room request that will not be made, so it is taken down here.
      ShowLoadingGear(false);
      Change(_HomeScreen);
    } else {
      RequestRoomInfo();
    }
  } else if (invite == "PBT_CHALLENGE") {
    vintor::QBDebug::Log("Challenge Available " + Text(link, "ChallengeCode"));
    closeQuit();
    Change(_ChallengedScreen);
  }
}

// Turns the pop-up's answer into a way into the game: a waiting room is joined by its code, a room
// whose game has started leads to quick play instead, and one whose game has ended leads to the
// party mode screen. The gear covers the time until the next screen is shown, when
// HideAllScreensExcept takes it down.
void GameUIManager::OnInvitePopup(InviteStatus status, const std::string& roomCode) {
  ShowLoadingGear(true);
  switch (status) {
    case InviteStatus::Waiting:
      vintor::QBDebug::Log("Calling play with Friends room?: " + roomCode);
      mInvitedRoomCode = roomCode;
      OnDeepInvite();
      break;
    case InviteStatus::GameStarted: OnQuickPlay(); break;
    case InviteStatus::GameEnded: OnPlayFriends(); break;
    case InviteStatus::None: break;
  }
}

void GameUIManager::GoToPWFInvite(const std::string& roomCode) {
  mInvitedRoomCode = roomCode;
  OnDeepInvite();
}

void GameUIManager::JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) {
  JollivoGameBehaviour::JoinInvitedGame(json, user);
  vintor::QBDebug::Log("Came via join invite: " + json);
  mInvitedRoomCode = json;
}

void GameUIManager::OnQuickPlay() { ChangeWithoutFill(_PlayByTopicScreen); }

void GameUIManager::OnPlayFriends() { Change(PartyModeScreen); }

void GameUIManager::OnPlayOnline() {
  if (!_RoomManager) return GoToHome(true, AlertType::Error);
  _RoomManager->JoinRandomRoom([this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*, const std::string&) {
    // The answer may come after this object is destroyed. The watch is copied into the callback
    // and so can be asked without touching `this`; it has to be tested before any member is used.
    if (alive.Gone()) return;
    if (!ok) {
      vintor::QBDebug::LogError("Join random Room failed");
      return GoToHome(true, AlertType::Error);
    }
    ChangeWithoutFill(PlayOnlineLobbyScreen);
  });
}

// Joins the room in mInvitedRoomCode, so callers set the code first. The device is kept awake from
// here on, and OnDestroy restores the system's setting.
void GameUIManager::OnDeepInvite() {
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
  if (!_RoomManager) return GoToHome(true, AlertType::Error);
  _RoomManager->JoinRoom(mInvitedRoomCode, [this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*,
                                                                          const std::string&) {
    if (alive.Gone()) return;
    if (ok) vintor::QBDebug::Log("on JOIN ROOM gameuiManager ");
    OnRoomReady(ok, "Room Join failed");
  });
}

void GameUIManager::OnFriendInvite() {
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
  if (!_RoomManager) return GoToHome(true, AlertType::Error);
  quenbrook::core::QBSDKManager& sdk = quenbrook::core::QBSDKManager::Instance();
  // Builds a room callback around a failure text, so creating and joining share one path and
  // differ in what they log. The text is held as a bare pointer, so it must be a string literal or
  // something else that outlives the request.
  auto answer = [this, alive = alive_.Watch()](const char* failure) {
    return [this, alive, failure](bool ok, const std::string&, const CreatedRoom*, const std::string&) {
      if (!alive.Gone()) OnRoomReady(ok, failure);
    };
  };
  // The player who made the invite creates the room; one who accepted it joins with the code that
  // JoinInvitedGame stored.
  if (sdk.DidCreateInvite()) _RoomManager->CreateRoom(answer("Room creation failed"));
  else if (sdk.DidJoinFromInvite()) _RoomManager->JoinRoom(mInvitedRoomCode, answer("Room Join failed"));
}

void GameUIManager::OnRoomReady(bool ok, const char* failure) {
  if (!ok) {
    vintor::QBDebug::LogError(failure);
    return GoToHome(true, AlertType::Error);
  }
  // Once the room is ready the invite's own listeners have done their work. Left in place, a
  // connection lost in the lobby would still be treated as a failed invite and raise the Internet
  // alert.
  RemoveInviteListeners();
  Change(PlayFriendsLobbyScreen);
}

void GameUIManager::AddInviteListeners() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (!connector) return;
  // Listeners are kept under the owner's name, so clearing that name first keeps a repeated call
  // from registering them twice. They capture a bare `this`, which is why OnDestroy must remove
  // them.
  connector->RemoveAllEventListeners(kListenerOwner);
  auto lost = [this](const char* what) {
    return [this, what](const MMOConnector::Event&) {
      // During a running room game a lost connection is not handled here, so the player is not
      // sent home by the invite's listeners.
      if (_RoomManager && _RoomManager->pIsMMOGameRunning) return;
      GoToHome(true, AlertType::Internet);
      vintor::QBDebug::LogError(std::string("the ") + what + " to the game server from an invite failed");
    };
  };
  connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_CONNECTION_LOST, lost("connection"));
  connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_LOGIN_FAILED, lost("login"));
}

void GameUIManager::RemoveInviteListeners() {
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->RemoveAllEventListeners(kListenerOwner);
}

void GameUIManager::StartGame() { Change(InGamePanel); }

void GameUIManager::ShowLoadingGear(bool show) {
  if (_LoadingGearScreen) _LoadingGearScreen->gameObject().setActive(show);
}

// With an error the way home runs through OnGameAlert unforced, so a player who is already on the
// home screen gets no notification. Without one, `alert` is not used.
void GameUIManager::GoToHome(bool showError, AlertType alert) {
  if (showError) OnGameAlert(alert, false);
  else Change(_HomeScreen);
}

void GameUIManager::OnScreenChange(GenericScreen& target) {
  engine::assertMainThread("GameUIManager::OnScreenChange");
  const engine::Handle<GenericScreen> handle = engine::handleOf(target);
  if (std::ranges::find(_Screens, handle) == _Screens.end())
    vintor::QBDebug::LogError(target.gameObject().name() + " screen is not present in panel list");
  // The override wins over the screen's own setting: with an override of false and
  // _ShouldLoadFillAimation true the switch is direct, and with no override the circle plays.
  const bool fill = target.pOverridenShowFill.value_or(target._ShouldLoadFillAimation);
  // The circle runs on the screen being left, so the first change, with no current screen,
  // switches directly. With the circle, the switch itself is left to the callback, and
  // pCurrentScreen still names the old screen when this method returns.
  if (pCurrentScreen && fill) {
    pCurrentScreen->CircleAnimation(_CircleFillColor, _CircleStartPosition,
                                    [this](GenericScreen& next) { HideAllScreensExcept(next); }, handle);
  } else {
    HideAllScreensExcept(target);
  }
  target.pOverridenShowFill.reset();
}

// HideScreen runs while the object is still active, so the screen can clean up before it is
// switched off. Alpha 0 hides those that must stay active because _CanDeactivate is false.
// pCurrentScreen is left as it was; the caller replaces or clears it.
void GameUIManager::HideCurrentScreen() {
  if (!pCurrentScreen) return;
  GenericScreen& current = *pCurrentScreen;
  current.HideScreen();
  if (RootWidget root = current.pUIWidget()) root.setAlpha(0);
  if (current._CanDeactivate) current.gameObject().setActive(false);
}

// The old screen is hidden before the new one is set up, so a change to the current screen hides
// it and shows it afresh. The target is made active before ShowScreen, and pCurrentScreen moves
// last: while ShowScreen runs it still names the previous screen.
void GameUIManager::HideAllScreensExcept(GenericScreen& target) {
  HideCurrentScreen();
  const engine::Handle<GenericScreen> handle = engine::handleOf(target);
  if (std::ranges::find(_Screens, handle) == _Screens.end()) return;
  ShowLoadingGear(false);
  target.gameObject().setActive(true);
  vintor::QBDebug::Log("Quiz screen " + target.gameObject().name());
  target.ShowScreen();
  if (RootWidget root = target.pUIWidget()) root.setAlpha(1);
  pCurrentScreen = handle;
}

// The room connection is stopped in every case; the rest depends on where the player is. Away from
// home, the game state is cleared, the leaving events are raised, the notification is shown and
// home is opened. At home, a forced alert just notifies, and an unforced one does nothing further.
void GameUIManager::OnGameAlert(AlertType alert, bool forceShow) {
  vintor::QBDebug::Log("GAMEALERT called: ****************");
  if (_RoomManager) _RoomManager->StopRoomConnection(true, true);
  const bool home = IsCurrent(_HomeScreen);
  if (!home) {
    if (engine::Handle<Game> game = Game::Instance()) game->CurrentGameState = GameState::None;
    Hub::Controls::OnLeavingGame.raise();
    Hub::Controls::OnHomeLoad.raise();
    Hub::Game::OnRoundEnd.raise(false);
  }
  if (forceShow || !home) {
    // The return home after an alert is direct, without the circle.
    if (_HomeScreen) _HomeScreen->pOverridenShowFill = false;
    engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
    std::optional<AlertScreenMessages> record = content ? content->CurrentAlert(alert) : std::nullopt;
    if (!record) vintor::QBDebug::LogError(std::string("no alert record for ") + AlertName(alert) + ": no notification");
    else if (_NotificationManager) _NotificationManager->ShowNotification(*record, 0);
  }
  // Tested again instead of using `home`, because handlers of the events raised above may have
  // changed the screen in the meantime.
  if (!IsCurrent(_HomeScreen)) Change(_HomeScreen);
}

void GameUIManager::OnGameOver(bool didWin) {
  engine::Handle<Game> game = Game::Instance();
  // Room games do not end here. This also stops the OnGameOver that CloseGameWithoutEndScreen
  // raises, as long as the mode is still PlayWithFriends, so it does not replace the screen chosen
  // there.
  if (!game || !game->pIsSinglePlayer || game->pCurrentRoundMode == RoundMode::PlayWithFriends) return;
  // Outside a challenge the local result screen takes the round's result, which stores the
  // score and the win; the challenger screen's review key shows it later.
  engine::Handle<GameResultScreen> result = game->pCurrentChallenge ? nullptr : engine::handleCast<GameResultScreen>(_GameResultScreen);
  if (result) {
    result->Populate(didWin, game->pScore);
  } else {
    // Populate stores the score and win itself, so this must stay in the other branch; run after
    // both, it would store the same round twice.
    PlayerProfile::UpdateScore(game->pScore);
    if (didWin) PlayerProfile::UpdateWins(1);
  }
  if (game->pCurrentChallenge) return Change(_ChallengeEndScreen);
  pIsRoundWon = didWin;
  if (auto roundEnd = engine::handleCast<RoundEndScreen>(_RoundEndScreen)) roundEnd->pIsRoundWon = didWin;
  Change(_RoundEndScreen);
}

// Acts on the end of a created friends game and ignores other states and modes. The state map is
// asked last: if it names a screen, closing here as well would end the game a second time.
void GameUIManager::OnRoomGameStateChanged(SFSGameState state) {
  engine::Handle<Game> game = Game::Instance();
  if (state != SFSGameState::GAME_END || !game || !game->pIsGameCreated || CurrentMode() != RoundMode::PlayWithFriends) return;
  // A screen the state map names for the game's end shows itself and closes the game.
  if (_RoomManager && _RoomManager->GetScreenByState(state, RoundMode::PlayWithFriends)) return;
  CloseGameWithoutEndScreen();
}

void GameUIManager::CloseGameWithoutEndScreen() {
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  const UserDataPtr me = profiles ? profiles->MyUserData : nullptr;
  if (!me) {
    // Without the player's data there is no rank to report. The forced alert stops the room
    // connection and leads home, so the steps below are skipped.
    OnGameAlert(AlertType::GameEnded, true);
    return Hub::Game::OnGameOver.raise(true);
  }
  // The rank decides the result: rank 1 is reported as "Won", and rank 2 as "Lost", both with the
  // reason "GameEnded".
  const bool won = me->pCurrentRank == 1;
  if (engine::Handle<Game> game = Game::Instance()) game->CurrentGameState = GameState::None;
  // This report has to come before the room is left. Leaving can report an end of its own, and
  // within a frame the first report is the one that counts, so the server's rank must get there
  // first.
  LeaveJollivoGame(true, won);
  // The leave tells the game it is left; the home its rewards lead to needs no reload.
  if (_RoomManager)
    _RoomManager->LeaveRoom([](bool) {
      if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(false, false);
    }, true, true);
  else Hub::Controls::OnLeavingGame.raise();
  if (auto roundEnd = engine::handleCast<RoundEndScreen>(_RoundEndScreen)) {
    // The round end is up from the last round: its hide clears the inputs of the next showing.
    if (IsCurrent(_RoundEndScreen)) {
      HideCurrentScreen();
      // Cleared so that the change below finds no current screen to hide. A second hide would run
      // after the inputs are set and wipe them.
      pCurrentScreen = nullptr;
    }
    roundEnd->pIsRoundWon = won;
    roundEnd->_SkipRoundEndCalls = true;
    roundEnd->_NextBtnKey.Screen = _HomeScreen;
    // The rewards show the coins, crowns and experience of the game, not its score again.
    if (profiles->MyPlayerInfo && profiles->MyPlayerInfo->LastEarnings) profiles->MyPlayerInfo->LastEarnings->Score = 0;
    ChangeWithoutFill(_RoundEndScreen);
  } else {
    Change(_HomeScreen);
  }
  Hub::Game::OnGameOver.raise(true);
}

RoundMode GameUIManager::CurrentMode() const {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

void GameUIManager::Update() {
  if (engine::Input::getKeyDown(engine::KeyCode::Back)) BackKey();
}

// Each press does one thing. An open quit pop-up is closed and nothing else happens; an active
// object from the ignore list swallows the key; otherwise the pop-up opens if an entry fits both
// the round mode and the current screen. The gear is taken down in each case.
void GameUIManager::BackKey() {
  ShowLoadingGear(false);
  if (_QuitScreen && _QuitScreen->gameObject().activeSelf()) {
    _QuitScreen->gameObject().setActive(false);
    return;
  }
  if (std::ranges::any_of(_IgnorePauseScreenObjects, [](const engine::Handle<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
      }))
    return;
  const PauseMenuMapping* mapping = FirstForMode(_PauseMenuMapping, CurrentMode(), [this](const PauseMenuMapping& entry) {
    // The first test rejects an entry without a screen, which could otherwise match while there is
    // no current screen either.
    return entry.AssociatedScreenPauseMenu && entry.AssociatedScreenPauseMenu == pCurrentScreen;
  });
  if (!mapping || !_QuitScreen) return;
  _QuitScreen->gameObject().setActive(true);
  _QuitScreen->ShowPauseMessage(mapping->HeaderType, mapping->Mode);
}

void GameUIManager::LeaveJollivoGame(bool isEndGame, bool didWin, const std::string& reason) {
  // The stored frame starts empty, and an empty optional equals no number, so the first report
  // passes even in frame 0. It is set before EndJollivoGame, so a report made from inside that
  // call is dropped too.
  if (mEndReportedFrame == engine::Time::frameCount()) return vintor::QBDebug::Log("the game's end was reported already");
  mEndReportedFrame = engine::Time::frameCount();
  // A given reason wins over the flag: (true, true) gives "Won" and "GameEnded", (false, false)
  // gives "Lost" and "GameQuit", and any text passed in replaces the second word.
  const std::string result = didWin ? "Won" : "Lost", why = !reason.empty() ? reason : isEndGame ? "GameEnded" : "GameQuit";
  vintor::QBDebug::Log("Quiz left: " + result + ", " + why);
  EndJollivoGame(isEndGame, result, why);
}

}  // namespace jollivo::bekora
