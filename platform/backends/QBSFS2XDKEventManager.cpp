/*
 * Listens to the zone-and-room client and re-raises what it hears on the shared event bus,
 * synchronously, inside the client's own event delivery. Construction adds one listener per
 * handled event type and keeps the ids, which tie the listeners to this object's lifetime.
 * Handlers hold no state between events: they read fields through the static getters and raise a
 * bus event. Several client events meet in one bus event, so connection, loss, encryption and some
 * buddy errors all reach OnServerConnect, while login and room failures reach OnChatLoginEnd.
 */
#include "platform/backends/QBSFS2XDKEventManager.h"

#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "framework/UtilTime.h"
#include "platform/backends/QBSmartFoxUtility.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook::core {

using sdk::zoneroom::EventType;
using sdk::zoneroom::Payload;
using sdk::zoneroom::PayloadValue;

namespace {

// Declared ahead because the two toJson overloads call each other for nested objects.
vintor::JsonObjectPtr toJson(const Payload& object);

// Converts by the type the value holds at run time: an empty value becomes JSON null, a nested
// object recurses, and a scalar is passed straight to JsonValue.
vintor::JsonValue toJson(const PayloadValue& value) {
  return std::visit(
      [](const auto& v) -> vintor::JsonValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return vintor::JsonValue(nullptr);
        } else if constexpr (std::is_same_v<T, Payload>) {
          return toJson(v);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<std::string>> ||
                             std::is_same_v<T, std::vector<Payload>>) {
          auto array = vintor::JsonArray::make();
          // Wrapping each element in a PayloadValue sends it back through this same function, so
          // one branch serves all three list types: {1, 2} becomes [1, 2], and a list of objects
          // becomes an array of documents.
          for (const auto& element : v) array->push_back(toJson(PayloadValue(element)));
          return array;
        } else {
          return vintor::JsonValue(v);
        }
      },
      value.variant());
}

vintor::JsonObjectPtr toJson(const Payload& object) {
  auto document = vintor::JsonObject::make();
  for (size_t i = 0; i < object.size(); ++i) document->set(object.keys()[i], toJson(object.valueAt(i)));
  return document;
}

// A missing document, a missing key and a value that is not text all read as an empty string, so
// callers need no checks of their own.
std::string textOf(const vintor::JsonObjectPtr& data, const char* key) {
  if (!data) return {};
  const vintor::JsonValue* value = data->find(key);
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::string(*text) : std::string();
}

QBEventManager& bus() { return QBEventManager::Instance(); }

}  // namespace

QBSFS2XDKEventManager::QBSFS2XDKEventManager(std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client, bool useEncryption)
    : client(std::move(client)), useEncryption(useEncryption) {
  // The client must not be null, as registering calls it at once. RegisterEvents uses the member,
  // since the parameter of the same name has already been moved from.
  RegisterEvents();
}

QBSFS2XDKEventManager::~QBSFS2XDKEventManager() {
  UnRegisterEvents();
}

void QBSFS2XDKEventManager::On(EventType type, void (QBSFS2XDKEventManager::*handler)(const Event&)) {
  // The listener captures a bare this, so it must be off the client before this object is gone;
  // the stored id is what makes that possible.
  registered_.push_back(client->addEventListener(type, [this, handler](const Event& evt) { (this->*handler)(evt); }));
}

void QBSFS2XDKEventManager::RegisterEvents() {
  On(EventType::ConfigLoadSuccess, &QBSFS2XDKEventManager::OnConfigLoadSuccess);
  On(EventType::ConfigLoadFailure, &QBSFS2XDKEventManager::OnConfigLoadFailure);
  On(EventType::Connection, &QBSFS2XDKEventManager::OnConnection);
  On(EventType::ConnectionLost, &QBSFS2XDKEventManager::OnConnectionLost);
  On(EventType::Login, &QBSFS2XDKEventManager::OnLogin);
  On(EventType::LoginError, &QBSFS2XDKEventManager::OnLoginError);
  On(EventType::RoomJoin, &QBSFS2XDKEventManager::OnRoomJoin);
  // Adds 17 listeners in total with encryption and 16 without. The choice is made once, as
  // useEncryption is const.
  if (useEncryption) On(EventType::CryptoInit, &QBSFS2XDKEventManager::OnCryptoInit);
  On(EventType::RoomJoinError, &QBSFS2XDKEventManager::OnRoomJoinError);
  On(EventType::BuddyListInit, &QBSFS2XDKEventManager::OnBuddyListInit);
  On(EventType::BuddyError, &QBSFS2XDKEventManager::OnBuddyError);
  On(EventType::BuddyOnlineStateUpdate, &QBSFS2XDKEventManager::OnBuddyOnlineStateUpdate);
  On(EventType::BuddyVariablesUpdate, &QBSFS2XDKEventManager::OnBuddyVariablesUpdate);
  On(EventType::BuddyAdd, &QBSFS2XDKEventManager::OnBuddyAdd);
  On(EventType::BuddyRemove, &QBSFS2XDKEventManager::OnBuddyRemove);
  On(EventType::BuddyBlock, &QBSFS2XDKEventManager::OnBuddyBlock);
  On(EventType::BuddyMessage, &QBSFS2XDKEventManager::OnBuddyMessage);
}

void QBSFS2XDKEventManager::UnRegisterEvents() {
  for (const auto& id : registered_) client->removeEventListener(id);
  // Emptying the list makes a second call harmless, so UnRegisterEvents may be called by hand
  // before the destructor runs it again.
  registered_.clear();
}

std::vector<EventType> QBSFS2XDKEventManager::RegisteredEvents() const {
  std::vector<EventType> types;
  for (const auto& id : registered_) types.push_back(id.type);
  return types;
}

std::string QBSFS2XDKEventManager::GetErrorMessage(const Event* evt, const std::string& prefixMsg) {
  std::string reason = evt ? evt->text("errorMessage") : std::string();
  // Without a reason the prefix is dropped too, so an empty result means the server gave no
  // explanation, not that nothing failed.
  return reason.empty() ? std::string() : prefixMsg + " " + reason;
}

int16_t QBSFS2XDKEventManager::GetErrorCode(const Event* evt) {
  std::optional<int32_t> code = evt ? evt->number("errorCode") : std::nullopt;
  // -1 keeps "no code" apart from a real code 0; OnBuddyError relies on this when it tests for
  // code >= 0.
  return code ? int16_t(*code) : int16_t(-1);
}

std::optional<std::string> QBSFS2XDKEventManager::GetRecipient(const Event& evt) {
  // Checking has() first keeps an absent field (nullopt) distinct from one that is present but
  // empty.
  return evt.has("recipient") ? std::optional<std::string>(evt.text("recipient")) : std::nullopt;
}

std::optional<std::string> QBSFS2XDKEventManager::GetMessage(const Event& evt) {
  return evt.has("message") ? std::optional<std::string>(evt.text("message")) : std::nullopt;
}

vintor::JsonObjectPtr QBSFS2XDKEventManager::GetCustomDataFromMessage(const Event& evt) {
  const Payload* data = evt.object("data");
  return data ? toJson(*data) : nullptr;
}

void QBSFS2XDKEventManager::OnConfigLoadSuccess(const Event&) { bus().OnInit.raise(true, ""); }

void QBSFS2XDKEventManager::OnConfigLoadFailure(const Event& evt) {
  bus().OnInit.raise(false, GetErrorMessage(&evt, "Failed to load server details!"));
}

void QBSFS2XDKEventManager::OnConnection(const Event& evt) {
  if (evt.flag("success")) {
    bus().OnServerConnect.raise(true, "");
  } else {
    bus().OnServerConnect.raise(false, GetErrorMessage(&evt, "Failed to connect to server!"));
  }
}

void QBSFS2XDKEventManager::OnConnectionLost(const Event& evt) {
  bus().OnServerConnect.raise(false, GetErrorMessage(&evt, "Failed to connect to server!"));
}

void QBSFS2XDKEventManager::OnLogin(const Event&) { bus().OnChatLoginEnd.raise(true, "", nullptr); }

void QBSFS2XDKEventManager::OnLoginError(const Event& evt) {
  bus().OnChatLoginEnd.raise(false, GetErrorMessage(&evt, ""), nullptr);
}

void QBSFS2XDKEventManager::OnRoomJoin(const Event& evt) { (void)GetRoom(evt); }

void QBSFS2XDKEventManager::OnCryptoInit(const Event& evt) {
  if (evt.flag("success")) {
    // The same event OnConnection raises, so with encryption on, listeners can hear a successful
    // OnServerConnect twice and must cope with the repeat.
    bus().OnServerConnect.raise(true, "");
  } else {
    bus().OnServerConnect.raise(false, evt.text("errorMessage"));
  }
}

void QBSFS2XDKEventManager::OnRoomJoinError(const Event& evt) {
  bus().OnChatLoginEnd.raise(false, GetErrorMessage(&evt, ""), nullptr);
}

void QBSFS2XDKEventManager::OnBuddyListInit(const Event& evt) {
  const std::vector<sdk::zoneroom::BuddyPtr>* buddies = evt.buddies("buddyList");
  // An event without a list raises nothing, whereas an empty list still raises OnFriendListInit
  // with true and no friends.
  if (!buddies) return;
  std::vector<models::FriendState> friends;
  for (const sdk::zoneroom::BuddyPtr& buddy : *buddies) {
    models::FriendState state(buddy->name, buddy->isOnline);
    state.isVisible = buddy->isOnline;
    state.isBlocked = buddy->isBlocked;
    // The status comes from the state text, not from isOnline: "Lobby" gives Lobby, while an
    // unknown text gives Offline even for a connected buddy. The raw text is kept in statusMsg.
    state.onlineState(QBSmartFoxUtility::GetOnlineStatus(buddy->state()));
    state.statusMsg = buddy->state();
    friends.push_back(std::move(state));
  }
  bus().OnFriendListInit.raise(true, friends, "");
}

void QBSFS2XDKEventManager::OnBuddyError(const Event& evt) {
  const std::string text = GetErrorMessage(&evt, "");
  // The code picks which listeners hear the failure. For example, 36 reports a failed friend list,
  // while 12, having no case, falls to the default and ends the chat login with false. An event
  // without a code gives -1 and raises nothing. The add and block failures carry an empty friend
  // name.
  switch (int16_t code = GetErrorCode(&evt)) {
    case 7: return bus().OnServerConnect.raise(false, text);
    case 36: return bus().OnFriendListInit.raise(false, {}, text);
    case 37: return bus().OnAddFriend.raise("", false, text);
    case 38: return bus().OnBlockFriend.raise("", false, text);
    default:
      if (code >= 0) bus().OnChatLoginEnd.raise(false, text, nullptr);
  }
}

void QBSFS2XDKEventManager::OnBuddyOnlineStateUpdate(const Event& evt) {
  // The time is this device's UTC clock when the event is handled, not a time sent by the server.
  if (auto buddy = GetBuddy(evt))
    bus().OnUpdateOnlineState.raise(buddy->name, QBSmartFoxUtility::GetOnlineStatus(buddy->state()),
                                    vintor::Util::CurrentUTCTimestamp());
}

void QBSFS2XDKEventManager::OnBuddyVariablesUpdate(const Event& evt) {
  if (auto buddy = GetBuddy(evt)) bus().OnUpdateStatus.raise(buddy->name, buddy->state());
}

void QBSFS2XDKEventManager::OnBuddyAdd(const Event& evt) {
  if (auto buddy = GetBuddy(evt)) bus().OnAddFriend.raise(buddy->name, true, "");
}

void QBSFS2XDKEventManager::OnBuddyRemove(const Event& evt) {
  if (auto buddy = GetBuddy(evt)) bus().OnRemoveFriend.raise(buddy->name, true, "");
}

void QBSFS2XDKEventManager::OnBuddyBlock(const Event& evt) {
  // The flag is the buddy's block state, not success: a completed unblock arrives as false with an
  // empty text, whereas failures put their reason in the text.
  if (auto buddy = GetBuddy(evt)) bus().OnBlockFriend.raise(buddy->name, buddy->isBlocked, "");
}

void QBSFS2XDKEventManager::OnBuddyMessage(const Event& evt) {
  auto buddy = GetBuddy(evt);
  const bool mine = IsEventByMe(evt);
  // Own messages may come without a buddy. Past this check a message that is not ours surely has
  // one, which is what allows buddy->name to be read below.
  if (!buddy && !mine) return;
  const std::string recipient = GetRecipient(evt).value_or("");
  const std::string sender = mine ? PlayerProfile::Id().value_or("") : buddy->name;
  vintor::JsonObjectPtr data = GetCustomDataFromMessage(evt);
  const std::string convId = textOf(data, "convId");
  // The sender's id doubles as the display name and the picture address stays empty. Without
  // custom data the conversation id and the attachment fields are empty as well, yet the message
  // is still raised.
  auto message = QBChatMessage::GetChatMessage(convId, sender, recipient, "", sender, GetMessage(evt).value_or(""),
                                               vintor::Util::CurrentUTCTimestamp(), std::nullopt, mine,
                                               textOf(data, "att"), textOf(data, "atttyp"), textOf(data, "atturl"));
  bus().OnPrivateMessage.raise(true, convId, message);
}

}  // namespace quenbrook::core
