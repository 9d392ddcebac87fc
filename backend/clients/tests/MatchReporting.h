#pragma once
// The match-reporting fixture: the game stand-in with the game-match manager over its own
// match manager, made on first use, the records it fetched and the methods the server took.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"

namespace quenbrook::testing {

using Start = QBGameMatchManager::StartResult;

struct Ended {
  bool ok = false;
  std::string message;
  std::optional<std::vector<std::string>> unlocked;
  std::optional<QBRewards> rewards;
  std::optional<QBEarnings> earnings;
};

class MatchReporting : public GameStandIn {
 protected:
  void TearDown() override {
    reporter.reset();
    matches.reset();
    GameStandIn::TearDown();
  }

  // Made on first use, so a test may set the environment first.
  QBGameMatchManager& Reporter() {
    if (!reporter) {
      matches = std::make_unique<QBMatchManager>(channel, env);
      reporter.emplace(*matches, env);
      (*reporter)->OnPlayerGameFetched.add([this](QBPlayerGamePtr record) { fetched.push_back(record); });
    }
    return **reporter;
  }

  Start StartMatch(int32_t mode, bool tutorial = false) {
    return Await<Start>([&](auto done) { Reporter().StartMatch(kGame, me, mode, tutorial, done); });
  }
  Ended EndMatch(int32_t mode = 1) {
    std::optional<Ended> ended;
    Reporter().EndMatch(kGame, me, mode, false, [&](bool ok, const std::string& message, auto unlocked, auto rewards,
                                                    auto earnings) { ended = Ended{ok, message, unlocked, rewards, earnings}; });
    EXPECT_TRUE(Pump([&] { return ended.has_value(); })) << "no end";
    return ended.value_or(Ended{});
  }
  // The methods the server took since the last look, by short name.
  std::vector<std::string> NewCalls() {
    std::vector<std::string> names;
    auto paths = calls->Paths();
    for (size_t i = seen; i < paths.size(); ++i) names.push_back(paths[i].substr(paths[i].rfind('/') + 1));
    seen = paths.size();
    return names;
  }

  std::unique_ptr<QBMatchManager> matches;
  std::optional<QBGameMatchManager::Made> reporter;  // the run's own while it lives
  std::vector<QBPlayerGamePtr> fetched;
  size_t seen = 0;
};

}  // namespace quenbrook::testing
