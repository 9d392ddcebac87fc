/*
 * Puts each tournament operation on the wire and turns its reply into model objects. A method
 * fills its request, passes Answer a function that starts the call on the stub's async interface,
 * and passes another that pairs the reply's status with a value through FromStatus. Tournament
 * lists and the single tournament are read from the reply whatever its code, the yes/no answers
 * mirror the code, and leaderboard pages are built only on success. The helpers at the top copy
 * protobuf entries out of the reply and fill the common ids.
 */
#include "backend/clients/QBTournamentClient.h"

#include <grpcpp/channel.h>

#include "backend/clients/QBGameService.h"
#include "backend/proto/Protos/tournament.grpc.pb.h"

namespace quenbrook {

namespace {
using core::models::QBLeaderboardReply;
using core::models::QBProtoLeaderboardEntry;
using core::models::QBProtoTournamentEntry;

// Each entry is copied into a message of its own, owned by its model object, because the reply is
// only lent to the handler while the list goes on to the caller. The order of the reply is kept,
// an empty field gives an empty list, and no element is null.
template <class Field>
QBTournaments tournamentsOf(const Field& entries) {
  QBTournaments list;
  for (const api::TournamentEntry& entry : entries)
    list.push_back(std::make_shared<QBProtoTournamentEntry>(std::make_shared<api::TournamentEntry>(entry)));
  return list;
}

// Copies for the same reason as tournamentsOf. Both the leaderboard page and the standings around
// a player get their rows here, in the order the reply lists them.
template <class Field>
std::vector<core::models::QBLeaderboardEntryPtr> rowsOf(const Field& entries) {
  std::vector<core::models::QBLeaderboardEntryPtr> rows;
  for (const api::LeaderboardEntry& entry : entries)
    rows.push_back(std::make_shared<QBProtoLeaderboardEntry>(std::make_shared<api::LeaderboardEntry>(entry)));
  return rows;
}

// The generated request types share no base class with these setters, so the template relies on
// their names: a request lacking one of the three fields does not compile here. Requests with
// further fields, such as the page number, are filled in their own methods.
template <class Request>
Request forTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId) {
  Request request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_tournamentid(tournamentId);
  return request;
}

// The game service is touched only when no channel was given.
std::shared_ptr<grpc::Channel> channelOrShared(std::shared_ptr<grpc::Channel> channel) {
  return channel ? std::move(channel) : QBGameService::Instance().GetChannel();
}
}  // namespace

// The stub is built from channel_, not from the parameter, which has been moved from by then. This
// relies on channel_ being declared before stub_ in the class; with the two swapped, the stub
// would be built from a pointer not yet set.
QBTournamentClient::QBTournamentClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(channelOrShared(std::move(channel))),
      stub_(channel_) {}

QBTournamentClient::~QBTournamentClient() = default;

void QBTournamentClient::GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                                                 Done<QBTournaments> callback) {
  api::FetchAvailableRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  // The start function holds the async interface pointer, taken from the stub here and not when
  // the call starts. That object belongs to the stub, so the pointer is good only as long as the
  // stub exists.
  Answer<api::FetchAvailableReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->FetchAvailable(call...); }, {},
      std::move(callback),
      [this](const api::FetchAvailableReply& reply) {
        return FromStatus(reply.status(), tournamentsOf(reply.tournaments()));
      });
}

void QBTournamentClient::FetchTournament(const std::string& gameId, const std::string& playerId,
                                         const std::string& tournamentId, Done<QBTournamentEntryPtr> callback) {
  Answer<api::FetchReply>(
      forTournament<api::FetchRequest>(gameId, playerId, tournamentId),
      [async = stub_->async()](auto... call) { async->Fetch(call...); }, {}, std::move(callback),
      [this](const api::FetchReply& reply) {
        QBTournamentEntryPtr entry;
        // Reading an unset message field yields a default instance, so without this test a reply
        // with no tournament would give an entry with an empty id instead of null. A success can
        // therefore still carry a null entry, and callers have to check for it.
        if (reply.has_tournament())
          entry = std::make_shared<QBProtoTournamentEntry>(std::make_shared<api::TournamentEntry>(reply.tournament()));
        return FromStatus(reply.status(), std::move(entry));
      });
}

void QBTournamentClient::JoinTournament(const std::string& gameId, const std::string& playerId,
                                        const std::string& tournamentId, Done<bool> callback) {
  // The value is true for SUCCESS alone. A false says nothing about the reason, which the caller
  // reads from the status and text in the same result.
  Answer<api::JoinReply>(
      forTournament<api::JoinRequest>(gameId, playerId, tournamentId),
      [async = stub_->async()](auto... call) { async->Join(call...); }, {}, std::move(callback),
      [this](const api::JoinReply& reply) { return FromStatus(reply.status(), reply.status().code() == api::SUCCESS); });
}

void QBTournamentClient::LeaveTournament(const std::string& gameId, const std::string& playerId,
                                         const std::string& tournamentId, Done<bool> callback) {
  Answer<api::LeaveReply>(
      forTournament<api::LeaveRequest>(gameId, playerId, tournamentId),
      [async = stub_->async()](auto... call) { async->Leave(call...); }, {}, std::move(callback),
      [this](const api::LeaveReply& reply) { return FromStatus(reply.status(), reply.status().code() == api::SUCCESS); });
}

// The tournament id is accepted only to fit the interface. A caller interested in one tournament
// has to pick it out of the returned list by its id.
void QBTournamentClient::GetPendingRewards(const std::string& gameId, const std::string& playerId,
                                           const std::string&, Done<QBTournaments> callback) {
  api::PendingRewardsRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  Answer<api::PendingRewardsReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->PendingRewards(call...); }, {},
      std::move(callback),
      [this](const api::PendingRewardsReply& reply) {
        return FromStatus(reply.status(), tournamentsOf(reply.tournaments()));
      });
}

// Here the tournament id does go out with the request, unlike in GetPendingRewards.
void QBTournamentClient::ClaimReward(const std::string& gameId, const std::string& playerId,
                                     const std::string& tournamentId, Done<bool> callback) {
  Answer<api::ClaimRewardReply>(
      forTournament<api::ClaimRewardRequest>(gameId, playerId, tournamentId),
      [async = stub_->async()](auto... call) { async->ClaimReward(call...); }, {}, std::move(callback),
      [this](const api::ClaimRewardReply& reply) {
        return FromStatus(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

void QBTournamentClient::GetLeaderboard(const std::string& gameId, const std::string& playerId,
                                        const std::string& tournamentId, int pageNum, int numRecordsPerPage,
                                        Done<QBLeaderboardReplyPtr> callback) {
  api::LeaderboardRequest request;
  request.set_gameid(gameId);
  request.set_playerid(playerId);
  request.set_tournamentid(tournamentId);
  // Page number and page size are sent as given; no range is checked on this side.
  request.set_pagenumber(pageNum);
  request.set_recordsperpage(numRecordsPerPage);
  Answer<api::LeaderboardReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->Leaderboard(call...); }, {},
      std::move(callback),
      [this](const api::LeaderboardReply& reply) {
        QBLeaderboardReplyPtr page;
        if (reply.status().code() == api::SUCCESS) {
          core::models::QBLeaderboardEntryPtr self;
          // The own row is kept apart from the standings and is not merged into them: 11 standings
          // plus an own row make a page of 11 rows and a separate entry. When the reply has none,
          // that entry is null.
          if (reply.has_self())
            self = std::make_shared<QBProtoLeaderboardEntry>(std::make_shared<api::LeaderboardEntry>(reply.self()));
          page = std::make_shared<QBLeaderboardReply>(reply.status(), std::move(self), rowsOf(reply.standings()));
        }
        return FromStatus(reply.status(), std::move(page));
      });
}

void QBTournamentClient::GetStanding(const std::string& gameId, const std::string& playerId,
                                     const std::string& tournamentId, int numRecordsBefore, int numRecordsAfter,
                                     Done<QBLeaderboardReplyPtr> callback) {
  api::StandingRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_tournamentid(tournamentId);
  request.set_recordsbefore(numRecordsBefore);
  request.set_recordsafter(numRecordsAfter);
  Answer<api::StandingReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->Standing(call...); }, {}, std::move(callback),
      [this](const api::StandingReply& reply) {
        QBLeaderboardReplyPtr around;
        // The page type is shared with GetLeaderboard, so the place of the own row is filled with
        // null. On any other code the result has no page, only the status.
        if (reply.status().code() == api::SUCCESS)
          around = std::make_shared<QBLeaderboardReply>(reply.status(), nullptr, rowsOf(reply.standings()));
        return FromStatus(reply.status(), std::move(around));
      });
}

}  // namespace quenbrook
