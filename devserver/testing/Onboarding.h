#pragma once
// A party's player through the shipped onboarding as a person goes through it, each step
// waiting for its card and each frame for the process's network:
// - passIntroduction: the first-time tutorial's introduction pages, shown over whatever screen
//   is up until they have been seen once, stepped through with their next button.
// - signUpByPhone: a new player from the phone card to home: the introduction, the number
//   typed after its country code, the password the stand-in issued (typed, as the desktop's SMS
//   reader never starts), the create-profile card, then home ("onboarding: done, to home"
//   logged, home's list populated) with the tutorial's first step over it. It answers the
//   labels that did not read on the way (each card as it came, each introduction page, home
//   under the tutorial's cut-out), named by where they were.
// - passHomeTutorial: the tutorial's home steps, which keep the rest of home out of reach
//   while they show, taken as they ask: the first game tile through the cut-out (its
//   description popup opens), then the online friends' strip; the popup is then closed by a
//   tap beside it.
// A step that does not come within its bound throws, naming the command.
//
//   signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_home", .displayName = "Tia Home"});
#include <filesystem>
#include <string>
#include <vector>

#include "devserver/testing/Party.h"

namespace devserver::testing {

struct PhoneSignUp {
  std::string digits;  // the number after the default country code (+91)
  std::string userName, displayName;
};

// For Options::prepare: the device drew the onboarding test's default setting (the phone card
// first), whichever the seed would draw.
void drawDefaultOnboarding(int index, const std::filesystem::path& dataDir);

std::vector<std::string> passIntroduction(AppProcess& app);
std::vector<std::string> signUpByPhone(Party& party, int index, const PhoneSignUp& player);
void passHomeTutorial(AppProcess& app);
// Short upward swipes of the home list, each left to coast out, until the tile is in view: the
// finger comes down on the list's view every time, wherever its content has moved. The tile
// comes in at the list's bottom edge, over the tab bar: one more swipe brings it up.
void scrollHomeTo(AppProcess& app, const std::string& tile);
// A party's player signed up by phone (signUpByPhone), past the home tutorial and signed in to
// chat ("chat: signed in" logged); answers the player's id at the stand-in, empty when the
// stand-in knows no player with that number. A step that does not come within its bound throws.
//
//   const std::string aId = signUpToChat(party, 0, {.digits = "9876500090", .userName = "ana", .displayName = "Ana"});
std::string signUpToChat(Party& party, int index, const PhoneSignUp& player);
// Player i of the party signed up to chat as players[i], every one a friend of every other on
// the backend; their player ids, in order. Throws when a player's number names no player.
std::vector<std::string> signUpFriendsForChat(Party& party, const std::vector<PhoneSignUp>& players);
// A visible public group chat named `name`, made by `operatorId` with `memberId` in it, at the
// chat stand-in; its url, empty when the stand-in refused it.
//
//   const std::string chat = groupChat(party, aId, bId, "Tia and Ben");
std::string groupChat(Party& party, const std::string& operatorId, const std::string& memberId, const std::string& name);
// Waits for a run started with --register-guest NAME to register; the guest's player id, or
// "" when its log names none.
std::string registeredGuestId(AppProcess& app, const std::string& name);

}  // namespace devserver::testing
