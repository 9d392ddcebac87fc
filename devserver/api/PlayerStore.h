#pragma once
// The stand-in's players, in memory: identities and one-time passwords, sessions,
// profiles, per-game records, referral codes, client-managed data and contacts; and the
// test controls that let a test play the server's side.
//
// Rules the store keeps:
// - A phone identity is proved by the one-time password last issued for that number, used
//   once. Wrong guesses are counted for the number's password and for the guessing device:
//   the fifth (kOtpGuesses) voids the password, which from then on fails like a wrong one
//   (10203, 10301) until a new one is issued. A password has kOtpDigits digits and is void
//   kOtpLifetime after it was issued; at most kMaxOtps are live at once (a request beyond
//   that fails to send). A number the test controls waived (WaiveOtp) is answered "not
//   required" and then proved once without a password; no other number is. Device
//   identities need no proof; other kinds are refused (nothing here can check them).
// - A device identity makes a new guest only while no player holds it; a guest made without
//   names is named "guest_<its id's digits>" / "Guest". Registered again
//   from the device id it was registered from, it answers its player as before (code 0, no
//   new player, nothing renamed or added, an active session of that device kept); from
//   another device id it is refused (10204) and nothing changes.
// - Linking an identity to a player needs that player's session.
// - A session is made only for a registered player, from a device the player registered
//   from. One session per player: a new one retires the old, which from then on reads as
//   taken over (10703). Another device's session is taken over only when forced (else 10604).
// - Writes (profile, records, data, contacts, codes) are for the caller's own player only.
// - A display name is at most kDisplayNameUnits UTF-16 units (10902 otherwise); a user-name
//   check works without a session, and a name another player holds fails it in any case.
// - The server decides a record's wallet, owned and unlocked items and version: an update
//   keeps the stored ones whatever it carries. A registration starts the record from the
//   one the app kept before it had one, at version 1.
// - Bounds: the store keeps kMaxPlayers players (a registration that would make one more is
//   refused, RESOURCE_EXHAUSTED); a player keeps records for kMaxGames games, client data for
//   kClientDataGames games, each at most kClientDataBytes, kMaxContacts contacts and its
//   latest kReferralCodesPerPlayer referral codes; an uploaded resource keeps only its
//   latest version. A retired session token is remembered (to tell taken over from unknown)
//   for kRetiredLifetime, the latest kRetiredPerPlayer of a player, kMaxRetired in all.
// - A device account is restored only from the device it was registered from, the proof its
//   registration takes (10301 otherwise).
// - One-time passwords and tokens are never logged. A password goes out only as a text to
//   the number that asked, through the SMS gateway (SmsGateway.h), never in a reply; a test
//   reads it from the gateway's outbox or through IssuedOtp().
//
// Any thread: every member locks.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/proto/Protos/player.pb.h"
#include "devserver/api/Answer.h"
#include "devserver/api/RecentLog.h"
#include "devserver/api/SmsGateway.h"

namespace devserver {

struct PlayerSession {
  std::string token;
  std::string playerId;
  std::string deviceId;
};

class PlayerStore {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr int kOtpGuesses = 5;
  // As many digits as the app's password box takes.
  static constexpr size_t kOtpDigits = 4;
  static constexpr std::chrono::minutes kOtpLifetime{10};
  static constexpr size_t kMaxOtps = 10000;
  static constexpr size_t kDisplayNameUnits = 20;
  static constexpr size_t kMaxPlayers = 50000;
  static constexpr size_t kMaxGames = 64;
  static constexpr size_t kReferralCodesPerPlayer = 16;
  static constexpr size_t kClientDataGames = 16;
  static constexpr size_t kClientDataBytes = 64 * 1024;
  static constexpr size_t kMaxContacts = 5000;
  static constexpr size_t kRetiredPerPlayer = 8;
  static constexpr size_t kMaxRetired = 20000;
  static constexpr std::chrono::hours kRetiredLifetime{24};

  // --- Sessions of calls -----------------------------------------------------------
  // The active session of a token, or none.
  std::optional<PlayerSession> SessionOf(const std::string& token) const;
  // Why a token no longer works: 10701 (expired) or 10703 (taken over); none when the
  // store never issued it or it is still active.
  std::optional<api::ErrorCode> RetiredReason(const std::string& token) const;

  // --- The service's operations: each returns the reply's code and fills the rest ---
  api::ErrorCode GetOtp(const api::OtpRequest& request, api::OtpReply& reply);
  Answer RegisterProfile(const std::optional<PlayerSession>& caller, const api::ProfileRegistrationRequest& request,
                         api::ProfileRegistrationReply& reply);
  api::ErrorCode RestoreProfile(const api::ProfileRestoreRequest& request, api::ProfileRestoreReply& reply);
  api::ErrorCode CreateSession(const api::CreateSessionRequest& request, api::CreateSessionReply& reply);
  api::ErrorCode ValidateSession(const std::string& token, const api::ValidateSessionRequest& request);
  api::ErrorCode GetPlayer(const PlayerSession& caller, const api::GetPlayerRequest& request, api::GetPlayerReply& reply);
  api::ErrorCode UpdatePlayer(const PlayerSession& caller, const api::UpdatePlayerRequest& request,
                              api::UpdatePlayerReply& reply);
  api::ErrorCode GetPlayerForGame(const api::GetPlayerForGameRequest& request, api::GetPlayerForGameReply& reply);
  Answer RegisterForGame(const PlayerSession& caller, const api::GameRegistrationRequest& request,
                         api::GameRegistrationReply& reply);
  api::ErrorCode UpdatePlayerForGame(const PlayerSession& caller, const api::UpdatePlayerForGameRequest& request,
                                     api::UpdatePlayerForGameReply& reply);
  api::ErrorCode SearchPlayers(const PlayerSession& caller, const api::SearchPlayersRequest& request,
                               api::SearchPlayersReply& reply);
  api::ErrorCode GenerateReferalCode(const PlayerSession& caller, const api::ReferalCodeRequest& request,
                                     api::ReferalCodeReply& reply);
  api::ErrorCode ConsumeReferalCode(const PlayerSession& caller, const api::ConsumeCodeRequest& request,
                                    api::ConsumeCodeReply& reply);
  api::ErrorCode GetClientManagedPlayer(const PlayerSession& caller, const api::GetClientManagedPlayerRequest& request,
                                        api::GetClientManagedPlayerReply& reply);
  Answer UpdateClientManagedPlayer(const PlayerSession& caller, const api::UpdateClientManagedPlayerRequest& request);
  // `caller` is the session's player, or empty without a session.
  api::ErrorCode ValidateUsername(const std::string& caller, const api::ValidateUsernameRequest& request);
  api::ErrorCode DescribePlayers(const api::DescribePlayersRequest& request, api::DescribePlayersReply& reply);
  Answer SyncContacts(const PlayerSession& caller, const api::SyncContactsRequest& request);

  // --- For the other services: a player's record, changed in one step ---------------
  // Runs `change` (which must not call the store) on a copy of the player's record for the
  // game and stores that copy, its version moved on, only when the change answers SUCCESS;
  // `after` (may be null) gets the record as stored. INVALID_PLAYER without the player,
  // 11001 without the record.
  api::ErrorCode ChangeRecord(const std::string& playerId, const std::string& gameId,
                              const std::function<api::ErrorCode(api::PlayerGame&)>& change,
                              api::PlayerGame* after = nullptr);
  // Another player as the backend references one, with their record for the game when
  // they have one; none for a player who does not exist.
  std::optional<api::PlayerReference> Reference(const std::string& playerId, const std::string& gameId) const;
  // The phone number linked to a player; none without one.
  std::optional<std::string> PhoneOf(const std::string& playerId) const;
  // The player a phone number is linked to; none when it is nobody's.
  std::optional<std::string> PlayerWithPhone(const std::string& phone) const;
  // Phone numbers as contacts give them: the same number however it is spaced or punctuated
  // ("+91 98765-00011" is "+919876500011"); a number without its "+" and country code is
  // nobody's, as is an empty one.
  static std::string NumberKey(const std::string& number);
  // The player whose phone number is this one by NumberKey; none when it is nobody's.
  std::optional<std::string> PlayerWithNumber(const std::string& number) const;
  // Whether the contacts the player last synced hold this number (by NumberKey).
  bool HoldsNumber(const std::string& playerId, const std::string& number) const;
  // The push token a player's latest identity registered with; empty without one.
  std::string PushTokenOf(const std::string& playerId) const;

  // Where the passwords go out as texts.
  const std::shared_ptr<SmsGateway>& Sms() const { return sms_; }

  // --- Test controls -----------------------------------------------------------------
  // The password last issued for a number and not yet used.
  std::optional<std::string> IssuedOtp(const std::string& receiverId) const;
  // A player signed up by phone from a device, as the app's sign-up leaves it (a password
  // asked for and given back, then the profile registered); answers the player's id, empty
  // when the registration is refused.
  std::string RegisterByPhone(const std::string& phone, const std::string& deviceId, const std::string& userName,
                              const std::string& displayName);
  // From now on the number needs no password: GetOtp answers "not required" for it.
  void WaiveOtp(const std::string& receiverId);
  // Where the passwords' lifetimes are read from (the steady clock unless set).
  void SetClock(Clock clock);
  void BanDevice(const std::string& deviceId);
  void BanPlayer(const std::string& playerId);
  void CoolDownPlayer(const std::string& playerId);
  // The player's session ends as expired.
  void ExpireSession(const std::string& playerId);
  // While held, calls (and the Friend service's list) wait before they answer, until
  // released or cancelled by the caller.
  void HoldReplies(bool hold);
  // Waits while replies are held; false when the caller gave up meanwhile.
  template <class Cancelled>
  bool WaitWhileHeld(Cancelled cancelled);
  // Replies go out without their Status.
  void OmitStatus(bool omit);
  bool OmitsStatus() const;
  // The calls the Player service saw, refused ones included (RecentLog.h).
  void LogCalls(size_t cap) { seen_.SetCap(cap); }
  bool LogsCalls() const { return seen_.Keeps(); }
  void Record(SeenCall call) { seen_.Add(std::move(call)); }
  std::vector<SeenCall> SeenCalls() const { return seen_.Entries(); }
  // The player's stored record for the game, or none.
  std::optional<api::PlayerGame> RecordOf(const std::string& playerId, const std::string& gameId) const;
  // The bytes uploaded to a resource address, or none.
  std::optional<std::string> Uploaded(const std::string& address) const;
  // The contacts a player synced.
  std::vector<api::Contact> ContactsOf(const std::string& playerId) const;

 private:
  struct Player {
    api::PlayerProfile profile;  // identities carry no proof
    std::set<std::string> devices;
    std::map<std::string, api::PlayerGame> records;
    std::map<std::string, std::string> clientData;
    std::vector<api::Contact> contacts;
  };
  struct ReferralCode {
    std::string owner, gameId, data;
  };

  Player* Find(const std::string& playerId);
  std::string* OwnerOf(api::ProfileType type, const std::string& profileId);
  bool UserNameTaken(const std::string& userName, const std::string& exceptPlayerId) const;
  api::ErrorCode ProveIdentity(api::ProfileType type, const std::string& profileId, const std::string& proof,
                               const std::string& deviceId);
  // Uses up the number's password when `proof` is it; otherwise counts the wrong guess.
  bool UsePassword(const std::string& number, const std::string& proof, const std::string& deviceId);
  std::string StartSession(const std::string& playerId, const std::string& deviceId);
  void RetireLocked(const std::string& token, const std::string& playerId, api::ErrorCode why);
  std::optional<api::ErrorCode> RetiredLocked(const std::string& token) const;
  void StoreResources(const std::string& playerId, api::PlayerGame& record, const api::PlayerGame* stored);
  api::PlayerProfile PublicProfile(const Player& player) const;
  std::optional<api::PlayerReference> ReferenceLocked(const std::string& playerId, const std::string& gameId) const;

  mutable std::mutex mutex_;
  std::map<std::string, Player> players_;
  std::map<std::pair<int, std::string>, std::string> identities_;  // (type, id) -> player id
  struct Password {
    std::string digits;  // empty for a waived number's one proof-less registration
    std::chrono::steady_clock::time_point issued;
    int wrongGuesses = 0;
  };
  std::set<std::string> waived_;  // numbers that need no password
  Clock now_ = [] { return std::chrono::steady_clock::now(); };
  std::map<std::string, Password> otps_;                             // receiver -> password
  std::shared_ptr<SmsGateway> sms_ = std::make_shared<SmsGateway>();
  std::map<std::string, int> wrongGuessesOf_;                        // device -> wrong guesses
  std::map<std::pair<int, std::string>, std::string> identityDevices_;  // (type, id) -> device it came from
  std::map<std::string, PlayerSession> sessions_;                    // token -> session
  struct Retired {
    api::ErrorCode why;
    std::string playerId;
    std::chrono::steady_clock::time_point when;
  };
  std::map<std::string, Retired> retired_;                           // token -> why it ended
  std::deque<std::string> retiredOrder_;                             // oldest first
  std::map<std::string, std::deque<std::string>> retiredOf_;         // player -> its tokens, oldest first
  std::map<std::string, ReferralCode> referralCodes_;
  std::map<std::string, std::deque<std::string>> referralCodesOf_;  // owner -> codes, oldest first
  std::map<std::string, std::string> uploads_;  // resource address -> bytes
  std::set<std::string> bannedDevices_, bannedPlayers_, coolingPlayers_;
  RecentLog<SeenCall> seen_;
  bool omitStatus_ = false;
  bool held_ = false;
  std::condition_variable released_;
};

template <class Cancelled>
bool PlayerStore::WaitWhileHeld(Cancelled cancelled) {
  std::unique_lock lock(mutex_);
  while (held_) {
    if (cancelled()) return false;
    released_.wait_for(lock, std::chrono::milliseconds(5));
  }
  return !cancelled();
}

}  // namespace devserver
