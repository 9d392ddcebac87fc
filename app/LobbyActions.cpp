/*
 * Checks a JSON command, then carries out the lobby action it names. Invite, accept and team first
 * fetch the group chat, and the last two then look up the invite message in it, each step running
 * in the callback of the one before. The returned text therefore reports only what could be
 * checked at once; a chat or invite that isn't found, and the lobby manager's answer, go to the
 * log. Start has no such chain and checks the current lobby directly.
 */
#include "app/LobbyActions.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBChatManager.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "ui/home/GameLoading.h"

namespace app {
namespace {

using quenbrook::QBChatConversation;
using quenbrook::QBChatManager;
using quenbrook::QBChatMessage;
using quenbrook::QBGameLobbyManager;
using ConversationPtr = std::shared_ptr<QBChatConversation>;
using MessagePtr = std::shared_ptr<QBChatMessage>;
using vintor::QBDebug;

// How many of a chat's latest messages are looked through for the invite.
constexpr int kRecentMessages = 50;

// A text member of the command, "" when it is missing or not a text.
std::string text(const vintor::JsonObject& command, std::string_view key) {
  const vintor::JsonValue* value = command.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// Both bounds are allowed; a missing, non-integer or out-of-range value gives nullopt.
std::optional<int32_t> number(const vintor::JsonObject& command, std::string_view key, int32_t low, int32_t high) {
  const vintor::JsonValue* value = command.find(key);
  // The range is tested before the cast to 32 bits: 4294967298 would wrap to 2 and pass for a
  // valid mode.
  if (!value || !value->isInteger() || value->asInteger() < low || value->asInteger() > high) return std::nullopt;
  return static_cast<int32_t>(value->asInteger());
}

// The group chat as the chat service holds it now.
void withChat(const std::string& conversationId, std::function<void(ConversationPtr)> then) {
  // The callback owns copies of the id and of the next step, since it may run after the caller has
  // returned.
  QBChatManager::Instance().GetGroupChat(
      conversationId,
      [conversationId, then = std::move(then)](bool ok, ConversationPtr conversation) {
        // On failure the chain ends here and the next step never runs, so later steps can rely on
        // a chat that isn't null.
        if (!ok || !conversation) return QBDebug::LogWarning("lobby: no chat " + conversationId);
        then(std::move(conversation));
      },
      true);
}

std::string invite(const vintor::JsonObject& command) {
  const std::string conversation = text(command, "conversation"), game = text(command, "game");
  const std::optional<int32_t> mode = number(command, "mode", 2, 4), duration = number(command, "duration", 1, 86400),
                               min = number(command, "min", 1, 100), max = number(command, "max", 1, 100);
  // The presence tests come first, so min and max are compared only when both hold a value. Equal
  // limits pass; a min of 4 with a max of 2 is refused.
  if (conversation.empty() || game.empty() || !mode || !duration || !min || !max || *min > *max)
    return "an invite needs \"conversation\", \"game\", \"mode\" (2 to 4), \"duration\", \"min\" and \"max\"";
  // The numbers are captured as optionals and dereferenced later, which the check above makes
  // valid. The mode's range also limits what is cast to GameMode.
  withChat(conversation, [game, mode, duration, min, max](ConversationPtr chat) {
    QBGameLobbyManager::Instance().SendGameInviteRequest(
        game, *duration, static_cast<quenbrook::GameMode>(*mode), *min, *max, std::move(chat),
        [](bool ok, MessagePtr posted) {
          QBDebug::Log(ok && posted ? "lobby: invite " + posted->Id() + " posted" : "lobby: invite not posted");
        });
  });
  return {};
}

// The invite among the chat's latest messages, as the chat window shows them.
void withInvite(ConversationPtr chat, const std::string& inviteId, std::function<void(ConversationPtr, MessagePtr)> then) {
  // Capturing the shared pointer keeps the chat alive until its messages arrive. The success flag
  // is ignored: a missing list counts as an empty one and ends in the warning.
  chat->LoadRecentMessages(kRecentMessages, [chat, inviteId, then = std::move(then)](
                                                bool, std::optional<std::vector<MessagePtr>> messages) {
    // Both the id and the message's kind must match, so the id of an ordinary message isn't
    // accepted. The return stops at the first match, so the next step runs at most once.
    for (const MessagePtr& message : messages.value_or(std::vector<MessagePtr>{}))
      if (message && message->Id() == inviteId && message->IsGameInvite()) return then(chat, message);
    QBDebug::LogWarning("lobby: no invite " + inviteId + " in chat " + chat->Id());
  });
}

std::string accept(const vintor::JsonObject& command) {
  const std::string conversation = text(command, "conversation"), inviteId = text(command, "invite");
  if (conversation.empty() || inviteId.empty()) return "an accept needs \"conversation\" and \"invite\"";
  withChat(conversation, [inviteId](ConversationPtr chat) {
    // The chat comes back along with the message, because the lobby manager needs both.
    withInvite(std::move(chat), inviteId, [](ConversationPtr chat, MessagePtr message) {
      QBGameLobbyManager::Instance().AcceptGameInvite(
          std::move(message), std::move(chat), [](bool ok, const std::string& error) {
            // The error is added whenever there is one, whatever the flag says: a false with the
            // error "full" logs "lobby: accept answered false: full".
            QBDebug::Log(std::string("lobby: accept answered ") + (ok ? "true" : "false") +
                         (error.empty() ? "" : ": " + error));
          });
    });
  });
  return {};
}

std::string team(const vintor::JsonObject& command) {
  const std::string conversation = text(command, "conversation"), inviteId = text(command, "invite");
  const std::optional<int32_t> team = number(command, "team", 0, 1);
  // This tests whether a team was given, not its value, so team 0 passes.
  if (conversation.empty() || inviteId.empty() || !team) return "a team needs \"conversation\", \"invite\" and \"team\" (0 or 1)";
  // The optional is unwrapped here, so the callbacks carry a plain number.
  withChat(conversation, [inviteId, team = *team](ConversationPtr chat) {
    withInvite(std::move(chat), inviteId, [team](ConversationPtr chat, MessagePtr message) {
      QBGameLobbyManager::Instance().SelectTeamForInvite(
          std::move(message), team, std::move(chat), [](bool ok, const std::string& error) {
            QBDebug::Log(std::string("lobby: team answered ") + (ok ? "true" : "false") + (error.empty() ? "" : ": " + error));
          });
    });
  });
  return {};
}

// The bar shows Start to the lobby's creator only, once enough players are in.
std::string start() {
  QBGameLobbyManager& lobbies = QBGameLobbyManager::Instance();
  const std::shared_ptr<quenbrook::QBLobbyDetails> roster = lobbies.CurrentLobbyRoster();
  // The roster is tested for null before it is asked anything. A refusal here reaches the caller
  // as the returned text, not the log.
  if (!lobbies.CurrentGameLobby() || !roster || !roster->IsCreator() || !roster->HasEnoughPlayers())
    return "no lobby of this player's with enough players to start";
  quenbrook::home::GameLoading::Load("lobby", roster->Game(), nullptr, nullptr);
  return {};
}

}  // namespace

std::string runLobbyAction(const vintor::JsonObject& command) {
  // Checked before anything else, so no action starts from another thread.
  engine::assertMainThread("app::runLobbyAction");
  const std::string action = text(command, "action");
  if (action == "invite") return invite(command);
  if (action == "accept") return accept(command);
  if (action == "team") return team(command);
  if (action == "start") return start();
  // A missing action, or one that isn't text, was read as "" and is refused here too.
  return "unknown lobby action \"" + action + "\" (invite, accept, team or start)";
}

}  // namespace app
