// The facade's player search and the friend request from a contacts entry.
#include <utility>

#include "platform/facade/QBSDKManager.h"
#include "shell/texts/MessageTexts.h"
#include "shell/util/QBConstants.h"

namespace quenbrook::core {

namespace {

std::string OrPlatform(const std::string& gameId) {
  return gameId.empty() ? std::string(QBConstants::platformGameId) : gameId;
}

}  // namespace

void QBSDKManager::SendFriendRequest(const std::shared_ptr<models::QBFriend>& entry,
                                     QBJollivoSDK::RequestDone callback, bool shouldAutoRespond) {
  if (!entry || !entry->ContactHasJollivo())
    return SendFriendRequest(std::shared_ptr<models::QBUser>(entry), std::move(callback), models::QBRequestType::FRIEND);
  if (sdk_.IsGuestUser()) {
    std::move(callback).Run(QBAPIResponse<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_ADD_FRND(), nullptr));
    return;
  }
  sdk_.SendContactRequest(entry, std::move(callback), {}, 0, shouldAutoRespond);
}

void QBSDKManager::SearchPlayers(const std::string& searchTerm, int pageNumber, int recordsPerPage,
                                 SearchDone callback, const std::string& gameId) {
  StopSearch();
  auto search = std::make_shared<CancellationSource>();
  search->CancelAfter(QBConstants::RPC_TIMEOUT);
  _cts = search;
  sdk_.SearchPlayers(searchTerm, QBSearchType::DETAILED, pageNumber, recordsPerPage, search->Token(),
                     OrPlatform(gameId),
                     [this, search, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerClient::Profiles> reply) {
                       // Replaced by a newer search or stopped: its caller wants no answer.
                       if (_cts != search) return;
                       _cts.reset();
                       // A search that ran out of time answers too (as a failure), so the
                       // screen never waits for good.
                       std::move(*callback).Run(reply.IsSuccess(), reply.Response());
                     });
}

void QBSDKManager::SearchPlayers(const std::string& searchTerm, QBSearchType searchType, int pageNumber,
                                 int recordsPerPage, CancellationToken token, SearchDone callback,
                                 const std::string& gameId) {
  sdk_.SearchPlayers(searchTerm, searchType, pageNumber, recordsPerPage, std::move(token), OrPlatform(gameId),
                     [callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerClient::Profiles> reply) {
                       std::move(*callback).Run(reply.IsSuccess(), reply.Response());
                     });
}

void QBSDKManager::StopSearch() {
  if (auto running = std::exchange(_cts, nullptr)) running->Cancel();
}

}  // namespace quenbrook::core
