/*
 * Keeps a game invite's lobby as a map of text values and computes roster, team, count and expiry
 * answers from that text on each call. Data enters through the long constructor, SetLobbyData or
 * the setters, is written by Set, and leaves through LobbyDataString. The readers go through Value
 * and Text, and the numeric ones fall back to a default. Roster changes split the stored list,
 * edit it and join it again. The expiry wait is separate state: StartLobbyTimer must be called to
 * arm it, and a status other than Waiting or the destructor ends it.
 */
#include "base/chat/QBLobbyDetails.h"

#include <algorithm>
#include <limits>

#include "base/chat/ChatModelLookup.h"
#include "base/chat/LobbyEntries.h"
#include "base/chat/QBChatConversation.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/JsonText.h"
#include "framework/UtilTime.h"

namespace quenbrook {

namespace {

// Whole seconds, the unit of "expiry" and of kStartedRoomSeconds, so the values can be subtracted
// directly.
int64_t Now() { return vintor::Util::CurrentUTCTimestamp(); }

std::string MyId() { return PlayerProfile::Id().value_or(""); }

// Both parameters are taken by value because the coroutine outlives the call that made it;
// references would dangle once the wait suspends.
engine::Routine WaitThen(double seconds, std::function<void()> then) {
  co_await engine::waitRealSeconds(seconds);
  then();
}

// No list stays none, while a list without a match gives an empty list. The "^" belongs in the
// suffix: "^0" picks "A^0" but not "A^10".
std::optional<std::vector<std::string>> EntriesEndingWith(const std::optional<std::vector<std::string>>& entries,
                                                          std::string_view team) {
  if (!entries) return std::nullopt;
  std::vector<std::string> picked;
  for (const std::string& entry : *entries)
    if (entry.ends_with(team)) picked.push_back(entry);
  return picked;
}

}  // namespace

// A null User still yields an entry, with nothing before the "^": team 1 gives "^1".
std::string QBLobbyPlayer::ToString() const { return (User ? User->playerId() : std::string()) + "^" + std::to_string(Team); }

QBLobbyDetails::QBLobbyDetails(std::string_view json) { SetLobbyData(json); }

QBLobbyDetails::QBLobbyDetails(std::string gameId, int32_t mode, int32_t minNumPlayers, int32_t maxNumPlayers,
                               std::string creator, int64_t expiry, std::string inviteId, int64_t createdAt,
                               std::string originConvId, QBGameInviteStatus inviteStatus,
                               const std::optional<std::vector<std::string>>& accepted,
                               const std::optional<std::vector<std::string>>& rejected) {
  // The order of these calls fixes the key order of the lobby JSON.
  Set(GameIdKey, std::move(gameId));
  Set(ModeKey, std::to_string(mode));
  Set(MinNumKey, std::to_string(minNumPlayers));
  Set(MaxNumKey, std::to_string(maxNumPlayers));
  Set(CreatorKey, std::move(creator));
  Set(ExpiryKey, std::to_string(expiry));
  Set(CreatedAtKey, std::to_string(createdAt));
  Set(ConvIdKey, std::move(originConvId));
  ChangeInviteStatus(inviteStatus);
  Set(InviteIdKey, std::move(inviteId));
  // A missing list leaves its key absent rather than empty, a difference AddRejectedMember looks
  // at.
  if (accepted) Set(AcceptedKey, LobbyEntries::Join(*accepted));
  if (rejected) Set(RejectedKey, LobbyEntries::Join(*rejected));
}

QBLobbyDetails::~QBLobbyDetails() { CancelWait(); }

std::shared_ptr<QBLobbyDetails> QBLobbyDetails::FromJson(std::string_view json) {
  auto record = std::make_shared<QBLobbyDetails>();
  // Only text that fails to parse gives null; valid JSON that is not an object, such as [], gives
  // an empty record.
  return record->SetLobbyData(json) ? record : nullptr;
}

bool QBLobbyDetails::SetLobbyData(std::string_view json) {
  // The cached game belongs to the old "gameId". It is dropped even when parsing then fails, which
  // costs only another lookup in Game().
  game_.reset();
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed) return false;
  // Clearing waits until the parse has succeeded, so bad text cannot wipe a good record.
  data_.clear();
  if (const vintor::JsonObjectPtr object = parsed->object())
    for (const auto& [key, value] : *object)
      if (!value.isNull()) data_.set(key, vintor::ValueText(value));
  return true;
}

// Writes from a copy of the map, so the record's own data is not shared with the JSON value.
std::string QBLobbyDetails::LobbyDataString() const {
  // A peer's reader refuses raw control characters, which a game room's text may carry.
  return vintor::WriteJson(vintor::JsonValue(std::make_shared<vintor::JsonObject>(data_)), vintor::ControlChars::Escaped);
}

// Tells an absent key (none) from a key holding empty text, and returns a copy that later writes
// cannot disturb.
std::optional<std::string> QBLobbyDetails::Value(std::string_view key) const {
  const vintor::JsonValue* value = data_.find(key);
  if (const auto text = value ? value->stringIf() : std::nullopt) return std::string(*text);
  return std::nullopt;
}

void QBLobbyDetails::Set(std::string_view key, std::string value) { data_.set(key, std::move(value)); }

// Folds absent and empty into one case, for callers that treat them alike.
std::string QBLobbyDetails::Text(std::string_view key) const { return Value(key).value_or(""); }

int32_t QBLobbyDetails::Int32Or(std::string_view key, int32_t fallback) const {
  return LobbyEntries::ToInt32(Text(key)).value_or(fallback);
}

int64_t QBLobbyDetails::Int64Or(std::string_view key, int64_t fallback) const {
  return LobbyEntries::ToInt64(Text(key)).value_or(fallback);
}

std::string QBLobbyDetails::GameId() const { return Text(GameIdKey); }
GameMode QBLobbyDetails::Mode() const { return static_cast<GameMode>(Int32Or(ModeKey, static_cast<int32_t>(GameMode::Local))); }
int32_t QBLobbyDetails::MinNumPlayers() const { return Int32Or(MinNumKey, 1); }
int32_t QBLobbyDetails::MaxNumPlayers() const { return Int32Or(MaxNumKey, 1); }
int32_t QBLobbyDetails::NumPlayersAllowedInTeam() const { return Int32Or(TeamKey, 1); }
std::string QBLobbyDetails::CreatorId() const { return Text(CreatorKey); }
// With no readable expiry the lobby counts as running out now, not as long expired.
int64_t QBLobbyDetails::Expiry() const { return Int64Or(ExpiryKey, Now()); }
std::string QBLobbyDetails::InviteId() const { return Text(InviteIdKey); }
std::string QBLobbyDetails::OriginConvId() const { return Text(ConvIdKey); }
// The Ended default makes a record without a readable status count as an expired room in
// HasLobbyRoomExpired.
QBGameInviteStatus QBLobbyDetails::InviteStatus() const {
  return static_cast<QBGameInviteStatus>(Int32Or(InviteStatusKey, static_cast<int32_t>(QBGameInviteStatus::Ended)));
}
int64_t QBLobbyDetails::CreatedAt() const { return Int64Or(CreatedAtKey, Now()); }
std::string QBLobbyDetails::AcceptedStr() const { return Text(AcceptedKey); }
std::string QBLobbyDetails::RejectedStr() const { return Text(RejectedKey); }
std::string QBLobbyDetails::GameRoomDetails() const { return Text(GameRoomKey); }
std::string QBLobbyDetails::LobbyId() const { return Text(LobbyKey); }

void QBLobbyDetails::ChangeInviteStatus(QBGameInviteStatus status) {
  Set(InviteStatusKey, std::to_string(static_cast<int32_t>(status)));
  // Returning to Waiting does not arm the timer again; that takes a call to StartLobbyTimer.
  if (status != QBGameInviteStatus::Waiting) CancelWait();
}

// Overwrites the accepted list whole, even with empty text, and leaves the rejected list, the
// player limits and the game as they were.
void QBLobbyDetails::UpdateWithMessageDetails(const std::string& inviteId, int64_t createdAt, int64_t expiry,
                                              QBGameInviteStatus inviteStatus, const std::string& accepted) {
  Set(ExpiryKey, std::to_string(expiry));
  Set(CreatedAtKey, std::to_string(createdAt));
  ChangeInviteStatus(inviteStatus);
  Set(InviteIdKey, inviteId);
  Set(AcceptedKey, accepted);
}

bool QBLobbyDetails::AddAcceptedMember(const std::string& playerId, int32_t team) {
  const std::string entry = playerId + "^" + std::to_string(team);
  const std::string accepted = AcceptedStr();
  // Absent and empty lists both start here, which avoids a leading comma.
  if (accepted.empty()) {
    Set(AcceptedKey, entry);
    return true;
  }
  // Compares by id, not by entry: with "A^0" stored, adding A to team 1 returns false, while
  // adding B to team 1 gives "A^0,B^1".
  if (LobbyEntries::Holds(accepted, playerId)) return false;
  Set(AcceptedKey, accepted + "," + entry);
  return true;
}

bool QBLobbyDetails::RemoveAcceptedMember(const std::string& playerId) {
  std::optional<std::vector<std::string>> entries = LobbyEntries::Split(AcceptedStr());
  // An empty id is refused because it could otherwise match an entry with nothing before its "^".
  if (!entries || playerId.empty()) return false;
  auto found = std::find_if(entries->begin(), entries->end(),
                            [&](const std::string& entry) { return LobbyEntries::EntryId(entry) == playerId; });
  if (found == entries->end()) return false;
  entries->erase(found);
  // The key stays in the record even when the last entry goes.
  Set(AcceptedKey, LobbyEntries::Join(*entries));
  return true;
}

bool QBLobbyDetails::AddRejectedMember(const std::string& playerId) {
  if (!Value(RejectedKey)) {
    Set(RejectedKey, playerId);
    return true;
  }
  // A present but empty value splits to none, so the list starts afresh and the new id becomes its
  // only entry.
  std::vector<std::string> entries = LobbyEntries::Split(RejectedStr()).value_or(std::vector<std::string>{});
  if (std::find(entries.begin(), entries.end(), playerId) != entries.end()) return false;
  entries.push_back(playerId);
  Set(RejectedKey, LobbyEntries::Join(entries));
  return true;
}

bool QBLobbyDetails::RemoveRejectedMember(const std::string& playerId) {
  std::optional<std::vector<std::string>> entries = LobbyEntries::Split(RejectedStr());
  if (!entries) return false;
  // Rejected entries are bare ids, so the whole entry is compared, without the EntryId step used
  // for accepted ones.
  auto found = std::find(entries->begin(), entries->end(), playerId);
  if (found == entries->end()) return false;
  entries->erase(found);
  Set(RejectedKey, LobbyEntries::Join(*entries));
  return true;
}

std::optional<std::vector<std::string>> QBLobbyDetails::Accepted() const { return LobbyEntries::Split(AcceptedStr()); }

std::optional<std::vector<std::string>> QBLobbyDetails::BlueTeamPlayers() const {
  // Without this case a list such as "A,B" would have no blue players, as neither entry ends in
  // "^0".
  if (AcceptedStr().find('^') == std::string::npos) return Accepted();
  return EntriesEndingWith(Accepted(), "^0");
}

std::optional<std::vector<std::string>> QBLobbyDetails::RedTeamPlayers() const { return EntriesEndingWith(Accepted(), "^1"); }

int32_t QBLobbyDetails::GetPlayerTeam(const std::string& playerId) const {
  std::optional<std::string> entry = LobbyEntries::FindEntry(AcceptedStr(), playerId);
  return entry ? LobbyEntries::EntryTeam(*entry) : -1;
}

bool QBLobbyDetails::IncludesPlayerInLobby(const std::string& playerId) const {
  return LobbyEntries::Holds(AcceptedStr(), playerId);
}

bool QBLobbyDetails::IncludesMeInLobby() const { return IncludesPlayerInLobby(MyId()); }

bool QBLobbyDetails::IsCreator() const { return CreatorId() == MyId(); }

bool QBLobbyDetails::IsLobbyFull() const {
  std::optional<std::vector<std::string>> entries = Accepted();
  const int32_t max = MaxNumPlayers();
  // A limit below 1 never counts as full, nor does an empty roster.
  if (!entries || max < 1 || entries->empty()) return false;
  return static_cast<int64_t>(entries->size()) == max;
}

// Group mode pools both teams against the minimum; other modes need the full team size on each
// side. With "A^0,B^0,C^1", a minimum of 3 is met in group mode, but a team size of 2 fails
// because red has one player.
bool QBLobbyDetails::HasEnoughPlayers() const {
  const int64_t blue = static_cast<int64_t>(BlueTeamPlayers().value_or(std::vector<std::string>{}).size());
  const int64_t red = static_cast<int64_t>(RedTeamPlayers().value_or(std::vector<std::string>{}).size());
  if (Mode() == GameMode::Multi_Group) return blue + red >= MinNumPlayers();
  const int32_t team = NumPlayersAllowedInTeam();
  return blue >= team && red >= team;
}

std::shared_ptr<QBChatConversation> QBLobbyDetails::OriginalConversation() const {
  const std::string convId = OriginConvId();
  return convId.empty() ? nullptr : ChatModelLookup::Instance().CachedConversation(convId);
}

// Needs both ids and a conversation already in the cache; a missing piece gives null.
std::shared_ptr<QBChatMessage> QBLobbyDetails::GameInvite() const {
  std::shared_ptr<QBChatConversation> conversation = OriginalConversation();
  const std::string inviteId = InviteId();
  return conversation && !inviteId.empty() ? conversation->GetMessage(inviteId) : nullptr;
}

// Not const because it fills the cache. "gameId" is written only by the constructor and
// SetLobbyData, so the cached game cannot fall behind it.
std::shared_ptr<GameItem> QBLobbyDetails::Game() {
  if (!game_ && !GameId().empty()) game_ = ChatModelLookup::Instance().GetGame(GameId());
  return game_;
}

// Strictly past: with expiry 100 this is false at 100 and true at 101, though StartLobbyTimer
// already sees no time left at 100.
bool QBLobbyDetails::HasInviteExpired() const { return Now() - Expiry() > 0; }

bool QBLobbyDetails::HasLobbyRoomExpired() const {
  const QBGameInviteStatus status = InviteStatus();
  // These two states close the room at once, whatever the expiry says.
  if (status == QBGameInviteStatus::Cancelled || status == QBGameInviteStatus::Ended) return true;
  if (!HasInviteExpired()) return false;
  // A waiting room past its expiry closes only if it is short of the minimum; with enough players
  // it falls through and stays open.
  if (status == QBGameInviteStatus::Waiting) {
    std::optional<std::vector<std::string>> entries = Accepted();
    if (!entries || static_cast<int64_t>(entries->size()) < MinNumPlayers()) return true;
  }
  // With expiry 1000, a started room is still open at 2800 and expired from 2801.
  if (status == QBGameInviteStatus::Started) return Now() - Expiry() > kStartedRoomSeconds;
  return false;
}

void QBLobbyDetails::StartLobbyTimer() {
  // Runs before the early return, so a call with no time left still removes the older wait.
  CancelWait();
  // The length is fixed here; a later change of "expiry" needs another call to take effect.
  const int64_t left = Expiry() - Now();
  if (left <= 0) return;
  // Caps the wait at 2147483647 seconds.
  const double seconds = static_cast<double>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
  // The callback holds a bare pointer to the record, so it asks the watcher whether the record
  // still exists before using it.
  wait_ = vintor::Job::Create(WaitThen(seconds, [this, alive = alive_.Watch()] {
    if (!alive.Gone()) Expired();
  }));
}

void QBLobbyDetails::CancelWait() {
  // The member is emptied before Kill, so it never points at a job being killed; with no wait
  // pending nothing happens.
  if (std::shared_ptr<vintor::Job> wait = std::exchange(wait_, nullptr)) wait->Kill();
}

void QBLobbyDetails::Expired() {
  // Cleared before the bus is told, so a handler that starts the timer again keeps its new wait
  // and one that cancels does not kill the job now running.
  wait_.reset();
  ChatModelLookup::Instance().InviteTimerExpired(OriginConvId(), InviteId(), LobbyId());
}

}  // namespace quenbrook
