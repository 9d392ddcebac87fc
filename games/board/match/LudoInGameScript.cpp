/*
 * Runs a Dicequest match from its settings to the podium, off line on one device or on line across
 * a room. The setup path builds the match and, after a loading delay, starts a turn coroutine that
 * rolls, picks a token, applies the move to the match and waits as long as the walk lasts. That
 * coroutine hands over to the next turn or to the podium, so turns form a chain of named routines.
 * On line, a seat's owner decides rolls and choices and sends them as calls; the other devices
 * queue those calls and replay them on their own copy of the match. A leaving player can stop the
 * running routines and restart the chain.
 */
#include "games/board/match/LudoInGameScript.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "base/profile/PlayerProfile.h"
#include "framework/QBDebug.h"
#include "games/board/shell/GameConfig.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/PlayerProfile.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {
namespace {

namespace rt = sdk::realtime;

// This matches the step time the board view draws with. MoveSeconds turns it into the turn's wait,
// so the two must change together, or the next turn starts before the walk on screen has ended.
constexpr float kStepSeconds = 0.17f;
// The board calls a seat's networked object carries; the stagger spaces every one of them.
const char* const kBoardCalls[] = {kRollDaiOnTapRPC, kGotuOnTapRPC, kPlayerCallBackRPC, kTimerOverRPC};

// Off line each seat shows an avatar drawn from the whole catalogue; against the computer the
// player's own seat shows the player's avatar instead.
void DrawSeatPictures(MatchSettings& settings) {
  const std::vector<std::shared_ptr<AvatarItem>> avatars = AvatarManager::AllAvatars();
  if (avatars.empty()) return;
  for (size_t seat = 0; seat < settings.avatars.size(); ++seat) {
    // The draw is made for each seat before the choice on the next line, even where the player's
    // own avatar then replaces it, so the same random numbers are used up with or without a
    // computer opponent.
    const AvatarItem& drawn = *avatars[static_cast<size_t>(engine::Random::range(0, static_cast<int>(avatars.size())))];
    settings.avatars[seat] = settings.IsAiMode && seat == 0 ? PlayerProfile::AvatarName() : drawn.Image();
  }
}

}  // namespace

// Binds the names that invoke and invokeRepeating use to methods. "UpdateNetworkStatus" runs
// CheckPing, which reads the ping and passes it to the method of that name.
LudoInGameScript::LudoInGameScript() {
  registerOperation("HideLoading", &LudoInGameScript::HideLoading);
  registerOperation("CheckNetworkDisconnection", &LudoInGameScript::CheckNetworkDisconnection);
  registerOperation("UpdateNetworkStatus", &LudoInGameScript::CheckPing);
}

void LudoInGameScript::Awake() {
  RegisterInstance();
  PlayerProfile::iWinnerPos = 0;
}

void LudoInGameScript::Start() {
  // Online the match waits for the pre-match screen's start, which alone shows until then.
  if (PlayerProfile::isOnLineMode) {
    m_LoadingScreenShown = false;
    return;
  }
  MatchSettings settings = PlayerProfile::MatchSettingsNow();
  DrawSeatPictures(settings);
  InitApp(settings);
  // The first turn starts from HideLoading, so this delay also holds back play: 4.5 s in game mode
  // 2, otherwise 2 s.
  invoke("HideLoading", PlayerProfile::iGameMode == 2 ? 4.5f : 2.0f);
}

// Used by both the off-line and the on-line start. The match must exist before turn timers are
// added or a turn runs, as both read its seats.
void LudoInGameScript::InitApp(const MatchSettings& settings) {
  PlayerProfile::rounds_in_session += 1;
  // round_result still holds the previous round's outcome here, so it is kept before this round
  // can write its own.
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  match_.emplace(settings);
  PlayerProfile::listPlayerData = match_->listPlayerData();
  RoundStartEvent();
}

void LudoInGameScript::ReadyForGame(int64_t lNetTime, const std::map<int32_t, rt::ViewPtr>& dicPhotonPlayers) {
  PhotonGameManager* manager = PhotonGameManager::Instance();
  // A second start is refused once a match exists, so the seats, timers and room watches below are
  // set up once. Fewer than two or more than four players are refused too.
  if (online_ || match_ || !manager || dicPhotonPlayers.size() < 2 || dicPhotonPlayers.size() > 4) {
    vintor::QBDebug::LogWarning("Dicequest start ignored with " + std::to_string(dicPhotonPlayers.size()) + " players");
    return;
  }
  online_ = true;
  m_LoadingScreenShown = true;
  lStartMatchTime = lNetTime;
  rt::RoomClient& rooms = manager->Rooms();
  // The join rank is the order of the players' objects by view id.
  std::vector<rt::ViewPtr> byJoin;
  for (const auto& entry : dicPhotonPlayers) byJoin.push_back(entry.second);
  std::sort(byJoin.begin(), byJoin.end(), [](const rt::ViewPtr& a, const rt::ViewPtr& b) { return a->id() < b->id(); });
  iOnlineBotInMatch = 0;
  iBluePlayerIndex = 0;
  // Counts down without a signed index: the test compares first and then decrements, so with three
  // players rank runs 2, 1, 0 and the loop ends.
  for (size_t rank = byJoin.size(); rank-- > 0;) {
    const rt::RoomPlayer* player = rooms.Player(byJoin[rank]->owner());
    if (player && PhotonGameManager::GetPlayerProperties(*player).isBot) ++iOnlineBotInMatch;
    if (byJoin[rank]->isMine()) iBluePlayerIndex = static_cast<int>(rank);
  }
  // The first prize is what this player published with the room's bet; friends share the bets.
  const rt::RoomPlayer* me = rooms.Player(rooms.LocalActor());
  const bool friends = PlayerProfile::IsFriendMode;
  m_DisplayPrice = OnlinePrizePanel({.friends = friends,
                                     .players = friends ? static_cast<int>(byJoin.size()) : PlayerProfile::iPlayerNeedToJoinOnline,
                                     .bet = PlayerProfile::iBetAmaount,
                                     .winPrice = me ? PhotonGameManager::GetPlayerProperties(*me).winPrice : 0,
                                     .betAmount = PlayerProfile::iBetAmaount});
  MatchSettings settings = PlayerProfile::MatchSettingsNow();
  settings.IsAiMode = false;
  settings.online = SeatOnline(static_cast<int>(byJoin.size()), iBluePlayerIndex);
  for (int seat : settings.online->players) {
    // byJoin is in join order and the match in seat order; rankAtSeat translates from one to the
    // other, so a seat's player is found through its rank and not at the same index.
    const rt::ViewPtr& view = byJoin[static_cast<size_t>(settings.online->rankAtSeat[static_cast<size_t>(seat)])];
    const rt::RoomPlayer* player = rooms.Player(view->owner());
    settings.onlineNames[static_cast<size_t>(seat)] =
        player ? PhotonGameManager::playeName(*player).value_or("Player") : "Player";
    if (player) {
      const NetworkPlayerInfo info = PhotonGameManager::GetPlayerProperties(*player);
      settings.onlinePacks[static_cast<size_t>(seat)] = info.packId.value_or("");
      // This device's own avatar and id come from the local profile, the others' from the
      // properties they published. No picture link is set for the own seat.
      settings.avatars[static_cast<size_t>(seat)] = view->isMine() ? PlayerProfile::AvatarName() : info.avatar.value_or("");
      if (!view->isMine()) settings.pictureUrls[static_cast<size_t>(seat)] = info.picUrl.value_or("");
      settings.playerIds[static_cast<size_t>(seat)] =
          view->isMine() ? quenbrook::PlayerProfile::Id().value_or("") : info.playerId.value_or("");
    }
    // Indexed by seat, so a seat nobody fills keeps an empty pointer. That is why loops over
    // seatViews_ test each entry.
    seatViews_[static_cast<size_t>(seat)] = view;
  }
  InitApp(settings);
  // Done after InitApp because a timer takes its name from the match's seat.
  for (int seat : settings.online->players) {
    WireSeat(seat, seatViews_[static_cast<size_t>(seat)]);
    AddTurnTimer(seat);
  }
  // Every device shows each seat's lives as the room reports them.
  livesWatch_ = rooms.events().playerPropertiesChanged.add(
      [this](const rt::RoomPlayer& player, const rt::RoomProperties& changes, int32_t) {
        if (!changes.contains(PhotonGameManager::LIVE)) return;
        for (size_t seat = 0; seat < seatViews_.size(); ++seat)
          if (seatViews_[seat] && seatViews_[seat]->owner() == player.actor && timers_[seat])
            timers_[seat]->CallPlayerPropertiesChanged(PhotonGameManager::playeLive(player));
      });
  // A player who leaves, is dropped or goes inactive out of lives leaves their seat on every
  // other device, so the match goes on and ends for the rest.
  leftWatch_ = rooms.events().playerLeft.add([this](const rt::RoomPlayer& player) {
    for (size_t seat = 0; seat < seatViews_.size(); ++seat)
      if (seatViews_[seat] && seatViews_[seat]->owner() == player.actor) RemodePhotnPlayer(static_cast<int>(seat));
  });
  dropWatch_ = rooms.events().disconnected.add([this](const std::string&) { OnConnectionLost(); });
  invokeRepeating("CheckNetworkDisconnection", 0, 1);
  // The room's clock counts in milliseconds; it is cut to whole seconds before being set against
  // the start time, so the loading time follows the shared clock and not the moment this device
  // got here.
  const int64_t serviceNow = rooms.ServerTimeMillis() / 1000;
  invoke("HideLoading", static_cast<float>(OnlineLoadingSeconds(lNetTime, serviceNow, PlayerProfile::iGameMode)));
}

// A call is not acted on when it arrives. It waits its share of the stagger, then joins played_,
// from which the turn coroutines take it. The wait is taken on arrival, and the method name is
// copied into the handler so the event owns it.
void LudoInGameScript::WireSeat(int seat, const rt::ViewPtr& view) {
  for (const char* method : kBoardCalls)
    view->on(method, [this, seat, name = std::string(method)](const rt::CallArgs& args, const rt::CallInfo& info) {
      startRoutine(PlayAfterStagger({.seat = seat, .method = name, .args = args, .info = info}, stagger_.Take()));
    });
}

void LudoInGameScript::AddTurnTimer(int seat) {
  const std::string name = match_->Seats()[static_cast<size_t>(seat)].name;
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name + "Timer", gameObject());
  engine::Handle<SeatTurnTimer> timer = object->addComponent<SeatTurnTimer>();
  timer->isOwner = SeatIsMine(seat);
  // Ends the wait for a tap in Turn just as a real tap does, and is then handed to the match's
  // roll to mark it as made for the player.
  timer->onAutoRoll = [this] { autoRolled_ = true; };
  // The player's time ran out while choosing a token: the rings go, a tap is no longer taken,
  // and the time-out play chooses for them.
  timer->onTimedOut = [this, seat] {
    // Emptying the rings makes GotuOnTap refuse further taps. choosing_ stays true, so the later
    // onAutoMove still gets through and lets Turn pick a token.
    if (choosing_ && match_->SelectedPlayer() == seat) ringedTokens.clear();
  };
  timer->onAutoMove = [this, seat] {
    if (choosing_ && match_->SelectedPlayer() == seat) timedOutChoice_ = true;
  };
  timer->onLivesWritten = [](int lives) {
    if (auto* manager = PhotonGameManager::Instance()) manager->updateLive(lives);
  };
  timer->onLivesOut = [this] {
    if (auto* manager = PhotonGameManager::Instance()) {
      manager->LeaveRoom(true);
      // Set before Disconnect, so the disconnect event it raises is not treated by
      // OnConnectionLost as a dropped network. The check called afterwards puts up the message
      // directly.
      leftOnPurpose_ = true;
      manager->Rooms().Disconnect();
    }
    CheckNetworkDisconnection();
  };
  timer->disconnectShown = [this] { return m_PlayerDisconnectShown; };
  timer->onIdle = [] {
    if (auto* manager = PhotonGameManager::Instance()) manager->LeaveRoom();
  };
  timer->matchOver = [this] { return isGameOver; };
  timers_[static_cast<size_t>(seat)] = timer;
}

// Online every roll of a turn gives its player a fresh 8 s; the other seats' rings stop.
void LudoInGameScript::StartTurnStep(int seat) {
  for (const auto& timer : timers_)
    if (timer) timer->StopTimer();
  if (const auto& timer = timers_[static_cast<size_t>(seat)]) timer->StartTimer();
}

engine::Routine LudoInGameScript::PlayAfterStagger(RemoteEvent event, float wait) {
  if (wait > 0) {
    auto stagger = engine::waitSeconds(wait);
    co_await stagger;
  }
  // Queued when its wait has run out, so played_ holds events ready to be used, oldest first.
  played_.push_back(std::move(event));
}

// Polled by the waits in Turn and AwaitTurnEnd; gives nothing while no fitting event is queued.
// Each event looked at is used up, whether or not it fits: waiting for a roll with a token tap and
// then a roll of 4 queued, it logs and drops the tap and returns 4. Events that fail their check
// are skipped without being returned.
std::optional<int> LudoInGameScript::TakeRemote(int seat, const char* method) {
  while (!played_.empty()) {
    const RemoteEvent event = std::move(played_.front());
    played_.pop_front();
    const rt::NetworkView& view = *seatViews_[static_cast<size_t>(event.seat)];
    const bool seatsTurn = event.seat == seat;
    std::optional<int> value;
    if (event.method == kRollDaiOnTapRPC) {
      value = CheckedRoll(event.args, event.info, view, seatsTurn);
    } else if (event.method == kGotuOnTapRPC) {
      value = CheckedToken(event.args, event.info, view, seatsTurn);
    } else {
      value = CheckedTurnByte(event.args, event.info, view, seatsTurn, event.method.c_str());
    }
    if (!value) continue;
    if (event.method == method) return value;
    // The owner's time-over hands the seat a roll of 0: nothing moves and the turn passes.
    if (event.method == kTimerOverRPC && std::string_view(method) == kRollDaiOnTapRPC) return 0;
    vintor::QBDebug::LogWarning("Dicequest dropped " + event.method + " while waiting for " + method);
  }
  return std::nullopt;
}

// False for a seat without a networked object, so it is false for every seat off line. Callers
// therefore test online_ as well before treating a seat as remote.
bool LudoInGameScript::SeatIsMine(int seat) const {
  const rt::ViewPtr& view = seatViews_[static_cast<size_t>(seat)];
  return view && view->isMine();
}

// The seat must have a networked object. A call that cannot be sent is logged and not tried again.
void LudoInGameScript::Send(int seat, const char* method, rt::CallTarget target, const rt::CallArgs& args) {
  PhotonGameManager* manager = PhotonGameManager::Instance();
  if (!manager || !manager->Rooms().Call(seatViews_[static_cast<size_t>(seat)]->id(), method, target, true, args))
    vintor::QBDebug::LogWarning(std::string("Dicequest could not send ") + method);
}

void LudoInGameScript::Update() {
  if (online_) stagger_.Frame(engine::Time::deltaTime());
}

// The handlers capture this object, so they are taken off the room's events and the seats' views
// before it goes.
void LudoInGameScript::OnDestroy() {
  if (auto* manager = PhotonGameManager::Instance()) {
    if (livesWatch_) manager->Rooms().events().playerPropertiesChanged.remove(*livesWatch_);
    if (leftWatch_) manager->Rooms().events().playerLeft.remove(*leftWatch_);
    if (dropWatch_) manager->Rooms().events().disconnected.remove(*dropWatch_);
  }
  for (const rt::ViewPtr& view : seatViews_)
    if (view)
      for (const char* method : kBoardCalls) view->on(method, nullptr);
}

// The round's start and the match screen, as the analytics count them: against the computer,
// one player and its bots; pass-and-play, every seat a player. The online kinds come with online
// play.
void LudoInGameScript::RoundStartEvent() {
  const int seats = static_cast<int>(match_->Players().size());
  quenbrook::GameAnalyticsEventTracker::Round round{.roundId = PlayerProfile::round_Id,
                                                    .roundMode = PlayerProfile::round_type,
                                                    .roundStartType = PlayerProfile::round_start_type,
                                                    .levelFirstPlay = PlayerProfile::IsFTUE(),
                                                    .roundNum = 1};
  std::string screen;
  if (PlayerProfile::round_type == "vs_computer") {
    round.adultPlayers = 1;
    round.botPlayers = PlayerProfile::iAiCounrt;
    screen = PlayerProfile::iAiCounrt == 1 ? "vs_computer_gameplay_2player" : "vs_computer_gameplay_4player";
  } else if (PlayerProfile::round_type == "pass_n_play") {
    round.adultPlayers = seats;
    screen = "pass_n_play_" + std::to_string(seats) + "player";
  } else {
    return;
  }
  auto& tracker = quenbrook::GameAnalyticsEventTracker::Instance();
  tracker.LogRoundStarted(EventParameterMapping::APP_NAME, round, {});
  tracker.LogUIOpen(EventParameterMapping::APP_NAME, "Screen", screen, "");
}

// Play begins here, not in InitApp. On line the ping checks also start now, one second later and
// then each second.
void LudoInGameScript::HideLoading() {
  m_LoadingScreenShown = false;
  m_NetworkAlertShown = false;
  if (online_) invokeRepeating("UpdateNetworkStatus", 1, 1);
  startRoutine(Turn(), "turn");
}

// Puts up the disconnect message once: m_PlayerDisconnectShown blocks a second one and the
// repeating check is cancelled. Nothing is shown while the podium is up. Lost lives take
// precedence over a return from the background, and that over the general message.
void LudoInGameScript::CheckNetworkDisconnection() {
  PhotonGameManager* manager = PhotonGameManager::Instance();
  const auto podium = PodiumScreen::Instance();
  const bool podiumShown = podium && podium->shown > 0;
  // Seat 0 is read as this device's own. Off line it has no timer, so the handle is tested before
  // use.
  const engine::Handle<SeatTurnTimer>& mine = timers_[0];
  if (!podiumShown && manager && !manager->Rooms().IsConnected() && !m_PlayerDisconnectShown) {
    m_PlayerDisconnectShown = true;
    if (mine && mine->iLives < 1) {
      lbl_PlayerDisconnectMsg = "You Lost All Lives.";
    } else if (mine && mine->bAppComeFromBg) {
      lbl_PlayerDisconnectMsg = "You Left the Game";
    } else {
      lbl_PlayerDisconnectMsg = "Player Disconnected from Server.";
    }
    vintor::QBDebug::Log("Dicequest disconnected: " + lbl_PlayerDisconnectMsg);
    cancelInvoke("CheckNetworkDisconnection");
  }
  // Cleared on each pass, so a return from the background explains a disconnection only if it was
  // noted since the previous check.
  if (mine) mine->bAppComeFromBg = false;
}

void LudoInGameScript::CheckPing() {
  if (PhotonGameManager* manager = PhotonGameManager::Instance()) UpdateNetworkStatus(manager->Rooms().Ping());
}

// Three bands: at 499 ms the alert goes away, at 650 ms it shows and play goes on, at 800 ms the
// player is taken to the menu. A single reading is enough for each.
void LudoInGameScript::UpdateNetworkStatus(int pingMillis) {
  if (pingMillis < 500) {
    m_NetworkAlertShown = false;
    return;
  }
  m_NetworkAlertShown = true;
  if (pingMillis < 800) return;
  vintor::QBDebug::Log("Dicequest left the match at a ping of " + std::to_string(pingMillis) + " ms");
  cancelInvoke("UpdateNetworkStatus");
  LeaveForTheMenu();
}

void LudoInGameScript::OnConnectionLost() {
  if (PlayerProfile::isDisconnet || leftOnPurpose_) return;
  // Set first, so another disconnect event stops at the test above and the room is left once.
  PlayerProfile::isDisconnet = true;
  PlayerProfile::round_result = "network_drop";
  engine::Time::setTimeScale(0);
  CheckNetworkDisconnection();
  LeaveRoomAndGame();
}

void LudoInGameScript::DisconnetOk() { LeaveForTheMenu(); }

// The coins go back to the setter with the bet, which changes nothing: the server keeps them.
void LudoInGameScript::LeaveForTheMenu() {
  LeaveRoomAndGame();
  PlayerProfile::Coins(PlayerProfile::Coins() + PlayerProfile::iBetAmaount);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
}

// Turn raises the arrow while it waits for a human on this device, so a tap at another time, or on
// another seat's turn, leaves nothing behind for a later roll.
void LudoInGameScript::RollDaiOnTap() {
  if (isArrowShown) rolled_ = true;
}

// ringedTokens holds the tokens the roll can move, and is empty outside a choice, so a tap that
// gets through is a legal one.
void LudoInGameScript::GotuOnTap(int token) {
  if (std::find(ringedTokens.begin(), ringedTokens.end(), token) != ringedTokens.end()) tapped_ = token;
}

// The turn waits this long while the view animates. Six plain steps give 1.02 s. Three steps
// ending on the centre give 0.51 - 0.17 + 0.7 = 1.04 s. Two steps capturing one token give 0.34 +
// 1.533 = 1.873 s, and a second captured token adds 0.2 s.
float LudoInGameScript::MoveSeconds(int steps, bool reachedHome, int captured) {
  // The last step onto the centre holds 0.7 s; captured tokens fly home 0.2 s apart, each
  // back in its yard 1.533 s after it set off.
  float seconds = float(steps) * kStepSeconds;
  if (reachedHome) seconds += 0.7f - kStepSeconds;
  if (captured > 0) seconds += 0.2f * float(captured - 1) + 0.2f + 0.833f + 0.5f;
  return seconds;
}

// Plays one seat's whole turn, looping while the match grants another roll. Each pass gets a
// number, finds the movable tokens, settles on one and applies it. A human's tap, the bot's rule
// and a remote owner's call differ only in where the roll and the choice come from; the rest is
// shared, which keeps the devices' matches in step.
engine::Routine LudoInGameScript::Turn() {
  ++turnsStarted;
  const int seat = match_->SelectedPlayer();
  // Kept apart from the match's selected player, which can already be the next seat while this
  // one's walk is still shown. RemoveSeat reads it to tell whether the leaver held the turn.
  turnHeldBy_ = seat;
  const LudoSeat& playing = match_->Seats()[static_cast<size_t>(seat)];
  const bool bot = playing.isAI;
  // Online, a seat this device does not own plays what its owner's calls say.
  const bool remote = online_ && !SeatIsMine(seat);
  LudoMatch::Next next = LudoMatch::Next::TurnPassed;
  int number = 0;
  if (const auto& timer = timers_[static_cast<size_t>(seat)]) timer->BeginTurn();
  do {
    std::optional<int> told;
    if (online_) StartTurnStep(seat);
    if (remote) {
      auto roll = engine::waitUntil([&] { return (told = TakeRemote(seat, kRollDaiOnTapRPC)).has_value(); });
      co_await roll;
      // A roll of 0 is the owner's time-over: its banner shows here too.
      if (const auto& timer = timers_[static_cast<size_t>(seat)]; timer && *told == 0) timer->CallbackTimeOverRPC(0);
    } else if (bot) {
      auto roll = engine::waitSeconds(0.8f);
      co_await roll;
    } else {
      isArrowShown = true;
      auto tap = engine::waitUntil([this] { return rolled_ || autoRolled_; });
      co_await tap;
      isArrowShown = rolled_ = false;
    }
    // The owner decides the number at once and tells the others while its dice spins; a roll
    // made for a player whose time ran out never shows a six.
    if (online_ && !remote) {
      if (const auto& timer = timers_[static_cast<size_t>(seat)]) timer->Rolled();
      // Rolled before the spin so the number travels while the dice turns on the other devices.
      // The flag is cleared at once, so the next roll of the turn is an ordinary one unless time
      // runs out again.
      number = match_->Roll(autoRolled_);
      autoRolled_ = false;
      Send(seat, kRollDaiOnTapRPC, rt::CallTarget::Others, {static_cast<uint8_t>(number)});
    }
    isDiceSpinning = true;
    auto spin = engine::waitSeconds(0.7f);
    co_await spin;
    isDiceSpinning = false;
    // Off line the roll is made after the spin. A remote seat draws nothing here: RollAs enters
    // the number its owner sent, so this device's match agrees with the owner's.
    if (!online_) number = match_->Roll();
    if (remote) number = match_->RollAs(*told);
    lastNumber = number;
    const std::vector<int> movable = match_->Movable(number);
    // With nothing to move, the turn ends through NoMove, and break leaves the loop without
    // testing for another roll. The trace notes this as token -1 at position 0.
    if (movable.empty()) {
      auto pass = engine::waitSeconds(bot ? 0.3f : 0.5f);
      co_await pass;
      Record({seat, number, -1, 0});
      next = match_->NoMove();
      break;
    }
    int token = movable.front();
    // A lone movable token goes by itself and no choice is sent. The remote device reaches the
    // same token from the same number, so it must not wait for a call here.
    if (movable.size() == 1) {
      auto alone = engine::waitSeconds(0.5f);
      co_await alone;
    } else if (remote) {
      // The owner names a token by its place within the seat, while movable holds table ids;
      // arrGotu translates between them.
      const auto movableIndex = [&](int index) {
        return std::find(movable.begin(), movable.end(), playing.arrGotu[static_cast<size_t>(index)]) != movable.end();
      };
      auto choice = engine::waitUntil([&] {
        // Discards choices that cannot move and keeps looking, so one bad call does not end the
        // wait.
        while (auto index = TakeRemote(seat, kGotuOnTapRPC)) {
          if (movableIndex(*index)) {
            token = playing.arrGotu[static_cast<size_t>(*index)];
            return true;
          }
          vintor::QBDebug::LogWarning("Dicequest dropped a tap on token " + std::to_string(*index) + ", which cannot move");
        }
        return false;
      });
      co_await choice;
    } else {
      bool botChooses = bot;
      if (!bot) {
        ringedTokens = movable;
        choosing_ = true;
        auto choice = engine::waitUntil([this] { return tapped_ >= 0 || timedOutChoice_; });
        co_await choice;
        choosing_ = false;
        // If a tap and the time-out arrive together, the tap wins. Otherwise token is -1 for now
        // and BotChoice replaces it below.
        botChooses = tapped_ < 0;
        token = tapped_;
        tapped_ = -1;
        timedOutChoice_ = false;
        ringedTokens.clear();
      }
      // A bot, or a player whose time ran out, moves by the bot's rule; online the owner
      // thinks 0.5 to 1 s first. The chosen token is tapped 0.5 s later.
      if (botChooses) {
        if (online_) {
          auto think = engine::waitSeconds(engine::Random::range(0.5f, 1.0f));
          co_await think;
        }
        token = match_->BotChoice(movable, number);
        auto tapLater = engine::waitSeconds(0.5f);
        co_await tapLater;
      }
      if (online_) {
        const auto index = std::find(playing.arrGotu.begin(), playing.arrGotu.end(), token) - playing.arrGotu.begin();
        // The choice travels as a one-character string of the place within the seat, so the third
        // token is sent as "2". The roll, by contrast, travels as a byte.
        Send(seat, kGotuOnTapRPC, rt::CallTarget::Others, {std::string(1, static_cast<char>('0' + index))});
      }
    }
    // Read before Move changes the table. A token that is ready to start takes one step whatever
    // was rolled: on a 6 the wait is 0.17 s and not 1.02 s.
    const int steps = match_->Table().Token(token).isReadyToStart ? 1 : number;
    next = match_->Move(token);
    // Move has already put the token at its end position, so an iPos equal to the path's length
    // means it reached the centre.
    const Gotu& moved = match_->Table().Token(token);
    Record({seat, number, token, moved.iPos});
    auto walk = engine::waitSeconds(MoveSeconds(steps, moved.iPos == static_cast<int>(moved.pathTile.size()), match_->LastCaptured()));
    co_await walk;
  } while (next == LudoMatch::Next::RollAgain);
  if (const auto& timer = timers_[static_cast<size_t>(seat)]) timer->StopTimer();
  // Sent to this device as well, so the owner also passes the turn through AwaitTurnEnd, by the
  // same road as the others.
  if (online_ && !remote) Send(seat, kPlayerCallBackRPC, rt::CallTarget::All, {static_cast<uint8_t>(number)});
  // A finished match waits for no turn-end call and goes straight on to the podium.
  if (online_ && next != LudoMatch::Next::Over) {
    startRoutine(AwaitTurnEnd(seat), "turnEnd");
    co_return;
  }
  AfterTurn(next);
}

// Online the turn passes on every device when its owner's turn-end call is played there.
engine::Routine LudoInGameScript::AwaitTurnEnd(int seat) {
  auto end = engine::waitUntil([this, seat] { return TakeRemote(seat, kPlayerCallBackRPC).has_value(); });
  co_await end;
  // Held until the call is played, so a player who leaves before sending it is still known as the
  // turn's holder and RemoveSeat can move play on.
  turnHeldBy_ = -1;
  PlayerProfile::listPlayerData = match_->listPlayerData();
  startRoutine(NextPlayerChaal(1.1f), "next");
}

void LudoInGameScript::Record(TraceEntry entry) {
  const auto [seat, number, token, iPos] = entry;
  vintor::QBDebug::Log("Dicequest " + match_->Seats()[static_cast<size_t>(seat)].name + " rolled " + std::to_string(number) +
                       (token < 0 ? ", no move" : ", token " + std::to_string(token) + " to " + std::to_string(iPos)));
  trace.push_back(entry);
}

void LudoInGameScript::AfterTurn(LudoMatch::Next next) {
  turnHeldBy_ = -1;
  PlayerProfile::listPlayerData = match_->listPlayerData();
  if (next == LudoMatch::Next::Over) {
    startRoutine(CallShowPodium(), "podium");
    return;
  }
  // On one device the next seat plays on the next frame.
  startRoutine(NextPlayerChaal(0), "next");
}

// Even without a delay it lets a frame pass, so the Turn that led here has returned before another
// starts under the same name.
engine::Routine LudoInGameScript::NextPlayerChaal(float delay) {
  if (delay > 0) {
    auto wait = engine::waitSeconds(delay);
    co_await wait;
  } else {
    auto frame = engine::nextFrame();
    co_await frame;
  }
  // Tested again after the wait, because a seat removed meanwhile can have ended the match.
  if (match_->isGameOver()) co_return;
  startRoutine(Turn(), "turn");
}

// For a seat that has a networked object. Its calls are unhooked before the seat is removed, so
// nothing new from the leaver is queued.
void LudoInGameScript::RemodePhotnPlayer(int seat) {
  const LudoSeat& leaving = match_->Seats()[static_cast<size_t>(seat)];
  removedMsg[static_cast<size_t>(seat)] = "\"" + leaving.PlayerName + "\"\nDisconnected";
  vintor::QBDebug::Log("Dicequest " + removedMsg[static_cast<size_t>(seat)]);
  if (const auto& timer = timers_[static_cast<size_t>(seat)]) timer->StopTimer();
  for (const char* method : kBoardCalls) seatViews_[static_cast<size_t>(seat)]->on(method, nullptr);
  RemoveSeat(seat);
}

// Removes the first seat in the match's player list with this name; an unknown name, or no match
// yet, changes nothing.
void LudoInGameScript::RemodePlayer(const std::string& name) {
  if (!match_) return;
  const auto& players = match_->Players();
  const auto it = std::find_if(players.begin(), players.end(),
                               [&](int k) { return match_->Seats()[static_cast<size_t>(k)].PlayerName == name; });
  if (it != players.end()) RemoveSeat(*it);
}

void LudoInGameScript::RemoveSeat(int seat) {
  // After the end the podium is on its way; a leaver changes nothing there.
  if (!match_ || isGameOver) return;
  // Both are noted before the removal, since removing the selected seat hands the turn on and the
  // comparison below needs the earlier state.
  const int before = match_->SelectedPlayer();
  const bool leaverHeldTheTurn = turnHeldBy_ == seat;
  match_->RemoveSeat(seat);
  PlayerProfile::listPlayerData = match_->listPlayerData();
  if (match_->isGameOver()) {
    // A turn or a wait for its end may still be running; both are stopped so that neither carries
    // on into the podium.
    stopRoutine("turn");
    stopRoutine("turnEnd");
    startRoutine(CallShowPodium(), "podium");
    return;
  }
  // A move hands the turn on before its walk ends here: a leaver still walking, or whose
  // turn-end call is awaited, sends no turn end, so the next seat plays without it.
  if (match_->SelectedPlayer() == before && !leaverHeldTheTurn) return;
  // Undoes what the interrupted turn left showing, so no arrow or ring accepts a tap before the
  // next seat's turn begins.
  turnHeldBy_ = -1;
  stopRoutine("turn");
  stopRoutine("turnEnd");
  isArrowShown = rolled_ = false;
  ringedTokens.clear();
  startRoutine(NextPlayerChaal(1.1f), "next");
}

engine::Routine LudoInGameScript::CallShowPodium() {
  // Set before the wait, so a player leaving during the next 3 s no longer changes the places, and
  // the turn timers see the match as over.
  isGameOver = true;
  // Read before the results are sent, so the podium receives the balances as they stood at the end
  // of play.
  const int coins = PlayerProfile::Coins(), gems = PlayerProfile::Gems();
  if (!reported_) {
    reported_ = true;
    DQ_MatchEndAPI::Instance().SendMatchEndResults();
  }
  auto wait = engine::waitSeconds(3.0f);
  co_await wait;
  std::string places;
  for (const PlayerData& record : PlayerProfile::listPlayerData) places += " " + record.sName + " " + std::to_string(record.iPos);
  vintor::QBDebug::Log("Dicequest podium:" + places);
  if (auto podium = PodiumScreen::Instance()) podium->UpdatePodiumRank(PlayerProfile::listPlayerData, coins, gems);
}

}  // namespace jollivo::dicequest
