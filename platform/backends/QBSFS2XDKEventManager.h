#pragma once
// Turns the zone-and-room client's events into QBEventManager events. Building one
// registers its handlers on the client, in a fixed order (the encryption handler only with
// useEncryption), and makes it the shared instance: it is built only through its Made, and
// the one built last is the instance while it lives (none: Instance() raises
// std::logic_error, HasInstance() is false). UnRegisterEvents, run on destruction, takes
// every one of them off again. Error texts are "<prefix> <server's reason>", or
// empty when the event gives no reason.
//
// Two answers differ from a plain forwarding, each to keep a failure from reading as a
// success or from touching what is not there: a failed connection raises OnServerConnect
// with false and its reason, and an event that lacks the buddy it is about raises nothing.
//
// Main thread only: the client delivers its events inside its processEvents().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Json.h"
#include "framework/Replaceable.h"
#include "sdk/zoneroom/ZoneRoomClient.h"

namespace quenbrook::core {

class QBSFS2XDKEventManager : public vintor::Replaceable<QBSFS2XDKEventManager> {
 public:
  using Event = sdk::zoneroom::ZoneRoomEvent;

  ~QBSFS2XDKEventManager();
  QBSFS2XDKEventManager(const QBSFS2XDKEventManager&) = delete;
  QBSFS2XDKEventManager& operator=(const QBSFS2XDKEventManager&) = delete;

  void UnRegisterEvents();
  // The client events handled, in the order the handlers were added.
  std::vector<sdk::zoneroom::EventType> RegisteredEvents() const;

  static std::string GetErrorMessage(const Event* evt, const std::string& prefixMsg);
  // The event's "errorCode"; -1 without an event or a code.
  static int16_t GetErrorCode(const Event* evt);
  static sdk::zoneroom::BuddyPtr GetBuddy(const Event& evt) { return evt.buddy("buddy"); }
  static sdk::zoneroom::RoomPtr GetRoom(const Event& evt) { return evt.room("room"); }
  static std::optional<std::string> GetRecipient(const Event& evt);
  static std::optional<std::string> GetMessage(const Event& evt);
  static bool IsEventByMe(const Event& evt) { return evt.flag("isItMe"); }
  // The event's "data" object as a JSON document; none without one.
  static vintor::JsonObjectPtr GetCustomDataFromMessage(const Event& evt);

  const std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client;
  const bool useEncryption;

 private:
  friend class Replaceable<QBSFS2XDKEventManager>::Made;
  QBSFS2XDKEventManager(std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client, bool useEncryption);

  void RegisterEvents();
  void On(sdk::zoneroom::EventType type, void (QBSFS2XDKEventManager::*handler)(const Event&));

  void OnConfigLoadSuccess(const Event& evt);
  void OnConfigLoadFailure(const Event& evt);
  void OnConnection(const Event& evt);
  void OnConnectionLost(const Event& evt);
  void OnLogin(const Event& evt);
  void OnLoginError(const Event& evt);
  void OnRoomJoin(const Event& evt);
  void OnCryptoInit(const Event& evt);
  void OnRoomJoinError(const Event& evt);
  void OnBuddyListInit(const Event& evt);
  void OnBuddyError(const Event& evt);
  void OnBuddyOnlineStateUpdate(const Event& evt);
  void OnBuddyVariablesUpdate(const Event& evt);
  void OnBuddyAdd(const Event& evt);
  void OnBuddyRemove(const Event& evt);
  void OnBuddyBlock(const Event& evt);
  void OnBuddyMessage(const Event& evt);

  std::vector<sdk::zoneroom::ZoneRoomClient::ListenerId> registered_;
};

}  // namespace quenbrook::core
