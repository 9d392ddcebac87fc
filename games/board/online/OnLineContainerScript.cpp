/*
 * Carries the wait before an online match through a chain of room events and timed steps:
 * connecting leads to the lobby, the lobby to matchmaking, and the joined room to two calls on its
 * scene view, one announcing the start and one naming its second. `Start` subscribes before it
 * connects, so no step of that chain is missed. Event handlers and timers mostly change state,
 * above all the seat table `dicPhotonPlayers`, which the seat layout, the full-table test, the
 * colours and the start check read. `LateUpdate` then turns that state into what the widgets show.
 * An adopted start second ends the wait and goes out through `_Callback`.
 */
#include "games/board/online/OnLineContainerScript.h"

#include <algorithm>

#include "engine/Random.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/DQ_IngameLoadingScript.h"
#include "games/board/online/HeroScript.h"
#include "games/board/online/OnlineSeating.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/mini/common/SceneParts.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::dicequest {

namespace rt = sdk::realtime;

namespace {
// Room names are six digits, 111111 to 999998.
std::string RandomRoomName() { return std::to_string(engine::Random::range(111111, 999999)); }

// Returns the undo of the subscription it makes, so events with different handler types can share
// one list of plain functions. The event is held by reference and must outlive the returned
// function.
template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler handler) {
  auto id = event.add(std::move(handler));
  return [&event, id] { event.remove(id); };
}
}  // namespace

// `invoke`, `invokeRepeating` and `cancelInvoke` name these methods by string, so a name changed
// here must change at each of those calls too.
OnLineContainerScript::OnLineContainerScript() {
  registerOperation("FindStep", &OnLineContainerScript::FindStep);
  registerOperation("CoinCheck", &OnLineContainerScript::CoinCheck);
  registerOperation("MatchingStep", &OnLineContainerScript::MatchingStep);
  registerOperation("WaitingStep", &OnLineContainerScript::WaitingStep);
}

// `manager` and `request` must be set before this runs: `rooms()` dereferences the one, and the
// timer's kind and the table size come from the other. A store screen assigned later would not get
// its close handler.
void OnLineContainerScript::Start() {
  finder_ = FindTimer(request.friends ? FindTimer::Kind::Friends : FindTimer::Kind::Online);
  PlayerProfile::round_start_type = "match_making";
  PlayerProfile::round_type = request.friends ? "vs_friends" : "play_online";
  timerText = FindClockText(finder_.Left());
  rt::RoomEvents& events = rooms().events();
  unsubscribe_.push_back(Subscribe(events.connectedToMaster, [this] { rooms().JoinLobby(MatchLobby()); }));
  unsubscribe_.push_back(Subscribe(events.joinedLobby, [this] { Matchmake(); }));
  // Finding no open room is an ordinary outcome of the random join, so it leads to a room of the
  // player's own, without a bot request, and not to the error screen.
  unsubscribe_.push_back(Subscribe(events.joinRandomFailed, [this](int32_t, const std::string&) { CreateOwnRoom(false); }));
  unsubscribe_.push_back(Subscribe(events.createRoomFailed, [this](int32_t, const std::string& why) { Failed(why); }));
  unsubscribe_.push_back(Subscribe(events.joinRoomFailed, [this](int32_t, const std::string& why) { Failed(why); }));
  // Outside a room no start call can end the wait: say why instead of waiting for ever.
  unsubscribe_.push_back(Subscribe(events.connectionFailed, [this](const std::string& why) { Failed(why); }));
  unsubscribe_.push_back(Subscribe(events.joinedRoom, [this] { JoinedRoom(); }));
  // Runs for the local player's object as well as the others'. The table entry is written first so
  // that `TableFull` counts the newcomer: with two seats, the second object makes the timer jump
  // to the announcement. A friends' table waits for Go or the clock instead, and a timer already
  // past the announcement is not sent back to it.
  unsubscribe_.push_back(Subscribe(events.instantiated, [this](const rt::ViewPtr& view) {
    if (view->prefab() != "OnLinePlayer") return;
    dicPhotonPlayers[view->owner()] = view;
    ShowHero(view);
    seatsChanged_ = true;
    if (TableFull() && !request.friends && !finder_.announced()) finder_.JumpToAnnouncement();
  }));
  // Taking the entry out also makes the table no longer full: two seats drop from 2 to 1, and Back
  // can show again if no start is announced yet.
  unsubscribe_.push_back(Subscribe(events.playerLeft, [this](const rt::RoomPlayer& player) {
    dicPhotonPlayers.erase(player.actor);
    seatsChanged_ = true;
    if (const auto hero = heroes.find(player.actor); hero != heroes.end()) {
      if (hero->second) engine::destroy(hero->second->gameObject());
      heroes.erase(hero);
    }
  }));

  BuildWidgets();
  if (storeScreen) {
    const auto id = storeScreen->onClose.add([this](bool bought) { CloseStoreScreen(bought); });
    // The store is captured as a handle and tested when the undo runs, so a store destroyed before
    // this screen is skipped.
    unsubscribe_.push_back([store = storeScreen, id] {
      if (store) store->onClose.remove(id);
    });
  }
  UpdateCoins();
  iMatchingIndex = 0;
  // Called once directly so that the label is not blank until the first timed step 0.2 s later.
  MatchingStep();
  invokeRepeating("MatchingStep", kFirstMatchingStep, kTextStep);
  rooms().SetCallShortcuts(RpcList());
  // With automatic lobby joining off, the `connectedToMaster` handler picks the lobby itself:
  // `MatchLobby()`, the same one the random join searches.
  rooms().SetAutoJoinLobby(false);
  if (!rooms().IsConnected()) rooms().Connect(kGameVersion);
  // The find clock starts here and not on entering a room, so time spent connecting counts against
  // it.
  invoke("FindStep", 0);
}

// Each player's object on the screen; the seat layout gives it its slot.
void OnLineContainerScript::ShowHero(const rt::ViewPtr& view) {
  // One hero per actor number: a further object of the same owner replaces the seat table's view
  // but keeps the hero already on screen.
  if (heroes.contains(view->owner())) return;
  auto object = engine::GameObject::create("OnLinePlayer", gameObject());
  auto hero = object->addComponent<HeroScript>();
  hero->OnPhotonInstantiate(rooms(), view);
  heroes[view->owner()] = hero;
}

// The local player's object in slot 1, the others in the table's order in the next slots; the
// slots left empty show their placeholders until the start is announced. A full table hides
// the matching text.
void OnLineContainerScript::LayOutSeats() {
  // `LateUpdate` calls this when the flag is set, so several joins and departures in one frame
  // cost a single layout.
  seatsChanged_ = false;
  const int seats = SeatCount();
  int placed = 0;
  size_t next = 1;
  // The map runs in order of actor number, and index 0 is kept for the local player. With four
  // seats and actors 1, 2 (local) and 3, actor 1 takes index 1, actor 2 index 0 and actor 3 index
  // 2; `placed` ends at 3, so just the placeholder at index 3 stays.
  for (const auto& [actor, view] : dicPhotonPlayers) {
    const auto hero = heroes.find(actor);
    if (hero == heroes.end() || !hero->second) continue;
    size_t slot = 0;
    if (!view->isMine()) {
      // An object beyond the table's seats is left where it is; without this test a fifth one
      // would index past the end of `m_Pos`.
      if (next >= static_cast<size_t>(seats)) continue;
      slot = next++;
    }
    engine::Transform& at = hero->second->gameObject().transform();
    // Hero and slot are both children of this screen's object, so the local position can be copied
    // as it stands. Under different parents it would have to be converted.
    at.setLocalPosition(m_Pos[slot]->transform().localPosition());
    at.setLocalScale({1, 1, 1});
    ++placed;
  }
  for (int k = 0; k < 4; ++k)
    m_FindingPlayer[static_cast<size_t>(k)]->gameObject().setActive(k < seats && k >= placed && !finder_.announced());
  m_MatchingContainer->setActive(placed < seats);
}

// Asks for the room at each step, so a creator's text changes from "Creating Room" to "Waiting for
// Players" at the first step after the room is entered. The index is advanced after the text is
// shown.
void OnLineContainerScript::MatchingStep() {
  std::string prefix = "Waiting";
  if (request.friends && request.createRoom && !request.invite) prefix = rooms().InRoom() ? "Waiting for Players" : "Creating Room";
  lbl_Matching->setText(prefix + DQ_IngameLoadingScript::listMatching[static_cast<size_t>(iMatchingIndex)]);
  iMatchingIndex = (iMatchingIndex + 1) % static_cast<int>(DQ_IngameLoadingScript::listMatching.size());
}

// Advances before showing, the reverse of `MatchingStep`, because `HideButton` has already put up
// entry 0.
void OnLineContainerScript::WaitingStep() {
  iWaitingIndex = (iWaitingIndex + 1) % static_cast<int>(listWaiting.size());
  lbl_Waiting->setText(listWaiting[static_cast<size_t>(iWaitingIndex)]);
}

// The handlers in this list capture `this`; left subscribed, the room events and the store would
// call into a destroyed screen.
void OnLineContainerScript::OnDestroy() {
  for (auto& off : unsubscribe_) off();
  unsubscribe_.clear();
}

// `BeginMatch` does not turn this off, so the room client goes on being serviced after the widgets
// are hidden, as long as this component stays active.
void OnLineContainerScript::Update() { rooms().Service(); }

// Over the match scene, on a backdrop of its own that takes the taps its widgets miss, until
// the match starts: the loading screen shows from then on.
void OnLineContainerScript::BuildWidgets() {
  constexpr int kDepth = 520;
  // Depth 518 is the lowest given out here, one below the room code's plate, so the backdrop
  // covers none of these widgets.
  m_Backdrop = engine::Handle<engine::GameObject>(
      &common::MakeTappable("Backdrop", gameObject(), "dq_background", 720, 1280, {}, kDepth - 2)->gameObject());
  // The room's mode and entry fee, top centre and under the player's coins at the right, once
  // in a room: clear of the room code's plate below them and of the call button, which rests
  // at the top left.
  m_ModeIcon = common::MakeSprite("ModeIcon", gameObject(), "classic-icon", 150, 150, {0, 500, 0}, kDepth);
  m_ModeIcon->gameObject().setActive(false);
  m_EntryCoinPanel = engine::GameObject::create("EntryCoins", gameObject());
  m_EntryCoinPanel->transform().setLocalPosition({220, 470, 0});
  common::MakeSprite("Plate", *m_EntryCoinPanel, "dq_field", 200, 64, {}, kDepth)->type = engine::ui::Sprite::Type::Sliced;
  common::MakeSprite("Icon", *m_EntryCoinPanel, "coin_icon", 50, 50, {-70, 0, 0}, kDepth + 1);
  lbl_WinValue = MenuLabel(*m_EntryCoinPanel, "Label", "", {20, 0, 0}, 30, kDepth + 1);
  m_EntryCoinPanel->setActive(false);
  // Slots 1 and 2 above, 3 and 4 below; 3 and 4 only for a table of four.
  static constexpr float kSlots[4][2] = {{-160, 80}, {160, 80}, {-160, -170}, {160, -170}};
  for (size_t k = 0; k < 4; ++k) {
    m_Pos[k] = engine::GameObject::create("Pos_" + std::to_string(k + 1), gameObject());
    m_Pos[k]->transform().setLocalPosition({kSlots[k][0], kSlots[k][1], 0});
    auto placeholder = engine::GameObject::create("FindingPlayer_" + std::to_string(k + 1), *m_Pos[k]);
    m_FindingPlayer[k] = placeholder->addComponent<DQ_FindingPlayer>();
    placeholder->setActive(k < 2 || SeatCount() != 2);
  }
  m_MatchingContainer = engine::GameObject::create("Matching", gameObject());
  m_MatchingContainer->transform().setLocalPosition({0, -370, 0});
  lbl_Matching = MenuLabel(*m_MatchingContainer, "Label", "", {}, 34, kDepth);
  // From the announcement: "Starting Game" over the 5-s clock.
  lbl_Waiting = MenuLabel(gameObject(), "Waiting", listWaiting[0], {0, -430, 0}, 34, kDepth);
  lbl_Waiting->gameObject().setActive(false);
  m_TimerBox = engine::GameObject::create("Timer", gameObject());
  m_TimerBox->transform().setLocalPosition({0, -520, 0});
  common::MakeSprite("Plate", *m_TimerBox, "dq_field", 180, 70, {}, kDepth)->type = engine::ui::Sprite::Type::Sliced;
  lbl_Timer = MenuLabel(*m_TimerBox, "Label", "", {}, 36, kDepth + 1);
  m_TimerBox->setActive(false);
  m_RoomCodeContainer = engine::GameObject::create("RoomCode", gameObject());
  m_RoomCodeContainer->transform().setLocalPosition({0, 300, 0});
  // On a plate of its own.
  common::MakeSprite("Plate", *m_RoomCodeContainer, "dq_panel", 340, 260, {0, -10, 0}, kDepth - 1)->type = engine::ui::Sprite::Type::Sliced;
  MenuLabel(*m_RoomCodeContainer, "Title", "Room Code", {0, 60, 0}, 32, kDepth);
  lbl_RoomCode = MenuLabel(*m_RoomCodeContainer, "Label", "", {}, 56, kDepth);
  m_ShareButton = MenuButton(*m_RoomCodeContainer, "Share", "dq_button", 200, 80, {0, -80, 0}, "Share", kDepth);
  m_ShareButton->onClick.add([this] { ShareButtonTap(); });
  m_RoomCodeContainer->setActive(false);
  m_GoButton = MenuButton(gameObject(), "Go", "dq_button", 240, 100, {0, -300, 0}, "Go", kDepth);
  m_GoButton->onClick.add([this] { GoButtonTap(); });
  m_GoButton->gameObject().setActive(false);
  m_CoinButton = MenuButton(gameObject(), "Coins", "dq_field", 200, 64, {220, 560, 0}, "", kDepth);
  m_CoinButton->onClick.add([this] { CoinButtonOnTap(); });
  common::MakeSprite("Icon", m_CoinButton->gameObject(), "coin_icon", 50, 50, {-70, 0, 0}, kDepth + 1);
  lbl_Coins = MenuLabel(m_CoinButton->gameObject(), "Label", "", {20, 0, 0}, 30, kDepth + 1);
  m_BackButton = MenuButton(gameObject(), "Back", "dq_button", 200, 90, {0, -450, 0}, "Back", kDepth);
  m_BackButton->onClick.add([this] { BackButtonTap(); });
  // Over everything else of the screen, so its OK is what a tap reaches.
  m_TimeOutScreen = MenuPanel(gameObject(), "TimeOut", 560, 420, kDepth + 10);
  lbl_TimeOutHeader = MenuLabel(*m_TimeOutScreen, "Header", "", {0, 130, 0}, 44, kDepth + 11);
  lbl_TimeOutMessage = MenuLabel(*m_TimeOutScreen, "Message", "", {0, 20, 0}, 28, kDepth + 11);
  MenuButton(*m_TimeOutScreen, "Ok", "dq_button", 200, 90, {0, -120, 0}, "OK", kDepth + 11)->onClick.add([this] { BackButtonTap(); });
  m_TimeOutScreen->setActive(false);
}

// The texts and visibility set here are worked out afresh from state, so a handler should change
// the state (`timerText`, `timeOutShown`, `isSendHideButtonRPC`) and not the widget, whose setting
// would be overwritten on the next pass.
void OnLineContainerScript::LateUpdate() {
  if (seatsChanged_) LayOutSeats();
  lbl_Timer->setText(timerText);
  // Another player who cannot pay the room's bet says so over their object.
  for (const auto& [actor, hero] : heroes) {
    if (!hero || !hero->m_OutOfCoinSpeach) continue;
    const rt::RoomPlayer* player = rooms().InRoom() ? rooms().Player(actor) : nullptr;
    // Hidden as well when the room no longer knows the actor. The comparison is strict: at a bet
    // of 100, a player with 80 coins gets the bubble and one with exactly 100 does not.
    hero->m_OutOfCoinSpeach->setActive(player && !hero->isMine && PhotonGameManager::GetPlayerProperties(*player).coins < iBetValues);
  }
  const bool codeShown = request.friends && request.createRoom && !request.invite && rooms().InRoom() && !isSendHideButtonRPC;
  if (codeShown) lbl_RoomCode->setText(sRoomCode);
  m_RoomCodeContainer->setActive(codeShown);
  m_GoButton->gameObject().setActive(GoButtonShown() && !timeOutShown);
  m_BackButton->gameObject().setActive(BackButtonShown());
  // The texts are written just as the screen opens; a message changed while it is open does not
  // appear. `Failed` sets a header, while a refused start in `StartGame` sets none and so gets the
  // "Time Out" texts.
  if (timeOutShown && !m_TimeOutScreen->activeSelf()) {
    // A time-out of the search says so; a failure names itself and says what the service said.
    lbl_TimeOutHeader->setText(timeOutHeader.empty() ? "Time Out" : timeOutHeader);
    lbl_TimeOutMessage->setText(timeOutHeader.empty() ? "No players found.\nPlease try again." : timeOutMessage);
  }
  m_TimeOutScreen->setActive(timeOutShown);
}

// A full table withdraws Back even before the announcement, and the announced flag keeps it away
// if someone leaves afterwards.
bool OnLineContainerScript::BackButtonShown() const {
  return !leaving_ && !timeOutShown && !isSendHideButtonRPC && !TableFull() && !starts_.handled();
}

// `leaving_` makes a second tap do nothing and hides Back. The find step is cancelled before
// leaving so that the timer cannot announce a start or create a room on the way out.
void OnLineContainerScript::BackButtonTap() {
  if (leaving_) return;
  leaving_ = true;
  PlayTapSound();
  cancelInvoke("FindStep");
  dicPhotonPlayers.clear();
  LeaveOnlineToMenu();
}

void OnLineContainerScript::ShareButtonTap() {
  PlayTapSound();
  startRoutine(ShareAtFrameEnd(ShareText(vintor::Etcetera::ShareURL(), sRoomCode)), "share");
}

std::string OnLineContainerScript::ShareText(const std::string& storeUrl, const std::string& roomCode) {
  return "Install Jollivo and play Dicequest with me.\n\"" + storeUrl + "\"\nChoose Play with Friends, Join my Room with code \"" +
         roomCode + "\"";
}

// The text is taken by value because the routine outlives the tap handler that built it; a
// reference would dangle after the wait for the frame's end.
engine::Routine OnLineContainerScript::ShareAtFrameEnd(std::string text) {
  auto end = engine::endOfFrame();
  co_await end;
  vintor::Etcetera::shareWithNativeShareIntent(kShareSubject, text, "", "");
}

// Tests `manager` itself because `rooms()` would dereference it unchecked. The count runs over
// seat objects, so a player whose object has not appeared yet is left out. At a bet of 100,
// balances of 100, 250 and 40 give two who can pay, and Go shows.
bool OnLineContainerScript::GoButtonShown() const {
  if (!request.friends || !request.createRoom || isSendHideButtonRPC || !manager || !manager->Rooms().InRoom()) return false;
  int canPay = 0;
  for (const auto& [actor, view] : dicPhotonPlayers)
    if (const rt::RoomPlayer* player = manager->Rooms().Player(actor))
      if (PhotonGameManager::GetPlayerProperties(*player).coins >= iBetValues) ++canPay;
  return canPay >= 2;
}

// Outside a room just the label changes; `Matchmake` hands the same player record to the
// properties before a room is entered.
void OnLineContainerScript::UpdateCoins() {
  if (lbl_Coins) lbl_Coins->setText(DQ_Util::DisplayIndianFormet(request.player.coins));
  // The Go button follows the property each frame.
  if (manager && rooms().InRoom()) manager->updatePlayeCoins(request.player.coins);
}

// A purchase is credited to the profile, so the request's copy is refreshed from there before it
// is compared. Opening the store stopped the coin check, and this starts it again if the balance
// is still short; cancelling first keeps a single check pending. Before a room is joined the bet
// is 0, so a balance of 0 or more counts as enough.
void OnLineContainerScript::CloseStoreScreen(bool bought) {
  if (bought) {
    request.player.coins = PlayerProfile::Coins();
    UpdateCoins();
  }
  if (request.player.coins < iBetValues) {
    cancelInvoke("CoinCheck");
    invoke("CoinCheck", kAfterStore);
  }
}

// Schedules itself again until an early return ends the chain: at a bet of 500, a balance of 300
// brings the alert every 2.5 s, and a balance raised to 600 stops it. An open store ends it too,
// and `CloseStoreScreen` picks it up again.
void OnLineContainerScript::CoinCheck() {
  if (request.player.coins >= iBetValues || (storeScreen && storeScreen->IsOpen())) return;
  if (insufficientCoinGem) {
    insufficientCoinGem->gameObject().setActive(true);
    insufficientCoinGem->ShowAlert("Alert", kShortOfCoins, "QUIT", "GET COINS", true, true);
  }
  invoke("CoinCheck", kCoinCheckGap);
}

void OnLineContainerScript::CoinButtonOnTap() {
  // Stops the pending check so that the alert does not come up over the store.
  cancelInvoke("CoinCheck");
  PlayTapSound();
  if (storeScreen) storeScreen->OpenStore(true);
}

void OnLineContainerScript::GoButtonTap() {
  // The button's visibility dates from the last `LateUpdate`; a player may have left or run short
  // since, so the condition is tested again.
  if (!GoButtonShown()) return;
  PlayTapSound();
  cancelInvoke("FindStep");
  Announce();
}

// The player's properties are set before any room is asked for, because the others in the room
// read this player's coins from them.
void OnLineContainerScript::Matchmake() {
  manager->InitPlayerProperties(request.player);
  if (request.friends) {
    if (request.createRoom) {
      sRoomCode = RandomRoomName();
      rt::RoomOptions options = MatchRoomOptions(request.invite ? request.seats : 4, 4, request.gameMode, request.bet);
      // An invite's room is found by its name alone, handed on once it is made.
      options.visible = request.invite;
      rooms().CreateRoom(sRoomCode, options);
    } else {
      sRoomCode = request.roomCode;
      rooms().JoinRoom(sRoomCode);
    }
    return;
  }
  const std::string refused = rooms().JoinRandomRoom(
      {.expectedMaxPlayers = request.seats, .lobby = MatchLobby(), .filter = MatchFilter(request.seats, request.gameMode, request.bet)});
  // A non-empty return is an immediate refusal and ends the search. Finding no room is reported
  // later through `joinRandomFailed` and creates one instead.
  if (!refused.empty()) Failed(refused);
}

// The find timer can also ask for this outside a room, so friends are turned back here: their room
// is made or joined by name in `Matchmake`.
void OnLineContainerScript::CreateOwnRoom(bool botWanted) {
  if (request.friends) return;
  rt::RoomOptions options = MatchRoomOptions(request.seats, request.seats, request.gameMode, request.bet);
  // The bot request travels as a property of the room, 1 when a bot is wanted. `FindStep` writes
  // the same property when the room already exists.
  options.properties["C0"] = int32_t{botWanted ? 1 : 0};
  rooms().CreateRoom(RandomRoomName(), options);
}

void OnLineContainerScript::JoinedRoom() {
  // Both call handlers are bound before the player's own object is made, because that object may
  // fill the table and set off the announcement, which arrives through them.
  const rt::ViewPtr view = rooms().BindSceneView(kSceneView);
  view->on(kHideButtonRPC, [this](const rt::CallArgs&, const rt::CallInfo&) { HideButton(); });
  view->on(kTimeOverAndStartGameRPC, [this](const rt::CallArgs& args, const rt::CallInfo&) {
    // The sender puts the second first, as `int64_t`, and the seat count after it, which is not
    // read here. `get_if` gives null for any other type, so such a call is dropped without an
    // exception.
    const int64_t* second = args.empty() ? nullptr : std::get_if<int64_t>(&args.front());
    if (!second) {
      vintor::QBDebug::LogWarning("Dicequest dropped a start call without its second");
      return;
    }
    StartGame(*second);
  });
  rooms().Instantiate("OnLinePlayer");
  // The room's bet and mode override the player's own request, which matters to a friend joining
  // by code. A property that is absent or not an `int32_t` leaves the earlier value in place.
  if (const int32_t* bet = rt::valueAs<int32_t>(rooms().Room()->properties, "C3")) iBetValues = *bet;
  if (const int32_t* mode = rt::valueAs<int32_t>(rooms().Room()->properties, "C2")) PlayerProfile::iGameMode = *mode;
  lbl_WinValue->setText(std::to_string(iBetValues));
  m_EntryCoinPanel->setActive(true);
  if (const std::string icon = DQ_IngameLoadingScript::ModeIcon(PlayerProfile::iGameMode); !icon.empty()) {
    m_ModeIcon->setSpriteName(icon);
    DQ_Util::SetObjectBySize(150, m_ModeIcon->gameObject());
    m_ModeIcon->gameObject().setActive(true);
  }
  cancelInvoke("CoinCheck");
  if (request.player.coins < iBetValues) invoke("CoinCheck", kCoinCheckGap);
  if (auto host = DQ_GameManager::Instance(); host && request.friends) host->JoinAudioChatChannel(rooms().Room()->name);
  if (request.friends && request.invite && request.createRoom && _InviteRoomCallback) _InviteRoomCallback(rooms().Room()->name);
  // Keeps random joins out of a friends' room; it can still be joined by its name.
  if (request.friends) rooms().SetRoomVisible(false);
}

// Closes the room so that nobody joins a table showing an error, and stops the timer so that it
// cannot announce a start behind the message. The player stays in the room until OK, which goes
// through `BackButtonTap`.
void OnLineContainerScript::Failed(const std::string& message) {
  vintor::QBDebug::LogWarning("Dicequest pre-match: " + message);
  if (rooms().InRoom()) {
    rooms().SetRoomVisible(false);
    rooms().SetRoomOpen(false);
  }
  cancelInvoke("FindStep");
  timeOutShown = true;
  timeOutHeader = "Error";
  timeOutMessage = message;
}

void OnLineContainerScript::FindStep() {
  // Several paths schedule this step, so any one still pending is dropped first; two running
  // chains would make the clock count too fast.
  cancelInvoke("FindStep");
  timerText = FindClockText(finder_.Left());
  const FindTimer::Step step = finder_.Take(TableFull());
  if (finder_.TakeBotRequest()) {
    ++botRequests;
    if (rooms().InRoom()) rooms().SetRoomProperties({{"C0", int32_t{1}}});
    else CreateOwnRoom(true);
  }
  switch (step) {
    // Of these steps, `Next` alone keeps the chain going. After an announcement `HideButton`
    // schedules it again, and after a start call `StartGame` takes over.
    case FindTimer::Step::Next: invoke("FindStep", FindTimer::kStep); break;
    case FindTimer::Step::Announce: Announce(); break;
    case FindTimer::Step::SendStart: {
      // Uses the room service's clock, so devices whose own clocks differ agree on the moment. The
      // division drops the fraction: 90,700 ms gives 90, plus the lead. Each device that heard the
      // announcement runs this timer, so several start calls may arrive, and `starts_` decides
      // between them.
      const int64_t second = rooms().ServerTimeMillis() / 1000 + kStartLead;
      if (!rooms().Call(kSceneView, kTimeOverAndStartGameRPC, rt::CallTarget::All, false, {second, int32_t{SeatCount()}}))
        StartGame(second);  // out of a room the call cannot go; the start check answers for it
      break;
    }
  }
}

void OnLineContainerScript::Announce() {
  // Set before the call goes out, so that Go, Back and the room code disappear without waiting for
  // it to return. The room is closed first too, so that nobody joins between the announcement and
  // the dealing of colours. Outside a room the call cannot be sent, and the handler is run
  // directly.
  isSendHideButtonRPC = true;
  rooms().SetRoomVisible(false);
  rooms().SetRoomOpen(false);
  if (!rooms().Call(kSceneView, kHideButtonRPC, rt::CallTarget::All, false, {})) HideButton();
}

// A player whose coins no longer cover the bet when the start is announced, or when a start
// fails, leaves the table; the alert's QUIT takes them to the menu.
void OnLineContainerScript::TurnAwayShortOfBet() {
  // A coin check still pending would replace the QUIT-only alert with the one offering coins. The
  // room is left even when the scene has no alert to show.
  cancelInvoke("CoinCheck");
  if (manager) manager->LeaveRoom();
  if (!insufficientCoinGem) return;
  insufficientCoinGem->gameObject().setActive(true);
  insufficientCoinGem->ShowAlert("Alert", kShortOfCoins, "QUIT", "", true, true);
}

// Runs on each device the announcement reaches. The balance is tested first, so a player who
// cannot pay leaves before the countdown is set up here.
void OnLineContainerScript::HideButton() {
  if (request.player.coins < iBetValues) return TurnAwayShortOfBet();
  isSendHideButtonRPC = true;
  finder_.Announced();
  std::vector<rt::ViewPtr> byJoin;
  for (const auto& [actor, view] : dicPhotonPlayers) byJoin.push_back(view);
  // View ids are the same on all devices, so sorting by them lets each device deal the same
  // colours without sending them.
  std::sort(byJoin.begin(), byJoin.end(), [](const rt::ViewPtr& a, const rt::ViewPtr& b) { return a->id() < b->id(); });
  const std::vector<std::string> letters = SeatColourLetters(static_cast<int>(byJoin.size()));
  colours.clear();
  // Bounded by the number of letters, so `SeatColourLetters` must not return more than the count
  // it was given, or `byJoin` is read past its end.
  for (size_t i = 0; i < letters.size(); ++i) {
    colours[byJoin[i]->owner()] = letters[i];
    if (const auto hero = heroes.find(byJoin[i]->owner()); hero != heroes.end() && hero->second) hero->second->SetAvatatColor(letters[i]);
  }
  timerText = FindClockText(finder_.Left());
  m_TimerBox->setActive(true);
  iWaitingIndex = 0;
  lbl_Waiting->setText(listWaiting[0]);
  lbl_Waiting->gameObject().setActive(true);
  // Cancelled before it is repeated, so a second announcement does not make the text step twice as
  // often.
  cancelInvoke("WaitingStep");
  invokeRepeating("WaitingStep", kTextStep, kTextStep);
  for (const auto& placeholder : m_FindingPlayer) placeholder->gameObject().setActive(false);
  if (rooms().InRoom()) {
    rooms().SetRoomVisible(false);
    rooms().SetRoomOpen(false);
  }
  // Drops a step left over from the search, so that the countdown begins with one full step.
  cancelInvoke("FindStep");
  invoke("FindStep", FindTimer::kStep);
}

void OnLineContainerScript::StartGame(int64_t startSecond) {
  const int64_t now = rooms().ServerTimeMillis() / 1000;
  // Yields nothing for a second that is not to be acted on, and the method then ends without
  // touching the screen. The adopted value, not the argument, is what `_Callback` gets.
  const std::optional<int64_t> adopted = starts_.Take(startSecond, now);
  if (!adopted) return;
  const StartRoom room{.friends = request.friends,
                       .balance = request.player.coins,
                       .bet = iBetValues,
                       .inRoom = rooms().InRoom(),
                       .roomPlayers = rooms().InRoom() ? static_cast<int>(rooms().Players().size()) : 0,
                       .seatObjects = static_cast<int>(dicPhotonPlayers.size()),
                       .seatsNeeded = request.seats};
  if (!MatchMayStart(room)) {
    vintor::QBDebug::LogWarning("Dicequest pre-match: the table may not start");
    // A refusal for lack of coins ends in the QUIT alert; the other refusals show the time-out
    // screen and put the alert away, so that it does not cover OK.
    if (room.balance < room.bet) return TurnAwayShortOfBet();
    timeOutShown = true;
    if (insufficientCoinGem) insufficientCoinGem->gameObject().setActive(false);
    if (rooms().InRoom()) {
      rooms().SetRoomVisible(false);
      rooms().SetRoomOpen(false);
    }
    return;
  }
  // The profile's figures must be in place before the callback hands over to the match, which
  // reads them.
  BeginMatch(room.roomPlayers);
  if (_Callback) _Callback(*adopted);
}

// The backend's start, the entry fee's analytics and the figures the match and its podium
// read later, on the table that starts.
void OnLineContainerScript::BeginMatch(int roomPlayers) {
  PlayerProfile::iPlayerJoinInVsFriend = roomPlayers;
  PlayerProfile::PlayerBetAmounts = PlayerProfile::iBetAmaount = iBetValues;
  PlayerProfile::iPhotonPlayers = static_cast<int>(dicPhotonPlayers.size());
  DQ_MatchEndAPI::Instance().StartMatch(request.friends ? quenbrook::GameMode::Multi_Group : quenbrook::GameMode::Multi_Single);
  // A friends' table has four seats but may start with fewer, so the players in the room are
  // counted: three give "play_online_3_player". Online, the chosen table size is used.
  const int players = request.friends ? roomPlayers : request.seats;
  quenbrook::GameAnalyticsEventTracker::Economy fee;
  fee.cat1 = "sink", fee.cat2 = "gameplay", fee.cat3 = "play_online_" + std::to_string(players) + "_player";
  fee.skuContent = "coin";
  fee.basicCurrSpent = iBetValues;
  quenbrook::GameAnalyticsEventTracker::Instance().LogEconomy(EventParameterMapping::APP_NAME, "Screen", "gameplay", fee);
  if (rooms().InRoom()) PlayerProfile::round_Id = rooms().Room()->name;
  // The seats show the players from here on; the wait is over.
  for (const auto& entry : heroes)
    if (entry.second) entry.second->m_Container->setActive(false);
  // Both repeats would otherwise go on setting texts on hidden labels.
  cancelInvoke("MatchingStep");
  cancelInvoke("WaitingStep");
  for (const auto& placeholder : m_FindingPlayer) placeholder->gameObject().setActive(false);
  // Go, Back and the room code are not in this list because `LateUpdate` sets them each frame and
  // would undo it; the announced flag keeps them hidden.
  for (engine::GameObject* shown : {m_MatchingContainer.get(), m_TimerBox.get(), m_EntryCoinPanel.get(), &lbl_Waiting->gameObject(),
                                    &m_ModeIcon->gameObject(), &m_CoinButton->gameObject(), m_Backdrop.get()})
    shown->setActive(false);
}

}  // namespace jollivo::dicequest
