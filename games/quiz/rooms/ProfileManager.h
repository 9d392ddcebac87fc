#pragma once
// The room's profile side as the gameplay uses it: the room's users by id, the room state it
// works with, and the events of their changes. The room side implements it and registers in
// its Awake; none is up until then, and the gameplay asks first.
//
//   if (auto profiles = ProfileManager::Instance()) profiles->ClearLastRewardsAndEarnings();
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"

namespace jollivo::bekora {

class ProfileManager : public engine::Behaviour, public vintor::SceneSingleton<ProfileManager> {
 public:
  void Awake() override { RegisterInstance(); }

  std::map<std::string, UserDataPtr> UserDataMap;
  engine::Handle<RoomDataManager> RoomManager;

  virtual void UpdateAllPlayerContent(bool /*sendEvent*/) {}
  virtual void ClearLastRewardsAndEarnings() {}
  // Sends the player's profile (SET_PLAYER); the connector asks after each sign-in.
  virtual void UpdateMMOProfile(bool /*isFirstTime*/) {}

  engine::Event<const std::vector<UserDataPtr>&> OnAllUserUpdated;
  engine::Event<UserConnectionState, const UserDataPtr&, const std::string&> OnUserUpdated;
  engine::Event<const UserDataPtr&, const std::vector<std::string>&> OnUserVariableUpdated;
  engine::Event<bool, const std::string&> OnRevealUsed;  // isMe, player id
  engine::Event<bool, const std::string&> OnReviveUsed;
  // Goes with the events above, so a listener that outlives them removes nothing.
  vintor::WeakReceiver eventsAlive;
};

}  // namespace jollivo::bekora
