#pragma once
// The quiz's room users and the player's progress on the game server.
//
// Room users: every user of the game room as one UserData record keyed by player id, filled
// from the room variable "USER_DATA" or the users' variables, and the events by which the
// runners and screens follow who joined, dropped, came back or left and what each user's
// side, cell, flags and scores are. Entries of users who left stay, as spectators, until the
// player leaves the room; only a DISCONNECTED toast removes one.
//
// Progress: the player's profile is published with SET_PLAYER; the server's player-game
// object (four ways in) is kept as PlayerInfo, with a snapshot of the game's start for the
// result screens. The client never changes a balance: reveals and revives are spent by the
// server, whose next player-game object carries the new counts.
//
// Guarantees: user-variable updates are ignored until the first successful SET_PLAYER reply;
// OnProfileUpdate is raised once in the manager's life; the power-up checks answer false
// while no player info has come.
//
//   if (auto profiles = ProfileManager::Instance()) profiles->ClearLastRewardsAndEarnings();
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/OnceCallback.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/PlayerInfo.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"
#include "sdk/zoneroom/ZoneRoomEvent.h"

namespace jollivo::bekora {

class MMOConnector;

class ProfileManager : public engine::Behaviour, public vintor::SceneSingleton<ProfileManager> {
 public:
  static constexpr const char* kListenerOwner = "Profile";
  static constexpr const char* APP_NAME = "Bekora";

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  // --- room users ---
  std::map<std::string, UserDataPtr> UserDataMap;
  UserDataPtr MyUserData;  // the local player's entry of the map, or none
  engine::Handle<RoomDataManager> RoomManager;

  // Resynchronises the map from the game room: "USER_DATA" when the room has it, else the
  // room's users; OnAllUserUpdated follows when asked. A gameplay test that sets the users
  // itself overrides it.
  virtual void UpdateAllPlayerContent(bool sendEvent);
  // The local player's entry refreshed from "USER_DATA", else from its server user.
  void UpdateMyContent();
  // Empties the map; the room state's reset calls it.
  void ResetUserVariables();
  // The deck admin's entry, or none.
  UserDataPtr GetAdminUserData() const;
  // Up to five placeholder users of the local profile, for trying screens without a server.
  void SetTempDefaultUsers();

  engine::Event<const std::vector<UserDataPtr>&> OnAllUserUpdated;
  engine::Event<UserConnectionState, const UserDataPtr&, const std::string&> OnUserUpdated;
  engine::Event<const UserDataPtr&, const std::vector<std::string>&> OnUserVariableUpdated;

  // --- the player's progress ---
  UserProfileData MyProfileData;  // empty, no avatar parts, until built
  std::optional<PlayerInfo> MyPlayerInfo;
  PlayerInfo MyLastPlayerInfo;  // the snapshot of the game's start
  bool pIsReady = false;
  engine::Event<bool> OnProfileUpdate;

  // Builds the profile once; with `updateServer`, sends SET_PLAYER. The connector asks after
  // each sign-in.
  void UpdateMMOProfile(bool updateServer);
  // Saves the name other players see: the app's player name and the profile's "Name" and
  // photo, sent with SET_PLAYER. `done` hears that reply's success (false at once without a
  // game server); it goes unheard when the connection drops the request.
  using SaveDone = vintor::OnceCallback<void(bool)>;
  void SaveProfile(const std::string& name, const std::string& photo, SaveDone done);
  void UpdatePlayerInfo(const sdk::zoneroom::Payload& object);
  // Asks the server for a fresh player-game object; `onRefresh` hears the reply's success and
  // stays stored for the next one.
  void RefreshPlayer(std::function<void(bool)> onRefresh);
  PlayerInfo& CopyPlayerInfo(const PlayerInfo& source, bool force) {
    return bekora::CopyPlayerInfo(MyLastPlayerInfo, source, force);
  }
  void ClearLastRewardsAndEarnings();
  bool IsRevealAvailable() const;
  bool IsRevealCostAvailable() const;
  bool IsReviveCostAvailable() const;
  void UseRevealAnswer();
  void UseRevive();

  std::string pUserName() const;
  std::string pAvatar();  // stored "Avatar": a random 0 to 4 the first time
  void pAvatar(const std::string& value);
  std::string pPhoto();
  void pPhoto(const std::string& value);

  static inline engine::Event<bool, const std::string&> OnRevealUsed;  // isMe, player id
  static inline engine::Event<bool, const std::string&> OnReviveUsed;
  // Goes with the instance's events above, so a listener that outlives them removes nothing.
  vintor::WeakReceiver eventsAlive;

 private:
  engine::Handle<MMOConnector> Connector() const;
  sdk::zoneroom::RoomPtr GameRoom() const;
  void OnUserVariableUpdate(const sdk::zoneroom::ZoneRoomEvent& evt);
  void OnRoomLeft(const sdk::zoneroom::ZoneRoomEvent& evt);
  void OnToast(const sdk::zoneroom::UserPtr& user, int32_t state, const std::string& player, const std::string& msg);
  void OnExtension(const std::string& cmd, const std::string& player);
  void OnButtonTap(int button);
  // "{player}" of a toast's message as the entry's escaped profile name; false without one.
  bool NameInto(const UserData& entry, std::string& msg) const;
  FetchedDeckLookup FetchedDecks() const;
  // SET_PLAYER of the profile as it stands; `answered` hears the reply's success after it is
  // applied.
  void SendProfile(std::function<void(bool)> answered);

  std::function<void(bool)> onRefresh_;
  common::HubSubscription<const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr&, const std::string&,
                          const std::string&, const sdk::zoneroom::Payload*>
      joined_;
  common::HubSubscription<const sdk::zoneroom::UserPtr&, int32_t, const std::string&, const std::string&,
                          const sdk::zoneroom::Payload&>
      toasts_;
  common::HubSubscription<const std::string&, const std::string&, const sdk::zoneroom::Payload&> extensions_;
  common::HubSubscription<int, bool> taps_;
  common::HubSubscription<bool> created_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
