#pragma once
// Steps the quiz's party runs share: a new player's first start on a mode of play, and new
// guests opening the quiz by a link to its item.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devserver/ContentHost.h"
#include "devserver/api/LinkService.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {

// The stand-in's quiz settings with a new player's first start on `mode`, not the onboarding round.
inline void FirstStartOn(Party& party, const std::string& mode) {
  std::ifstream in(devserver::shippedContentFolder() / "config" / "bkrsettings.json");
  std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string onboarding = R"("FTUEMode": "OnBoarding")";
  const std::size_t at = settings.find(onboarding);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, onboarding.size(), R"("FTUEMode": ")" + mode + R"(")");
  party.content().serveWrongBytes("/config/bkrsettings.json", settings);
}

// Each of the party's players, registered as the guest of its name, opens the quiz by a link
// to its item, the first start on `mode`; their player ids in the party's order.
inline std::vector<std::string> OpenQuizAsGuests(Party& party, const std::string& mode, const std::vector<std::string>& names) {
  FirstStartOn(party, mode);
  const std::string link = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  std::vector<std::string> ids;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    ids.push_back(registeredGuestId(party.player(i), names[static_cast<std::size_t>(i)]));
    party.act(i, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + link + R"("})");
  }
  return ids;
}

}  // namespace devserver::testing
