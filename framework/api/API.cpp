/*
 * Keeps the process-wide session, cached player, friend list and server clock, and runs the calls
 * that open, check and end a session or register a player. A reply is first tested by good(), and
 * its values then flow through the CheckAndRefresh steps into the setters, which store them and
 * raise the events. Everything is held in two function-local statics, one for the state and one
 * for the event handlers, with no lock, so the work belongs on the main thread. The session id has
 * to be stored before the player, because the time zone update that follows each of them is sent
 * only with a valid session.
 */
#include "framework/api/API.h"

#include <exception>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "framework/Etcetera.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/NumberText.h"
#include "framework/UtilDevice.h"
#include "framework/UtilHttp.h"
#include "framework/api/APIClient.h"
#include "framework/api/APIConstants.h"
#include "framework/api/APIState.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/Schema.h"
#include "framework/QBDebug.h"

namespace vintor::api {

using namespace detail;
using R = Schema::APIResponse::ResultFields;

namespace detail {

// Built on the first call and kept for the life of the process, so no start-up order between
// source files matters.
APIState& state() {
  static APIState held;
  return held;
}

// Comes from the installed local player, not from the cached model, so it still gives an id after
// Player(nullptr) as long as the local player has one. Without a local player or an id it is the
// empty text, and calls without a session check, such as Status, are sent with that.
std::string ownId() {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  return local ? local->Id().value_or("") : std::string();
}
std::string sessionId() { return state()._SessionId.value_or(""); }
std::string cachedPlayerId() { return state()._Player ? state()._Player->Id().value_or("") : std::string(); }
float version() { return APIConstants::APP_VERSION(); }
std::int32_t build() { return APIConstants::BuildNumber(); }

// With keys, a true result also vouches for the result object, so callers such as valueOf and
// Status dereference Result() without a null test. With an empty key list only the status is
// checked, and Result() must then be tested before use.
bool good(const APIResponse& reply, std::initializer_list<const char*> keys) {
  std::vector<std::string> wanted(keys.begin(), keys.end());
  if (!quenbrook::APIResponseValidation::CheckAPIResponseStatus(&reply, &wanted)) return false;
  return wanted.empty() || reply.IsResultValid();
}

namespace {
// The pointer leads into the reply's own result, so it is for use while that reply is being
// handled and not for keeping.
const JsonValue* valueOf(const APIResponse& reply, const char* key) {
  return good(reply, {key}) ? reply.Result()->find(key) : nullptr;
}
}  // namespace

// Three outcomes: true, false, or none for a failed reply, a missing key or a value that is not a
// boolean. Callers that add value_or(false) treat the last two alike, so a text "true" counts as
// false.
std::optional<bool> flag(const APIResponse& reply, const char* key) {
  const JsonValue* value = valueOf(reply, key);
  return value && value->isBool() ? std::optional<bool>(value->asBool()) : std::nullopt;
}
JsonArrayPtr arrayOf(const APIResponse& reply, const char* key) {
  const JsonValue* value = valueOf(reply, key);
  return value ? value->array() : nullptr;
}
JsonObjectPtr objectOf(const APIResponse& reply, const char* key) {
  const JsonValue* value = valueOf(reply, key);
  return value ? value->object() : nullptr;
}
std::optional<std::string> message(const APIResponse& reply) { return reply.Message(); }

// Pushes one entry per id in the array's order, whatever the lookup gives, so positions match the
// ids. A null array returns an empty list before the catalogues are touched.
ElementList elementsOf(const JsonArrayPtr& ids) {
  ElementList elements;
  if (!ids) return elements;
  for (const JsonValue& id : *ids) elements.push_back(GameCatalogues::Installed()->GetGameElementById(ValueText(id)));
  return elements;
}

// With no cached player nothing is written, so a document saved earlier stays in storage.
void saveCachedPlayer() {
  if (state()._Player) state()._Player->Save(api::Player::PLAYER_OBJECT_KEY);
}

// A failed reply, a missing key or a value that does not parse as a whole number leaves the stored
// clock as it was.
void storeServerTime(const APIResponse& reply) {
  const JsonValue* sent = valueOf(reply, R::ServerTimeStamp);
  if (!sent) return;
  if (std::optional<std::int64_t> seconds = TryParseNumber<std::int64_t>(ValueText(*sent)))
    API::ServerTimestamp(*seconds);
}

}  // namespace detail

namespace {

std::int64_t localNowSeconds() { return Util::CurrentUTCTimestamp(); }

// The list in the cache file; none for a missing or empty file. Raises on a damaged one.
std::shared_ptr<FriendsCollection> readFriendsCache(const std::string& path) {
  std::optional<std::string> text = ReadTextFile(path);
  // The empty text is what UpdateLocalFriendsCache writes for no list, so it has to be caught
  // before the JSON parser sees it.
  if (!text || text->empty()) return nullptr;
  JsonValue cached = ParseJson(*text);
  if (!cached.isNull() && !cached.isArray()) throw InvalidCastError("the friend list cache is not an array");
  return std::make_shared<FriendsCollection>(cached.array());
}

// Kept apart from APIState, which is why Reset(), replacing that state as a whole, leaves the
// subscribed handlers in place.
struct Events {
  KeyedEvent<> sessionReceived, sessionExpired, sessionConflict, registrationTimeOut, friendsUpdated;
  KeyedEvent<const std::string&> friendStatusUpdated;
  ConcurrentEvent<> newVersionAvailable, playerNotFound, nameChanged;
  ConcurrentEvent<const std::string&> serverUnavailable;
};

Events& events() {
  static Events held;
  return held;
}

}  // namespace

// ---- The cached player and the friend list ----

std::shared_ptr<api::Player> API::Player() {
  engine::assertMainThread("API::Player");
  return state()._Player;
}

void API::Player(std::shared_ptr<api::Player> player) {
  engine::assertMainThread("API::Player");
  // Stored before the analytics event, so a handler that reads Player() already gets the new
  // model; LastPlayerSyncTime still shows the previous sync at that point.
  state()._Player = std::move(player);
  if (state()._Player) AnalyticsEvents::OnUserIdSet().raise(ownId());
  state().LastPlayerSyncTime = DateTime{Util::CurrentUTCTimestamp(), DateTimeKind::Utc};
}

DateTime API::LastPlayerSyncTime() { return state().LastPlayerSyncTime; }

std::shared_ptr<FriendsCollection> API::Friends() {
  engine::assertMainThread("API::Friends");
  // Only a list that was found is remembered. While there is none, each call looks at the cache
  // file again.
  if (state()._Friends) return state()._Friends;
  std::string path = FriendsCacheFilePath();
  if (path.empty()) return nullptr;
  try {
    state()._Friends = readFriendsCache(path);
  } catch (const std::exception& error) {
    vintor::QBDebug::LogWarning(std::string("friend list cache dropped: ") + error.what());
    // The held list must be none before the cache is written: UpdateLocalFriendsCache then writes
    // the empty text over the damaged file, and the next read finds no list instead of failing
    // again.
    state()._Friends = nullptr;
    UpdateLocalFriendsCache();
  }
  return state()._Friends;
}

void API::Friends(std::shared_ptr<FriendsCollection> friends) {
  engine::assertMainThread("API::Friends");
  state()._Friends = std::move(friends);
  UpdateLocalFriendsCache();
}

void API::UpdateLocalFriendsCache() {
  engine::assertMainThread("API::UpdateLocalFriendsCache");
  std::string path = FriendsCacheFilePath();
  if (path.empty()) return;
  // Reads the held list directly and not through Friends(). Friends() calls this method after a
  // damaged read, so going back through it would read the same damaged file again without end.
  const std::shared_ptr<FriendsCollection>& friends = state()._Friends;
  try {
    WriteTextFileAtomically(path, friends ? WriteJson(friends->GetRaw(), ControlChars::Escaped) : std::string());
  } catch (const std::exception& error) {
    vintor::QBDebug::LogWarning(std::string("friend list cache not written: ") + error.what());
  }
}

// Goes through Friends(), so a lookup while no list is held may read the cache file.
std::shared_ptr<PlayerFriend> API::GetFriendById(const std::optional<std::string>& id) {
  std::shared_ptr<FriendsCollection> friends = Friends();
  return friends ? friends->GetFriendById(id) : nullptr;
}

std::string API::FriendsCacheFilePath() {
  std::string folder = engine::Application::temporaryCachePath();
  return folder.empty() ? std::string() : folder + "/Friends";
}

// ---- Events ----

KeyedEvent<>& API::OnSessionReceived() { return events().sessionReceived; }
KeyedEvent<>& API::OnSessionExpired() { return events().sessionExpired; }
KeyedEvent<>& API::OnSessionConflict() { return events().sessionConflict; }
KeyedEvent<>& API::OnRegistrationTimeOut() { return events().registrationTimeOut; }
KeyedEvent<const std::string&>& API::OnFriendStatusUpdated() { return events().friendStatusUpdated; }
KeyedEvent<>& API::OnFriendsUpdated() { return events().friendsUpdated; }
ConcurrentEvent<>& API::OnNewVersionAvailable() { return events().newVersionAvailable; }
ConcurrentEvent<const std::string&>& API::OnServerUnavailable() { return events().serverUnavailable; }
ConcurrentEvent<>& API::OnPlayerNotFound() { return events().playerNotFound; }
ConcurrentEvent<>& API::OnNameChanged() { return events().nameChanged; }

void API::RaiseSessionReceivedEvent() { events().sessionReceived.raise(); }

void API::RaiseSessionExpiredEvent() {
  // Both fields are cleared before the event is raised, so a handler may call StartSession at
  // once; with the creation flag still set it would be refused.
  state()._SessionId.reset();
  state().SessionCreateCallBeingExecuted = false;
  events().sessionExpired.raise();
}

void API::RaiseOnSessionConflict() {
  state()._SessionId.reset();
  // The session is dropped in any case, but the flag is set only when somebody listens. A conflict
  // that meets no handler is therefore not used up, and the next one still reaches a handler added
  // in between.
  if (events().sessionConflict.empty() || state().IsSessionConflicted) return;
  // Set before raising, so a handler that runs into the conflict again does not start a second
  // round of the event.
  state().IsSessionConflicted = true;
  events().sessionConflict.raise();
}

void API::RaiseNewVersionAvailable() {
  // The flag stays set after the event, so code that subscribes too late can still ask
  // IsNewVersionAvailable().
  state().IsNewVersionAvailable = true;
  events().newVersionAvailable.raise();
}

void API::RaiseServerUnavailable(const std::string& message) { events().serverUnavailable.raise(message); }
void API::RaiseOnRegistrationTimeOut() { events().registrationTimeOut.raise(); }

void API::RaiseOnFriendStatusUpdated(const std::string& friendId) {
  if (IsRegisteredPlayer()) events().friendStatusUpdated.raise(friendId);
}

void API::RaiseOnFriendsUpdated() {
  // Friends() may load the list from the cache here, so a cached list is enough for the event to
  // go out.
  if (Friends()) events().friendsUpdated.raise();
}

void API::RaiseNameChangedEvent() { events().nameChanged.raise(); }

// ---- Status and session ----

std::optional<std::string> API::SessionId() { return state()._SessionId; }

void API::SessionId(std::optional<std::string> id) {
  engine::assertMainThread("API::SessionId");
  // The id goes in first because IsSessionValid and the guard inside UpdateTimeZone both read the
  // stored value. None or an empty text stops after the unavailability message is cleared: no
  // event, and a conflict stays marked.
  state()._SessionId = std::move(id);
  state().ServerUnavailableMessage.reset();
  if (!IsSessionValid()) return;
  state().IsSessionConflicted = false;
  UpdateTimeZone();
  SDKActions::OnSessionReceived().raise(*state()._SessionId);
  state()._SessionReceivedTime = localNowSeconds();
}

bool API::IsSessionValid() { return state()._SessionId && !state()._SessionId->empty(); }
bool API::IsSessionConflicted() { return state().IsSessionConflicted; }
bool API::SessionCreateCallBeingExecuted() { return state().SessionCreateCallBeingExecuted; }
// None and the empty text both mean available, so the server counts as available before the first
// ping and again after an "OK", which stores "".
bool API::IsServerAvailable() { return state().ServerUnavailableMessage.value_or("").empty(); }
bool API::IsNewVersionAvailable() { return state().IsNewVersionAvailable; }
std::optional<std::string> API::ServerUnavailableMessage() { return state().ServerUnavailableMessage; }
void API::ServerUnavailableMessage(std::optional<std::string> message) {
  state().ServerUnavailableMessage = std::move(message);
}
std::string API::NewVersionMessage() { return state().NewVersionMessage; }
const std::optional<std::vector<std::string>>& API::BlockedIdList() { return state().BlockedIdList; }

bool API::IsRegisteredPlayer() {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  return local && local->IsRegistered();
}

std::int64_t API::ServerTimestamp() {
  // A local reading of 0 marks that no server time has been stored yet.
  if (state()._CurrentLocalTime == 0) return 0;
  // Worked example: server time 1000 stored while the device clock read 500; when the device reads
  // 530 the result is 1000 + 30 + 1 = 1031. Only the difference of two device readings counts, so
  // a clock that is wrong but steady does no harm, while one that is moved in between shifts the
  // result.
  return state()._ServerTimeStamp + (localNowSeconds() - state()._CurrentLocalTime) + 1;
}

void API::ServerTimestamp(std::int64_t unixSeconds) {
  state()._ServerTimeStamp = unixSeconds;
  // Must be taken together with the server value, since ServerTimestamp() counts the elapsed
  // seconds from this reading.
  state()._CurrentLocalTime = localNowSeconds();
}

namespace {

const DateTime kMinDate = DateTime::FromParts(1, 1, 1, 0, 0, 0);

// The local clock's reading, as seconds of local time.
std::int64_t localTimeSeconds() {
  std::int64_t utc = Util::CurrentUTCTimestamp();
  return utc + engine::clock().utcOffsetSeconds(utc);
}

}  // namespace

// The request for the time is answered later, so the call that triggers it cannot return the
// result and gives 0001-01-01 instead. Each call made before a time is stored asks again, and
// GetServerTime sends nothing without a registered player and a session.
DateTime API::ServerTime() {
  std::int64_t now = ServerTimestamp();
  if (now == 0) {
    GetServerTime();
    return kMinDate;
  }
  DateTime server = Util::FromUnixTimestamp(now);
  // Local wall-clock reading minus the server's UTC reading, so the zone offset is part of it.
  // With the device at UTC 9990, an offset of 7200 and the server at 10000, it is 17190 - 10000 =
  // 7190 s; LocalServerTime() subtracts it from the local reading and comes back to 10000.
  state().ServerTimeDiff = std::chrono::seconds(localTimeSeconds() - server.seconds);
  return server;
}

DateTime API::LocalServerTime() {
  // The cast cuts toward zero, so a difference of 1500 ms set through ServerTimeDiff counts as 1
  // s.
  auto diff = std::chrono::duration_cast<std::chrono::seconds>(state().ServerTimeDiff).count();
  return DateTime{localTimeSeconds() - diff, DateTimeKind::Local};
}

TimeSpan API::ServerTimeDiff() { return state().ServerTimeDiff; }
void API::ServerTimeDiff(TimeSpan difference) { state().ServerTimeDiff = difference; }

std::shared_ptr<Job> API::Status(OnceCallback<void(bool, const std::string&)> callback) {
  return APIClient::StatusPing(kDeviceType, version(), build(), ownId(), Etcetera::GetDeviceName(),
                               [callback = std::move(callback)](const APIResponse& reply) mutable {
                                 bool ok = false;
                                 // Stays the answer for a failed reply and also for a good reply
                                 // whose status is neither "MM" nor "OK".
                                 std::optional<std::string> text = APIResponse::NOT_CONNECTED;
                                 if (good(reply, {Schema::APIResponse::Status})) {
                                   const JsonValue& status = reply.Result()->at(Schema::APIResponse::Status);
                                   const auto verdict = status.stringIf();
                                   if (verdict && *verdict == "MM") {
                                     text = reply.Message();
                                   } else if (verdict && *verdict == "OK") {
                                     text = "";
                                     ok = true;
                                   }
                                   // Reached only with a usable reply. When the ping itself fails,
                                   // the stored message is left alone and no event is raised; only
                                   // the callback hears of it.
                                   state().ServerUnavailableMessage = text;
                                   if (!ok) RaiseServerUnavailable(text.value_or(""));
                                 }
                                 std::move(callback).Run(ok, text.value_or(""));
                               });
}

void API::VersionCheck() {
  APIClient::StatusVersion(kDeviceType, version(), build(), [](const APIResponse& reply) {
    if (!good(reply, {"vr"})) return;
    JsonObjectPtr result = reply.Result();
    const JsonValue* bld = result->find("bld");
    std::optional<float> newest = TryParseNumber<float>(ValueText(result->at("vr")));
    std::optional<float> newestBuild = bld ? TryParseNumber<float>(ValueText(*bld)) : std::nullopt;
    // The build number is not among the required keys above, but a reply without a readable one
    // ends here, as there is nothing to compare the build with.
    if (!newest || !newestBuild || !APIConstants::CheckNewVersion(*newest, *newestBuild)) return;
    const JsonValue* update = result->find("umsg");
    // Stored before the event, so its handlers can read NewVersionMessage().
    state().NewVersionMessage = update ? ValueText(*update) : std::string();
    RaiseNewVersionAvailable();
  });
}

std::shared_ptr<Job> API::StartSession(
    OnceCallback<void(const std::optional<std::string>&, std::shared_ptr<api::Player>)> callback) {
  engine::assertMainThread("API::StartSession");
  // One creation at a time: a second one sends nothing and is never answered.
  if (state().SessionCreateCallBeingExecuted) {
    std::move(callback).Abandon();
    return nullptr;
  }
  ClearSession();
  // Has to follow ClearSession(), which lowers this same flag.
  state().SessionCreateCallBeingExecuted = true;
  const std::int32_t number = Util::GetRequestNumber();
  state()._LastSessionRequestNumber = number;
  return APIClient::SessionCreate(
      ownId(), Util::DeviceId(), kDeviceType, version(), build(), Etcetera::GetOsVersion(), Util::DeviceModel(),
      Etcetera::GetDeviceName(), Etcetera::GetDeviceCarrier(), Util::DeviceLanguage(),
      [number, callback = std::move(callback)](const APIResponse& reply) mutable {
        // A reply of an older creation never replaces the session of a newer one.
        if (good(reply, {R::SessionId, R::Player}) && number >= state()._LastSessionRequestNumber) {
          // Session first: CheckAndRefreshPlayer ends with a time zone update that is sent only
          // when a session id is held.
          CheckAndRefreshSession(reply);
          CheckAndRefreshPlayer(reply);
        }
        JsonObjectPtr result = reply.Result();
        const JsonValue* notFound = result ? result->find(R::NotFound) : nullptr;
        // Tested outside the check above, because a reply that says the player is unknown need not
        // carry a session id or a player. The local data is cleared before the event, so its
        // handlers find a logged-out state.
        if (notFound && notFound->isBool() && notFound->asBool()) {
          LogOutAndClear();
          events().playerNotFound.raise();
        }
        CheckAndRefreshBlockedId(reply);
        // Hands out what is held now, not what this reply carried. After a failed creation the id
        // is normally none, while the player may still be the one cached earlier.
        std::move(callback).Run(SessionId(), Player());
        if (IsSessionValid()) {
          RaiseSessionReceivedEvent();
        } else {
          // Without a session, a ping finds out whether the server reports itself unavailable and,
          // if so, stores its message and raises the event.
          Status();
        }
        state().SessionCreateCallBeingExecuted = false;
      });
}

// Does not recall a creation already sent: its reply is still accepted as long as no newer
// creation has taken a higher number.
void API::ClearSession() {
  state()._SessionId.reset();
  state()._SessionReceivedTime = 0;
  state().SessionCreateCallBeingExecuted = false;
}

// Needs only a held session, not a registered player as CheckSession does. False stands for a
// session the server rejects as well as for a reply that failed, so it does not prove that the
// session is gone.
void API::VerifySession(BoolDone callback) {
  if (!IsSessionValid()) {
    std::move(callback).Run(false);
    return;
  }
  APIClient::SessionCheck(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                          [callback = std::move(callback)](const APIResponse& reply) mutable {
                            std::move(callback).Run(flag(reply, R::Valid).value_or(false));
                          });
}

// Sent even when no session is held. The id held here is not touched, whatever the answer.
void API::KillSession(BoolDone callback) {
  APIClient::SessionKill(ownId(), kDeviceType, Util::DeviceId(), version(), build(),
                         [callback = std::move(callback)](const APIResponse& reply) mutable {
                           std::move(callback).Run(flag(reply, R::Killed).value_or(false));
                         });
}

void API::UpdateTimeZone(BoolDone callback) {
  // On refusal CheckSession has already run the callback with false and used it up, so returning
  // is all that is left. The callback may be moved into the request only after this line.
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerUpdateTimeZone(ownId(), sessionId(), Util::GetTimeZone(), version(), build(),
                                  [callback = std::move(callback)](const APIResponse& reply) mutable {
                                    std::move(callback).Run(flag(reply, R::Updated).value_or(false));
                                  });
}

void API::PlayerLoggedOut() {
  Player(nullptr);
  api::Player::ForgetSocialToken();
  // Friends() may bring the list in from the cache first. The list is shared, so code that kept a
  // pointer to it sees the statuses reset even though it is dropped here next.
  std::shared_ptr<FriendsCollection> friends = Friends();
  if (friends && friends->Count() > 0) friends->ResetStatus();
  state()._Friends = nullptr;  // not through Friends(list): the cache is emptied below
  ClearSession();
  std::string path = FriendsCacheFilePath();
  if (path.empty()) return;
  try {
    WriteTextFileAtomically(path, "");
  } catch (const std::exception&) {
    // A cache left behind is read again as the list; the next fetch replaces it.
  }
}

void API::LogOutAndClear() {
  PlayerLoggedOut();
  // Read before the local storage is cleared, then handed to the clearing call.
  bool permitted = LocalStorage::Instance()->GetBool("usr_prmtd_notif");
  if (std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed()) local->ClearLocalStorage(permitted);
}

void API::Register(const std::string& userName, const std::string& name, BoolTextDone callback) {
  engine::assertMainThread("API::Register");
  (void)userName;  // the backend takes the display name only
  // A second registration while one is out is ignored, unanswered.
  if (state().isRegistering) return std::move(callback).Abandon();
  state().isRegistering = true;
  // Only the latest registration's end clears the flag: a late reply of one that timed out
  // must not let a third start while the retry is still out.
  const std::int32_t number = ++state().registrationNumber;
  // Example: registration 1 times out and lowers the flag, and a retry raises it again as number
  // 2. When the late reply of 1 arrives, 2 is not 1, so the flag stays up until the retry itself
  // ends.
  auto ended = [number] {
    if (state().registrationNumber == number) state().isRegistering = false;
  };
  // The reply and the time-out race; whichever comes first answers, the other finds it used.
  // Torn down with the app before either came, nobody is left to hear.
  auto answer = std::make_shared<SilentIfStopped<void(bool, const std::optional<std::string>&)>>(std::move(callback));
  std::shared_ptr<Job> request = APIClient::PlayerRegister(
      name, kDeviceType, Util::DeviceId(), version(), build(), Util::DeviceName(), Util::DeviceModel(),
      Etcetera::GetOsVersion(), Etcetera::GetDeviceCarrier(), Etcetera::GetDefaultLanguage(),
      [answer, ended](const APIResponse& reply) {
        // Ends the registration before the callback runs, so the callback may start a new one
        // straight away.
        ended();
        bool registered = false;
        // Both keys are required: a reply that confirms the creation but holds no session id is
        // answered as not registered, and nothing from it is stored.
        if (good(reply, {R::Created, R::SessionId})) {
          registered = flag(reply, R::Created).value_or(false);
          if (registered) {
            CheckAndRefreshSession(reply);
            CheckAndRefreshPlayer(reply);
            CheckAndRefreshBlockedId(reply);
            InitDataTracking();
          }
        }
        saveCachedPlayer();
        std::move(*answer).Run(registered, message(reply));
      });
  request->Kill(60.0f);
  // A kill turns the job not running at once, while its reply may still be on its way: the
  // time-out answers, and ends the registration so that a retry is sent.
  Job::Create([](std::shared_ptr<Job> watched, auto answer, auto ended) -> engine::Routine {
    while (watched->IsRunning()) co_await engine::nextFrame();
    // The loop also ends after an ordinary reply, and the repeated call is then harmless: if the
    // callback has already begun registration 2, number 1 no longer matches and the flag stays up.
    ended();
    std::move(*answer).Run(false, std::string());
  }(request, answer, ended));
}

void API::CheckAndRefreshSession(const APIResponse& reply) {
  JsonObjectPtr result = reply.Result();
  const JsonValue* id = result ? result->find(R::SessionId) : nullptr;
  // A reply without a session id, or with one that is not a string, keeps the held session and the
  // stored server time.
  if (!id || !id->isString()) return;
  SessionId(std::string(id->asString()));
  // Runs after the session id is stored, so handlers of the session event still see the earlier
  // server clock.
  storeServerTime(reply);
}

void API::CheckAndRefreshPlayer(const APIResponse& reply) {
  JsonObjectPtr result = reply.Result();
  const JsonValue* document = result ? result->find(R::Player) : nullptr;
  if (!document || !document->isObject()) return;
  // Puts a new model in place of the old one: pointers taken earlier keep the former data.
  // CheckAndUpdatePlayer instead changes the held model, which every holder sees.
  Player(std::make_shared<api::Player>(document->object()));
  saveCachedPlayer();
  UpdateTimeZone();
  SDKActions::OnPlayerUpdated().raise();
}

void API::CheckAndUpdatePlayer(const APIResponse& reply) {
  JsonObjectPtr result = reply.Result();
  const JsonValue* document = result ? result->find(R::Player) : nullptr;
  // With no cached player there is nothing to update: a purchase reply never stands in for
  // the session's own player document.
  if (!document || !document->isObject() || !state()._Player) return;
  // Works on the shared model in place and does not go through the setter, so LastPlayerSyncTime
  // and the analytics user id stay as they are.
  state()._Player->UpdateDoc(document->object());
  saveCachedPlayer();
  SDKActions::OnPlayerUpdated().raise();
}

void API::CheckAndRefreshBlockedId(const APIResponse& reply) {
  JsonArrayPtr blocked = arrayOf(reply, R::BlockedIds);
  // A reply without the list keeps the one held, while an empty array replaces it with an empty
  // list. Entries that are not texts are skipped: ["a", 5, "b"] gives "a" and "b".
  if (!blocked) return;
  std::vector<std::string> ids;
  for (const JsonValue& id : *blocked)
    if (const auto text = id.stringIf()) ids.emplace_back(*text);
  state().BlockedIdList = std::move(ids);
}

void API::InitDataTracking() { (void)IsSessionValid(); }

void API::GetServerTime(BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::GetServerTime(kDeviceType, version(), build(),
                           [callback = std::move(callback)](const APIResponse& reply) mutable {
                             bool known = good(reply, {R::ServerTimeStamp});
                             // Stored before the callback runs, so the callback can read
                             // ServerTimestamp() right away.
                             if (known) storeServerTime(reply);
                             std::move(callback).Run(known);
                           });
}

void API::Reset() {
  engine::assertMainThread("API::Reset");
  // Requests already sent are not cancelled; a reply that arrives later is stored into the new
  // state.
  state() = APIState{};
  // This counter lives outside APIState, so replacing the state does not reset it.
  APIClientExtensions::SERVER_NOT_REACHABLE_COUNT = 0;
}

}  // namespace vintor::api
