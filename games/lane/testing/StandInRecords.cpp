// The lane tests' readings and writings of the stand-in's records, ends and rules, which need
// its services' headers but not the stand-in itself.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "engine/SourceTree.h"
#include "framework/JsonText.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {

// Bound to the fixture's own player, while EndsOf below takes a match id.
std::vector<std::string> LaneTest::Matches() const { return api.matches->MatchesOf(me); }

std::vector<api::EndMatchRequest> LaneTest::EndsOf(const std::string& matchId) const {
  return api.matches->EndsOf(matchId);
}

quenbrook::QBPlayerGamePtr LaneTest::Record(const std::map<std::string, int32_t>& stats,
                                            const std::vector<std::string>& unlocked) {
  auto game = std::make_shared<api::PlayerGame>();
  for (const auto& [key, value] : stats) (*game->mutable_stats())[key].set_intvalue(value);
  for (const std::string& id : unlocked) game->mutable_inventory()->add_unlocked(id);
  return std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(game);
}

void LaneTest::UseShippedArenaRules() {
  // Reads the shipped file and not the test's copy, so a test that edits its own arenas does not
  // change the server's rules through this call.
  std::ifstream file(engine::shippedResources() / "Hornclash/Areana.json");
  std::stringstream text;
  text << file.rdbuf();
  auto rules = devserver::LaneBattleRules::FromDocument(*vintor::ParseJson(text.str()).object());
  // On failure the assertion returns from here, so the empty result is never dereferenced and the
  // match service keeps the rules it had.
  ASSERT_TRUE(rules) << "the stand-in reads the arenas the game ships";
  api.matches->SetLaneBattleRules(*rules);
}

}  // namespace jollivo::lane::testing
