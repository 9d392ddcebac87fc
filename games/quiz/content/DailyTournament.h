#pragma once
// The quiz's daily tournament ("BKR-LDR-DAILY" of "qb_bekora") as the content manager keeps
// it: the seconds left, counted down each frame and re-based on the clock after each fetch, on
// focus and on each leaderboard answer; at 0 a new fetch 2 s later (0.5 s after a focus that
// finds it over); OnTournamentUpdated after a fetch that leaves 0 or more. The top of its
// leaderboard with the player's own row, and the rows around a player.
//
// Guarantees: one fetch of each kind at a time: a second tournament fetch sends nothing; a
// second leaderboard request is dropped unanswered, the first one's answer being the one
// due; a second standings request sends nothing and the one answer goes to the newest. A
// fetch that fails while the session is valid answers failure; one that fails for a lapsed
// session waits and is sent again, with its own arguments, after the next session; a session
// that fails answers every waiting leaderboard and standings request with failure. Without
// services (none set up) the tournament is never fetched and the other two answer failure at
// once. Every completion answers at most once, and those above exactly once.
//
//   DailyTournament tournament(component, {.SessionValid = ..., .NowSeconds = ..., .PlayerId = ...});
//   tournament.SetUp(client);
//   tournament.FetchtLeaderboard(10, [](bool ok, std::optional<PlayerData> own, std::vector<PlayerData> rows) { ... });
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/OnceCallback.h"
#include "framework/WeakReceiver.h"

// The backend's tournament types are named here only; the source file includes their headers,
// so that the screens including this one compile without gRPC.
namespace quenbrook {
class IQBTournamentClientService;
class QBLeaderboardManager;
namespace core::models {
class QBLeaderboardEntry;
}
}  // namespace quenbrook

namespace jollivo::bekora {

// One leaderboard row as the screen shows it; a property missing, or of no 32-bit value, is -1.
struct PlayerData {
  std::string _DisplayName, _Id, _PhotoUrl;
  int _Rank = 0, _Games = -1, _Score = -1, _Wins = -1;

  static PlayerData From(quenbrook::core::models::QBLeaderboardEntry& entry);
};

class DailyTournament {
 public:
  static constexpr const char* GameId = "qb_bekora";
  static constexpr const char* TournamentID = "BKR-LDR-DAILY";
  static constexpr const char* PlayerGameKey = "gms";
  static constexpr const char* PlayerScoreKey = "sc";
  static constexpr const char* PlayerWinKey = "wns";
  static constexpr int kLeaderboardRows = 11, kStandingsAround = 2;
  static constexpr double kExpiredDelay = 2, kFocusDelay = 0.5;

  struct Parts {
    std::function<bool()> SessionValid;
    // Unix seconds, with fractions: the backend's clock while a player is signed in.
    std::function<double()> NowSeconds;
    std::function<std::string()> PlayerId;
    // Runs the follow-up once the player's record of the quiz is held or could not be had.
    std::function<void(std::function<void()>)> CheckForPlayerGame = [](std::function<void()> next) { next(); };
  };

  DailyTournament(engine::Behaviour& owner, Parts parts);
  ~DailyTournament();
  DailyTournament(const DailyTournament&) = delete;
  DailyTournament& operator=(const DailyTournament&) = delete;

  // A fresh client: a tournament manager is made once, a leaderboard manager each time.
  void SetUp(std::shared_ptr<quenbrook::IQBTournamentClientService> client);
  bool IsSetUp() const { return leaderboards_ != nullptr; }

  double pTournamentTotalSeconds = 0;
  static inline engine::Event<> OnTournamentUpdated;

  void FetchTournament();
  using LeaderboardDone = vintor::OnceCallback<void(bool, std::optional<PlayerData>, std::vector<PlayerData>)>;
  void FetchtLeaderboard(int recordNum, LeaderboardDone callback);
  using StandingsDone = vintor::OnceCallback<void(bool, std::vector<PlayerData>)>;
  void FetchStandings(int entryBefore, int entryAfter, StandingsDone callback, std::optional<std::string> pid = {});

  // The frame's countdown step.
  void Step(double deltaSeconds);
  // The app came back to the foreground.
  void OnFocusRegained();
  // A session answered: the fetches waiting for one are sent again, or failed with it.
  void OnSessionResponse(bool success);

 private:
  enum class Pending { Tournament, Leaderboard, Standings };
  struct Arguments {
    int recordNum = kLeaderboardRows, entryBefore = kStandingsAround, entryAfter = kStandingsAround;
    std::optional<std::string> pid;
  };

  void CalculateTournamentTime();
  void SendTournamentFetch();
  void SendLeaderboardFetch();
  void SendStandingsFetch();
  // False when the session lapsed: the entry stays for the retry.
  bool FailedForGood(Pending kind, const char* retrying);
  engine::Routine DelayedFetchTournament(double delay);

  engine::Behaviour& owner_;
  Parts parts_;
  std::shared_ptr<quenbrook::IQBTournamentClientService> client_;
  // The app's tournament manager, made by the first SetUp and removed with this one.
  struct TournamentManager;
  std::unique_ptr<TournamentManager> tournaments_;
  std::unique_ptr<quenbrook::QBLeaderboardManager> leaderboards_;
  double endTime_ = -1e300;  // no answer yet: any time left reads negative
  std::map<Pending, Arguments> pending_;
  bool retryServiceCall_ = false;
  std::optional<LeaderboardDone> leaderboardDone_;
  std::optional<StandingsDone> standingDone_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
