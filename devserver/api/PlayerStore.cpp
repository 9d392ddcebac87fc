/*
 * Keeps the players, identities, sessions, one-time passwords, game records, referral codes and
 * uploads of the server in memory, and decides the outcome of each Player call. A player is found
 * by id or through an identity, which is a type and an id such as a phone number; registering
 * proves the identity, creates or finds the player and starts a session. The public methods take
 * mutex_ and return copies, while helpers such as Find, StartSession, UsePassword and RetireLocked
 * expect it to be held. Time is read through now_, so a replaced clock moves every lifetime at
 * once. Requests are checked before player data is changed, but a one-time password is used up by
 * the check itself.
 */
#include "devserver/api/PlayerStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <utility>

#include "devserver/api/RandomText.h"

namespace devserver {
namespace {

constexpr std::string_view kHex = kHexDigits;
constexpr std::string_view kDigits = "0123456789";
// Leaves out I, O, 0 and 1, which are easily mistaken for one another when a code is read aloud or
// typed. That leaves 32 characters.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// RegisterProfile and RestoreProfile turn the general DEVICE into ANDROID_DEVICE before they look
// anything up, so an identity registered under one of the two is found under the other.
bool isDevice(api::ProfileType type) {
  return type == api::DEVICE || type == api::ANDROID_DEVICE || type == api::IOS_DEVICE;
}

std::string lower(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// One to 32 bytes of letters, digits, underscores and dots. An empty name is invalid here, so
// callers for whom a missing name is fine test for that first.
bool validUserName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}

// Keeps at most one entry per type and id. An empty push id leaves the stored one alone, so
// registering again without a token does not cut the player off from pushes.
void setOrAdd(api::PlayerProfile& profile, const api::ProfileIdentity& identity) {
  for (auto& existing : *profile.mutable_profiles()) {
    if (existing.type() == identity.type() && existing.profileid() == identity.profileid()) {
      if (!identity.pushid().empty()) existing.set_pushid(identity.pushid());
      return;
    }
  }
  api::ProfileIdentity* added = profile.add_profiles();
  added->set_type(identity.type());
  added->set_profileid(identity.profileid());
  added->set_pushid(identity.pushid());
}

// Versions are the server's own decimal counters; one that is not (or is at the end of the
// range) starts again from 1 rather than overflow.
std::string nextVersion(const std::string& version) {
  uint64_t number = 0;
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
  // "7" gives "8"; "7a" leaves unread text, and an empty string fails to parse, so both give "1".
  if (error != std::errc() || end != version.data() + version.size() || number >= INT64_MAX) number = 0;
  return std::to_string(number + 1);
}

// Lengths count UTF-16 units: a character beyond the basic plane (a four-byte UTF-8
// sequence) takes two.
size_t utf16Units(const std::string& text) {
  size_t units = 0;
  for (unsigned char byte : text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. A one-byte letter and a
    // two-byte accented letter add one unit each and a four-byte emoji adds two, so the three
    // together make 4.
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

// What only the server changes (through ChangeRecord): the wallet, the owned and unlocked
// items. The rest of the inventory (equipped, mods, preparing) is the player's to set.
void keepServerDecided(api::PlayerGame& record, const api::PlayerGame& stored) {
  *record.mutable_wallet() = stored.wallet();
  *record.mutable_inventory()->mutable_items() = stored.inventory().items();
  *record.mutable_inventory()->mutable_unlocked() = stored.inventory().unlocked();
}

}  // namespace

// Returns a copy, so the caller can go on using it after the lock is gone and even after the
// session has ended.
std::optional<PlayerSession> PlayerStore::SessionOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(token);
  if (it == sessions_.end()) return std::nullopt;
  return it->second;
}

std::optional<api::ErrorCode> PlayerStore::RetiredReason(const std::string& token) const {
  std::lock_guard lock(mutex_);
  return RetiredLocked(token);
}

std::optional<api::ErrorCode> PlayerStore::RetiredLocked(const std::string& token) const {
  auto it = retired_.find(token);
  // The age test matters because old entries are removed only when another token is retired; until
  // then an outdated one is still in the table but must no longer count.
  if (it == retired_.end() || now_() - it->second.when >= kRetiredLifetime) return std::nullopt;
  return it->second.why;
}

// Points into the table, so the result is to be used only while the lock is held. Unlike
// players_[id], a miss adds no empty player.
PlayerStore::Player* PlayerStore::Find(const std::string& playerId) {
  auto it = players_.find(playerId);
  return it == players_.end() ? nullptr : &it->second;
}

std::string* PlayerStore::OwnerOf(api::ProfileType type, const std::string& profileId) {
  auto it = identities_.find({type, profileId});
  return it == identities_.end() ? nullptr : &it->second;
}

// Compares without regard to case, so "Anna" is taken once "anna" exists. The excepted player may
// keep or re-case their own name; an empty id excepts nobody, which suits a player not yet made.
// This walks all players.
bool PlayerStore::UserNameTaken(const std::string& userName, const std::string& exceptPlayerId) const {
  std::string wanted = lower(userName);
  for (const auto& [id, player] : players_)
    if (id != exceptPlayerId && lower(player.profile.username()) == wanted) return true;
  return false;
}

// Checks a proof against the password issued for a number and removes that password when it
// matches, has expired or has been guessed at too often. A number for which GetOtp was never
// called has no entry and fails, a waived one included.
bool PlayerStore::UsePassword(const std::string& number, const std::string& proof, const std::string& deviceId) {
  auto issued = otps_.find(number);
  if (issued == otps_.end()) return false;
  if (now_() - issued->second.issued >= kOtpLifetime) {
    otps_.erase(issued);
    return false;
  }
  // A waived number proves once with no password; a password it is sent anyway is wrong.
  if (issued->second.digits == proof) {
    otps_.erase(issued);  // a password proves once
    return true;
  }
  int& byDevice = wrongGuessesOf_[deviceId];
  // Wrong guesses count against the number and, across all numbers, against the device. Whichever
  // reaches the limit first drops this number's password, so a new one must be requested, and the
  // device starts again from 0. A right guess does not reset the device's count.
  if (++issued->second.wrongGuesses >= kOtpGuesses || ++byDevice >= kOtpGuesses) {
    otps_.erase(issued);
    byDevice = 0;
  }
  return false;
}

// A device identity needs no proof at this point; the callers compare the device id themselves. A
// phone number needs its password, and other types cannot be registered.
api::ErrorCode PlayerStore::ProveIdentity(api::ProfileType type, const std::string& profileId,
                                          const std::string& proof, const std::string& deviceId) {
  if (profileId.empty()) return api::PLAYER_REGISTERPROFILE_MISSING_IDENTITY;
  if (isDevice(type)) return api::SUCCESS;
  if (type != api::PHONE) return api::PLAYER_REGISTERPROFILE_INVALID_IDENTITY;
  return UsePassword(profileId, proof, deviceId) ? api::SUCCESS : api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED;
}

// Keeps the rule that a player has at most one session: every earlier one is retired as a
// mismatch, which is what its holder learns from ValidateSession.
std::string PlayerStore::StartSession(const std::string& playerId, const std::string& deviceId) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.playerId == playerId) {
      // Retire before erasing: the token is passed by reference to the key of this very entry,
      // which is gone after the erase.
      RetireLocked(it->first, playerId, api::PLAYER_VALIDATESESSION_SESSION_MISMATCH);
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
  std::string token;
  // Retired tokens are avoided too, since ValidateSession looks at those first and would report a
  // new session as ended.
  do token = randomText(32, kHex);
  while (sessions_.count(token) || retired_.count(token));
  sessions_[token] = PlayerSession{token, playerId, deviceId};
  return token;
}

// Remembers why a token ended, within three limits: a number per player, a number overall and an
// age. retired_ holds the facts, retiredOf_ each player's tokens and retiredOrder_ all tokens,
// both oldest first.
void PlayerStore::RetireLocked(const std::string& token, const std::string& playerId, api::ErrorCode why) {
  const auto now = now_();
  retired_[token] = Retired{why, playerId, now};
  retiredOrder_.push_back(token);
  std::deque<std::string>& own = retiredOf_[playerId];
  own.push_back(token);
  // Removes a token from retired_ and from its player's list together, and drops a list that
  // becomes empty, so that players with nothing retired take no room.
  auto forget = [&](const std::string& old) {
    auto found = retired_.find(old);
    if (found == retired_.end()) return;
    auto& tokens = retiredOf_[found->second.playerId];
    std::erase(tokens, old);
    if (tokens.empty()) retiredOf_.erase(found->second.playerId);
    retired_.erase(found);
  };
  if (own.size() > kRetiredPerPlayer) forget(own.front());
  // The order keeps tokens forgotten early too; they are skipped here.
  while (!retiredOrder_.empty()) {
    auto oldest = retired_.find(retiredOrder_.front());
    bool stale = oldest == retired_.end();
    // Stops at the first token that is known, young enough and within the total. With a total of 3
    // and the order a, b, c, d, where b was forgotten early, three remain; if a is young the loop
    // ends there and b stays queued until it reaches the front.
    if (!stale && retired_.size() <= kMaxRetired && now - oldest->second.when < kRetiredLifetime) break;
    if (!stale) forget(retiredOrder_.front());
    retiredOrder_.pop_front();
  }
}

api::PlayerProfile PlayerStore::PublicProfile(const Player& player) const {
  api::PlayerProfile shown = player.profile;
  shown.clear_profiles();  // another player's devices and numbers are not theirs to see
  return shown;
}

api::ErrorCode PlayerStore::GetOtp(const api::OtpRequest& request, api::OtpReply& reply) {
  std::string password;
  {
    // The lock covers only this block, so that a slow delivery does not stop every other call; the
    // password is carried out of it in a local.
    std::lock_guard lock(mutex_);
    if (request.type() != api::PHONE || request.otpreceiverid().empty()) return api::PLAYER_GETOTP_SEND_FAILED;
    const auto now = now_();
    // Expired passwords go first to make room, so only live ones count towards the limit below.
    std::erase_if(otps_, [&](const auto& entry) { return now - entry.second.issued >= kOtpLifetime; });
    // A number that already has an entry may ask again even when the table is full, as its entry
    // is replaced and the table does not grow.
    if (otps_.size() >= kMaxOtps && !otps_.count(request.otpreceiverid())) return api::PLAYER_GETOTP_SEND_FAILED;
    const bool required = !waived_.count(request.otpreceiverid());
    // For a waived number the password stays empty. The empty text is stored all the same, because
    // UsePassword needs an entry to compare an empty proof with.
    if (required) password = randomText(kOtpDigits, kDigits);
    otps_[request.otpreceiverid()] = Password{password, now};
    reply.set_required(required);
  }
  // Sent outside the lock: the console's delivery writes a line. A waived number is sent none.
  if (!password.empty()) sms_->Send({request.otpreceiverid(), "Your Jollivo code is " + password});
  return api::SUCCESS;
}

// Serves three cases. With a player id it links another identity to the caller's own player.
// Without one, a known identity leads back to its player, and an unknown one creates a player. The
// order matters: ban, session, proof, ownership and names are all checked before a player is made
// or changed, so a refused registration leaves no half-made player behind.
Answer PlayerStore::RegisterProfile(const std::optional<PlayerSession>& caller,
                                    const api::ProfileRegistrationRequest& request,
                                    api::ProfileRegistrationReply& reply) {
  std::lock_guard lock(mutex_);
  if (!request.deviceid().empty() && bannedDevices_.count(request.deviceid()))
    return api::PLAYER_REGISTERPROFILE_BANNED_DEVICE;
  const bool linking = !request.playerid().empty();
  std::optional<PlayerSession> session = caller;
  // A session from the header wins; the token in the request body is tried only when there is
  // none, and an unknown one there simply counts as no session.
  if (!session && !request.authtoken().empty()) {
    if (auto it = sessions_.find(request.authtoken()); it != sessions_.end()) session = it->second;
  }
  if (linking && (!session || session->playerId != request.playerid()))
    return api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH;

  api::ProfileType type = request.type() == api::DEVICE ? api::ANDROID_DEVICE : request.type();
  // A right phone password is used up here, so a registration refused further down, for a taken
  // name say, needs a new one.
  if (api::ErrorCode proved = ProveIdentity(type, request.profileid(), request.proof(), request.deviceid());
      proved != api::SUCCESS)
    return proved;

  std::string* owner = OwnerOf(type, request.profileid());
  // A device identity that is registered already: the same device gets its account back as it is,
  // and the names and other details of the request are not applied. Any other device, or one that
  // sends no device id, is refused.
  if (owner && !linking && isDevice(type)) {
    auto from = identityDevices_.find({type, request.profileid()});
    if (from == identityDevices_.end() || request.deviceid().empty() || from->second != request.deviceid())
      return api::PLAYER_REGISTERPROFILE_ALREADY_REGISTERED;
    const std::string& heldBy = *owner;
    std::string token;
    // A player has one session at most, so this finds one token or none. Handing out the running
    // token again keeps a repeated registration from ending the device's own session.
    for (const auto& [active, session] : sessions_)
      if (session.playerId == heldBy && session.deviceId == request.deviceid()) token = active;
    *reply.mutable_profile() = players_[heldBy].profile;
    reply.set_created(false);
    reply.set_token(token.empty() ? StartSession(heldBy, request.deviceid()) : token);
    return api::SUCCESS;
  }
  std::string playerId;
  bool created = false;
  if (linking) {
    // Linking an identity the player already has is allowed and refreshes its push id; one that
    // belongs to somebody else is refused.
    if (owner && *owner != request.playerid()) return api::PLAYER_REGISTERPROFILE_ALREADY_REGISTERED;
    if (!Find(request.playerid())) return api::INVALID_PLAYER;
    playerId = request.playerid();
  } else if (owner) {
    // Only a phone number gets here, since known device identities have returned above. Its
    // password has been proven, so this signs in to the existing player.
    playerId = *owner;
  } else {
    created = true;
  }
  if (!request.username().empty() && !validUserName(request.username()))
    return api::PLAYER_REGISTERPROFILE_INVALID_NAME;
  // For a new player playerId is still empty, so every existing name counts as taken.
  if (!request.username().empty() && UserNameTaken(request.username(), playerId))
    return api::PLAYER_REGISTERPROFILE_NONUNIQUE_NAME;

  if (created && players_.size() >= kMaxPlayers) return tableFull("the stand-in keeps as many players as it can");
  if (created) {
    // Draws again until the id is free, so a new player never takes over an existing entry.
    do playerId = "p-" + randomText(12, kHex);
    while (players_.count(playerId));
    players_[playerId].profile.set_playerid(playerId);
  }
  Player& player = players_[playerId];
  identities_[{type, request.profileid()}] = playerId;
  // try_emplace keeps the device that registered the identity first. Later registrations do not
  // move it, and RestoreProfile and the device check above compare with that first one.
  identityDevices_.try_emplace({type, request.profileid()}, request.deviceid());
  api::ProfileIdentity identity;
  identity.set_type(type);
  identity.set_profileid(request.profileid());
  identity.set_pushid(request.pushtoken());
  setOrAdd(player.profile, identity);
  api::PlayerProfile& profile = player.profile;
  if (!request.username().empty()) profile.set_username(request.username());
  if (!request.displayname().empty()) profile.set_displayname(request.displayname());
  // A guest made without names gets the backend's own (from its id, so it is free), as the app
  // keeps a player only with both.
  if (created && isDevice(type)) {
    // The id without its "p-": p-0a1b2c3d4e5f becomes guest_0a1b2c3d4e5f, whose 18 characters are
    // within the limit for user names.
    if (profile.username().empty()) profile.set_username("guest_" + playerId.substr(2));
    if (profile.displayname().empty()) profile.set_displayname("Guest");
  }
  // From here on only what the request sets is applied, so signing in again with a bare request
  // does not wipe the stored details.
  if (request.gender() != api::NOT_SPECIFIED) profile.set_gender(request.gender());
  if (!request.country().empty()) profile.set_country(request.country());
  if (request.has_timezone()) *profile.mutable_timezone() = request.timezone();
  // CreateSession accepts only devices listed here, so a registration without a device id gives no
  // device the right to open a session later.
  if (!request.deviceid().empty()) player.devices.insert(request.deviceid());
  // An unknown referral code does not fail the registration; the reply just carries no referral
  // data.
  if (!request.referalcode().empty()) {
    if (auto code = referralCodes_.find(request.referalcode()); code != referralCodes_.end())
      reply.set_referaldataasjson(code->second.data);
  }

  *reply.mutable_profile() = profile;
  reply.set_created(created);
  // Ends the player's earlier session, also the one that authorised a link, so the client must go
  // on with the token in this reply.
  reply.set_token(StartSession(playerId, request.deviceid()));
  return api::SUCCESS;
}

// Returns the profile behind a proven identity. It starts no session and changes nothing but the
// password, which a right proof uses up.
api::ErrorCode PlayerStore::RestoreProfile(const api::ProfileRestoreRequest& request, api::ProfileRestoreReply& reply) {
  std::lock_guard lock(mutex_);
  api::ProfileType type = request.type() == api::DEVICE ? api::ANDROID_DEVICE : request.type();
  if (type == api::PHONE) {
    // Proof comes before the lookup, so without the right password the answer is the same whether
    // or not the number has a player.
    if (!UsePassword(request.profileid(), request.proof(), request.deviceid()))
      return api::PLAYER_RESTOREPROFILE_PROOF_VALIDATION_FAILED;
  } else if (!isDevice(type)) {
    return api::PLAYER_RESTOREPROFILE_NOT_RESTORABLE;
  }
  std::string* owner = OwnerOf(type, request.profileid());
  if (!owner) return api::PLAYER_RESTOREPROFILE_NOT_RESTORABLE;
  if (isDevice(type)) {
    // Knowing a device account's id is not enough: it is restored on its own device only.
    auto from = identityDevices_.find({type, request.profileid()});
    if (from == identityDevices_.end() || request.deviceid().empty() || from->second != request.deviceid())
      return api::PLAYER_RESTOREPROFILE_PROOF_VALIDATION_FAILED;
  }
  *reply.mutable_profile() = players_[*owner].profile;
  return api::SUCCESS;
}

// Bans and the cooldown are checked before the player is looked up, so each gets its own code.
// Afterwards the player has exactly one session, the new one, even when the same device asks
// again.
api::ErrorCode PlayerStore::CreateSession(const api::CreateSessionRequest& request, api::CreateSessionReply& reply) {
  std::lock_guard lock(mutex_);
  if (bannedDevices_.count(request.deviceid())) return api::PLAYER_CREATESESSION_DEVICE_BANNED;
  if (bannedPlayers_.count(request.playerid())) return api::PLAYER_CREATESESSION_PLAYER_BANNED;
  if (coolingPlayers_.count(request.playerid())) return api::PLAYER_CREATESESSION_PLAYER_COOLDOWN;
  Player* player = Find(request.playerid());
  // Knowing a player id is not enough: the session is for a device that registered.
  if (!player || request.deviceid().empty() || !player->devices.count(request.deviceid())) return api::INVALID_PLAYER;
  for (const auto& [token, session] : sessions_) {
    // A session on another device blocks this one unless the request forces it; StartSession then
    // retires the other. A session on the same device never blocks.
    if (session.playerId == request.playerid() && session.deviceId != request.deviceid() && !request.force())
      return api::PLAYER_CREATESESSION_SESSION_MISMATCH;
  }
  *reply.mutable_profile() = player->profile;
  reply.set_token(StartSession(request.playerid(), request.deviceid()));
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::ValidateSession(const std::string& token, const api::ValidateSessionRequest& request) {
  std::lock_guard lock(mutex_);
  // Looked at first because a retired token is no longer in sessions_ and would otherwise be
  // reported as invalid, without the reason it ended.
  if (std::optional<api::ErrorCode> retired = RetiredLocked(token)) return *retired;
  auto it = sessions_.find(token);
  if (it == sessions_.end()) return api::PLAYER_VALIDATESESSION_INVALID_TOKEN;
  if (it->second.playerId != request.playerid()) return api::PLAYER_VALIDATESESSION_SESSION_MISMATCH;
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::GetPlayer(const PlayerSession& caller, const api::GetPlayerRequest& request,
                                      api::GetPlayerReply& reply) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player) return api::INVALID_PLAYER;
  *reply.mutable_profile() = request.playerid() == caller.playerId ? player->profile : PublicProfile(*player);
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::UpdatePlayer(const PlayerSession& caller, const api::UpdatePlayerRequest& request,
                                         api::UpdatePlayerReply& reply) {
  std::lock_guard lock(mutex_);
  const api::PlayerProfile& wanted = request.profile();
  Player* player = Find(wanted.playerid());
  // The profile must be the caller's own. All checks stand before the first change, so a refused
  // update alters nothing.
  if (!player || wanted.playerid() != caller.playerId) return api::INVALID_PLAYER;
  if (!wanted.username().empty() && !validUserName(wanted.username())) return api::PLAYER_UPDATEPLAYER_INVALID_NAME;
  // The limit is in UTF-16 units, not bytes: ten four-byte emoji count as 20, though they take 40
  // bytes.
  if (utf16Units(wanted.displayname()) > kDisplayNameUnits) return api::PLAYER_UPDATEPLAYER_INVALID_NAME;
  if (!wanted.username().empty() && UserNameTaken(wanted.username(), caller.playerId))
    return api::PLAYER_UPDATEPLAYER_NONUNIQUE_NAME;
  api::PlayerProfile& profile = player->profile;
  // Taken as sent, empty values too, unlike in RegisterProfile, so the client has to send the
  // whole profile. Only the time zone stays as it was when absent.
  profile.set_username(wanted.username());
  profile.set_displayname(wanted.displayname());
  profile.set_gender(wanted.gender());
  profile.set_city(wanted.city());
  profile.set_country(wanted.country());
  if (wanted.has_timezone()) *profile.mutable_timezone() = wanted.timezone();
  // Identities are only added by registration; here only their push ids change.
  for (const auto& identity : wanted.profiles()) {
    // An identity the stored profile does not have matches nothing here and is dropped without an
    // error.
    for (auto& stored : *profile.mutable_profiles())
      if (stored.type() == identity.type() && stored.profileid() == identity.profileid())
        stored.set_pushid(identity.pushid());
  }
  *reply.mutable_profile() = profile;
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::GetPlayerForGame(const api::GetPlayerForGameRequest& request,
                                             api::GetPlayerForGameReply& reply) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player) return api::INVALID_PLAYER;
  auto record = player->records.find(request.gameid());
  if (record == player->records.end()) return api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME;
  *reply.mutable_playerforgame() = record->second;
  return api::SUCCESS;
}

// Moves uploaded bytes out of the record into uploads_ and leaves an address in their place, so
// stored records and replies do not carry the bytes. The record's player, game and version must be
// set before the call, as the address is built from them.
void PlayerStore::StoreResources(const std::string& playerId, api::PlayerGame& record, const api::PlayerGame* stored) {
  for (auto& resource : *record.mutable_resources()) {
    if (!resource.bytestoupload().empty()) {
      // The address without its version. Because it ends in "?v=", the prefix search below finds
      // every version of "avatar" but nothing of "avatar2"; at version 3 the address ends in
      // "avatar?v=3".
      const std::string resourcePath =
          "https://localhost/resources/" + playerId + "/" + record.gameid() + "/" + resource.name() + "?v=";
      const std::string address = resourcePath + record.version();
      // Only the latest version is kept: the record names no other.
      for (auto old = uploads_.lower_bound(resourcePath); old != uploads_.end() && old->first.starts_with(resourcePath);)
        old = uploads_.erase(old);
      uploads_[address] = resource.bytestoupload();
      resource.set_url(address);
      resource.clear_bytestoupload();
    } else if (stored && resource.url().empty()) {
      // A resource sent with neither bytes nor an address keeps the address it had under the same
      // name, so a client can leave unchanged resources as bare names.
      for (const auto& previous : stored->resources())
        if (previous.name() == resource.name()) resource.set_url(previous.url());
    }
  }
}

Answer PlayerStore::RegisterForGame(const PlayerSession& caller, const api::GameRegistrationRequest& request,
                                    api::GameRegistrationReply& reply) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player || request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  if (request.gameid().empty()) return api::PLAYER_REGISTERFORGAME_INVALID_GAME;
  // The existing record is sent along with the error code, so a client that registers twice still
  // gets its data and nothing is overwritten.
  if (auto existing = player->records.find(request.gameid()); existing != player->records.end()) {
    *reply.mutable_playerforgame() = existing->second;
    return api::PLAYER_REGISTERFORGAME_ALREADY_REGISTERED;
  }
  if (player->records.size() >= kMaxGames)
    return tableFull("a player keeps records for at most " + std::to_string(kMaxGames) + " games");
  api::PlayerGame record = request.has_playerforgame() ? request.playerforgame() : api::PlayerGame();
  // The ids and the version are set after the copy, so whatever the client put in those fields
  // does not count.
  record.set_gameid(request.gameid());
  record.set_playerid(request.playerid());
  record.set_version("1");
  StoreResources(request.playerid(), record, nullptr);
  player->records[request.gameid()] = record;
  const auto& played = player->profile.gamesplayed();
  // The list of games played names a game once, even if it was there before this record.
  if (std::find(played.begin(), played.end(), request.gameid()) == played.end())
    player->profile.add_gamesplayed(request.gameid());
  *reply.mutable_playerforgame() = record;
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::UpdatePlayerForGame(const PlayerSession& caller,
                                                const api::UpdatePlayerForGameRequest& request,
                                                api::UpdatePlayerForGameReply& reply) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player || request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  auto stored = player->records.find(request.playerforgame().gameid());
  if (stored == player->records.end()) return api::PLAYER_UPDATEPLAYERFORGAME_NOT_REGISTERED_FOR_GAME;
  // Starts from the record as sent, so a field the client leaves out is cleared, except for the
  // parts put back below.
  api::PlayerGame record = request.playerforgame();
  record.set_playerid(request.playerid());
  keepServerDecided(record, stored->second);
  // Counts on from the stored version, not the sent one: with "4" stored, the result is "5"
  // whatever the request says.
  record.set_version(nextVersion(stored->second.version()));
  // Must come after the new version is set, which goes into the addresses, and before the stored
  // record is overwritten, as old addresses are copied from it.
  StoreResources(request.playerid(), record, &stored->second);
  stored->second = record;
  *reply.mutable_playerforgame() = record;
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::SearchPlayers(const PlayerSession& caller, const api::SearchPlayersRequest& request,
                                          api::SearchPlayersReply& reply) {
  std::lock_guard lock(mutex_);
  const std::string term = lower(request.searchterm());
  auto matches = [&](const Player& player) {
    // An empty term would be found in every text, so it is made to match nothing.
    auto has = [&](const std::string& text) { return !term.empty() && lower(text).find(term) != std::string::npos; };
    switch (request.type()) {
      case api::SearchPlayersRequest::USERNAME: return has(player.profile.username());
      case api::SearchPlayersRequest::DISPLAY_NAME: return has(player.profile.displayname());
      case api::SearchPlayersRequest::DETAILED:
        return has(player.profile.username()) || has(player.profile.displayname());
      case api::SearchPlayersRequest::PHONE_NUMBER:
        // Phone search compares whole numbers in their normalised form, so a part of a number
        // finds nobody. A term that cannot be normalised gives an empty key and is turned away
        // before the comparison.
        for (const auto& identity : player.profile.profiles())
          if (identity.type() == api::PHONE && !NumberKey(request.searchterm()).empty() &&
              NumberKey(identity.profileid()) == NumberKey(request.searchterm()))
            return true;
        return false;
      default: return false;
    }
  };
  std::vector<const Player*> found;
  // The caller is left out of their own results. Pointers are enough here, as the lock is held
  // until the reply is filled.
  for (const auto& [id, player] : players_)
    if (id != caller.playerId && matches(player)) found.push_back(&player);
  // Pages count from 1; 0 is the first page too.
  const int perPage = request.recordsperpage() > 0 ? request.recordsperpage() : 20;
  // Page 3 at 20 per page starts at 40 and shows 40 to 59; a start beyond the end gives an empty
  // page. The cast comes before the multiplication, so a large page number does not overflow an
  // int.
  const size_t first = static_cast<size_t>(std::max(request.pagenumber(), 1) - 1) * perPage;
  for (size_t i = first; i < found.size() && i < first + perPage; ++i) {
    *reply.add_players() = PublicProfile(*found[i]);
    // A player without a record for the game adds none, so the two lists can differ in length.
    // Match records by their player id, not by position.
    if (auto record = found[i]->records.find(request.gameid()); record != found[i]->records.end())
      *reply.add_playergames() = record->second;
  }
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::GenerateReferalCode(const PlayerSession& caller, const api::ReferalCodeRequest& request,
                                                api::ReferalCodeReply& reply) {
  std::lock_guard lock(mutex_);
  if (!Find(request.playerid())) return api::PLAYER_GENERATEREFERALCODE_PLAYER_NOT_FOUND;
  if (request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  std::string code;
  // Drawn again while the code is in use, so a new code cannot replace another player's.
  do code = randomText(8, kCodeLetters);
  while (referralCodes_.count(code));
  referralCodes_[code] = ReferralCode{request.playerid(), request.gameid(), request.referraldataasjson()};
  std::deque<std::string>& own = referralCodesOf_[request.playerid()];
  own.push_back(code);
  // The oldest code makes way for the new one. It has to leave both tables, or it would still be
  // accepted though its player's list no longer counts it.
  if (own.size() > kReferralCodesPerPlayer) {
    referralCodes_.erase(own.front());
    own.pop_front();
  }
  reply.set_referralcode(code);
  return api::SUCCESS;
}

// Looks the code up and hands over its data. The code stays in the table, so it works again until
// newer codes of its owner push it out.
api::ErrorCode PlayerStore::ConsumeReferalCode(const PlayerSession& caller, const api::ConsumeCodeRequest& request,
                                               api::ConsumeCodeReply& reply) {
  std::lock_guard lock(mutex_);
  if (request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  auto code = referralCodes_.find(request.referralcode());
  if (code == referralCodes_.end()) return api::PLAYER_CONSUMEREFERALCODE_CODE_NOT_FOUND;
  reply.set_referraldataasjson(code->second.data);
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::GetClientManagedPlayer(const PlayerSession& caller,
                                                   const api::GetClientManagedPlayerRequest& request,
                                                   api::GetClientManagedPlayerReply& reply) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player || request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  // No data for the game is no error: the call succeeds and the field stays unset.
  if (auto data = player->clientData.find(request.gameid()); data != player->clientData.end())
    reply.set_clientdataasjson(data->second);
  return api::SUCCESS;
}

Answer PlayerStore::UpdateClientManagedPlayer(const PlayerSession& caller,
                                              const api::UpdateClientManagedPlayerRequest& request) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player || request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  if (request.clientdataasjson().size() > kClientDataBytes)
    return tooLarge("a game's client data is at most " + std::to_string(kClientDataBytes) + " bytes");
  // The limit holds only for a new game; data already kept can be replaced when the table is full.
  if (!player->clientData.count(request.gameid()) && player->clientData.size() >= kClientDataGames)
    return tableFull("a player keeps client data for at most " + std::to_string(kClientDataGames) + " games");
  player->clientData[request.gameid()] = request.clientdataasjson();
  return api::SUCCESS;
}

// The caller is the session's player, or empty for a device without a session, in which case every
// existing name counts as taken.
api::ErrorCode PlayerStore::ValidateUsername(const std::string& caller, const api::ValidateUsernameRequest& request) {
  std::lock_guard lock(mutex_);
  if (!validUserName(request.username())) return api::PLAYER_VALDATEUSERNAME_INVALID_NAME;
  // Only the caller's own name is not "taken": the request's player id proves nothing.
  if (UserNameTaken(request.username(), caller)) return api::PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME;
  return api::SUCCESS;
}

api::ErrorCode PlayerStore::DescribePlayers(const api::DescribePlayersRequest& request,
                                            api::DescribePlayersReply& reply) {
  std::lock_guard lock(mutex_);
  // Unknown ids are left out of the answer without an error, and an id listed twice ends up as one
  // entry. The whole list is read under one lock, so the descriptions belong to the same moment.
  for (const std::string& id : request.playerids()) {
    if (std::optional<api::PlayerReference> reference = ReferenceLocked(id, request.gameid()))
      *(*reply.mutable_descriptions())[id].mutable_player() = std::move(*reference);
  }
  return api::SUCCESS;
}

// Expects the lock to be held, so that DescribePlayers can call it in a loop; Reference is the
// same for callers outside the store. The game's record is left unset when the player has none.
std::optional<api::PlayerReference> PlayerStore::ReferenceLocked(const std::string& playerId,
                                                                 const std::string& gameId) const {
  auto player = players_.find(playerId);
  if (player == players_.end()) return std::nullopt;
  api::PlayerReference reference;
  reference.set_playerid(playerId);
  reference.set_username(player->second.profile.username());
  reference.set_displayname(player->second.profile.displayname());
  if (auto record = player->second.records.find(gameId); record != player->second.records.end())
    *reference.mutable_playerforgame() = record->second;
  return reference;
}

std::optional<api::PlayerReference> PlayerStore::Reference(const std::string& playerId,
                                                           const std::string& gameId) const {
  std::lock_guard lock(mutex_);
  return ReferenceLocked(playerId, gameId);
}

std::string PlayerStore::PushTokenOf(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  auto player = players_.find(playerId);
  if (player == players_.end()) return {};
  std::string token;
  // The last identity with a push id wins. New identities are added at the end, so that is
  // normally the one registered latest.
  for (const api::ProfileIdentity& identity : player->second.profile.profiles())
    if (!identity.pushid().empty()) token = identity.pushid();
  return token;
}

std::optional<std::string> PlayerStore::PhoneOf(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  auto player = players_.find(playerId);
  if (player == players_.end()) return std::nullopt;
  for (const api::ProfileIdentity& identity : player->second.profile.profiles())
    if (identity.type() == api::PHONE) return identity.profileid();
  return std::nullopt;
}

// Brings a number into one form for comparison: "+1 (555) 0100" and "+1 555-0100" both give
// "+15550100". A number without a leading plus has no certain country and gives an empty key, as
// does one with any other character or with no digits. Callers must treat an empty key as no
// match, or two unusable numbers would seem equal.
std::string PlayerStore::NumberKey(const std::string& number) {
  if (!number.starts_with('+')) return {};
  std::string key = "+";
  for (char c : number) {
    if (c >= '0' && c <= '9') key += c;
    else if (c != '+' && c != ' ' && c != '-' && c != '.' && c != '(' && c != ')') return {};
  }
  return key.size() > 1 ? key : std::string();
}

std::optional<std::string> PlayerStore::PlayerWithNumber(const std::string& number) const {
  const std::string key = NumberKey(number);
  if (key.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  // Identities are stored as they were typed, so the normalised key cannot be looked up directly
  // and all of them are compared.
  for (const auto& [identity, playerId] : identities_)
    if (identity.first == int(api::PHONE) && NumberKey(identity.second) == key) return playerId;
  return std::nullopt;
}

// Tells whether the player's synced contacts include the number, whatever the punctuation on
// either side.
bool PlayerStore::HoldsNumber(const std::string& playerId, const std::string& number) const {
  const std::string key = NumberKey(number);
  if (key.empty()) return false;
  std::lock_guard lock(mutex_);
  auto player = players_.find(playerId);
  if (player == players_.end()) return false;
  for (const api::Contact& contact : player->second.contacts)
    for (const std::string& held : contact.phonenumbers())
      if (NumberKey(held) == key) return true;
  return false;
}

// An exact lookup, unlike PlayerWithNumber: the number must be written just as it was registered.
std::optional<std::string> PlayerStore::PlayerWithPhone(const std::string& phone) const {
  std::lock_guard lock(mutex_);
  auto it = identities_.find({int(api::PHONE), phone});
  if (it == identities_.end()) return std::nullopt;
  return it->second;
}

// The way for the server to alter a game record, wallet and items included. The change runs with
// the lock held, so it should work only on the record it is given and not call back into the
// store's locking methods.
api::ErrorCode PlayerStore::ChangeRecord(const std::string& playerId, const std::string& gameId,
                                         const std::function<api::ErrorCode(api::PlayerGame&)>& change,
                                         api::PlayerGame* after) {
  std::lock_guard lock(mutex_);
  Player* player = Find(playerId);
  if (!player) return api::INVALID_PLAYER;
  auto stored = player->records.find(gameId);
  if (stored == player->records.end()) return api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME;
  // The change works on a copy, so if it returns an error halfway the stored record and its
  // version stay as they were.
  api::PlayerGame record = stored->second;
  if (api::ErrorCode code = change(record); code != api::SUCCESS) return code;
  // Set after the change, from the stored version, so the change cannot disturb the count.
  record.set_version(nextVersion(stored->second.version()));
  stored->second = record;
  if (after) *after = std::move(record);
  return api::SUCCESS;
}

std::optional<api::PlayerGame> PlayerStore::RecordOf(const std::string& playerId, const std::string& gameId) const {
  std::lock_guard lock(mutex_);
  auto player = players_.find(playerId);
  if (player == players_.end()) return std::nullopt;
  auto record = player->second.records.find(gameId);
  if (record == player->second.records.end()) return std::nullopt;
  return record->second;
}

Answer PlayerStore::SyncContacts(const PlayerSession& caller, const api::SyncContactsRequest& request) {
  std::lock_guard lock(mutex_);
  Player* player = Find(request.playerid());
  if (!player || request.playerid() != caller.playerId) return api::INVALID_PLAYER;
  const size_t kept = request.isnew() ? 0 : player->contacts.size();
  // Checked before anything is cleared, so a refused sync keeps the old list. With 30 contacts
  // stored and 20 sent, adding counts as 50 and a new list as 20.
  if (kept + request.contacts_size() > kMaxContacts)
    return tableFull("a player keeps at most " + std::to_string(kMaxContacts) + " contacts");
  if (request.isnew()) player->contacts.clear();
  player->contacts.insert(player->contacts.end(), request.contacts().begin(), request.contacts().end());
  return api::SUCCESS;
}

// Gives nothing for a waived number, whose password is empty, nor for one that has expired but not
// yet been cleared away.
std::optional<std::string> PlayerStore::IssuedOtp(const std::string& receiverId) const {
  std::lock_guard lock(mutex_);
  auto it = otps_.find(receiverId);
  if (it == otps_.end() || it->second.digits.empty() || now_() - it->second.issued >= kOtpLifetime) return std::nullopt;
  return it->second.digits;
}

// Registers a phone player in one go by reading the issued password back from the store. It takes
// no lock itself, since each call it makes does. The results of GetOtp are not looked at: if it
// fails, the proof fails as well and the result is an empty id.
std::string PlayerStore::RegisterByPhone(const std::string& phone, const std::string& deviceId,
                                         const std::string& userName, const std::string& displayName) {
  api::OtpRequest otp;
  otp.set_type(api::PHONE);
  otp.set_otpreceiverid(phone);
  api::OtpReply otpReply;
  GetOtp(otp, otpReply);
  api::ProfileRegistrationRequest request;
  request.set_type(api::PHONE);
  request.set_profileid(phone);
  // For a waived number the empty proof is the right one.
  request.set_proof(IssuedOtp(phone).value_or(""));
  request.set_deviceid(deviceId);
  request.set_username(userName);
  request.set_displayname(displayName);
  api::ProfileRegistrationReply reply;
  if (RegisterProfile(std::nullopt, request, reply) != api::SUCCESS) return {};
  return reply.profile().playerid();
}

// Takes effect with the number's next GetOtp; a password already issued is still asked for.
void PlayerStore::WaiveOtp(const std::string& receiverId) {
  std::lock_guard lock(mutex_);
  waived_.insert(receiverId);
}

// The clock is called with the lock held, so it must not call the store. Passwords and retired
// tokens already stored are judged by the new clock as well.
void PlayerStore::SetClock(Clock clock) {
  std::lock_guard lock(mutex_);
  now_ = std::move(clock);
}

// Looked at when a device registers or opens a session; a session already running is not ended
// here.
void PlayerStore::BanDevice(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  bannedDevices_.insert(deviceId);
}

void PlayerStore::BanPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  bannedPlayers_.insert(playerId);
}

void PlayerStore::CoolDownPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  // CreateSession tests this after the ban, so a player with both is told of the ban.
  coolingPlayers_.insert(playerId);
}

void PlayerStore::ExpireSession(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.playerId == playerId) {
      // Same order as in StartSession, retire and then erase, but with the reason "expired", which
      // ValidateSession passes on to the token's holder.
      RetireLocked(it->first, playerId, api::PLAYER_VALIDATESESSION_SESSION_EXPIRED);
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
}

// The flag changes under the lock, so a waiting call cannot miss it; waking them after the lock is
// released lets them take it at once.
void PlayerStore::HoldReplies(bool hold) {
  {
    std::lock_guard lock(mutex_);
    held_ = hold;
  }
  released_.notify_all();
}

void PlayerStore::OmitStatus(bool omit) {
  std::lock_guard lock(mutex_);
  omitStatus_ = omit;
}

// Serve asks this after the handler has run, so the setting in force at the end of a call decides.
bool PlayerStore::OmitsStatus() const {
  std::lock_guard lock(mutex_);
  return omitStatus_;
}

// The address must include its version. Once a newer upload replaces it, the old address gives
// nothing.
std::optional<std::string> PlayerStore::Uploaded(const std::string& address) const {
  std::lock_guard lock(mutex_);
  auto it = uploads_.find(address);
  if (it == uploads_.end()) return std::nullopt;
  return it->second;
}

std::vector<api::Contact> PlayerStore::ContactsOf(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  auto it = players_.find(playerId);
  return it == players_.end() ? std::vector<api::Contact>() : it->second.contacts;
}

}  // namespace devserver
