/*
 * Ties the match to the realtime room: outgoing placements go through RPC as calls on one bound
 * view, and incoming ones are checked before the match manager plays them. Start has to find the
 * client already in a room, because it alone binds the view; without that view RPC only records.
 * Update refreshes the local number and ping while online and otherwise leaves their last values
 * standing.
 */
#include "games/lane/match/HC_MatchRoom.h"

#include "games/lane/core/Config.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_InGameManager.h"

namespace jollivo::lane {

namespace rt = sdk::realtime;
using Hornclash::PhotonGameManager;

bool HC_MatchRoom::Online() {
  auto* manager = PhotonGameManager::Instance();
  return manager && manager->Rooms().InRoom();
}

// Players are counted only while in a room, so a dropped client reads as 0 players, which differs
// from the empty result.
std::optional<HC_MatchRoom::Link> HC_MatchRoom::Watched() {
  auto* manager = PhotonGameManager::Instance();
  if (!manager) return std::nullopt;
  const rt::RoomClient& rooms = manager->Rooms();
  return Link{rooms.IsConnected(), rooms.InRoom(), rooms.InRoom() ? rooms.Players().size() : 0};
}

void HC_MatchRoom::Start() {
  if (!Online()) return;
  rt::RoomClient& rooms = PhotonGameManager::Instance()->Rooms();
  view_ = rooms.BindSceneView(kViewId);
  if (!view_) return;
  view_->on(Hornclash::kPlaceCardOnLane, [](const rt::CallArgs& args, const rt::CallInfo& info) {
    auto tuning = Hornclash::ConfigManager::GetConfig_1();
    auto* manager = PhotonGameManager::Instance();
    const int32_t local = manager ? manager->Rooms().LocalActor() : 0;
    const auto placed =
        Hornclash::CheckedPlaceCard(args, info, local, Hornclash::PlayerProfile::lTimeDelay, LocalTimeOfDayMillis(),
                                    tuning ? tuning->WaitingTimeToSpawnBull() : 0);
    // An empty `placed` means the check turned the call down, and the placement is dropped.
    if (auto manager = HC_InGameManager::Instance(); placed && manager)
      manager->RPC_PlaceCardOnLane(placed->time, placed->player, placed->cardId, placed->lane, placed->dragY);
  });
  // Fills in the local number and ping at once, so they don't wait for the next frame.
  Update();
}

void HC_MatchRoom::Update() {
  if (!Online()) return;
  rt::RoomClient& rooms = PhotonGameManager::Instance()->Rooms();
  localPlayerId = rooms.LocalActor();
  ping = rooms.Ping();
}

void HC_MatchRoom::OnDestroy() {
  // Takes away the handler set in Start, so later placements no longer reach the match through it.
  if (view_) view_->on(Hornclash::kPlaceCardOnLane, nullptr);
}

void HC_MatchRoom::RPC(const Sent& call) {
  // Recorded before the online check, so `sent` also holds offline placements.
  sent.push_back(call);
  if (!Online() || !view_) return;
  PhotonGameManager::Instance()->Rooms().Call(
      kViewId, call.call, rt::CallTarget::All, true,
      {call.timeStamp, int32_t(call.playerId), call.cardId, int32_t(call.laneId), call.dragEndPositionY});
}

void HC_MatchRoom::LeaveRoom() {
  // Set even when no room manager exists to be told.
  leftRoom = true;
  if (auto* manager = PhotonGameManager::Instance()) manager->LeaveRoom();
}

}  // namespace jollivo::lane
