#pragma once
// The REST facade's process-wide state and the small helpers its operations share. Private
// to the facade's sources (API*.cpp). Main thread.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/APIResponseValidation.h"
#include "framework/UtilTime.h"
#include "framework/api/API.h"

namespace vintor::api::detail {

struct APIState {
  std::shared_ptr<api::Player> _Player;
  std::shared_ptr<FriendsCollection> _Friends;
  DateTime LastPlayerSyncTime{};

  std::optional<std::string> _SessionId;
  bool IsSessionConflicted = false;
  bool SessionCreateCallBeingExecuted = false;
  std::int32_t _LastSessionRequestNumber = 0;
  std::int64_t _SessionReceivedTime = 0;  // Unix seconds; 0 before any
  bool IsNewVersionAvailable = false;
  std::optional<std::string> ServerUnavailableMessage;
  std::string NewVersionMessage;
  std::optional<std::vector<std::string>> BlockedIdList;
  bool isRegistering = false;
  std::int32_t registrationNumber = 0;  // of the latest registration sent

  std::int64_t _ServerTimeStamp = 0;
  std::int64_t _CurrentLocalTime = 0;  // Unix seconds of the local clock when it was stored
  TimeSpan ServerTimeDiff{0};

  std::vector<API::InitMethod> ApiInitMethods;

  std::shared_ptr<OfferRewards> _OfferBoughtItems;
  std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>> Offers;
  std::vector<std::string> _reportedPlayerIds;
};

APIState& state();

// The identity values the requests carry.
std::string ownId();
std::string sessionId();
std::string cachedPlayerId();
inline constexpr const char* kDeviceType = "android";
inline constexpr const char* kLocale = "en-us";
float version();
std::int32_t build();

// The reply check: not an error, and a result holding every key. A reply without a result
// passes only when no key is asked for.
bool good(const APIResponse& reply, std::initializer_list<const char*> keys = {});
// The JSON boolean under the key of a good reply; none otherwise.
std::optional<bool> flag(const APIResponse& reply, const char* key);
// The value under the key of a good reply, of that kind; none otherwise.
JsonArrayPtr arrayOf(const APIResponse& reply, const char* key);
JsonObjectPtr objectOf(const APIResponse& reply, const char* key);
// The reply's "msg".
std::optional<std::string> message(const APIResponse& reply);

// The in-game elements of the ids, in order (none for an unknown id).
ElementList elementsOf(const JsonArrayPtr& ids);

// Saves the cached player, when there is one, under its store key.
void saveCachedPlayer();
// Stores the result's "sts" when it is a 64-bit integer (or its text).
void storeServerTime(const APIResponse& reply);

}  // namespace vintor::api::detail
