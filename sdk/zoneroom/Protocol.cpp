/*
 * Translates between event types and the names they travel under, in both directions, from one
 * constant table. A scan from the top answers each lookup, so the two directions cannot disagree,
 * and nothing here is changed at run time.
 */
#include "sdk/zoneroom/Protocol.h"

#include <array>
#include <utility>

namespace sdk::zoneroom {
namespace {

// The size must equal the number of rows. With a larger number the spare rows would be
// value-initialised, pairing the first event type with an empty name, which eventOfName would then
// match.
constexpr std::array<std::pair<EventType, std::string_view>, 31> kNames{{
    {EventType::ConfigLoadSuccess, "configLoadSuccess"},
    {EventType::ConfigLoadFailure, "configLoadFailure"},
    {EventType::Connection, "connection"},
    {EventType::ConnectionLost, "connectionLost"},
    {EventType::CryptoInit, "cryptoInit"},
    {EventType::Login, "login"},
    {EventType::LoginError, "loginError"},
    {EventType::Logout, "logout"},
    {EventType::RoomJoin, "roomJoin"},
    {EventType::RoomJoinError, "roomJoinError"},
    {EventType::UserEnterRoom, "userEnterRoom"},
    {EventType::UserExitRoom, "userExitRoom"},
    {EventType::RoomVariablesUpdate, "roomVariablesUpdate"},
    {EventType::UserVariablesUpdate, "userVariablesUpdate"},
    {EventType::ExtensionResponse, "extensionResponse"},
    {EventType::PublicMessage, "publicMessage"},
    {EventType::PrivateMessage, "privateMessage"},
    {EventType::BuddyListInit, "buddyListInit"},
    {EventType::BuddyError, "buddyError"},
    {EventType::BuddyOnlineStateUpdate, "buddyOnlineStateUpdate"},
    {EventType::BuddyVariablesUpdate, "buddyVariablesUpdate"},
    {EventType::BuddyAdd, "buddyAdd"},
    {EventType::BuddyRemove, "buddyRemove"},
    {EventType::BuddyBlock, "buddyBlock"},
    {EventType::BuddyMessage, "buddyMessage"},
    {EventType::ConnectionRetry, "connectionRetry"},
    {EventType::ConnectionResume, "connectionResume"},
    {EventType::RoomAdd, "roomAdd"},
    {EventType::RoomRemove, "roomRemove"},
    {EventType::RoomGroupSubscribe, "roomGroupSubscribe"},
    {EventType::RoomGroupUnsubscribe, "roomGroupUnsubscribe"},
}};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view eventName(EventType type) {
  for (const auto& [known, name] : kNames)
    if (known == type) return name;
  return "";
}

// Names match exactly, case included: "roomJoin" is found and "RoomJoin" is not. The client treats
// no result as an unknown message and ignores it.
std::optional<EventType> eventOfName(std::string_view wanted) {
  for (const auto& [type, name] : kNames)
    if (name == wanted) return type;
  return std::nullopt;
}

}  // namespace sdk::zoneroom
