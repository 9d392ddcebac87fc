/*
 * Mirrors the game room's users into UserDataMap and carries the local player's profile and
 * progress between the app and the game server. Data enters by three routes, connector events, hub
 * subscriptions and replies to requests sent here, and the handlers update the stored records
 * before they raise the events that screens listen to. MyUserData is an alias into the map, so
 * code that replaces or clears an entry has to keep the two in step. Start makes the subscriptions
 * and OnDestroy drops the hub ones. SendProfile's first successful reply sets pIsReady, and until
 * then OnUserVariableUpdate does nothing.
 */
#include "games/quiz/rooms/ProfileManager.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "base/profile/PlayerProfile.h"
#include "framework/api/PlayerAvatar.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using sdk::zoneroom::RoomPtr;
using sdk::zoneroom::UserPtr;
using Hub = BKActionManager;

// Name of the room variable holding one object per player, keyed by player id. When the room has
// it, it takes precedence over the room's own user list.
constexpr const char* kUserData = "USER_DATA";
constexpr const char* kAvatarKey = "Avatar";
constexpr const char* kPhotoKey = "Photo";
constexpr const char* kPlayerToken = "{player}";

// Answers false while no Game exists, so callers then take the path of the other modes.
bool PlayOnline() {
  engine::Handle<Game> game = Game::Instance();
  return game && game->pCurrentRoundMode == RoundMode::PlayOnline;
}

// Marks a user as watching. Only a PlayOnline round also marks it dead; in other modes pIsDead
// keeps its value.
void MakeSpectator(UserData& entry) {
  entry.pIsSpectator = true;
  if (PlayOnline()) entry.pIsDead = true;
}

}  // namespace

// Registers for connector and hub events. The owner's old connector entries are removed first,
// because OnDestroy leaves them behind and a second Start would otherwise add a duplicate of each
// handler.
void ProfileManager::Start() {
  if (engine::Handle<MMOConnector> connector = Connector()) {
    connector->RemoveAllEventListeners(kListenerOwner);
    connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_USER_VARIABLE_UPDATE,
                                 [this, alive = alive_.Watch()](const auto& evt) {
                                   // The connector can hold this handler longer than the manager
                                   // lives, so the captured watch is tested before `this` is
                                   // touched.
                                   if (!alive.Gone()) OnUserVariableUpdate(evt);
                                 });
    connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_ROOM_LEFT,
                                 [this, alive = alive_.Watch()](const auto& evt) {
                                   if (!alive.Gone()) OnRoomLeft(evt);
                                 });
  }
  joined_.Add(MMOConnector::OnMyRoomJoined, [this](const UserPtr&, const RoomPtr&, const std::string&, const std::string&,
                                                   const Payload*) {
    // The map is synchronised before the event is raised, so listeners receive a MyUserData taken
    // from the joined room. The bulk event is suppressed because the JOINED event follows.
    UpdateAllPlayerContent(false);
    OnUserUpdated.raise(UserConnectionState::JOINED, MyUserData, std::string());
  });
  toasts_.Add(MMOConnector::OnRoomToasts,
              [this](const UserPtr& user, int32_t state, const std::string& player, const std::string& msg, const Payload&) {
                OnToast(user, state, player, msg);
              });
  extensions_.Add(MMOConnector::OnGameExtensionEvents,
                  [this](const std::string& cmd, const std::string& player, const Payload&) { OnExtension(cmd, player); });
  taps_.Add(Hub::Controls::OnButtonTap, [this](int button, bool) { OnButtonTap(button); });
  created_.Add(Hub::Game::OnGameCreated, [this](bool) {
    // A new game forces the snapshot in MyLastPlayerInfo to the current progress; updates from the
    // server go through the same copy without force.
    if (MyPlayerInfo) CopyPlayerInfo(*MyPlayerInfo, true);
  });
}

// The hub handlers capture a bare `this` with no liveness test, so they have to be removed before
// the object goes.
void ProfileManager::OnDestroy() {
  // The connector's entries under the owner stay: the next manager replaces them.
  joined_.Remove();
  toasts_.Remove();
  extensions_.Remove();
  taps_.Remove();
  created_.Remove();
  UnregisterInstance();
}

engine::Handle<MMOConnector> ProfileManager::Connector() const { return MMOConnector::Instance(); }

// The room being played in, or null without a room manager, without a current room, or while the
// player is only in the connector's default room.
RoomPtr ProfileManager::GameRoom() const {
  RoomPtr room = RoomManager ? RoomManager->pCurrentRoom : nullptr;
  return room && room->name != MMOConnector::DEFAULT_ROOM_NAME ? room : nullptr;
}

// --- room users ---

void ProfileManager::OnButtonTap(int button) {
  engine::Handle<Game> game = Game::Instance();
  // A single-player game has no side to publish. Without any Game the tap is still sent.
  if (game && game->pIsSinglePlayer) return;
  // Button 1 publishes NO_SIDE and every other number YES_SIDE.
  if (engine::Handle<MMOConnector> connector = Connector())
    connector->UpdateUserVariable(UserData::CURRENT_POSITION,
                                  sdk::zoneroom::PayloadValue(std::string(button == 1 ? UserData::NO_SIDE : UserData::YES_SIDE)));
}

void ProfileManager::OnUserVariableUpdate(const sdk::zoneroom::ZoneRoomEvent& evt) {
  // Before the first successful SET_PLAYER reply the update is dropped, not queued.
  if (!pIsReady) return;
  UserPtr user = evt.user("user");
  if (!user) return;
  const std::vector<std::string> changed = evt.texts("changedVars");
  // Progress is applied before the map lookup, so a PLAYER_INFO change reaches MyPlayerInfo even
  // when the local player has no map entry yet.
  if (user->isItMe && std::ranges::find(changed, UserData::PLAYER_INFO) != changed.end())
    if (const Payload* info = user->variables.getObject(UserData::PLAYER_INFO)) UpdatePlayerInfo(*info);
  auto found = UserDataMap.find(user->name);
  // A variable change does not create a user. Entries come from a room synchronisation, a joined
  // toast or the placeholder users.
  if (found == UserDataMap.end()) return;
  UserDataPtr entry = found->second;
  // "PROFILE" and "ISINVITED" are the user's from its SET_PLAYER on: a change is not applied.
  for (const std::string& name : changed) entry->CopyVariable(user->variables, name);
  if (user->isItMe) MyUserData = entry;
  OnUserVariableUpdated.raise(entry, changed);
}

void ProfileManager::OnRoomLeft(const sdk::zoneroom::ZoneRoomEvent& evt) {
  RoomPtr room = evt.room("room");
  // Leaving the default room keeps the users. An event that carries no room is treated as the game
  // room being left.
  if (room && room->name == MMOConnector::DEFAULT_ROOM_NAME) return;
  if (RoomManager) RoomManager->HideRetryScreen();
  ResetUserVariables();
}

// Both members are cleared together, because MyUserData would otherwise still point to a user that
// the map no longer holds.
void ProfileManager::ResetUserVariables() {
  UserDataMap.clear();
  MyUserData = nullptr;
}

void ProfileManager::UpdateAllPlayerContent(bool sendEvent) {
  RoomPtr room = GameRoom();
  // Outside a game room nothing changes, and OnAllUserUpdated is not raised even if the caller
  // asked for it.
  if (!room) return;
  if (const Payload* all = room->variables.getObject(kUserData)) {
    const std::vector<std::string>& ids = all->keys();
    // Known users missing from the room data stay in the map as spectators. With a, b and c in the
    // map and a, c and d in the data, b becomes a spectator here, then the loop below updates a
    // and c and creates d.
    for (auto& [id, entry] : UserDataMap) {
      if (std::ranges::find(ids, id) != ids.end()) continue;
      MakeSpectator(*entry);
      if (entry->pIsMe) MyUserData = entry;
    }
    for (const std::string& id : ids) {
      const Payload* values = all->getObject(id);
      if (!values) continue;
      // Indexing creates an empty slot for a new id, and the reference lets the new record be
      // stored straight into it. Existing records are updated in place, so holders of the pointer
      // see the new values.
      UserDataPtr& entry = UserDataMap[id];
      if (entry) entry->UpdateSFSData(*values);
      else entry = UserData::FromEntry(id, *values);
      if (entry->pIsMe) MyUserData = entry;
    }
  } else {
    engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
    const int count = static_cast<int>(UserDataMap.size());
    // Without room data only known users are refreshed from the room's user list; newcomers are
    // not added here.
    for (auto& [id, entry] : UserDataMap) {
      if (UserPtr user = room->userByName(id)) {
        entry->UpdateData(*user);
        if (entry->pIsMe) MyUserData = entry;
        continue;
      }
      // Gone from the room: one place down, and out unless it has answered right already.
      entry->pCurrentRank = std::clamp(entry->pCurrentRank + 1, 1, std::max(count, 1));
      // Whether the user has answered right is known only from its runner, so without a roster
      // only the rank changes.
      if (!roster) continue;
      for (const GameCharacterManager::Runner& runner : roster->_GameCharacters)
        if (runner && runner->pUserData && runner->pUserData->ID == id && !runner->didAnswerCorrect) MakeSpectator(*entry);
    }
  }
  if (!sendEvent) return;
  std::vector<UserDataPtr> users;
  for (const auto& [id, entry] : UserDataMap) users.push_back(entry);
  OnAllUserUpdated.raise(users);
}

// Refreshes the existing record in place and raises no event, so a caller that needs screens to
// redraw has to notify them itself.
void ProfileManager::UpdateMyContent() {
  RoomPtr room = GameRoom();
  if (!room || !MyUserData) return;
  const Payload* all = room->variables.getObject(kUserData);
  // The room data is tried first and the live room user second; the error is logged only when both
  // lack the player.
  if (const Payload* mine = all ? all->getObject(MyUserData->ID) : nullptr) return MyUserData->UpdateSFSData(*mine);
  if (UserPtr user = room->userByName(MyUserData->ID)) return MyUserData->UpdateData(*user);
  vintor::QBDebug::LogError("The player's own room record was found neither in the room's users nor in its data");
}

// Uses find, so asking for an admin who is not in the map returns none and adds no entry.
UserDataPtr ProfileManager::GetAdminUserData() const {
  if (!RoomManager) return nullptr;
  auto found = UserDataMap.find(RoomManager->pDeckAdmin);
  return found == UserDataMap.end() ? nullptr : found->second;
}

// Keys are the profile name followed by 0 to 4: the name "P" gives "P0" to "P4". Every record
// carries the local profile and id, and only the first is flagged as the local player.
void ProfileManager::SetTempDefaultUsers() {
  const std::string name = MyProfileData.Name.value_or("");
  for (int i = 0; i < 5; ++i) {
    const std::string key = name + std::to_string(i);
    // Stops at the first key already present, so a repeated call with the same name leaves the
    // placeholders as they are.
    if (UserDataMap.contains(key)) return;
    UserDataPtr user = UserData::Make(MyProfileData.ID.value_or(""), MyProfileData, i == 0);
    UserDataMap[key] = user;
    if (i == 0) MyUserData = user;
  }
}

bool ProfileManager::NameInto(const UserData& entry, std::string& msg) const {
  // Without a profile there is no name to show, so the message is left unchanged and the caller
  // decides whether to go on.
  if (!entry.ProfileData) {
    vintor::QBDebug::LogError("No profile for the room user " + entry.ID);
    return false;
  }
  // Another player's name: it must not open or close the label's markup.
  const std::string name = engine::ui::EscapeMarkup(entry.Name());
  // The search resumes after the inserted name, so a name that itself contains the token is not
  // expanded again and the loop ends. With the name "Kit", "{player} left" becomes "Kit left"; a
  // message without the token stays as it is.
  for (size_t at = msg.find(kPlayerToken); at != std::string::npos; at = msg.find(kPlayerToken, at + name.size()))
    msg.replace(at, std::char_traits<char>::length(kPlayerToken), name);
  return true;
}

// Turns a room toast into a map change and one OnUserUpdated event. States other than the four
// cases are ignored.
void ProfileManager::OnToast(const UserPtr& user, int32_t state, const std::string& player, const std::string& message) {
  std::string msg = message;
  switch (static_cast<UserConnectionState>(state)) {
    case UserConnectionState::DROPPED:
    case UserConnectionState::DISCONNECTED: {
      auto found = UserDataMap.find(player);
      if (found == UserDataMap.end()) return;
      // A copy of the pointer keeps the record available for the event after the erase below has
      // invalidated `found`.
      UserDataPtr entry = found->second;
      // The result is ignored on purpose of order: a departure is announced even when the user has
      // no profile to name.
      NameInto(*entry, msg);
      // A dropped user may come back, so its entry stays; only a disconnect erases it.
      if (state == int32_t(UserConnectionState::DISCONNECTED)) UserDataMap.erase(found);
      OnUserUpdated.raise(static_cast<UserConnectionState>(state), entry, msg);
      return;
    }
    case UserConnectionState::JOINED_BACK:
    case UserConnectionState::JOINED: {
      // Joining needs the room user itself, since the record is built from it and the player id
      // alone is not enough.
      if (!user) return vintor::QBDebug::LogError("A joined toast without its room user");
      UserDataPtr& entry = UserDataMap[user->name];
      if (entry) entry->UpdateData(*user);
      else entry = UserData::FromUser(*user);
      if (!entry) {
        // Removes the empty slot that the indexing above created. The synchronisation loops
        // dereference each entry without a null test.
        UserDataMap.erase(user->name);
        return;
      }
      // Unlike a departure, a join without a profile name raises no event, though the user stays
      // in the map.
      if (!NameInto(*entry, msg)) return;
      OnUserUpdated.raise(static_cast<UserConnectionState>(state), entry, msg);
      return;
    }
  }
}

// --- the player's progress ---

void ProfileManager::UpdateMMOProfile(bool updateServer) {
  // The presence of AvatarParts marks the profile as built. Later calls keep its fields, so a
  // change of name or photo has to be written to MyProfileData directly, as SaveProfile does.
  if (!MyProfileData.AvatarParts) {
    MyProfileData.Name = pUserName();
    // The id has to be set before the avatar mapping below, which dereferences it.
    MyProfileData.ID = PlayerProfile::PlayerId();
    auto me = quenbrook::core::QBSDKManager::HasInstance() ? quenbrook::core::QBSDKManager::CurrentPlayer() : nullptr;
    MyProfileData.Photo = me ? me->picUrl() : GameServerConfig::Current().DefaultPhotoUrl;
    MyProfileData.AvatarParts = vintor::api::PlayerAvatar::GetAvatarPartMapping(*MyProfileData.ID, true);
    MyProfileData.AvatarID = PlayerProfile::AvatarId();
  }
  if (updateServer) SendProfile(nullptr);
}

void ProfileManager::SaveProfile(const std::string& name, const std::string& photo, SaveDone done) {
  // The profile is built first; built later, it would overwrite the new name and photo.
  UpdateMMOProfile(false);
  quenbrook::PlayerProfile::SetPlayerName(name);
  MyProfileData.Name = name;
  pPhoto(photo);
  // An empty photo clears the stored value above but leaves the profile's photo, so SET_PLAYER
  // still sends the earlier one.
  if (!photo.empty()) MyProfileData.Photo = photo;
  // SendProfile returns silently without a connector, so `done` is answered here. The local name
  // and photo stay changed.
  if (!Connector()) return std::move(done).Run(false);
  // A std::function must be copyable, while `done` is consumed by its single run, so a shared
  // pointer holds it for the reply.
  auto answer = std::make_shared<vintor::SilentIfStopped<void(bool)>>(std::move(done));
  SendProfile([answer](bool success) { std::move(*answer).Run(success); });
}

// Sends the profile as it stands when called. Without a connector it returns and `answered` is not
// called.
void ProfileManager::SendProfile(std::function<void(bool)> answered) {
  engine::Handle<MMOConnector> connector = Connector();
  if (!connector) return;
  const bool invited = quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite();
  connector->SetPlayer({alive_,
                        [this, answered](bool success, const std::string&, const Payload* result, MMOConnector::ErrorCode) {
                          if (!success) {
                            vintor::QBDebug::LogError("Set player failed");
                            if (answered) answered(false);
                            return;
                          }
                          if (!pIsReady) {
                            // Raised only for the first success and before pIsReady is set or the
                            // reply's progress is applied, so a listener must not rely on either.
                            OnProfileUpdate.raise(true);
                            pIsReady = true;
                          }
                          // The progress is applied before `answered` runs, so the caller can read
                          // the new values. A success without a payload still counts as success.
                          if (result) UpdatePlayerInfo(*result);
                          if (answered) answered(true);
                        }},
                       MyProfileData.ToJson(), invited);
}

FetchedDeckLookup ProfileManager::FetchedDecks() const {
  // The content manager is looked up at each call, so the returned function holds no handle to it
  // and yields null while there is none.
  return [](const std::string& id) -> std::shared_ptr<DeckData> {
    engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
    return content ? content->FetchedDeck(id) : nullptr;
  };
}

void ProfileManager::UpdatePlayerInfo(const Payload& object) {
  // The record is created by the first object from the server; later objects are applied to that
  // same record.
  if (!MyPlayerInfo) MyPlayerInfo.emplace();
  // The namespace is spelled out because the member function of the same name hides the free one.
  bekora::UpdatePlayerInfo(*MyPlayerInfo, object, FetchedDecks());
  CopyPlayerInfo(*MyPlayerInfo, false);
}

void ProfileManager::RefreshPlayer(std::function<void(bool)> onRefresh) {
  // There is one slot for the callback. A second call made before the first reply replaces it, and
  // both replies then run the newer one.
  onRefresh_ = std::move(onRefresh);
  engine::Handle<MMOConnector> connector = Connector();
  if (!connector) return;
  connector->RefreshPlayer({alive_, [this](bool success, const std::string&, const Payload* result, MMOConnector::ErrorCode) {
                              // A success without a payload changes no data, yet the callback
                              // still hears true.
                              if (success && result) {
                                UpdatePlayerInfo(*result);
                                UpdateMyContent();
                              } else if (!success) {
                                vintor::QBDebug::LogError("Refresh player failed");
                              }
                              if (onRefresh_) onRefresh_(success);
                            }});
}

// An existing rewards list is emptied but stays present, while the earnings become absent.
// MyLastPlayerInfo is not touched.
void ProfileManager::ClearLastRewardsAndEarnings() {
  if (!MyPlayerInfo) return;
  if (MyPlayerInfo->LastRewards) MyPlayerInfo->LastRewards->clear();
  MyPlayerInfo->LastEarnings.reset();
}

bool ProfileManager::IsRevealAvailable() const { return MyPlayerInfo && MyPlayerInfo->Stats && MyPlayerInfo->Stats->RevealCount > 0; }

// The price itself is enough: with a cost of 50, 50 coins pass and 49 do not. Nothing is reserved
// or spent by asking.
bool ProfileManager::IsRevealCostAvailable() const {
  return MyPlayerInfo && MyPlayerInfo->Stats && MyPlayerInfo->Stats->Coins >= MyPlayerInfo->RevealCoinCost;
}

bool ProfileManager::IsReviveCostAvailable() const {
  return MyPlayerInfo && MyPlayerInfo->Stats && MyPlayerInfo->Stats->Gems >= MyPlayerInfo->ReviveGemCost;
}

void ProfileManager::UseRevealAnswer() {
  if (engine::Handle<MMOConnector> connector = Connector())
    connector->RevealAnswer({alive_, [](bool success, const std::string&, const Payload* result, MMOConnector::ErrorCode) {
                               // The balance moves with the server's next player-game object, never here.
                               const Payload none;
                               // An empty payload stands in for a missing one, so each number is
                               // logged as 0 without a null test per field.
                               const Payload& r = result ? *result : none;
                               vintor::QBDebug::Log("Reveal used: " + std::string(success ? "success" : "failure") +
                                                    ", reveals " + std::to_string(r.getInt("revealCount").value_or(0)) +
                                                    ", used " + std::to_string(r.getInt("revealUsedCount").value_or(0)) +
                                                    ", price " + std::to_string(r.getInt("revealCost").value_or(0)) +
                                                    ", coins " + std::to_string(r.getInt("coins").value_or(0)));
                             }});
}

void ProfileManager::UseRevive() {
  if (engine::Handle<MMOConnector> connector = Connector())
    connector->Revive({alive_, [](bool success, const std::string&, const Payload* result, MMOConnector::ErrorCode) {
                         // The reply is only logged. The revived user's record changes when
                         // REVIVE_USED arrives in OnExtension.
                         const Payload none;
                         const Payload& r = result ? *result : none;
                         vintor::QBDebug::Log("Revive used: " + std::string(success ? "success" : "failure") + ", gems " +
                                              std::to_string(r.getInt("gems").value_or(0)) + ", used " +
                                              std::to_string(r.getInt("reviveUsedCount").value_or(0)) + ", price " +
                                              std::to_string(r.getInt("reviveCost").value_or(0)));
                       }});
}

void ProfileManager::OnExtension(const std::string& cmd, const std::string& player) {
  // False until the profile has been built, because the id is filled only then.
  const bool isMe = MyProfileData.ID && player == *MyProfileData.ID;
  if (cmd == MMOConnector::ExtCommand::REVEAL_USED) return OnRevealUsed.raise(isMe, player);
  if (cmd != MMOConnector::ExtCommand::REVIVE_USED) return;
  // The revived user's side, cell and flags as the server set them; no update event for it.
  RoomPtr room = RoomManager ? RoomManager->pCurrentRoom : nullptr;
  // The record is brought up to date before OnReviveUsed is raised, so listeners read the revived
  // flags. When the user or its entry is missing, the event is raised all the same.
  if (UserPtr user = room ? room->userByName(player) : nullptr) {
    auto found = UserDataMap.find(player);
    if (found != UserDataMap.end()) {
      for (const char* name : {UserData::CURRENT_POSITION, UserData::GRID_POSITION, UserData::IS_DEAD, UserData::IS_SPECTATOR})
        found->second->CopyVariable(user->variables, name);
      if (user->isItMe) MyUserData = found->second;
    }
  }
  OnReviveUsed.raise(isMe, player);
}

std::string ProfileManager::pUserName() const { return quenbrook::PlayerProfile::PlayerName().value_or(""); }

std::string ProfileManager::pAvatar() {
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::GetLocalStorage(APP_NAME);
  // The first read stores its draw, so later reads return the same avatar instead of a new random
  // one.
  if (!store->HasKey(kAvatarKey)) store->SetString(kAvatarKey, std::to_string(engine::Random::range(0, 5)));
  return store->GetString(kAvatarKey).value_or("");
}

void ProfileManager::pAvatar(const std::string& value) { vintor::LocalStorage::GetLocalStorage(APP_NAME)->SetString(kAvatarKey, value); }

std::string ProfileManager::pPhoto() {
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::GetLocalStorage(APP_NAME);
  if (!store->HasKey(kPhotoKey)) store->SetString(kPhotoKey, "");
  return store->GetString(kPhotoKey).value_or("");
}

void ProfileManager::pPhoto(const std::string& value) { vintor::LocalStorage::GetLocalStorage(APP_NAME)->SetString(kPhotoKey, value); }

}  // namespace jollivo::bekora
