// The shipped jollivo's onboarding through the control channel, as a new player goes through
// it: from a fresh data folder the phone card, the password the stand-in issued, the
// create-profile card, then home; started again on that folder it goes home with no
// card, to the home screen's game tiles and the friends the stand-in suggests, whose
// acknowledgement it records.
#include <gtest/gtest.h>

#include <string>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"

namespace devserver::testing {
namespace {

constexpr const char* kCards = "QBMain/Onboarding/";
constexpr int kSlideFrames = 120;  // a card's start delay and slide-in, with room

// Run by the process itself, each frame waiting for its network: frames run back to back would
// outpace the replies they wait for.
std::string until(const std::string& log) {
  return R"({"cmd":"until","query":{"log":")" + log + R"("},"maxFrames":1200})";
}
std::string type(const std::string& path, const std::string& text) {
  return R"({"cmd":"type","path":")" + std::string(kCards) + path + R"(","text":")" + text + R"("})";
}
std::string tap(const std::string& path) { return R"({"cmd":"tap","path":")" + std::string(kCards) + path + R"("})"; }
std::string step(int frames) { return R"({"cmd":"step","n":)" + std::to_string(frames) + "}"; }

TEST(OnboardingParty, ANewPlayerGoesCardByCardToHomeAndTheNextStartGoesHomeAtOnceWithItsSuggestedFriends) {
  Party party(49, {.players = 1, .content = true});
  party.player(0).command(until("onboarding: card phone"));
  party.act(0, step(kSlideFrames));
  passIntroduction(party.player(0));  // the first-time tutorial's pages over the card
  party.act(0, type("Phone/Number", "9876543210"));
  party.act(0, tap("Phone/Continue"));
  party.player(0).command(until("onboarding: card otp"));
  party.act(0, step(kSlideFrames));
  const std::string password = party.api().player->IssuedOtp("+91 9876543210").value_or("");
  ASSERT_EQ(password.size(), 4u);
  // The desktop app's SMS reader does not start (it is Android's), so the player types the
  // password the stand-in issued.
  party.act(0, type("Password/Code", password));
  party.act(0, tap("Password/Continue"));
  party.player(0).command(until("onboarding: card profile"));
  party.act(0, step(kSlideFrames));
  party.act(0, type("Profile/UserName", "ana_new"));
  party.act(0, type("Profile/DisplayName", "Ana New"));
  party.act(0, R"({"cmd":"submit","path":"QBMain/Onboarding/Profile/UserName"})");
  party.act(0, step(30));
  party.act(0, tap("Profile/Continue"));
  party.player(0).command(until("onboarding: done, to home"));

  // Another player, whom the stand-in suggests to the new one.
  api::ProfileRegistrationRequest guest;
  guest.set_type(api::DEVICE);
  guest.set_profileid("device-suggested");
  guest.set_deviceid("device-suggested");
  guest.set_displayname("Bo Suggested");
  api::ProfileRegistrationReply made;
  ASSERT_EQ(party.api().player->RegisterProfile(std::nullopt, guest, made), api::SUCCESS);
  const std::string suggestedId = made.profile().playerid();
  const std::string playerId = party.api().player->PlayerWithPhone("+91 9876543210").value_or("");
  ASSERT_FALSE(playerId.empty());
  party.api().social->Suggest(playerId, {suggestedId});
  AppProcess& again = party.restart(0);
  again.command(until("main: home"));
  EXPECT_EQ(again.log().find("onboarding: card"), std::string::npos);
  // Home's table shows the first row of game tiles.
  again.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/List/GameRow(Clone)/Grid/Tile QB-004/TexParent"},"maxFrames":300})");
  // The suggestion's cell, named after the player, is in its row under its header.
  again.command(R"({"cmd":"until","query":{"text":"QBMain/Home/List/SuggestedFriendRow(Clone)/Grid/Suggestion )" +
                suggestedId + R"(/Name","equals":")" + made.profile().displayname() + R"("},"maxFrames":120})");
  EXPECT_EQ(party.api().social->Acknowledged(playerId), std::vector<std::string>{suggestedId});
  // The phone player carries the device's push token, and the attribution client, made after
  // the token came, was handed it.
  EXPECT_FALSE(party.api().player->PushTokenOf(playerId).empty());
  bool attributed = false;
  const vintor::JsonObjectPtr recorded = again.command(R"({"cmd":"recorded","sdk":"attribution"})");
  for (const vintor::JsonValue& record : *recorded->at("records").array())
    attributed = attributed || record.asString().starts_with("setPushToken(");
  EXPECT_TRUE(attributed);
  // What the phone sign-up and the two runs wrote is the device's owner's alone, every write whole.
  EXPECT_EQ(notOwnerOnly(party.folder() / "player-0"), std::vector<std::string>{});
}

}  // namespace
}  // namespace devserver::testing
