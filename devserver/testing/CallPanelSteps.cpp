/*
 * Works the call panel by taps and reads it back from the text dump of a player's screen, where
 * each line starts with an item's path. The two lookups search a fresh dump at each call, so the
 * waiting steps can poll them through runUntil. Steps that do not come are reported as gtest
 * failures, not by a return value.
 */
#include "devserver/testing/CallPanelSteps.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "devserver/testing/Commands.h"

namespace devserver::testing {

// The text is sought in the whole line, path included, so an object's name such as "EndedView"
// matches as well as a label's words.
bool PanelShows(Party& party, int index, const std::string& text) {
  for (const std::string& line : party.dump(index))
    if (line.starts_with(kCallPanel) && line.find(text) != std::string::npos) return true;
  return false;
}

std::string PathOfRowShowing(Party& party, int index, const std::string& text) {
  for (const std::string& line : party.dump(index)) {
    if (!line.starts_with(kCallPanel) || line.find(" label ") == std::string::npos) continue;
    // With the opening quote but no closing one, the text matches from the label's start: "Bo"
    // finds "Bo Caller" too.
    if (line.find("\"" + text) == std::string::npos) continue;
    const std::string path = line.substr(0, line.find(' '));
    // Drops the label's own name: ".../Item_0/Name" gives ".../Item_0", the parent to tap.
    return path.substr(0, path.rfind('/'));
  }
  return "";
}

std::string OneLine(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  return text;
}

void OpensThePanelListing(Party& party, int index, const std::string& last) {
  // The panel asks for the friends as it opens; the friendships made since arrive with it.
  party.act(index, tap(kCallButton));
  party.stepAll(60);
  // Two taps, to close the panel and open it again, so that it asks for the friends anew.
  party.act(index, tap(kCallButton));
  party.act(index, tap(kCallButton));
  // A failed ASSERT leaves this function only; the caller's test runs on unless it checks for it.
  ASSERT_TRUE(party.runUntil([&] { return !PathOfRowShowing(party, index, last).empty(); }, 600));
}

void BothSeeTheEndedViewThenTheCreateView(Party& party, int one, int other) {
  // Indexed by player number, so `one` and `other` must lie in 0 to 2. Each flag stays true once
  // set, so the players need not show the view in the same poll.
  bool ended[3] = {false, false, false};
  EXPECT_TRUE(party.runUntil(
      [&] {
        for (int i : {one, other}) ended[i] = ended[i] || PanelShows(party, i, "EndedView");
        return ended[one] && ended[other];
      },
      600))
      << "player " << one << " saw it: " << ended[one] << ", player " << other << " saw it: " << ended[other];
  for (int i : {one, other})
    EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, i, "CreateView"); }, 600)) << "player " << i;
}

}  // namespace devserver::testing
