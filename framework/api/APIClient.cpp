/*
 * Builds the JSON payload or query string for each server endpoint and starts the request, keeping
 * no state of its own between calls. Most operations chain their members onto a Payload and pass
 * it to post(), which completes the address from the settings and wraps the request in a job; a
 * few status calls use GET with a query string instead. Replies aren't interpreted here, except
 * that StatusPing drops one kind of failure, so meaning and caching are left to the caller's
 * callback. Session checks also belong to the caller, as the ids are sent just as they were given.
 * Many parameters share one text type, and their order differs between methods, so a swapped
 * argument compiles and ends up under the wrong key.
 */
#include "framework/api/APIClient.h"

#include "framework/JsonText.h"
#include "framework/api/APIConstants.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Schema.h"

namespace vintor::api {

namespace {

using K = Schema::APIRequest;
using JobPtr = APIClient::JobPtr;

// A payload in the making: members in the order they are added.
struct Payload {
  // Each new Payload starts with its own empty document, so requests never share members.
  JsonObjectPtr doc = JsonObject::make();
  // Returning the object itself is what allows the chains below: Payload()(K::Id, a)(K::DeviceId,
  // b) fills two members. The result is an lvalue reference even on a temporary, so it must be
  // used within the same full expression or moved into a value.
  Payload& operator()(const char* key, JsonValue value) {
    doc->set(key, std::move(value));
    return *this;
  }
  // Version and build travel as texts.
  Payload& vr(float version) { return (*this)(K::AppVersion, APIConstants::VersionText(version)); }
  // A build of 120 travels as the text "120", not as a number. Other integers, such as quantities
  // and page numbers, are added directly and stay numbers.
  Payload& ab(std::int32_t build) { return (*this)(K::AppBuildNo, std::to_string(build)); }
};

// The common way out for POST calls. The path is relative and gets the configured base in front;
// callers with a complete address must not come through here, or the base would be added twice.
JobPtr post(const char* path, const Payload& payload, ApiDone callback) {
  return Job::Create(APIClientExtensions::SendPOSTRequest(APIClient::Address(path), payload.doc, std::move(callback)));
}

// An empty list becomes an empty array rather than null, so the member is still sent as a list.
JsonArrayPtr texts(const std::vector<std::string>& values) {
  auto array = JsonArray::make();
  for (const std::string& value : values) array->push_back(value);
  return array;
}

// Adds the objects as nested JSON, not as serialized text.
JsonArrayPtr objects(const std::vector<JsonObjectPtr>& values) {
  auto array = JsonArray::make();
  for (const JsonObjectPtr& value : values) array->push_back(value);
  return array;
}

// {"e1", "e2"} with ',' gives "e1,e2", one value gives itself and an empty list gives an empty
// text. Nothing is escaped, so the values must not contain the separator if the receiver is to
// split them again.
std::string joined(const std::vector<std::string>& values, char separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The separator goes before each element but the first, which leaves none at the end.
    if (i > 0) out.push_back(separator);
    out += values[i];
  }
  return out;
}

std::string escaped(const std::string& value) { return APIClientExtensions::UrlEscape(value); }

// Opens the query with '?', so callers append further parameters with '&'. The build is added
// without escaping because a decimal integer has no characters that need it: a build of 7 ends the
// text with "&ab=7".
std::string versionQuery(const char* path, const std::string& deviceType, float version, std::int32_t build) {
  return APIClient::Address(path) + "?dt=" + escaped(deviceType) + "&vr=" + escaped(APIConstants::VersionText(version)) +
         "&ab=" + std::to_string(build);
}

// The in-game entries of a purchase: one member per element, "1", "2", ...; null for none.
JsonValue inGameEntries(const std::vector<PurchasableItem>& items) {
  // The null reaches the payload as the value of InGame, so a purchase without items still has
  // that member.
  if (items.empty()) return nullptr;
  auto entries = JsonObject::make();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PurchasableItem& item = items[i];
    auto entry = JsonObject::make();
    entry->set(K::GameElementId, item.GameElementId);
    entry->set(K::Currency, item.CurrencyUsed());
    entry->set(K::IsOffer, item.IsOffer);
    // Absent optionals still get their key, with a default JsonValue. Each entry therefore has the
    // same seven members, whichever optionals are set.
    entry->set(K::PricingPkgId, item.PackageId ? JsonValue(*item.PackageId) : JsonValue());
    entry->set(K::ApplicableToId, item.ApplicableTo ? JsonValue(*item.ApplicableTo) : JsonValue());
    entry->set(K::CustomData, item.CustomData ? JsonValue(*item.CustomData) : JsonValue());
    entry->set(K::ItemQuantity, item.Quantity);
    // The numbering starts at 1, so the element at index 0 becomes member "1".
    entries->set(std::to_string(i + 1), entry);
  }
  return entries;
}

// The tuple form of the in-game entries, without quantity, custom data or target. The two flags
// apply to the whole call and decide whether package ids are written; the offer flag inside each
// tuple is sent but doesn't take part in that choice.
JsonValue tupleEntries(const std::vector<APIClient::ElementTuple>& items, bool packageAlways, bool isOffer) {
  if (items.empty()) return nullptr;
  auto entries = JsonObject::make();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [elementId, currency, offer, packageId] = items[i];
    auto entry = JsonObject::make();
    entry->set(K::GameElementId, elementId);
    entry->set(K::Currency, currency);
    entry->set(K::IsOffer, offer);
    // With both flags false an entry has three members, even if its own offer flag is true. Either
    // flag adds the package id to all entries of the call.
    if (packageAlways || isOffer) entry->set(K::PricingPkgId, packageId);
    entries->set(std::to_string(i + 1), entry);
  }
  return entries;
}

}  // namespace

// Joins the two texts without adding a slash, so the paths used here bring their own leading one.
// The base is read from the settings at each call, so a changed setting takes effect with the next
// request.
std::string APIClient::Address(const char* path) { return ApiSettings::Settings().baseUrl + path; }

JobPtr APIClient::StatusPing(Text deviceType, float version, std::int32_t build, Text playerId, Text deviceName,
                             ApiDone callback) {
  // versionQuery has already written the '?', so the id and device name follow with '&'. Both are
  // escaped because a device name may contain spaces or an '&' that would otherwise break the
  // query.
  std::string url = versionQuery(EndPoints::StatusPing, deviceType, version, build) + "&id=" + escaped(playerId) +
                    "&dn=" + escaped(deviceName);
  // The server's catch-all failure says nothing about its status: such a reply is dropped.
  return APIClientExtensions::SendGETRequest(std::move(url),
                                             [callback = std::move(callback)](const APIResponse& reply) mutable {
                                               // Both conditions must hold, and the text must match
                                               // exactly, including the final full stop. Other
                                               // errors are passed on, so a caller must handle
                                               // error replies as well as the case where its
                                               // callback is never run.
                                               if (reply.IsError() && reply.Message() == "An error occurred.")
                                                 return std::move(callback).Abandon();
                                               std::move(callback).Run(reply);
                                             });
}

JobPtr APIClient::StatusVersion(Text deviceType, float version, std::int32_t build, ApiDone callback) {
  // Needs no player or session; device type, version and build are the whole query.
  return APIClientExtensions::SendGETRequest(versionQuery(EndPoints::StatusVersion, deviceType, version, build),
                                             std::move(callback));
}

JobPtr APIClient::GetServerTime(Text deviceType, float version, std::int32_t build, ApiDone callback) {
  // Sends the same three query values as StatusVersion, just to another path.
  return APIClientExtensions::SendGETRequest(versionQuery(EndPoints::GetServerTime, deviceType, version, build),
                                             std::move(callback));
}

JobPtr APIClient::PlayerGetCountryFromThirdPartyURL(Text url, TextDone callback) {
  // The address is used as given, without the configured base, because it belongs to another
  // service. The callback gets plain optional text instead of an APIResponse, since such a service
  // doesn't answer in the server's own format.
  return Job::Create(APIClientExtensions::SendGETRequestCustomUrl(url, std::move(callback)));
}

// The device id comes before the device type here, while SessionCheck and SessionKill take the
// type first. Both are texts, so the compiler can't catch a mix-up.
JobPtr APIClient::SessionCreate(Text playerId, Text deviceId, Text deviceType, float version, std::int32_t build,
                                Text os, Text deviceFamily, Text deviceName, Text carrier, Text language,
                                ApiDone callback) {
  // The player id goes under Id, not under PlayerId as in the check and kill calls. The two keys
  // aren't interchangeable when this payload is copied for another endpoint.
  return post("/Session/Create",
              Payload()(K::Id, playerId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build)(K::DeviceName, deviceName)(K::DeviceFamily, deviceFamily)(K::OperatingSystem, os)(
                      K::Carrier, carrier)(K::Language, language),
              std::move(callback));
}

JobPtr APIClient::SessionCheck(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                               std::int32_t build, ApiDone callback) {
  // Sends the session together with the player and the device it is used on, so the check covers
  // the combination and not the session id alone.
  return post("/Session/Check",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::SessionKill(Text playerId, Text deviceType, Text deviceId, float version, std::int32_t build,
                              ApiDone callback) {
  // No session id is sent: the session to end is named by player and device.
  return post("/Session/Kill",
              Payload()(K::PlayerId, playerId)(K::DeviceId, deviceId)(K::DeviceType, deviceType).vr(version).ab(build),
              std::move(callback));
}

JobPtr APIClient::PlayerRegister(Text name, Text deviceType, Text deviceId, float version, std::int32_t build,
                                 Text deviceName, Text deviceFamily, Text os, Text carrier, Text language,
                                 ApiDone callback) {
  // Carries neither a player id nor a session id, since this is the call that asks for a player.
  // The device details are the same ones SessionCreate sends.
  return post("/Player/Register",
              Payload()(K::Name, name)(K::DeviceType, deviceType)(K::DeviceId, deviceId)(K::DeviceName, deviceName)(
                  K::DeviceFamily, deviceFamily)(K::OperatingSystem, os)(K::Carrier, carrier)(K::Language, language)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// The common tail "_id", "si", "di", "dt", "vr", "ab" of most player endpoints.
static Payload identity(APIClient::Text playerId, APIClient::Text sessionId, APIClient::Text deviceType,
                        APIClient::Text deviceId, float version, std::int32_t build) {
  // The chain ends in a reference to a temporary, so the payload has to leave as a value.
  // std::move lets the result take over the document pointer instead of copying it; returning the
  // reference itself would leave it dangling.
  return std::move(Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType,
                                                                                                   deviceType)
                       .vr(version)
                       .ab(build));
}

JobPtr APIClient::PlayerGet(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                            std::int32_t build, ApiDone callback) {
  // The player id may be the own one or another player's, while the session is the caller's.
  // API::GetPlayerById relies on this to use one endpoint for both.
  return post("/Player/GetPlayer", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::PlayerGetPlayerByGameCenterId(Text gameCenterId, ApiDone callback) {
  // The linked id is the only member, so this and the next two lookups work before there is a
  // session.
  return post("/Player/GetPlayerByGameCenterId", Payload()(K::GameCenterId, gameCenterId), std::move(callback));
}

JobPtr APIClient::PlayerGetPlayerByGooglePlayId(Text googlePlayId, ApiDone callback) {
  return post("/Player/GetPlayerByGooglePlayId", Payload()(K::GooglePlayId, googlePlayId), std::move(callback));
}

JobPtr APIClient::PlayerGetPlayerByFacebookId(Text facebookId, ApiDone callback) {
  return post("/Player/GetPlayerByFacebookId", Payload()(K::FacebookId, facebookId), std::move(callback));
}

JobPtr APIClient::PlayerSignUpWithGooglePlay(Text googlePlayId, ApiDone callback) {
  // The endpoint is named as a login although the method is a sign-up, and the id is all that is
  // sent. API::SignUpWithGooglePlay reads the Created flag of the reply to see what happened.
  return post("/Player/LoginUsingGooglePlay", Payload()(K::GooglePlayId, googlePlayId), std::move(callback));
}

JobPtr APIClient::PlayerCheckForUsername(Text username, ApiDone callback) {
  return post("/Player/CheckForUsername", Payload()(K::Username, username), std::move(callback));
}

// Uses the same endpoint as PlayerCheckForUsername; the two device members are the only difference
// between the requests.
JobPtr APIClient::PlayerCheckForUsernameAndDevice(Text username, Text deviceId, Text deviceType, ApiDone callback) {
  return post("/Player/CheckForUsername",
              Payload()(K::Username, username)(K::DeviceId, deviceId)(K::DeviceType, deviceType), std::move(callback));
}

JobPtr APIClient::PlayerClaimItem(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                  std::int32_t build, Text gameElementId, const std::optional<std::string>& customData,
                                  ApiDone callback) {
  // identity() returns a temporary, and the members chained onto it stay valid until post() has
  // returned. Absent custom data is sent as an empty text here, while the in-game purchase entries
  // use a default JsonValue for the same key.
  return post("/Player/ClaimItem",
              identity(playerId, sessionId, deviceType, deviceId, version, build)(K::GameElementId, gameElementId)(
                  K::CustomData, customData.value_or("")),
              std::move(callback));
}

// Claims a single escrow. PlayerClaimEscrowList uses the same path and key, so this request looks
// just like a list of one.
JobPtr APIClient::PlayerClaimEscrow(Text playerId, Text sessionId, Text escrowId, ApiDone callback) {
  return post("/Player/ClaimEscrow", Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::EscrowId, escrowId),
              std::move(callback));
}

JobPtr APIClient::PlayerClaimEscrowList(Text playerId, Text sessionId, Ids escrows, ApiDone callback) {
  // The ids travel as one comma-separated text and not as an array: "e1" and "e2" become "e1,e2".
  // An empty list isn't stopped here and sends an empty text.
  return post("/Player/ClaimEscrow",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::EscrowId, joined(escrows, ',')),
              std::move(callback));
}

JobPtr APIClient::PlayerConsumeItem(Text playerId, Text sessionId, Text gameElementId, std::int32_t quantity,
                                    ApiDone callback) {
  // The quantity is added as an integer and isn't checked for zero or negative values, so the
  // caller has to pass a sensible one.
  return post("/Player/Consume",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::ItemQuantity, quantity)(K::GameElementId,
                                                                                                   gameElementId),
              std::move(callback));
}

JobPtr APIClient::PlayerGetEscrowsByType(Text playerId, Text sessionId, Text type, ApiDone callback) {
  // The type is a filter passed through as given; this client knows no list of valid types.
  return post("/Player/GetEscrowsByType", Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Type, type),
              std::move(callback));
}

JobPtr APIClient::PlayerUpdateGooglePlayId(Text playerId, Text sessionId, Text googlePlayId, ApiDone callback) {
  // Adds the id to the account named by player and session, unlike the sign-up call, which sends
  // the id alone.
  return post("/Player/UpdateGooglePlayId",
              Payload()(K::PlayerId, playerId)(K::GooglePlayId, googlePlayId)(K::SessionId, sessionId),
              std::move(callback));
}

JobPtr APIClient::PlayerUpdateGameCenterId(Text playerId, Text sessionId, Text gameCenterId, ApiDone callback) {
  return post("/Player/UpdateGameCenterId",
              Payload()(K::PlayerId, playerId)(K::GameCenterId, gameCenterId)(K::SessionId, sessionId),
              std::move(callback));
}

JobPtr APIClient::PlayerUpdateFacebookId(Text playerId, Text sessionId, Text facebookId, Text facebookToken,
                                         ApiDone callback) {
  // The access token goes along with the user id, and both must come from the same login.
  // API::UpdateFacebook reads them from one SocialLogin object for that reason.
  return post("/Player/UpdateFacebookId",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::FacebookId, facebookId)(K::FacebookToken,
                                                                                                  facebookToken),
              std::move(callback));
}

// The costume id is sent under CharacterId. The order of the parameters also differs from most
// player calls, as the session id comes after the parts.
JobPtr APIClient::PlayerChangeCostume(Text playerId, Text costumeId, const JsonObjectPtr& avParts, Text sessionId,
                                      Text deviceType, Text deviceId, float version, std::int32_t build,
                                      ApiDone callback) {
  // The parts are serialized, so the member holds a JSON text and not a nested object:
  // {"hat":"h1"} arrives as a string with those characters. Null parts give a default JsonValue in
  // the same member, so the key is there either way.
  return post("/Player/ChangeCostume",
              Payload()(K::PlayerId, playerId)(K::CharacterId, costumeId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build)(K::AvatarParts, avParts ? JsonValue(WriteJson(avParts)) : JsonValue()),
              std::move(callback));
}

JobPtr APIClient::PlayerChangeName(Text playerId, Text newName, Text sessionId, Text deviceType, Text deviceId,
                                   float version, std::int32_t build, ApiDone callback) {
  // The wanted name uses the same key as in PlayerRegister. The final name and its suffix come
  // back in the reply, which API::ChangeName copies into the cached player.
  return post("/Player/ChangeName",
              Payload()(K::PlayerId, playerId)(K::Name, newName)(K::SessionId, sessionId)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// Takes no device type or id, unlike PlayerChangeName, so the two argument lists can't be
// exchanged.
JobPtr APIClient::PlayerCheckName(Text playerId, Text name, Text sessionId, float version, std::int32_t build,
                                  ApiDone callback) {
  return post("/Player/CheckName",
              Payload()(K::PlayerId, playerId)(K::Name, name)(K::SessionId, sessionId).vr(version).ab(build),
              std::move(callback));
}

// Five texts precede the session id, among them the device id and the device token, which are easy
// to confuse. The provider id may be empty, as it is when it comes from the shorter
// API::UpdatePushToken.
JobPtr APIClient::PlayerUpdatePushToken(Text playerId, Text providerId, Text deviceType, Text deviceId,
                                        Text deviceToken, Text sessionId, double timeZone, float version,
                                        std::int32_t build, ApiDone callback) {
  return post("/Player/UpdatePushToken",
              Payload()(K::PlayerId, playerId)(K::PushProviderId, providerId)(K::DeviceType, deviceType)(K::DeviceId,
                                                                                                         deviceId)(
                  K::DeviceToken, deviceToken)(K::SessionId, sessionId)(K::TimeZone, timeZone)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::PlayerUpdateTimeZone(Text playerId, Text sessionId, double timeZone, float version,
                                       std::int32_t build, ApiDone callback) {
  // The time zone stays a floating-point number, which leaves room for offsets that aren't whole
  // hours, such as 5.5 if the unit is hours.
  return post("/Player/UpdateTimezone",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::TimeZone, timeZone).vr(version).ab(build),
              std::move(callback));
}

JobPtr APIClient::PlayerGetURLForCountry(float version, std::int32_t build, ApiDone callback) {
  // Needs no player: version and build are the whole payload.
  return post("/Player/GetURLForCountry", Payload().vr(version).ab(build), std::move(callback));
}

// The data is the text returned by the geolocation lookup, sent on without being parsed. Finding
// the country in it is left to the server, whose reply carries the value that
// API::UpdateCountryCode caches.
JobPtr APIClient::PlayerUpdateCountry(Text playerId, Text sessionId, Text data, Text deviceType, Text deviceId,
                                      float version, std::int32_t build, ApiDone callback) {
  return post("/Player/UpdateCountry",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Data, data)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::PlayerUpdateFlag(Text playerId, Text sessionId, Text flag, Text deviceType, Text deviceId,
                                   float version, std::int32_t build, ApiDone callback) {
  // The flag text isn't checked here, and API::UpdateFlag caches the same text once the server
  // agrees.
  return post("/Player/UpdateFlag",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Flag, flag)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// The round objects become a nested array under Rounds, empty if there are none. The match type
// parameter receives the match mode from API::MatchStart.
JobPtr APIClient::MatchStart(Text playerId, Text sessionId, Text matchId, Text matchType, float version,
                             std::int32_t build, Text gameId, Text deviceType, Text deviceId,
                             const std::vector<JsonObjectPtr>& roundStats, ApiDone callback) {
  return post("/Match/Start",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::GameId, gameId)(K::MatchId, matchId)(
                  K::MatchType, matchType)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)(K::Rounds, objects(roundStats))
                  .ab(build),
              std::move(callback));
}

// Announces one round by its id, so it has a RoundId member where start and end send the whole
// Rounds array.
JobPtr APIClient::MatchRoundStart(Text playerId, Text sessionId, Text matchId, Text roundId, Text matchType,
                                  float version, std::int32_t build, Text gameId, Text deviceType, Text deviceId,
                                  ApiDone callback) {
  return post("/Match/RoundStart",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::GameId, gameId)(K::MatchId, matchId)(
                  K::MatchType, matchType)(K::DeviceId, deviceId)(K::DeviceType, deviceType)(K::RoundId, roundId)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// The match type and game id are adjacent texts here, while MatchStart has version and build
// between them. The two flags are adjacent too, so check their order when calling: the team's win
// first, then privacy.
JobPtr APIClient::MatchEnd(Text playerId, Text sessionId, Text matchId, Text matchType, Text gameId, bool teamDidWin,
                           bool isPrivate, float version, std::int32_t build, Text deviceType, Text deviceId,
                           const std::vector<JsonObjectPtr>& roundStats, ApiDone callback) {
  return post("/Match/End",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::GameId, gameId)(K::MatchId, matchId)(
                  K::MatchType, matchType)(K::DeviceId, deviceId)(K::DeviceType, deviceType)(K::Rounds,
                                                                                             objects(roundStats))(
                  K::TeamDidWin, teamDidWin)(K::IsPrivate, isPrivate)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::PurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                               std::int32_t build, const std::vector<PurchasableItem>& inGameElements, Text src,
                               ApiDone callback) {
  // The player id goes under Id here, as in SessionCreate and the other two purchase calls. With
  // no elements, InGame is sent as null and the request isn't held back.
  return post("/Purchase/Make",
              Payload()(K::Id, playerId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)(K::Source, src)
                  .ab(build)(K::InGame, inGameEntries(inGameElements)),
              std::move(callback));
}

// Chosen by the element type: tuples lead here, PurchasableItem values to the overload above. This
// one sends no Source, and isOffer only controls whether package ids are written.
JobPtr APIClient::PurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                               std::int32_t build, const std::vector<ElementTuple>& inGameElements, bool isOffer,
                               ApiDone callback) {
  return post("/Purchase/Make",
              Payload()(K::Id, playerId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build)(K::InGame, tupleEntries(inGameElements, false, isOffer)),
              std::move(callback));
}

// Posts to the same path as the PurchaseMake overloads. Passing true for both flags means the
// package id is always part of an entry, which the tuple overload leaves out for ordinary
// purchases.
JobPtr APIClient::OfferPurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                                    std::int32_t build, const std::vector<ElementTuple>& inGameElements,
                                    ApiDone callback) {
  return post("/Purchase/Make",
              Payload()(K::Id, playerId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build)(K::InGame, tupleEntries(inGameElements, true, true)),
              std::move(callback));
}

JobPtr APIClient::OffersGet(Text playerId, Text sessionId, Text locale, Text deviceType, Text deviceId, float version,
                            std::int32_t build, ApiDone callback) {
  // The locale is handed over by the caller, unlike InboxGet, which sends a fixed one.
  return post("/SpecialOffer/GetOffers",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Locale, locale)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::OffersGetByType(Text playerId, Text sessionId, Text locale, Text deviceType, Text deviceId,
                                  Text offerType, float version, std::int32_t build, ApiDone callback) {
  // The same request as OffersGet plus the offer type, sent to a separate path.
  return post("/SpecialOffer/GetOffersByType",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Locale, locale)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)(K::OfferType, offerType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::OfferClaim(Text playerId, Text sessionId, Text offerId, std::int32_t claimNumber, Text deviceType,
                             Text deviceId, float version, std::int32_t build, ApiDone callback) {
  // The claim number is passed through as an integer; counting the claims is up to the caller.
  return post("/SpecialOffer/Claim",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::OfferId, offerId)(K::ClaimNumber, claimNumber)(
                  K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// The sender is stored under PlayerId here, while the answer to a request puts the answering
// side's ids under other keys; see requestAnswer.
JobPtr APIClient::RequestAddFriendRequest(Text signature, Text senderId, Text senderName, Text currentCharacter,
                                          const JsonObjectPtr& appliedMods, Text receiverId, Text sessionId,
                                          Text deviceType, Text deviceId, float version, std::int32_t build,
                                          ApiDone callback) {
  // The applied mods go in as a nested object, not as serialized text like the costume parts. The
  // signature is taken ready-made and isn't computed from the other members here.
  return post("/Request/AddFriendRequest",
              Payload()(K::Signature, signature)(K::PlayerId, senderId)(K::SenderName, senderName)(
                  K::CharacterId, currentCharacter)(K::SenderAppliedMods, appliedMods)(K::ReceiverId, receiverId)(
                  K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::RequestGetFriendRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                           std::int32_t build, ApiDone callback) {
  // Friend requests, match requests and all pending requests share this payload, so the path alone
  // decides which ones come back.
  return post("/Request/FriendRequests", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::RequestPendingRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                         std::int32_t build, ApiDone callback) {
  return post("/Request/AllPendingRequests", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

static Payload requestAnswer(APIClient::Text playerId, APIClient::Text receiverId, APIClient::Text sessionId,
                             bool accepted, APIClient::Text deviceType, APIClient::Text deviceId, float version,
                             std::int32_t build) {
  // The keys are crossed on purpose of the endpoints: playerId is written as SenderId and
  // receiverId as PlayerId. For playerId "p1" and receiverId "r1" the payload has SenderId "p1"
  // and PlayerId "r1". Straightening them out by name would change who is who for the server.
  return std::move(Payload()(K::SenderId, playerId)(K::PlayerId, receiverId)(K::RequestAccept, accepted)(
                       K::SessionId, sessionId)(K::DeviceId, deviceId)(K::DeviceType, deviceType)
                       .vr(version)
                       .ab(build));
}

// Accepting and declining both go through this call; a decline is sent with the flag set to false,
// not by staying silent.
JobPtr APIClient::RequestUpdateFriendRequest(Text playerId, Text receiverId, Text sessionId, bool isRequestAccepted,
                                             Text deviceType, Text deviceId, float version, std::int32_t build,
                                             ApiDone callback) {
  return post("/Request/UpdateFriendRequest",
              requestAnswer(playerId, receiverId, sessionId, isRequestAccepted, deviceType, deviceId, version, build),
              std::move(callback));
}

// The two unnamed texts still take up a position, one after the sender's name and one after the
// room id. Leaving either out at a call would shift the texts behind it.
JobPtr APIClient::RequestAddMatchRequest(Text signature, Text senderId, Text senderName, Text,
                                         const JsonObjectPtr& appliedMods, Text roomId, Text, Text mapName,
                                         Text matchType, Text receiverId, bool isPrivate, Text sessionId,
                                         Text deviceType, Text deviceId, float version, std::int32_t build,
                                         ApiDone callback) {
  // The map name travels under GameId, the key that the match calls use for the game id. IsPrivate
  // is added as a boolean.
  return post("/Request/AddMatchRequest",
              Payload()(K::Signature, signature)(K::PlayerId, senderId)(K::SenderName, senderName)(
                  K::SenderAppliedMods, appliedMods)(K::ReceiverId, receiverId)(K::IsPrivate, isPrivate)(
                  K::RoomId, roomId)(K::GameId, mapName)(K::MatchType, matchType)(K::SessionId, sessionId)(
                  K::DeviceId, deviceId)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::RequestGetMatchRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                          std::int32_t build, ApiDone callback) {
  return post("/Request/MatchRequests", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

// Uses the same payload as the answer to a friend request, with the same crossing of ids; only the
// path tells the server which kind is answered.
JobPtr APIClient::RequestUpdateMatchRequest(Text playerId, Text receiverId, Text sessionId, bool isRequestAccepted,
                                            Text deviceType, Text deviceId, float version, std::int32_t build,
                                            ApiDone callback) {
  return post("/Request/UpdateMatchRequest",
              requestAnswer(playerId, receiverId, sessionId, isRequestAccepted, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::InboxGet(Text playerId, Text sessionId, Text deviceType, ApiDone callback) {
  // The locale is fixed to "en-us", whatever language the session was created with. A caller that
  // needs another one has no parameter for it.
  return post("/Inbox/Messages",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::DeviceType, deviceType)(K::Locale, "en-us"),
              std::move(callback));
}

// Deletions and read marks go out in one request. The two lists have the same type, so their order
// matters: deleted first, then read.
JobPtr APIClient::InboxUpdate(Text playerId, Text sessionId, Ids deleted, Ids read, ApiDone callback) {
  // An empty list is sent as an empty array, so marking messages as read without deleting any
  // still fills both members.
  return post("/Inbox/Update",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::InboxDeleted, texts(deleted))(K::InboxRead,
                                                                                                        texts(read)),
              std::move(callback));
}

JobPtr APIClient::InboxPost(Text playerId, Text sessionId, Ids playerIds, Text type, Text title, Text text, Text key,
                            ApiDone callback) {
  // The receivers are an array under ToIds, so one request can address several players.
  return post("/Inbox/Post",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::ToIds, texts(playerIds))(K::Type, type)(
                  K::Title, title)(K::Text, text)(K::Key, key),
              std::move(callback));
}

JobPtr APIClient::GetSearchPlayer(Text playerId, Text searchTerm, Text sessionId, bool searchById,
                                  bool returnFriendModel, Text deviceType, Text, float version, std::int32_t build,
                                  ApiDone callback) {
  // The player id goes under Id. The first flag tells whether the term is an id or something else
  // to search for, and the second asks for the friend form of the result; both are sent even when
  // false.
  return post("/Player/Search",
              Payload()(K::Id, playerId)(K::SearchTerm, searchTerm)(K::SessionId, sessionId)(K::SearchById, searchById)(
                  K::ReturnFriendModel, returnFriendModel)(K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

JobPtr APIClient::FriendGetAll(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                               std::int32_t build, ApiDone callback) {
  // FriendGetStatus sends an equal payload to its own path, so a change to identity() affects
  // both, along with the request lists and PlayerGet.
  return post("/Friend/GetAll", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::FriendGetStatus(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                  std::int32_t build, ApiDone callback) {
  return post("/Friend/GetStatus", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::FriendRemoveFriend(Text playerId, Text friendId, Text sessionId, Text deviceType, Text deviceId,
                                     float version, std::int32_t build, ApiDone callback) {
  // The friend is named by FriendId while PlayerId stays the caller, so the two ids can't be
  // exchanged without removing on behalf of the wrong side.
  return post("/Friend/RemoveFriend",
              Payload()(K::PlayerId, playerId)(K::FriendId, friendId)(K::SessionId, sessionId)(K::DeviceId, deviceId)(
                  K::DeviceType, deviceType)
                  .vr(version)
                  .ab(build),
              std::move(callback));
}

// The ids must already be joined by commas when they get here. PlayerClaimEscrowList, in contrast,
// takes a list and does the joining itself.
JobPtr APIClient::FriendInvite(Text playerId, Text sessionId, Text friendsFacebookIdsCSV, ApiDone callback) {
  return post("/Friend/Invite",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::FriendIds, friendsFacebookIdsCSV),
              std::move(callback));
}

JobPtr APIClient::FriendCheckInvites(Text playerId, Text sessionId, float version, std::int32_t build, Text deviceType,
                                     Text deviceId, ApiDone callback) {
  // This method takes version and build before the device values, while identity() wants them
  // last, so the arguments are reordered on the way.
  return post("/Friend/CheckInvites", identity(playerId, sessionId, deviceType, deviceId, version, build),
              std::move(callback));
}

static Payload leaderboardPage(APIClient::Text playerId, APIClient::Text sessionId, std::int32_t pageNumber,
                               std::int32_t pageSize, APIClient::Text deviceType, APIClient::Text deviceId,
                               float version, std::int32_t build) {
  // Page number and size are passed on unchanged and without a range check. Both are integers next
  // to each other: page 2 with size 50 must be given as 2, 50.
  return std::move(Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::PageNumber, pageNumber)(
                       K::PageSize, pageSize)(K::DeviceType, deviceType)(K::DeviceId, deviceId)
                       .vr(version)
                       .ab(build));
}

JobPtr APIClient::LeaderboardGlobal(Text playerId, Text sessionId, std::int32_t pageNumber, std::int32_t pageSize,
                                    Text deviceType, Text deviceId, float version, std::int32_t build,
                                    ApiDone callback) {
  return post("/Leaderboard/Global",
              leaderboardPage(playerId, sessionId, pageNumber, pageSize, deviceType, deviceId, version, build),
              std::move(callback));
}

// Differs from LeaderboardGlobal in the path alone; paging works the same way for both.
JobPtr APIClient::LeaderboardFriend(Text playerId, Text sessionId, std::int32_t pageNumber, std::int32_t pageSize,
                                    Text deviceType, Text deviceId, float version, std::int32_t build,
                                    ApiDone callback) {
  return post("/Leaderboard/Friends",
              leaderboardPage(playerId, sessionId, pageNumber, pageSize, deviceType, deviceId, version, build),
              std::move(callback));
}

JobPtr APIClient::SyncGetLevels(Text playerId, Text sessionId, Text locale, std::int64_t lastSyncedTimeStamp,
                                float version, std::int32_t build, ApiDone callback) {
  // Address() is applied here because GetSyncData expects a complete address. Passing it just the
  // path would send the request without a host.
  return GetSyncData(Address("/Sync/GetLevels"), playerId, sessionId, locale, lastSyncedTimeStamp, version, build,
                     std::move(callback));
}

JobPtr APIClient::SyncGetGameElements(Text playerId, Text sessionId, Text locale, std::int64_t lastSyncedTimeStamp,
                                      float version, std::int32_t build, ApiDone callback) {
  // Takes the same arguments as the level sync. The timestamp is passed along as given, so the
  // caller has to keep a separate one for each kind of data if they are synced at different times.
  return GetSyncData(Address("/Sync/GetGameElements"), playerId, sessionId, locale, lastSyncedTimeStamp, version,
                     build, std::move(callback));
}

JobPtr APIClient::GetSyncData(Text address, Text playerId, Text sessionId, Text locale,
                              std::int64_t lastSyncedTimeStamp, float version, std::int32_t build, ApiDone callback) {
  // The chain gives a reference to a temporary that ends with this statement, so the result is
  // moved into a named value. Holding it as a reference would leave payload.doc unusable in the
  // call below.
  Payload payload = std::move(Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::Locale, locale)(
                                  K::LastSyncedTimestamp, lastSyncedTimeStamp)
                                  .vr(version)
                                  .ab(build));
  // Sends directly instead of through post(), which would put the base in front of an address that
  // already has it.
  return Job::Create(APIClientExtensions::SendPOSTRequest(address, payload.doc, std::move(callback)));
}

// The version is the one of the data already held, not of the app, so it has a key of its own and
// isn't added with vr(). It is formatted the same way.
JobPtr APIClient::SyncGetDataVersion(float currentVersion, ApiDone callback) {
  return post("/Sync/GetSyncDataVersion",
              Payload()(K::LastDataSynchedVersion, APIConstants::VersionText(currentVersion)), std::move(callback));
}

JobPtr APIClient::DataSync(Text type, Text label, Text locale, ApiDone callback) {
  // Neither player nor session is sent; type, label and locale alone select the data.
  return post("/Data/Sync", Payload()(K::Type, type)(K::Label, label)(K::Locale, locale), std::move(callback));
}

JobPtr APIClient::DataStatus(Text deviceType, float version, float build, ApiDone callback) {
  // The build is a float in this method, so it is formatted like a version. Using ab() would
  // convert it to an integer first and lose any fraction.
  return post("/Data/Status",
              Payload()(K::DeviceType, deviceType).vr(version)(K::AppBuildNo, APIConstants::VersionText(build)),
              std::move(callback));
}

JobPtr APIClient::ChatBlock(Text playerId, Text sessionId, Text playerIdToBlock, float version, std::int32_t build,
                            ApiDone callback) {
  // The player to block goes under BlockedId, and PlayerId remains the one who blocks.
  return post("/Chat/Block",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId).vr(version).ab(build)(K::BlockedId,
                                                                                             playerIdToBlock),
              std::move(callback));
}

JobPtr APIClient::ChatUnBlock(Text playerId, Text sessionId, Text playerIdToUnBlock, float version, std::int32_t build,
                              ApiDone callback) {
  // Uses BlockedId as well, so the payload for the same pair equals that of ChatBlock and the path
  // alone makes the difference.
  return post("/Chat/Unblock",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId).vr(version).ab(build)(K::BlockedId,
                                                                                             playerIdToUnBlock),
              std::move(callback));
}

JobPtr APIClient::ChatBlockedList(Text playerId, Text sessionId, float version, std::int32_t build, ApiDone callback) {
  // No device values are sent with the chat calls, so identity() doesn't fit them.
  return post("/Chat/BlockedList", Payload()(K::PlayerId, playerId)(K::SessionId, sessionId).vr(version).ab(build),
              std::move(callback));
}

// The session id is the last text here, after the reason, although most calls take it directly
// after the player id.
JobPtr APIClient::ReportPlayer(Text playerId, Text reportedPlayerId, Text reason, Text sessionId, ApiDone callback) {
  // The reason is stored under ReportedFor and the reported player under ReportedPlayerId, while
  // PlayerId names the one who reports.
  return post("/Player/Report",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::ReportedPlayerId, reportedPlayerId)(
                  K::ReportedFor, reason),
              std::move(callback));
}

JobPtr APIClient::SupplementReport(Text playerId, Text reportingPlayerId, Text context, Text sessionId,
                                   const JsonObjectPtr& inf, ApiDone callback) {
  // Reuses the keys of ReportPlayer: reportingPlayerId is sent as ReportedPlayerId and the context
  // as ReportedFor. The extra information is added as a nested object and not turned into text.
  return post("/Player/Supplement",
              Payload()(K::PlayerId, playerId)(K::SessionId, sessionId)(K::ReportedPlayerId, reportingPlayerId)(
                  K::ReportedFor, context)(K::ReportingInformation, inf),
              std::move(callback));
}

}  // namespace vintor::api
