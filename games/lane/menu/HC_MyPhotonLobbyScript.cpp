/*
 * Finds an opponent online and brings both players into the match at an agreed time. Start
 * subscribes to the room events and connects; the lobby event leads to an invited room, or to a
 * random join that falls back to creating a room. SearchAnimation runs beside this and keeps the
 * time limit, while PlayerCheck polls the room and reacts when the player count changes. With two
 * players present, clock probes go back and forth, the master client sends a start time, and
 * Update counts down to LoadMatch. The steps share fPlrFindTime, fWaitingTime and the names passed
 * to invoke.
 */
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"

#include <cmath>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/QBDebug.h"
#include "framework/UtilPictures.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/menu/ResizeUIRootManualHeight.h"
#include "games/lane/match/InGameScene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

namespace rt = sdk::realtime;
using engine::GameObject;
using engine::Handle;
using Hornclash::PhotonGameManager;
using Hornclash::PlayerProfile;

namespace {

constexpr int kStrangerFirst = 10, kStrangerLast = 22;
constexpr float kRandomJoinDelay = 1, kNotFoundDelay = 1, kPlayerCheckSeconds = 1, kProbeGapSeconds = 0.1f;
constexpr float kExchangeDelay = 0.25f, kIndicatorFirst = 1, kIndicatorPeriod = 0.5f;
constexpr const char* kWaitingLabel = "Waiting";

void PlayTap() {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
}

}  // namespace

void HC_AvatarOnLobby::SetPlayer(const Hornclash::NetworkPlayerInfo& info, bool isMe) {
  if (lbl_Name) lbl_Name->setText(info.name);
  if (lbl_Trophy) lbl_Trophy->setText(std::to_string(info.trophy));
  if (m_Arrow) m_Arrow->setActive(false);
  if (!spr_Icon) return;
  spr_Icon->setSpriteName(info.avatar);
  Hornclash::HC_Util::SetObjectBySizeHeight(kPictureHeight, spr_Icon->gameObject());
  // The icon and the picture start at x = -170; for the opponent both flip to 170, which mirrors
  // the tile. A second call for the opponent on the same tile would flip them back, so PlayerCheck
  // makes new tiles instead of refilling old ones.
  for (GameObject* object : {&spr_Icon->gameObject(), txt_Picture ? &txt_Picture->gameObject() : nullptr}) {
    if (isMe || !object) continue;
    engine::Vector3 at = object->transform().localPosition();
    at.x = -at.x;
    object->transform().setLocalPosition(at);
  }
  if (!txt_Picture) return;
  txt_Picture->gameObject().setActive(false);
  if (isMe) {
    spr_Icon->gameObject().setActive(false);
    txt_Picture->gameObject().setActive(true);
    Hornclash::HC_Util::ShowOwnRenderedAvatar(txt_Picture, kPictureHeight);
    return;
  }
  // The opponent's own picture is fetched just for an invited game with a picture address;
  // otherwise the named icon set above stays.
  if (!MyGameManager::GameInvite() || info.picUrl.empty()) return;
  vintor::FacebookPictureDownloader::DownloadPictureFromURL(
      info.picUrl, [picture = txt_Picture, sprite = spr_Icon](const std::shared_ptr<engine::Texture>& downloaded) {
        // PlayerCheck may have destroyed the tile before the download ends, so both handles are
        // tested first. A failed download leaves the icon showing, since the icon is hidden only
        // once the picture is in place.
        if (!downloaded || !picture) return;
        picture->setTexture(downloaded);
        Hornclash::HC_Util::SetObjectBySizeHeight(kPictureHeight, picture->gameObject());
        picture->gameObject().setActive(true);
        if (sprite) sprite->gameObject().setActive(false);
      });
}

engine::Color HC_MyPhotonLobbyScript::PingColour(int32_t ping, engine::Color current) {
  if (ping < 100) return {0, 1, 0, 1};
  if (ping < 500) return {1, float(ping - 100) / 400, 0, 1};
  if (ping >= 700 && ping < 800) return {1, 0, 0, 1};
  // A ping of 600, for example, matches no band and leaves the colour as it was; NetworkIndicator
  // passes in the sprite's present colour for this.
  return current;
}

// Looked up anew at each use instead of being stored, and null when there is no room manager, so
// callers test the result first.
rt::RoomClient* HC_MyPhotonLobbyScript::Rooms() const {
  auto* manager = PhotonGameManager::Instance();
  return manager ? &manager->Rooms() : nullptr;
}

void HC_MyPhotonLobbyScript::Awake() {
  if (auto host = MyGameManager::Instance()) host->isComeingFromIngame = true;
  // The names given here are the ones invoke, invokeRepeating, cancelInvoke and isInvoking use
  // below; a changed name must change in all these places, as the compiler can't check the
  // strings.
  registerOperation("JoinRandom", &HC_MyPhotonLobbyScript::JoinRandom);
  registerOperation("CreateRoom", &HC_MyPhotonLobbyScript::CreateRoom);
  registerOperation("SearchAnimation", &HC_MyPhotonLobbyScript::SearchAnimation);
  registerOperation("PlayerCheck", &HC_MyPhotonLobbyScript::PlayerCheck);
  registerOperation("WaitingText", &HC_MyPhotonLobbyScript::WaitingText);
  registerOperation("NetworkIndicator", &HC_MyPhotonLobbyScript::NetworkIndicator);
  registerOperation("SendProbe", &HC_MyPhotonLobbyScript::SendProbe);
  registerOperation("StartExchange", &HC_MyPhotonLobbyScript::StartExchange);
  registerOperation("PlayerNotFound", &HC_MyPhotonLobbyScript::PlayerNotFound);
}

void HC_MyPhotonLobbyScript::Start() {
  invite = MyGameManager::GameInvite();
  // A callback set before Start is kept; HandRoomToInvite is just the default.
  if (!_InviteRoomCallback) _InviteRoomCallback = MyGameManager::HandRoomToInvite;
  PlayerProfile::round_type = "vs_pvp_player";
  PlayerProfile::round_start_type = "new";
  if (auto arena = PlayerProfile::CurrentAreana()) {
    if (lbl_AreanaIndex) lbl_AreanaIndex->setText(arena->AreanaIndexName().value_or(""));
    if (lbl_AreanaName) lbl_AreanaName->setText(arena->Name().value_or(""));
  }
  engine::Time::setTimeScale(1);
  // The popup's buttons are wired before the room manager is looked up, because the early return
  // below shows that popup and the player still needs a way out. Both buttons end in the main
  // menu; Close also goes through BackButtonOnTap, without the tap sound.
  if (m_CloseButton)
    m_CloseButton->onClick.add([this] {
      if (m_DisconnectedPopup) m_DisconnectedPopup->setActive(false);
      BackButtonOnTap(false);
    });
  if (m_ReconnectButton) m_ReconnectButton->onClick.add([] { quenbrook::GameLoader::LoadScene(kMainMenuSceneName); });
  if (m_BackButton) m_BackButton->onClick.add([this] { BackButtonOnTap(true); });
  for (const auto& hidden : {m_PlayButton, m_RefreshButton})
    if (hidden) hidden->gameObject().setActive(false);
  if (lbl_Waiting) lbl_Waiting->gameObject().setActive(false);
  PlayerProfile::isLiveMode = false;

  rt::RoomClient* rooms = Rooms();
  if (!rooms) {
    engine::logError("HC_MyPhotonLobbyScript: no room manager; nothing to search with");
    ShowDisconnected();
    return;
  }
  // A room left over from an earlier match goes without ending the game it belongs to.
  if (rooms->InRoom()) rooms->LeaveRoom();
  // The handlers must be in place before Connect is called below, or an early event would find
  // nobody listening.
  auto& events = rooms->events();
  const auto joinedLobby = events.joinedLobby.add([this] { OnJoinedLobby(); });
  const auto failed = events.joinRandomFailed.add([this](int32_t, const std::string&) { OnJoinRandomFailed(); });
  const auto joinedRoom = events.joinedRoom.add([this] { OnJoinedRoom(); });
  const auto dropped = events.disconnected.add([this](const std::string&) { OnDisconnected(); });
  // The handlers capture this script, so OnDestroy has to remove them by the tokens kept here. The
  // closure holds a reference to the client's events, so the client must still exist when it runs.
  unsubscribe_.push_back([&events, joinedLobby, failed, joinedRoom, dropped] {
    events.joinedLobby.remove(joinedLobby);
    events.joinRandomFailed.remove(failed);
    events.joinedRoom.remove(joinedRoom);
    events.disconnected.remove(dropped);
  });
  view_ = rooms->BindSceneView(kViewId);
  // The clock exchange and the start signal both travel over this view; without it the countdown
  // can't begin.
  if (view_) {
    // Despite its name this call is a request: it carries no arguments, and the receiver answers
    // with its own time of day through kGetOppTime. The sender test drops a request that came from
    // this client itself.
    view_->on(Hornclash::kSetOppTime, [this](const rt::CallArgs&, const rt::CallInfo& info) {
      rt::RoomClient* client = Rooms();
      if (!client || info.sender == client->LocalActor()) return;
      client->Call(kViewId, Hornclash::kGetOppTime, rt::CallTarget::Others, true, {LocalTimeOfDayMillis()});
    });
    // The answer to a probe. It is paired with the arrival time on this device, and the resulting
    // offset is stored after each answer, so later probes can refine it.
    view_->on(Hornclash::kGetOppTime, [this](const rt::CallArgs& args, const rt::CallInfo& info) {
      rt::RoomClient* client = Rooms();
      if (!client) return;
      const auto peer = Hornclash::CheckedOppTime(args, info, client->LocalActor(), probe);
      if (!peer) return;
      probe.Answer(*peer, LocalTimeOfDayMillis());
      PlayerProfile::lTimeDelay = probe.Offset();
      if (probe.Done())
        vintor::QBDebug::Log("lane battle: the clock offset to the opponent is " + std::to_string(probe.Offset()) +
                        " ms, its best half round trip " + std::to_string(probe.HalfRoundTrip()) + " ms");
      // The probes go one at a time: an answer triggers the next after 0.1 s until kProbes have
      // been sent. After that the master client alone names the start, its own time plus the lead,
      // and the other side simply waits for it.
      if (probe.Sent() < Hornclash::ClockProbe::kProbes) {
        invoke("SendProbe", kProbeGapSeconds);
      } else if (client->IsMasterClient()) {
        client->Call(kViewId, Hornclash::kInGameSceneInit, rt::CallTarget::All, true,
                     {int32_t(1), LocalTimeOfDayMillis() + kStartLeadMillis});
      }
    });
    // The call goes to All, so the master client starts through this same handler as its opponent.
    // CheckedSceneInit gets the clock offset along with the local time and gives the countdown
    // left on this device. Setting fWaitingTime is what wakes Update; an empty result leaves it
    // alone.
    view_->on(Hornclash::kInGameSceneInit, [this](const rt::CallArgs& args, const rt::CallInfo& info) {
      rt::RoomClient* client = Rooms();
      if (!client) return;
      PlayerProfile::isLiveMode = true;
      const auto countdown = Hornclash::CheckedSceneInit(args, info, client->MasterActor(), client->IsMasterClient(),
                                                         PlayerProfile::lTimeDelay, LocalTimeOfDayMillis());
      if (countdown) fWaitingTime = float(*countdown);
    });
  }

  // With a connection already up the lobby step is run directly; otherwise Connect is called and
  // the joinedLobby event leads there.
  if (rooms->IsConnected())
    OnJoinedLobby();
  else
    PhotonGameManager::Instance()->Connect();
  if (spr_Network && !(m_Alert && m_Alert->gameObject().activeSelf())) {
    spr_Network->gameObject().setActive(true);
    invokeRepeating("NetworkIndicator", kIndicatorFirst, kIndicatorPeriod);
  }
  Hornclash::NetworkPlayerInfo me;
  me.name = quenbrook::PlayerProfile::PlayerName().value_or("");
  me.avatar = PlayerProfile::AvatarImageName();
  me.trophy = PlayerProfile::Trophy();
  // The player's own tile appears before there is a room. It goes into listAvatar so that
  // PlayerCheck removes it when it builds the tiles for the room.
  if (pfb_Avatar && m_PlayerAnchor) {
    auto tile = pfb_Avatar(*m_PlayerAnchor);
    tile->SetPlayer(me, true);
    listAvatar.push_back(engine::handleOf(tile->gameObject()));
  }
  PlayerProfile::ui_type = "screen";
  PlayerProfile::ui_name = "scr_vs_online";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
  // The icons shown while searching: 10 to 22 inclusive gives 13 names.
  listAvatarName.clear();
  for (int i = kStrangerFirst; i <= kStrangerLast; ++i) listAvatarName.push_back("UserIcon_" + std::to_string(i));
  // A Fisher-Yates shuffle: i runs from 13 down to 2 and slot i - 1 is swapped with one from 0 to
  // i - 1. It needs range to leave out its upper bound, or the index could run past the end.
  for (size_t i = listAvatarName.size(); i > 1; --i)
    std::swap(listAvatarName[i - 1], listAvatarName[size_t(engine::Random::range(0, int(i)))]);
  iCount = 0;
  // JoinRandom refuses to search when this is 0 or less, so it has to be set before that delayed
  // call comes due.
  fPlrFindTime = kFirstSearchSeconds;
  PlayerProfile::lTimeNeededStartPVPMatch = LocalTimeOfDayMillis() / 1000;
  invokeRepeating("SearchAnimation", kSearchStepSeconds, kSearchStepSeconds);
  if (invite) {
    // A friend's invite is a game between two players past the tutorial.
    fPlrFindTime = kInvitedSearchSeconds;
    PlayerProfile::isTutorailMode(false);
    PlayerProfile::iTutorailIndex(4);
    if (PlayerProfile::iGameCount() <= 1) PlayerProfile::iGameCount(2);
    PlayerProfile::isTutorailProgDone(true);
    if (m_BackButton) m_BackButton->gameObject().setActive(false);
  }
}

void HC_MyPhotonLobbyScript::OnDestroy() {
  // The room events and the view's calls both hold closures over this script, so both sets are
  // cleared; a late event would otherwise reach a destroyed object.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  if (view_)
    for (const char* call : {Hornclash::kSetOppTime, Hornclash::kGetOppTime, Hornclash::kInGameSceneInit})
      view_->on(call, nullptr);
}

void HC_MyPhotonLobbyScript::OnJoinedLobby() {
  rt::RoomClient* rooms = Rooms();
  if (!rooms || rooms->InRoom()) return;
  auto tuning = PlayerProfile::WinRatio();
  // The properties are set before joining a room, since the opponent's PlayerCheck reads name,
  // avatar and trophies from them to fill the tile.
  PhotonGameManager::Instance()->InitPlayerProperties(
      {.name = quenbrook::PlayerProfile::PlayerName().value_or(""),
       .avatar = PlayerProfile::AvatarImageName(),
       .trophy = PlayerProfile::Trophy(),
       .winRatio = tuning,
       .playerId = quenbrook::PlayerProfile::Id().value_or(""),
       .picUrl = {}});
  if (invite)
    JoinInvitedRoom();
  else
    invoke("JoinRandom", kRandomJoinDelay);
}

void HC_MyPhotonLobbyScript::JoinInvitedRoom() {
  rt::RoomClient* rooms = Rooms();
  if (!rooms || rooms->InRoom() || !invite) return;
  if (invite->lobbyId.empty()) {
    engine::logError("HC_MyPhotonLobbyScript: the invite names no lobby; there is no room to meet in");
    return;
  }
  // Both sides use the invite's lobbyId as the room name: the one whose invite is marked created
  // opens the room and the other joins it.
  if (invite->created)
    rooms->CreateRoom(invite->lobbyId, Hornclash::MatchRoomOptions(PlayerProfile::iCurrentAreana()));
  else
    rooms->JoinRoom(invite->lobbyId);
}

void HC_MyPhotonLobbyScript::JoinRandom() {
  rt::RoomClient* rooms = Rooms();
  // The call arrives 1 s late, so things may have changed: a room may have been joined or the
  // search time used up, and then nothing is asked for.
  if (!rooms || rooms->InRoom() || fPlrFindTime <= 0) return;
  const std::string filter = isFindiangAI ? Hornclash::kBotRoomFilter : Hornclash::ArenaFilter(PlayerProfile::iCurrentAreana());
  const std::string refused = rooms->JoinRandomRoom(
      {.expectedMaxPlayers = Hornclash::kRoomSize, .lobby = Hornclash::MatchLobby(), .filter = filter,
       .mode = rt::MatchMode::FillOldest});
  // JoinRandomRoom returns a reason as text when it turns the request down, and an empty string
  // when it takes it. A refusal is logged and not tried again here; a search that finds no room is
  // reported by the joinRandomFailed event.
  if (!refused.empty()) engine::logError("HC_MyPhotonLobbyScript: the search was refused: " + refused);
}

void HC_MyPhotonLobbyScript::OnJoinRandomFailed() {
  if (invite)
    JoinInvitedRoom();
  else
    invoke("CreateRoom", kRandomJoinDelay);
}

void HC_MyPhotonLobbyScript::CreateRoom() {
  rt::RoomClient* rooms = Rooms();
  // Called after a delay or straight from SearchAnimation, so it checks again that no room was
  // joined in the meantime.
  if (!rooms || rooms->InRoom()) return;
  rooms->CreateRoom("", Hornclash::MatchRoomOptions(PlayerProfile::iCurrentAreana()));
}

void HC_MyPhotonLobbyScript::OnJoinedRoom() {
  // The first check runs at once, so the tiles don't wait a second for the repeating one.
  PlayerCheck();
  invokeRepeating("PlayerCheck", kPlayerCheckSeconds, kPlayerCheckSeconds);
  // A CreateRoom still waiting from a failed random join is dropped now that there is a room.
  cancelInvoke("CreateRoom");
  rt::RoomClient* rooms = Rooms();
  if (!rooms || !rooms->Room()) return;
  const std::string room = rooms->Room()->name;
  // Nobody else finds an invite's room; it stays open for the invited player.
  if (invite) rooms->SetRoomVisible(false);
  if (_InviteRoomCallback) _InviteRoomCallback(room);
  MyGameManager::JoinAudioChat(room);
}

// Runs once per search step and does two jobs: it shows the next icon and takes the step off
// fPlrFindTime. At 0.2 s a step, 5 s left means 25 more calls.
void HC_MyPhotonLobbyScript::SearchAnimation() {
  if (lbl_FindingOpponent) lbl_FindingOpponent->setText(invite ? "waiting for opponent" : "Finding opponent...");
  if (spr_Searching && !listAvatarName.empty()) {
    spr_Searching->gameObject().setActive(true);
    spr_Searching->setSpriteName(listAvatarName[iCount]);
    Hornclash::HC_Util::SetObjectBySizeHeight(150, spr_Searching->gameObject());
    iCount = (iCount + 1) % listAvatarName.size();
  }
  fPlrFindTime -= kSearchStepSeconds;
  // Steps of 0.2 s added up in floats miss 0 by a hair; the search ends on the step that reaches it.
  if (fPlrFindTime > 1e-4f) return;
  rt::RoomClient* rooms = Rooms();
  // A public search that runs out the first time gets a second period in which bots may fill the
  // place. The repeating call goes on, so the next time fPlrFindTime runs out this branch is
  // passed over and the search ends below.
  if (!isFindiangAI && !invite) {
    isFindiangAI = true;
    fPlrFindTime = kBotSearchSeconds;
    if (!rooms || !rooms->InRoom()) {
      CreateRoom();
    } else {
      // LoadMatch reads this flag to record the round as one against a bot, and it sets the room
      // property back to 0.
      IsOpenConnectForBot = true;
      rooms->SetRoomProperties({{"C0", int32_t(1)}});
    }
    return;
  }
  cancelInvoke("SearchAnimation");
  // The room is hidden and closed before the alert, so that nobody joins a player who has stopped
  // waiting.
  if (rooms && rooms->InRoom()) {
    rooms->SetRoomVisible(false);
    rooms->SetRoomOpen(false);
  }
  // An invite's wait ends in the alert at once, a public search's a second later.
  if (invite)
    PlayerNotFound();
  else
    invoke("PlayerNotFound", kNotFoundDelay);
}

void HC_MyPhotonLobbyScript::PlayerNotFound() {
  // A public search gets here a second after it ended, and an opponent may have come in or the
  // connection dropped by then. In either case the alert would be wrong, so it is left out.
  if (m_DisconnectedPopup && m_DisconnectedPopup->activeSelf()) return;
  rt::RoomClient* rooms = Rooms();
  if (rooms && rooms->InRoom() && rooms->Players().size() >= 2) return;
  if (m_Alert) {
    m_Alert->gameObject().setActive(true);
    m_Alert->SetPopup("Alert!", "Player not found.", "OK", true, false, true);
  }
}

void HC_MyPhotonLobbyScript::PlayerCheck() {
  rt::RoomClient* rooms = Rooms();
  if (!rooms || !rooms->InRoom()) return;
  const int count = int(rooms->Players().size());
  // The work below starts or stops repeating calls and rebuilds the tiles, so it must run on a
  // change of the count and not on every poll.
  if (count != iLastPlayrCount) {
    iLastPlayrCount = count;
    if (m_PlayButton) m_PlayButton->gameObject().setActive(false);
    if (lbl_Waiting) lbl_Waiting->gameObject().setActive(false);
    if (rooms->IsConnected()) {
      for (const auto& tile : listAvatar)
        if (tile) engine::destroy(*tile);
      listAvatar.clear();
      for (const auto& [actor, player] : rooms->Players()) {
        const bool me = actor == rooms->LocalActor();
        // The local player goes on the lower anchor and the other one on the upper, so each device
        // shows its own player at the bottom.
        GameObject* anchor = me ? m_PlayerAnchor.get() : m_OpponentAnchor.get();
        if (!pfb_Avatar || !anchor) continue;
        auto tile = pfb_Avatar(*anchor);
        tile->SetPlayer(PhotonGameManager::GetPlayerProperties(player), me);
        listAvatar.push_back(engine::handleOf(tile->gameObject()));
      }
    }
    // An opponent is here: the search stops with its remaining time kept, the Back button goes
    // away, and the clock exchange starts 0.25 s later.
    if (count == 2) {
      if (m_Vs) engine::ui::ScaleTween::begin(*m_Vs, 1, {1.1f, 1.1f, 1});
      if (lbl_Waiting) {
        lbl_Waiting->gameObject().setActive(true);
        lbl_Waiting->setText(kWaitingLabel);
      }
      iIndex2 = 0;
      invokeRepeating("WaitingText", kSearchStepSeconds, kSearchStepSeconds);
      if (m_BackButton) m_BackButton->gameObject().setActive(false);
      cancelInvoke("SearchAnimation");
      if (spr_Searching) spr_Searching->gameObject().setActive(false);
      invoke("StartExchange", kExchangeDelay);
    } else if (count == 1) {
      if (m_Vs) engine::ui::ScaleTween::begin(*m_Vs, 1, {0.5f, 0.5f, 1});
      if (m_BackButton) m_BackButton->gameObject().setActive(!invite);
      iCount = 0;
      // On the first join the search from Start is still running, and a second repeat would use up
      // the time twice as fast. When an opponent has left, the search resumes with the time that
      // remained; with none left it stays off.
      if (!isInvoking("SearchAnimation") && fPlrFindTime > 0)
        invokeRepeating("SearchAnimation", kSearchStepSeconds, kSearchStepSeconds);
    }
  }
  if (count >= 1 && lbl_GameMode) lbl_GameMode->setText("");
}

void HC_MyPhotonLobbyScript::WaitingText() {
  if (!lbl_Waiting || listWaiting.empty()) return;
  lbl_Waiting->setText(listWaiting[iIndex2]);
  iIndex2 = (iIndex2 + 1) % listWaiting.size();
}

void HC_MyPhotonLobbyScript::StartExchange() {
  // Two players again: a probe still out went to an opponent who left, so the next one goes
  // now; the count and the best round trip carry over.
  if (!probe.Done()) SendProbe();
}

void HC_MyPhotonLobbyScript::SendProbe() {
  rt::RoomClient* rooms = Rooms();
  // Send comes last in this chain because it notes the probe as sent: without a room it isn't
  // reached, so no probe is counted that never went out. When Send refuses, the call is skipped
  // too.
  if (!rooms || !rooms->InRoom() || !probe.Send(LocalTimeOfDayMillis())) return;
  rooms->Call(kViewId, Hornclash::kSetOppTime, rt::CallTarget::Others, true, {});
}

void HC_MyPhotonLobbyScript::NetworkIndicator() {
  rt::RoomClient* rooms = Rooms();
  if (!spr_Network || !rooms) return;
  spr_Network->setColor(PingColour(rooms->Ping(), spr_Network->color()));
}

void HC_MyPhotonLobbyScript::Update() {
  if (rt::RoomClient* rooms = Rooms(); rooms && lbl_Region)
    lbl_Region->setText("R : " + std::string("local") + " \n P : " + std::to_string(rooms->Ping()));
  // kNoCountdown marks that no start time has arrived; until then Update does nothing but refresh
  // the region label.
  if (fWaitingTime == kNoCountdown) return;
  // WaitingText writes to the same label and would overwrite the countdown text.
  cancelInvoke("WaitingText");
  if (lbl_Waiting) {
    lbl_Waiting->gameObject().setActive(true);
    // A countdown of 3 s shows "3..." for 1.1 s, "2.." from 1.9 down to 1.05, and "Go!" for the
    // rest.
    lbl_Waiting->setText(fWaitingTime > 1.9f    ? "Starting Match in 3..."
                         : fWaitingTime > 1.05f ? "Starting Match in 2.."
                                                : "Go!");
  }
  if (fWaitingTime <= 0) {
    // Reset before loading, so the following frames don't load the match again.
    fWaitingTime = kNoCountdown;
    LoadMatch();
    return;
  }
  fWaitingTime -= float(engine::Time::deltaTime());
}

void HC_MyPhotonLobbyScript::LoadMatch() {
  rt::RoomClient* rooms = Rooms();
  // The opponent may have left during the countdown; a match needs exactly two players, so the
  // disconnected popup is shown instead.
  if (!rooms || !rooms->InRoom() || rooms->Players().size() != 2) {
    ShowDisconnected();
    return;
  }
  rooms->SetRoomVisible(false);
  rooms->SetRoomOpen(false);
  rooms->SetRoomProperties({{"C0", int32_t(0)}});
  PlayerProfile::round_type = IsOpenConnectForBot ? "vs_pvp_bot" : "vs_pvp_player";
  PlayerProfile::round_start_type = "new";
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Multi_Single);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void HC_MyPhotonLobbyScript::OnDisconnected() {
  // Leaving by the Back or Close button can drop the connection too, and that is no reason for the
  // popup.
  if (isBackButtonTap) return;
  ShowDisconnected();
}

void HC_MyPhotonLobbyScript::ShowDisconnected() {
  // The alert gives way to this popup, and PlayerNotFound in turn stays quiet while the popup is
  // up, so the two don't overlap.
  if (m_Alert) m_Alert->gameObject().setActive(false);
  if (m_DisconnectedPopup) m_DisconnectedPopup->setActive(true);
  // The repeating indicator must stop first, or its next run could paint over the red.
  cancelInvoke("NetworkIndicator");
  if (spr_Network) spr_Network->setColor({1, 0, 0, 1});
}

void HC_MyPhotonLobbyScript::BackButtonOnTap(bool tapped) {
  if (tapped) PlayTap();
  // Set before LeaveRoom, so that a disconnect event caused by leaving finds the flag already up.
  isBackButtonTap = true;
  if (auto* manager = PhotonGameManager::Instance()) manager->LeaveRoom();
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

}  // namespace jollivo::lane

namespace jollivo::lane {

namespace {

// A player's tile as the lobby places it on an anchor: the picture to one side, the name and
// the trophies beside it.
Handle<HC_AvatarOnLobby> MakeLobbyTile(GameObject& anchor) {
  auto tile = LaneObject("Avatar", anchor);
  auto script = tile->addComponent<HC_AvatarOnLobby>();
  LaneSprite("Frame", *tile, "HC_Panel", 560, 220, false, {}, 2);
  script->spr_Icon = LaneSprite("Icon", *tile, "UserIcon_1", 185, 185, false, {-170, 0, 0}, 3);
  // The picture has the icon's size, place and depth, so SetPlayer can swap one for the other by
  // switching them on and off.
  script->txt_Picture = vintor::Util::CreateTexture(*tile, "Picture", 185, 185, 3);
  script->txt_Picture->gameObject().transform().setLocalPosition({-170, 0, 0});
  script->txt_Picture->gameObject().setActive(false);
  script->lbl_Name = LaneLabel("Name", *tile, "", {60, 30, 0}, 4, 34);
  script->lbl_Trophy = LaneLabel("Trophy", *tile, "0", {60, -30, 0}, 4, 30);
  script->m_Arrow = ObjectOf(LaneSprite("Arrow", *tile, "HC_InfoArrow", 40, 40, false, {240, 0, 0}, 4));
  return script;
}

}  // namespace

// Lays out the lobby and fills in the script's handles, which Start and the later steps read. Most
// uses test a handle first, so a part left out here tends to go missing without an error.
void BuildLobbyScene() {
  Handle<GameObject> top = BuildLaneSceneTop(kLobbySceneName);
  LaneSprite("Bg", *top, "HC_SplashBg", 720, 1280, false);
  auto lobby = top->addComponent<HC_MyPhotonLobbyScript>();
  lobby->lbl_AreanaIndex = LaneLabel("ArenaIndex", *top, "", {0, 560, 0}, 2, 30);
  lobby->lbl_AreanaName = LaneLabel("ArenaName", *top, "", {0, 510, 0}, 2, 40);
  lobby->m_OpponentAnchor = LaneObject("OpponentAnchor", *top, {0, 300, 0});
  lobby->m_PlayerAnchor = LaneObject("PlayerAnchor", *top, {0, -300, 0});
  lobby->m_Vs = ObjectOf(LaneSprite("Vs", *top, "HC_VsLogo", 200, 200, false, {}, 3));
  // Half size is also what PlayerCheck scales to with one player in the room; with two it grows to
  // 1.1.
  lobby->m_Vs->transform().setLocalScale({0.5f, 0.5f, 1});
  lobby->spr_Searching = LaneSprite("Searching", *top, "UserIcon_10", 150, 150, false, {-170, 300, 0}, 5);
  lobby->spr_Searching->gameObject().setActive(false);
  lobby->lbl_FindingOpponent = LaneLabel("FindingOpponent", *top, "", {60, 300, 0}, 5, 32);
  lobby->lbl_Waiting = LaneLabel("Waiting", *top, "", {0, -120, 0}, 5, 36);
  lobby->lbl_GameMode = LaneLabel("GameMode", *top, "Online", {0, 440, 0}, 2, 30);
  lobby->lbl_Region = LaneLabel("Region", *top, "", {250, 590, 0}, 2, 20);
  lobby->spr_Network = LaneSprite("Network", *top, "HC_Signal", 48, 48, false, {310, 540, 0}, 3);
  lobby->spr_Network->gameObject().setActive(false);
  lobby->m_BackButton = LaneButton("Back", *top, "HC_Button", "Back", 240, 90, {0, -560, 0}, 3);
  lobby->m_PlayButton = LaneButton("Play", *top, "HC_Button", "Play", 240, 90, {-180, -460, 0}, 3);
  lobby->m_RefreshButton = LaneButton("Refresh", *top, "HC_Button", "Refresh", 240, 90, {180, -460, 0}, 3);
  // The popup draws at 20 with its contents at 21, above the lobby's own parts at 5 and below; the
  // alert is given 30, above both.
  auto popup = LaneSprite("DisconnectedPopup", *top, "HC_Popup", 600, 420, true, {}, 20);
  LaneLabel("Message", popup->gameObject(), "Disconnected from server!", {0, 100, 0}, 21, 34);
  lobby->m_CloseButton = LaneButton("Close", popup->gameObject(), "HC_Button", "Close", 220, 90, {-130, -100, 0}, 21);
  lobby->m_ReconnectButton =
      LaneButton("Reconnect", popup->gameObject(), "HC_Button", "Reconnect", 220, 90, {130, -100, 0}, 21);
  lobby->m_DisconnectedPopup = ObjectOf(popup);
  lobby->m_DisconnectedPopup->setActive(false);
  lobby->m_Alert = BuildNoConnectionAlert(*top, 30);
  // The tile builder is stored as a function, so the script can make a new tile on either anchor
  // when the players change.
  lobby->pfb_Avatar = MakeLobbyTile;
  auto resize = top->addComponent<ResizeUIRootManualHeight>();
  resize->uiRoot = top->getComponent<engine::ui::Root>();
  resize->isUpdateUIRootHeight = true;
}

}  // namespace jollivo::lane
