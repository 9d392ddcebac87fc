/*
 * Runs a game lobby on top of chat: an invite is a chat message, its lobby is a hidden group
 * created under that message's id, and both carry the same JSON record. lobby_ holds the group and
 * roster_ a working copy of the record. Players join the group and post their answers into it; the
 * creator's client applies each answer to roster_, writes it to the invite and then to the group,
 * and raises the lobby events. Game start and end travel as messages in the group as well. Init
 * must run once to hook the bus events that keep the held lobby in step with chat, connection and
 * presence.
 */
#include "chat/ChatLobbyManager.h"

#include <charconv>
#include <utility>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "platform/chat/QBChatManager.h"
#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/JsonText.h"
#include "framework/QBDispatcher.h"
#include "framework/UtilTime.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/JollivoGameBehaviour.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/QBGameManager.h"
#include "ui/home/GameLoading.h"

namespace quenbrook {
namespace {

using Types = QBChatConstants::QBGameInviteCustomTypes;
using Responses = QBChatConstants::QBGameInviteResponse;
using core::QBEventManager;
using core::models::OnlineStatus;

std::string MyId() { return PlayerProfile::Id().value_or(""); }
QBChatManager& Chat() { return QBChatManager::Instance(); }

// A missing record or a record without a game gives an empty code, so the analytics calls need no
// null checks of their own.
std::string Code(const std::shared_ptr<QBLobbyDetails>& record) {
  std::shared_ptr<GameItem> game = record ? record->Game() : nullptr;
  return game ? game->GameCode() : std::string();
}

// A team answer: a whole decimal number of 0 or more, else -1.
int32_t TeamNumber(const std::string& text) {
  int32_t team = -1;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, team);
  // The whole text must be consumed: "1" gives 1, while "1x" stops before the end and gives -1. A
  // number too large for 32 bits sets an error and gives -1 too.
  return error == std::errc() && at == end && !text.empty() ? team : -1;
}

// Use number after a true answer only: for "12ab" the parser stores 12, stops at the letter and
// the function returns false.
bool IsWholeNumber(const std::string& text, int64_t& number) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && at == end;
}

// Both parameters are taken by value because the coroutine frame must own them through the wait; a
// reference could dangle by the time step runs.
engine::Routine After(double seconds, std::function<void()> step) {
  co_await engine::waitSeconds(seconds);
  step();
}

}  // namespace

// The flag is cleared first. Callbacks that copied alive_ share the same flag, see false when they
// run late, and return before touching the dead object.
ChatLobbyManager::~ChatLobbyManager() {
  *alive_ = false;
  // A waiting end-of-game retry is stopped here, since its step would call back into this object.
  if (retryEndGameJob_) retryEndGameJob_->Kill();
  // Only from the bus it was added to, if that one is still the run's.
  if (bus_ && core::QBEventManager::HasInstance() && &core::QBEventManager::Instance() == bus_)
    for (auto& unhook : unhook_) unhook();
}

void ChatLobbyManager::Init() {
  // A second call must do nothing: it would hook each handler twice and every event would be
  // handled twice.
  if (isInitialized_) return;
  isInitialized_ = true;
  QBEventManager& bus = QBEventManager::Instance();
  bus_ = &bus;
  // Adds a handler and stores the matching removal in unhook_ for the destructor. The removal
  // refers to the event inside the bus, so it may run only while that same bus exists.
  auto hook = [this](auto& event, auto handler) {
    const auto id = event.add(std::move(handler));
    unhook_.push_back([&event, id] { event.remove(id); });
  };
  hook(bus.OnConversationInfoUpdated, [this](ConversationPtr c) { OnGroupInfoUpdated(std::move(c)); });
  hook(bus.OnGameLoaded, [this](engine::Handle<core::JollivoGameBehaviour> game) { OnGameLoaded(game); });
  hook(bus.OnUpdateOnlineState,
       [this](const std::string& id, OnlineStatus state, int64_t) { OnOnlineStateUpdated(id, state); });
  // A finished login passes true, which makes the player leave the held lobby in any case. A
  // finished reconnect below passes false and leaves just when the lobby is over.
  hook(bus.OnChatLoginEnd, [this](bool ok, const std::string&, auto) {
    if (ok) UpdateLobbyOnReconnect(true);
  });
  hook(bus.OnReconnectEnded, [this](bool ok) {
    if (ok) UpdateLobbyOnReconnect(false);
  });
  hook(bus.OnUserRemovedFromGroup,
       [this](const std::string& group, const std::string& user) { OnUserRemovedFromGroup(group, user); });
  hook(bus.OnInviteTimerExpired,
       [this](const std::string&, const std::string&, const std::string& lobbyId) { OnInviteExpired(lobbyId); });
  hook(bus.OnUserDeclinedInvitation,
       [this](ConversationPtr lobby, const std::string& user) { OnUserDeclinedInvitation(std::move(lobby), user); });
  hook(bus.OnMessageUpdated, [this](bool status, const std::string& convId, MessagePtr message) {
    OnMessageUpdated(status, convId, std::move(message));
  });
}

// --- State ---

bool ChatLobbyManager::CanCreateOrJoinLobby() const {
  // The tests go from the plainest case down. No held group means free to join, but a held group
  // without a roster means its state is unknown, so the answer is no.
  if (!lobby_) return true;
  if (!roster_) return false;
  // A roster with no invite id that is not waiting describes no live invite, so it does not block
  // a new lobby.
  if (roster_->InviteId().empty() && roster_->InviteStatus() != QBGameInviteStatus::Waiting) return true;
  if (roster_->HasLobbyRoomExpired()) return true;
  // A held, unexpired lobby blocks its members. A player who is merely holding it, for example
  // after declining, may still create or join another.
  return !roster_->IncludesMeInLobby();
}

bool ChatLobbyManager::IsInLobby() const { return roster_ && roster_->IncludesMeInLobby(); }

bool ChatLobbyManager::IAmLobbyCreator() const { return lobby_ && lobby_->CreatorId() == MyId(); }

// Passing null drops the group but leaves roster_ as it was; ClearLobby is the call that drops
// both.
void ChatLobbyManager::SetLobby(ConversationPtr lobby) {
  lobby_ = std::move(lobby);
  if (!lobby_) return;
  if (RecordPtr record = lobby_->LobbyDetails()) {
    // The lobby id is set before SetLobbyRoster below, which copies the record through JSON.
    // Anything set on the record after that copy would be missing from roster_.
    record->LobbyId(lobby_->Id());
    record->StartLobbyTimer();
    SetLobbyRoster(record);
  }
}

// A null record drops the working copy. Otherwise it is rebuilt from the record's JSON, so later
// edits to roster_ do not change the group's own record until they are written back.
void ChatLobbyManager::SetLobbyRoster(const RecordPtr& record) {
  if (!record) {
    roster_.reset();
    return;
  }
  SetLobbyRoster(record->LobbyDataString());
}

// The working copy is always made from JSON: no other holder shares it.
void ChatLobbyManager::SetLobbyRoster(const std::string& json) {
  // An existing copy is refilled in place; a new object is made only when none is held.
  if (!roster_) roster_ = std::make_shared<QBLobbyDetails>();
  roster_->SetLobbyData(json);
}

void ChatLobbyManager::ClearLobby() {
  std::lock_guard lock(lobbyLock_);
  lobby_.reset();
  roster_.reset();
}

// Looks up the group by the invite's message id, which works because CreateLobby gives the group
// that same id. The invite must not be null. With refetch the group comes from the service and not
// from the cache.
void ChatLobbyManager::GetLobby(MessagePtr invite, OnceCallback<void(bool, ConversationPtr)> callback, bool refetch) {
  const std::string sender = invite->SenderId();
  Chat().GetGroupChat(invite->Id(),
                      [sender, callback = std::move(callback)](bool ok, ConversationPtr group) mutable {
                        // A lobby someone else made under the invite's name is no lobby of the invite.
                        if (group && group->CreatorId() != sender) group = nullptr;
                        // ok is passed on as it came, so true with a null group is possible.
                        // Callers use that to tell a missing lobby from a failed request.
                        std::move(callback).Run(ok, std::move(group));
                      },
                      refetch);
}

void ChatLobbyManager::DeleteLobby(const std::string& convName, const std::string& lobbyId,
                                   OnceCallback<void(bool, const std::string&)> callback) {
  Chat().DeleteChat(convName, lobbyId, std::move(callback));
}

void ChatLobbyManager::SyncGameInviteMessage(MessagePtr invite, const std::string& customData,
                                             OnceCallback<void(bool, MessagePtr)> callback) {
  std::lock_guard lock(inviteLock_);
  // Text and type are copied out first because the invite is moved into the call below, and the
  // order in which arguments are evaluated is not fixed.
  const std::string text = invite->Message(), type = invite->CustomType();
  // The origin may be null; offline, the chat manager then falls back to the conversation id
  // stored in the message.
  ConversationPtr origin = roster_ ? roster_->OriginalConversation() : nullptr;
  Chat().UpdateMessage(std::move(invite), text, customData, type, std::move(origin), std::move(callback));
}

// Has three outcomes: no held lobby or record drops the callback, empty data answers false, and
// anything else is written to the group, which answers later.
void ChatLobbyManager::SyncLobbyCustomData(const std::string& data, OnceCallback<void(bool)> callback) {
  std::lock_guard lock(lobbyLock_);
  // Without a held lobby there is nothing to write, and nobody to tell.
  if (!lobby_ || !lobby_->LobbyDetails()) return std::move(callback).Abandon();
  if (data.empty()) return std::move(callback).Run(false);
  lobby_->SyncCustomData(data, std::move(callback));
}

// Changes the working copy alone. The caller must write the record out afterwards if others are to
// see it.
void ChatLobbyManager::SetGameRoomDetails(const std::string& json, QBGameInviteStatus status) {
  if (!lobby_ || !roster_) return;
  roster_->SetGameRoomDetails(json);
  roster_->ChangeInviteStatus(status);
}

void ChatLobbyManager::WriteRecord(std::function<void()> then) {
  MessagePtr invite = roster_ ? roster_->GameInvite() : nullptr;
  if (!invite) return;
  // The JSON is taken once, so invite and group get the same text even if another answer changes
  // roster_ before the first write returns.
  const std::string json = roster_->LobbyDataString();
  // The invite is written first, and the group follows only if that succeeded. then runs without
  // waiting for the group's write, and not at all after a failure, so a join or leave is not
  // announced unless the invite holds it.
  SyncGameInviteMessage(invite, json, [this, json, then = std::move(then)](bool ok, MessagePtr updated) {
    if (!ok || !updated) return;
    SyncLobbyCustomData(json, nullptr);
    if (then) then();
  });
}

// --- Sending an invite ---

void ChatLobbyManager::SendGameInviteRequest(const std::string& gameId, int32_t duration, GameMode gameMode,
                                             int32_t minNumPlayers, int32_t maxNumPlayers,
                                             ConversationPtr conversation, InviteDone callback) {
  // The message text packs the settings with bars between them: game "g1", duration 60, a mode of
  // value 1 and 2 to 4 players give "g1|60|1|2|4".
  const std::string text = gameId + "|" + std::to_string(duration) + "|" + std::to_string(static_cast<int>(gameMode)) +
                           "|" + std::to_string(minNumPlayers) + "|" + std::to_string(maxNumPlayers);
  // Tested before anything is sent, so a refused request leaves no invite behind in the chat.
  if (!conversation || !CanCreateOrJoinLobby() || !conversation->CanCreateGameInvite())
    return std::move(callback).Run(false, nullptr);
  const std::string me = MyId();
  vintor::JsonObjectPtr data = vintor::JsonObject::make();
  data->set(QBLobbyDetails::InviteStatusKey, 0);
  // The sender counts as accepted from the start: player u7 gives "u7^0", meaning team 0.
  // CreateLobby puts the same entry in its record, and the two must agree.
  data->set(QBLobbyDetails::AcceptedKey, me + "^0");
  data->set(QBLobbyDetails::RejectedKey, "none");
  data->set(QBLobbyDetails::CreatorKey, me);
  // The message has to go first, since the lobby is created under the id the message gets once it
  // is sent.
  Chat().SendMessage(
      text, vintor::WriteJson(vintor::JsonValue(data), vintor::ControlChars::Escaped), Types::GAME_INVITE_REQ_TYPE, conversation,
      [this, gameId, duration, gameMode, minNumPlayers, maxNumPlayers, conversation, me,
       callback = std::move(callback)](bool sent, MessagePtr invite) mutable {
        if (!sent || !invite) return std::move(callback).Run(false, nullptr);
        CreateLobby(
            invite->Id(), gameId, duration, gameMode, minNumPlayers, maxNumPlayers, conversation,
            [this, invite, gameMode, conversation, me, callback = std::move(callback)](bool, ConversationPtr group) mutable {
              const bool oneVOne = gameMode == GameMode::Multi_Single;
              // Success is judged by the group and not by the flag, as everything after this needs
              // the group itself.
              if (group) {
                LogCohort(oneVOne ? "cohort1v1GameInviteSent" : "cohortGroupGameInviteSent");
                const char* subtype = conversation->IsPrivate()
                                          ? (oneVOne ? "1v1GameInviteCreatedIn1v1Chat" : "GroupGameInviteCreatedIn1v1Chat")
                                          : (oneVOne ? "1v1GameInviteCreatedInGroupChat"
                                                     : "GroupGameInviteCreatedInGroupChat");
                // roster_ can be read here because CreateLobby calls SetLobby before it runs this
                // callback.
                GameAnalyticsEventTracker::Instance().LogGameInvitePlatformAction(
                    QBConstants::PlatformAppName, oneVOne, "screen", "chat", subtype, "internal", Code(roster_));
                // The requester is answered before the events go out: first the creator joins,
                // then the lobby changes, then it counts as created.
                std::move(callback).Run(true, invite);
                OnPlayerJoinedLobby.raise(me);
                OnLobbyUpdated.raise();
                OnCreatedLobby.raise(me);
                return;
              }
              // The invite is in the chat without a lobby: it shows cancelled.
              RecordPtr record = invite->LobbyDetails();
              // The invite's raw data is the fallback, written back unchanged when no record can
              // be had from it.
              std::string json = invite->CustomData();
              if (record) {
                record->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
                json = record->LobbyDataString();
              }
              // The requester gets false whether or not this update succeeds. The lobby is cleared
              // after that answer, and the event comes last so that listeners see no lobby.
              Chat().UpdateMessage(invite, invite->Message(), json, invite->CustomType(), conversation,
                                   [this, callback = std::move(callback)](bool, MessagePtr) mutable {
                                     std::move(callback).Run(false, nullptr);
                                     ClearLobby();
                                     OnLobbyUpdated.raise();
                                   });
            });
      });
}

void ChatLobbyManager::CreateLobby(const std::string& inviteId, const std::string& gameId, int32_t duration,
                                   GameMode gameMode, int32_t minNumPlayers, int32_t maxNumPlayers,
                                   ConversationPtr conversation, OnceCallback<void(bool, ConversationPtr)> callback) {
  const std::string me = MyId();
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  // The expiry is the current time plus the duration, so both must be in the same unit: a now of
  // 1000 and a duration of 300 expire at 1300.
  QBLobbyDetails record(gameId, static_cast<int32_t>(gameMode), minNumPlayers, maxNumPlayers, me, now + duration, "",
                        now, conversation->Id(), QBGameInviteStatus::Waiting, std::vector<std::string>{me + "^0"},
                        std::nullopt);
  // Invite and lobby share one id. GetLobby, OnMessageUpdated and OnUserDeclinedInvitation all use
  // one in place of the other, so these two lines must stay equal.
  record.SetInviteId(inviteId);
  record.LobbyId(inviteId);
  const std::string json = record.LobbyDataString();
  std::map<std::string, std::string> metaData;
  // Copies each top-level field of the record into the group's metadata as text. If the JSON does
  // not parse, the map stays empty and the group is created without metadata.
  if (std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json))
    if (vintor::JsonObjectPtr object = parsed->object())
      for (const auto& [key, value] : *object) metaData[key] = value.asString();
  Chat().CreateHiddenChat(inviteId, conversation->Id(), json, "", {me}, me, metaData,
                          [this, callback = std::move(callback)](bool ok, ConversationPtr group) mutable {
                            // The lobby is held before the caller hears, so the caller can read
                            // lobby_ and roster_. A failure passes null and lets go of any group
                            // held before.
                            SetLobby(ok ? group : nullptr);
                            std::move(callback).Run(ok, ok ? group : nullptr);
                          });
}

// --- Answers (participant) ---

void ChatLobbyManager::SendGameInviteResponse(const std::string& action, const std::string& messageId,
                                              ConversationPtr lobby, OnceCallback<void(bool, MessagePtr)> callback) {
  // The action travels as the message text and the invite's id as its custom data;
  // HandleInviteResponse reads the two back from the same places.
  Chat().SendMessage(action, messageId, Types::GAME_INVITE_RESP_TYPE, std::move(lobby), std::move(callback));
}

// Joins the group, then posts the answer in it. sent runs between the successful post and the
// caller's callback, so its work is done, or at least queued, when the caller hears.
void ChatLobbyManager::JoinAndSend(MessagePtr invite, ConversationPtr group, const std::string& action,
                                   Answer callback, std::function<void()> sent) {
  // The access code is the id of the conversation the invite was posted in, the same id
  // CreateLobby hands over when it makes the hidden group.
  const std::string accessCode = invite->ConversationId();
  group->JoinGroup(accessCode, [this, invite, group, action, callback = std::move(callback),
                                sent = std::move(sent)](bool joined, const std::string&) mutable {
    // Without membership no answer can be posted, so the creator hears nothing and sent is
    // dropped.
    if (!joined) return std::move(callback).Run(false, "");
    SendGameInviteResponse(action, invite->Id(), group,
                           [callback = std::move(callback), sent = std::move(sent)](bool ok, MessagePtr) mutable {
                             if (ok && sent) sent();
                             std::move(callback).Run(ok, "");
                           });
  });
}

void ChatLobbyManager::AcceptGameInvite(MessagePtr invite, ConversationPtr, Answer callback) {
  if (!CanCreateOrJoinLobby()) return std::move(callback).Run(false, kAlreadyInLobby);
  if (!invite || invite->Id().empty()) return std::move(callback).Run(false, kNoLobbyDetails);
  // Asks for a refetch, because a cached group could show a roster from before other players
  // answered.
  GetLobby(invite,
           [this, invite, callback = std::move(callback)](bool ok, ConversationPtr group) mutable {
             // A request that went through without a usable group reports no lobby; a failed
             // request reports no invite.
             if (!group) return std::move(callback).Run(false, ok ? kNoLobby : kNoInvite);
             SetLobby(group);
             JoinAndSend(invite, group, Responses::GAME_ACTION_ACCEPT, std::move(callback), [this, invite, group] {
               if (RecordPtr record = invite->LobbyDetails(); record && record->Game()) {
                 LogPlatformEvent("game_invite_accepted", "chat", 0, Code(record));
                 LogCohort("cohortAcceptedGameInvite");
               }
               // The lobby was held before the join began. If something dropped it while the join
               // and the post were under way, it is taken up again.
               if (!lobby_) SetLobby(group);
             });
           },
           true);
}

void ChatLobbyManager::DeclineGameInvite(MessagePtr invite, ConversationPtr, Answer callback) {
  if (!invite || invite->Id().empty()) return std::move(callback).Run(false, kNoLobbyDetails);
  // The callback is a parameter and not a capture, so the same lambda can serve the held lobby and
  // a fetched one.
  auto decline = [this, invite](ConversationPtr group, Answer callback) {
    // Declining also joins the group, since the rejection is a message posted inside it for the
    // creator to read.
    JoinAndSend(invite, group, Responses::GAME_ACTION_REJECT,
                [this, callback = std::move(callback)](bool ok, const std::string& error) mutable {
                  std::move(callback).Run(ok, error);
                  // Leaves what is held now; the declined lobby is held a turn later.
                  if (ok) LeaveLobby(nullptr);
                },
                [this, invite, group] {
                  if (RecordPtr record = invite->LobbyDetails(); record && record->Game())
                    LogPlatformEvent("game_invite_rejected", "chat", 0, Code(record));
                  // Runs on a later turn, so the flag is checked again first: the manager may have
                  // gone in between.
                  vintor::QBDispatcher::ToMainThread([this, group, alive = alive_] {
                    if (!*alive) return;
                    SetLobby(group);
                    if (roster_) {
                      // Clearing both lists before adding leaves exactly one entry for the player,
                      // even when the same invite is declined twice.
                      roster_->RemoveAcceptedMember(MyId());
                      roster_->RemoveRejectedMember(MyId());
                      roster_->AddRejectedMember(MyId());
                    }
                  });
                });
  };
  // A lobby already held is answered directly; any other one has to be fetched first.
  if (lobby_ && lobby_->Id() == invite->Id()) return decline(lobby_, std::move(callback));
  GetLobby(invite,
           [decline, callback = std::move(callback)](bool ok, ConversationPtr group) mutable {
             if (!ok) return std::move(callback).Run(false, "");
             // No lobby under this invite means there is nothing to turn down, so the decline
             // counts as done.
             if (!group) return std::move(callback).Run(true, "");
             decline(group, std::move(callback));
           },
           true);
}

void ChatLobbyManager::SelectTeamForInvite(MessagePtr invite, int32_t team, ConversationPtr, Answer callback) {
  // A player in a live lobby would otherwise join a second one and hold it in the first's place.
  if (!CanCreateOrJoinLobby()) return std::move(callback).Run(false, kAlreadyInLobby);
  if (!invite || invite->Id().empty()) return std::move(callback).Run(false, kNoLobbyDetails);
  auto choose = [this, invite, team](ConversationPtr group, RecordPtr record, Answer callback) {
    // An invite without a record cannot be answered with a team.
    if (!record) return std::move(callback).Run(false, kNoLobbyDetails);
    // Two checks follow. Picking the team the player is already in succeeds without sending
    // anything. With a team size of 2, picking blue (0) while it has 2 players fails as full.
    const int32_t size = record->NumPlayersAllowedInTeam();
    if (record->GetPlayerTeam(MyId()) == team) return std::move(callback).Run(true, "");
    const auto blue = record->BlueTeamPlayers(), red = record->RedTeamPlayers();
    if ((team == 0 && blue && static_cast<int32_t>(blue->size()) >= size) ||
        (team == 1 && red && static_cast<int32_t>(red->size()) >= size))
      return std::move(callback).Run(false, kTeamFull);
    // The team goes out as plain text, such as "1", which the creator's side turns back into a
    // number with TeamNumber.
    JoinAndSend(invite, group, std::to_string(team), std::move(callback), [this, group, alive = alive_] {
      vintor::QBDispatcher::ToMainThread([this, group, alive] {
        if (*alive) SetLobby(group);
      });
    });
  };
  // CanCreateOrJoinLobby() has let the call through, so a lobby held here is not a live one that
  // already counts this player as a member.
  if (lobby_ && lobby_->Id() == invite->Id() && roster_) {
    // The working copy may be ahead of the group, so its data is put into the group before the
    // choice is made.
    lobby_->SetCustomData(roster_->LobbyDataString());
    return choose(lobby_, roster_, std::move(callback));
  }
  GetLobby(invite,
           [invite, choose, callback = std::move(callback)](bool ok, ConversationPtr group) mutable {
             if (!group) return std::move(callback).Run(false, ok ? kNoLobby : kNoInvite);
             // The fetched group takes over the invite's record, and the team sizes are judged by
             // that same record, so the two cannot disagree.
             group->SetCustomData(invite->CustomData());
             choose(group, invite->LobbyDetails(), std::move(callback));
           },
           true);
}

// --- Answers (creator) ---

void ChatLobbyManager::HandleInviteResponse(MessagePtr response, const std::string& lobbyId,
                                            const std::string& creatorId) {
  // Answers are applied on the creator's client alone, and for the held lobby alone. Everyone else
  // gets the result through the updated record.
  if (!response || !lobby_ || lobby_->Id() != lobbyId || MyId() != creatorId) return;
  const std::string text = response->Message(), inviteId = response->CustomData();
  const std::string player = response->SenderId(), lobby = response->ConversationId();
  // A plain accept carries no team, so the player goes to team 0, blue.
  if (text == Responses::GAME_ACTION_ACCEPT) return HandleGameInviteAcceptMessage(inviteId, lobby, player, 0);
  if (text == Responses::GAME_ACTION_REJECT) return HandleGameInviteDeclinedMessage(inviteId, lobby, player);
  if (text == Responses::GAME_ACTION_CANCEL) return HandleGameInviteCancelMessage(lobby, player);
  const int32_t team = TeamNumber(text);
  // Only blue and red exist: any other number would be an entry of no team.
  if (team == 0 || team == 1) ChangePlayerTeam(inviteId, lobby, player, team);
}

bool ChatLobbyManager::AnswersThisLobby(const std::string& inviteId, const std::string& lobbyId) const {
  if (!lobby_ || lobby_->Id() != lobbyId || !roster_ || roster_->InviteId() != inviteId) return false;
  // A full lobby takes no more answers, neither accepts nor declines. Leaving has its own path,
  // HandleGameInviteCancelMessage, which does not ask this method.
  return !(roster_->IsLobbyFull() && roster_->LobbyId() == lobbyId);
}

// Needs a held roster_; its callers make sure of that through AnswersThisLobby.
void ChatLobbyManager::LogInviteAnswered() {
  const bool oneVOne = roster_->Mode() == GameMode::Multi_Single;
  GameAnalyticsEventTracker::Instance().LogGameInvitePlatformAction(
      QBConstants::PlatformAppName, oneVOne, "screen", "chat", oneVOne ? "1v1GameInviteAccepted" : "GroupGameInviteAccepted",
      "internal", Code(roster_));
}

void ChatLobbyManager::HandleGameInviteAcceptMessage(const std::string& inviteId, const std::string& lobbyId,
                                                     const std::string& playerId, int32_t team) {
  if (!AnswersThisLobby(inviteId, lobbyId)) return;
  // An earlier rejection is removed first, so a player who changes their mind does not stand in
  // both lists.
  roster_->RemoveRejectedMember(playerId);
  // False means the player was not added, so there is nothing to log, write or announce.
  if (!roster_->AddAcceptedMember(playerId, team)) return;
  LogInviteAnswered();
  if (!IAmLobbyCreator()) return;
  // The join is announced after the invite has been written, so listeners do not show a player
  // whom the shared record lacks.
  WriteRecord([playerId] { OnPlayerJoinedLobby.raise(playerId); });
}

void ChatLobbyManager::HandleGameInviteDeclinedMessage(const std::string& inviteId, const std::string& lobbyId,
                                                       const std::string& playerId) {
  if (!AnswersThisLobby(inviteId, lobbyId)) return;
  // Both lists are cleared of the player before the new entry, so a repeated decline leaves one
  // entry.
  roster_->RemoveAcceptedMember(playerId);
  roster_->RemoveRejectedMember(playerId);
  roster_->AddRejectedMember(playerId);
  LogInviteAnswered();
  if (!IAmLobbyCreator()) return;
  WriteRecord([playerId] { OnPlayerDeclinedLobby.raise(playerId); });
}

void ChatLobbyManager::HandleGameInviteCancelMessage(const std::string& lobbyId, const std::string& playerId) {
  // Does its own checks in place of AnswersThisLobby, which would turn away a full lobby, where
  // players must still be able to leave.
  if (!lobby_ || lobby_->Id() != lobbyId || !roster_) return;
  roster_->RemoveRejectedMember(playerId);
  // False means the player was not in the accepted list, so there is no departure to tell of.
  if (!roster_->RemoveAcceptedMember(playerId)) return;
  // Without the right to write the record, a member's client announces the departure at once. The
  // creator's does so after the write has succeeded.
  if (!IAmLobbyCreator()) return OnPlayerLeftLobby.raise(playerId);
  WriteRecord([playerId] { OnPlayerLeftLobby.raise(playerId); });
}

void ChatLobbyManager::ChangePlayerTeam(const std::string& inviteId, const std::string& lobbyId,
                                        const std::string& playerId, int32_t team) {
  if (!lobby_ || lobby_->Id() != lobbyId || !roster_) return;
  // A move to the current team is ignored, which saves a write and a second join event.
  if (roster_->GetPlayerTeam(playerId) == team) return;
  const auto members = team == 0 ? roster_->BlueTeamPlayers() : roster_->RedTeamPlayers();
  // Counts the target team: with 3 places and 3 members the move is dropped. If there is room, it
  // is handled as an accept with that team.
  if (members && static_cast<int32_t>(members->size()) >= roster_->NumPlayersAllowedInTeam()) return;
  HandleGameInviteAcceptMessage(inviteId, lobbyId, playerId, team);
}

void ChatLobbyManager::OnUserDeclinedInvitation(ConversationPtr lobby, const std::string& userId) {
  if (!lobby || !lobby_ || lobby->Id() != lobby_->Id() || !roster_ || roster_->HasLobbyRoomExpired()) return;
  RecordPtr record = lobby_->LobbyDetails();
  if (!record || record->CreatorId() != MyId()) return;
  // The lobby id is passed twice because it is the invite's id as well.
  HandleGameInviteDeclinedMessage(lobby_->Id(), lobby_->Id(), userId);
}

// --- Start and end ---

void ChatLobbyManager::SendGameRoomDetails(const std::string& json) {
  // The creator's client alone may publish a room, and only with a lobby, its record and a roster
  // at hand.
  if (!lobby_ || !lobby_->LobbyDetails() || json.empty() || !roster_ || roster_->CreatorId() != MyId()) return;
  SetGameRoomDetails(json, QBGameInviteStatus::Started);
  MessagePtr invite = roster_->GameInvite();
  if (!invite) return;
  // Taken after the room and the Started status went into roster_, so invite, group and start
  // message all carry the same started record.
  const std::string data = roster_->LobbyDataString();
  SyncGameInviteMessage(invite, data, [this, data](bool ok, MessagePtr) {
    if (!ok || !lobby_) return;
    SyncLobbyCustomData(data, nullptr);
    RecordPtr record = lobby_->LobbyDetails();
    LogCohort(record && record->Mode() == GameMode::Multi_Single ? "cohortSuccessful1v1GameInviteSent"
                                                                 : "cohortSuccessfulGroupGameInviteSent");
    // Sent once the invite has been updated, so a player who receives the start finds the invite
    // already marked as started. The record travels as custom data, from which HandleGameStart
    // takes the room.
    Chat().SendMessage("", data, Types::GAME_START_TYPE, lobby_, nullptr);
  });
}

void ChatLobbyManager::HandleGameStart(MessagePtr message) {
  if (!message || !message->LobbyDetails() || message->HasGameExpired()) return;
  // Players outside the invite who see the message must not be pulled into the game.
  if (!message->IsMine() && !message->IncludesMeInInvite()) return;
  // Only the lobby's creator starts its game: a member's "gamestart" could hand everyone
  // a room of its own choosing.
  if (!roster_ || !lobby_ || lobby_->Id() != message->ConversationId() || message->SenderId() != roster_->CreatorId())
    return;
  GoToToGame(message->LobbyDetails()->GameRoomDetails());
}

void ChatLobbyManager::GoToToGame(const std::string& room) {
  SetGameRoomDetails(room, QBGameInviteStatus::Started);
  // The creator stops here, having supplied the room itself. Members load the game, and
  // OnGameLoaded then joins them to the room just stored in roster_.
  if (!roster_ || roster_->IsCreator() || !roster_->IncludesMeInLobby()) return;
  home::GameLoading::Load("lobby", roster_->Game(), [](bool, std::shared_ptr<GameItem>) { LogCohort("cohortStartedAGameFromInvite"); }, nullptr);
}

void ChatLobbyManager::OnGameLoaded(engine::Handle<core::JollivoGameBehaviour> game) {
  // This event comes for any game that loads. Without a roster, for the creator or for someone
  // outside the lobby, the game is left to start normally.
  if (!game || !roster_ || roster_->IsCreator() || !roster_->IncludesMeInLobby()) return;
  game->JoinInvitedGame(roster_->GameRoomDetails(), Chat().MyUser());
}

void ChatLobbyManager::EndGame(const std::string& playerId, const std::string& result) {
  EndGameStep(playerId, result, false);
}

// The first attempt sets Ended in roster_ before the write is known to have worked. retried lets a
// later attempt past the Ended test, which would otherwise stop it.
void ChatLobbyManager::EndGameStep(const std::string& playerId, const std::string& result, bool retried) {
  if (!lobby_ || !roster_) return;
  MessagePtr invite = roster_->GameInvite();
  if (!retried && roster_->InviteStatus() == QBGameInviteStatus::Ended) return;
  // The result counts when it comes in the creator's name; for any other player nothing happens.
  if (playerId != roster_->CreatorId()) return;
  SetGameRoomDetails(roster_->GameRoomDetails(), QBGameInviteStatus::Ended);
  if (!invite) return;
  const std::string data = roster_->LobbyDataString();
  SyncGameInviteMessage(invite, data, [this, playerId, result, data](bool ok, MessagePtr updated) {
    if (!ok) {
      // The earlier job is stopped first so that one retry at most is waiting.
      if (retryEndGameJob_) retryEndGameJob_->Kill();
      // Each failure schedules another attempt after kEndRetrySeconds, until a write succeeds or
      // the lobby or roster is gone. The flag is checked because the manager may end during the
      // wait.
      retryEndGameJob_ = vintor::Job::Create(After(kEndRetrySeconds, [this, playerId, result, alive = alive_] {
        if (*alive) EndGameStep(playerId, result, true);
      }));
      return;
    }
    if (!lobby_) return;
    RecordPtr record = lobby_->LobbyDetails();
    const std::string originId = record ? record->OriginConvId() : roster_->OriginConvId();
    const std::string inviteId = record ? record->InviteId() : roster_->InviteId();
    // The group is kept in a local because lobby_ may be changed or cleared before the messages
    // below are answered.
    ConversationPtr group = lobby_;
    // Origin, invite, result and type are joined with bars, so origin "c1", invite "m5" and result
    // "win" give "c1|m5|win|" followed by the type.
    Chat().SendMessage(
        originId + "|" + inviteId + "|" + result + "|" + Types::GAME_END_TYPE, data, Types::GAME_END_TYPE, group,
        [this, group, result](bool posted, MessagePtr) {
          if (!posted) return;
          // The group is deleted after the end message has been posted in it; the other way round
          // there would be no place to post it.
          DeleteLobby(group->Title(), group->Id(), [this, result](bool deleted, const std::string&) {
            if (deleted) SetLobby(nullptr);
            // Raised even when the delete failed, since the game is over either way; the lobby is
            // let go only after a successful delete.
            OnGameEnded.raise(result);
          });
        });
    if (updated) QBEventManager::Instance().OnMessageUpdated.raise(true, updated->ConversationId(), updated);
    OnLobbyUpdated.raise();
  });
}

// --- Leaving ---

void ChatLobbyManager::LeaveLobby(OnceCallback<void(bool)> callback) {
  // With nothing to leave the answer is true, so callers can ask without checking first.
  if (!roster_ || !roster_->IncludesMeInLobby() || !lobby_) return std::move(callback).Run(true);
  if (IAmLobbyCreator()) return HandleCreatorLeftLobby(std::move(callback));
  HandleParticipantLeftLobby(std::move(callback));
}

void ChatLobbyManager::HandleCreatorLeftLobby(OnceCallback<void(bool)> callback) {
  if (!IAmLobbyCreator()) return std::move(callback).Run(false);
  // A finished game stays Ended; any other state becomes Cancelled when the creator goes.
  if (roster_->InviteStatus() != QBGameInviteStatus::Ended) roster_->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
  MessagePtr invite = roster_->GameInvite();
  if (!invite) return std::move(callback).Run(false);
  const std::string data = roster_->LobbyDataString();
  SyncGameInviteMessage(invite, data, [this, data, callback = std::move(callback)](bool ok, MessagePtr) mutable {
    if (ok && lobby_) {
      ConversationPtr group = lobby_;
      // The group receives the final record before it is deleted, and the delete goes ahead
      // whatever that write answers.
      SyncLobbyCustomData(data, [this, group](bool) {
        DeleteLobby(group->Title(), group->Id(), [](bool deleted, const std::string&) {
          if (deleted) OnLobbyUpdated.raise();
        });
      });
      // These events do not wait for the delete. OnLobbyUpdated follows later, when the group is
      // really gone.
      OnCreatorLeft.raise();
      OnPlayerLeftLobby.raise(MyId());
    }
    // The lobby bar's "Leaving game..." waits for this answer, success or not.
    std::move(callback).Run(ok);
  });
}

// Uses lobby_ without a check, so it must be reached through LeaveLobby, which has made sure of
// it.
void ChatLobbyManager::HandleParticipantLeftLobby(OnceCallback<void(bool)> callback) {
  lobby_->Leave(
      [this, callback = std::move(callback)](bool ok) mutable {
        // roster_ is tested again because it can be cleared while the request is under way.
        if (roster_) roster_->RemoveAcceptedMember(MyId());
        OnPlayerLeftLobby.raise(MyId());
        OnLobbyUpdated.raise();
        std::move(callback).Run(ok);
      },
      false);
}

void ChatLobbyManager::DisconnectLobby() {
  if (!lobby_ || !roster_ || !roster_->IncludesMeInLobby()) return;
  ConversationPtr group = lobby_;
  // Holds its own reference to the group, so it still works from the later callback after lobby_
  // has changed.
  auto leave = [group] { group->Leave(nullptr, false); };
  int64_t numericId = 0;
  // The update below needs a numeric message id. An invite id of "8123" becomes 8123, while
  // "8123a" is no number, so the player just leaves. Members leave directly too, as cancelling is
  // up to the creator.
  if (!IsWholeNumber(roster_->InviteId(), numericId) || roster_->CreatorId() != MyId()) return leave();
  roster_->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
  ConversationPtr origin = roster_->OriginalConversation();
  MessagePtr invite = roster_->GameInvite();
  if (!origin || !invite) return leave();
  // Leaving waits for the answer to the cancelling update and then happens whether or not it
  // succeeded.
  origin->UpdateUserMessage(numericId, invite->Message(), roster_->LobbyDataString(), invite->CustomType(),
                            [leave](bool, const std::string&) { leave(); });
}

void ChatLobbyManager::OnOnlineStateUpdated(const std::string& friendId, OnlineStatus state) {
  if (!lobby_ || !roster_ || state != OnlineStatus::Offline || !roster_->IncludesMeInLobby()) return;
  if (!roster_->IncludesPlayerInLobby(friendId)) return;
  // When a member goes offline, the creator's client takes them out and the other members wait for
  // the new record. When the creator goes offline, the code below ends the lobby for this player.
  if (friendId != lobby_->CreatorId()) {
    if (roster_->CreatorId() == MyId()) HandleGameInviteCancelMessage(roster_->InviteId(), friendId);
    return;
  }
  MessagePtr invite = roster_->GameInvite();
  if (!invite) return;
  MarkCancelledHere(invite, true);
  // Listeners are told that the invite changed after the leave has been answered, by which time
  // its data already shows the cancelled state.
  LeaveLobby([invite](bool) {
    QBEventManager::Instance().OnMessageDataUpdated.raise(true, invite->ConversationId(), invite->Id(),
                                                          invite->CustomData());
  });
}

void ChatLobbyManager::OnUserRemovedFromGroup(const std::string& groupId, const std::string& userId) {
  if (groupId.empty() || !lobby_ || lobby_->Id() != groupId || !roster_ || !roster_->IncludesMeInLobby()) return;
  RecordPtr record = lobby_->LobbyDetails();
  if (!record) return;
  // The creator's client handles the removal like a departure: the player leaves the roster and
  // the new record is written.
  if (record->CreatorId() == MyId() && !roster_->HasLobbyRoomExpired())
    return HandleGameInviteCancelMessage(groupId, userId);
  if (roster_->CreatorId() == MyId()) LeaveLobby(nullptr);
}

// --- Following the record ---

void ChatLobbyManager::MarkCancelledHere(const MessagePtr& message, bool keepEnded) {
  // Reads the record from the message's custom data and falls back to the message's own record.
  // With neither there is nothing to mark.
  RecordPtr record = QBLobbyDetails::FromJson(message->CustomData());
  if (!record) record = message->LobbyDetails();
  if (!record) return;
  // With keepEnded an Ended record keeps its status; without it even Ended turns into Cancelled.
  if (!keepEnded || record->InviteStatus() != QBGameInviteStatus::Ended)
    record->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
  message->SetCustomData(record->LobbyDataString());
}

void ChatLobbyManager::OnMessageUpdated(bool, const std::string&, MessagePtr message) {
  if (!message) return;
  if (lobby_) {
    // While a lobby is held, updates to other messages are ignored. The ids can be compared
    // directly because the lobby bears its invite's id.
    if (message->Id() != lobby_->Id()) return;
    RecordPtr record = message->LobbyDetails();
    if (!record) return;
    // The player's own updates are not copied back, as roster_ was their source and may have moved
    // on since.
    if (message->SenderId() != MyId()) {
      const QBGameInviteStatus status = record->InviteStatus();
      // Leaving comes before the new record is taken over, because LeaveLobby decides by the
      // roster as it stands whether there is something to leave.
      if (status == QBGameInviteStatus::Ended || status == QBGameInviteStatus::Cancelled) LeaveLobby(nullptr);
      SetLobbyRoster(record);
    }
    return OnLobbyUpdated.raise();
  }
  // With no lobby held, another player's live invite that lists this player leads to fetching and
  // holding its lobby. The filters keep ordinary messages, own invites and expired ones from
  // causing a fetch.
  if (message->SenderId() == MyId() || !message->IsGameInvite() || !message->IncludesMeInInvite() ||
      message->HasGameExpired())
    return;
  GetLobby(message,
           [this, alive = alive_](bool ok, ConversationPtr group) {
             if (!*alive || !ok || !group) return;
             SetLobby(group);
             OnLobbyUpdated.raise();
           },
           true);
}

void ChatLobbyManager::OnGroupInfoUpdated(ConversationPtr conversation) {
  std::lock_guard lock(lobbyLock_);
  // The creator's copy is the source of these changes, so it must not be overwritten by what comes
  // back from the group.
  if (!conversation || !lobby_ || conversation->Id() != lobby_->Id() || conversation->CreatorId() == MyId()) return;
  // The group gets the new data first; the roster is then copied from the group's record, so the
  // two match when the event goes out.
  lobby_->SetCustomData(conversation->CustomData());
  SetLobbyRoster(lobby_->LobbyDetails());
  OnLobbyUpdated.raise();
}

void ChatLobbyManager::UpdateLobbyOnReconnect(bool didReconnectFromBG) {
  std::lock_guard lock(lobbyLock_);
  if (!roster_) return OnLobbyUpdated.raise();
  ConversationPtr origin = roster_->OriginalConversation();
  MessagePtr invite = roster_->GameInvite();
  // Looks everything up again when it runs, because the fetch below may have replaced the roster
  // and the group's data by then.
  auto decide = [this, didReconnectFromBG] {
    RecordPtr held = lobby_ ? lobby_->LobbyDetails() : nullptr;
    MessagePtr invite = roster_ ? roster_->GameInvite() : nullptr;
    RecordPtr record = invite ? invite->LobbyDetails() : nullptr;
    // A missing group record, a missing invite record or an expired room each count as over.
    const bool over = !held || !record || record->HasLobbyRoomExpired();
    if (over || didReconnectFromBG) LeaveLobby(nullptr);
  };
  // Without the original conversation or the invite nothing can be fetched, so the decision rests
  // on what is held.
  if (!origin || !invite) return decide();
  const std::string inviteId = roster_->InviteId();
  // The invite's creation time is multiplied by 1000 for this call: 1700000000 seconds become
  // 1700000000000 milliseconds. Starting there puts the invite itself within reach of the fetch.
  origin->FetchMessagesFromTimeStamp(
      invite->CreationTimeStamp() * 1000, 10,
      [this, inviteId, decide, alive = alive_](bool, std::optional<std::vector<MessagePtr>> messages) {
        if (!*alive) return;
        for (const MessagePtr& message : messages.value_or(std::vector<MessagePtr>{})) {
          // Other messages in the page are skipped. The roster is tested inside the loop because
          // an event handler run for an earlier match may have cleared it.
          if (!message || message->Id() != inviteId || !roster_) continue;
          SetLobbyRoster(message->CustomData());
          if (lobby_) lobby_->SetCustomData(message->CustomData());
          OnLobbyUpdated.raise();
          QBEventManager::Instance().OnMessageUpdated.raise(true, roster_->OriginConvId(), message);
        }
        // Runs whether or not the invite was among the messages, so a failed fetch still ends in a
        // decision.
        decide();
      });
}

void ChatLobbyManager::ReconnectLobby(MessagePtr message) {
  if (!message) return;
  if (CanCreateOrJoinLobby()) {
    return TryCreateLobby(message, [this](ConversationPtr group) {
      RecordPtr record = group ? group->LobbyDetails() : nullptr;
      // The found lobby is held only if its record lists this player; otherwise the invite stays a
      // mere message.
      if (record && record->IncludesMeInLobby()) SetLobby(group);
    });
  }
  // The player is in a live lobby. If this message is its invite and came from someone else, the
  // roster is refreshed from it; any other invite is ignored.
  RecordPtr held = lobby_ ? lobby_->LobbyDetails() : nullptr;
  if (held && held->InviteId() == message->Id() && message->SenderId() != MyId() && message->LobbyDetails())
    SetLobbyRoster(message->CustomData());
}

void ChatLobbyManager::TryCreateLobby(MessagePtr message, OnceCallback<void(ConversationPtr)> callback) {
  const std::string url = message->LobbyUrl();
  // Nothing to find the lobby by: there is no lobby to answer with.
  if (url.empty()) return std::move(callback).Run(nullptr);
  // Ends an expired invite. The sender's client marks it, tells the listeners and deletes the
  // group; everyone else just gets null.
  auto expired = [this, message, url](OnceCallback<void(ConversationPtr)> callback) {
    if (message->IsMine()) {
      MarkCancelledHere(message, true);
      QBEventManager::Instance().OnMessageUpdated.raise(true, message->ConversationId(), message);
      DeleteLobby(message->ConversationId(), url, nullptr);
    }
    std::move(callback).Run(nullptr);
  };
  if (message->HasGameExpired()) return expired(std::move(callback));
  GetLobby(message,
           [this, message, expired, callback = std::move(callback)](bool, ConversationPtr group) mutable {
             if (!group) {
               // With no group left the invite is shown as cancelled whatever its status was, even
               // Ended, hence keepEnded is false.
               MarkCancelledHere(message, false);
               QBEventManager::Instance().OnMessageUpdated.raise(true, message->ConversationId(), message);
               return std::move(callback).Run(nullptr);
             }
             RecordPtr record = group->LobbyDetails();
             // A game already started can no longer be joined this way, so it is treated like an
             // expired one.
             if (!record || record->HasLobbyRoomExpired() || message->InviteStatus() == QBGameInviteStatus::Started)
               return expired(std::move(callback));
             // The invite's status, times and accepted players are put into the group's record
             // before the caller gets it. ReconnectLobby relies on this when it asks whether the
             // player is listed.
             record->UpdateWithMessageDetails(message->Id(), message->CreationTimeStamp(), message->ExpiryTimeStamp(),
                                              message->InviteStatus(), message->Accepted());
             std::move(callback).Run(group);
           },
           true);
}

// --- Expiry ---

void ChatLobbyManager::OnInviteExpired(const std::string& lobbyId) {
  // The creator's client alone cleans up, and only the held lobby. With enough players the game
  // can still go ahead, so the lobby stays.
  if (!roster_ || !lobby_ || roster_->LobbyId() != lobbyId || roster_->CreatorId() != MyId() ||
      roster_->HasEnoughPlayers())
    return;
  DeleteLobby(lobby_->Title(), lobbyId, [this, alive = alive_](bool deleted, const std::string&) {
    // After a failed delete the lobby stays held, so the state here matches the group that still
    // exists.
    if (!*alive || !deleted) return;
    ClearLobby();
    OnLobbyUpdated.raise();
  });
}

void ChatLobbyManager::TimeOutLobby() {
  if (!roster_ || !lobby_ || roster_->HasEnoughPlayers()) return;
  RecordPtr record = lobby_->LobbyDetails();
  // The creator deletes the whole lobby, while any other player merely leaves it. In both cases
  // listeners are told whatever the answer was.
  if (record && record->CreatorId() == MyId()) {
    DeleteLobby(lobby_->Title(), lobby_->Id(), [](bool, const std::string&) { OnLobbyUpdated.raise(); });
    return;
  }
  Chat().LeaveGroupChat(lobby_, [](bool) { OnLobbyUpdated.raise(); });
}

// --- Analytics ---

void ChatLobbyManager::LogPlatformEvent(const std::string& socialAction, const std::string& socialChannel,
                                        int userCount, const std::string& gameCode) {
  // The one action name fills two of the tracker's arguments, and the screen is read from the game
  // manager at the moment of logging.
  GameAnalyticsEventTracker::Instance().LogPlatformAction(
      QBConstants::PlatformAppName, "screen", QBGameManager::Instance()->GetCurrentScreen(), socialAction, socialAction,
      "manual", socialChannel, gameCode, userCount, {});
}

void ChatLobbyManager::LogCohort(const std::string& event) {
  GameAnalyticsEventTracker::Instance().CheckAndLogCohort(QBConstants::PlatformAppName, event);
}

}  // namespace quenbrook
