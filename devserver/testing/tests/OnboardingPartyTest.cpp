// The shipped jollivo's onboarding through the control channel, as a new player of each
// onboarding variation the A/B test hands out goes through it: the phone card, the password
// the stand-in texted to the number, the create-profile card, then home; the game-first one
// first plays its game as a guest, lands on the profile-request card and signs up from there.
// Told a variation, the stand-in sends every new player down its road. Each card shows its
// words and what the player types into its fields, and stays where it is under a click into
// one. A code picked from the phone card's country picker is the one the password is texted
// and the player registered with. A registered guest who starts again lands on the card its group gets. Started again on that folder a player goes home with
// no card, to the home screen's game tiles and the friends the stand-in suggests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <string>

#include "devserver/Files.h"
#include "devserver/api/OnboardingVariation.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SmsGateway.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"
#include "engine/SourceTree.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

constexpr const char* kCards = "QBMain/Onboarding/";
constexpr const char* kNumber = "+91 9876543210";
constexpr int kSlideFrames = 120;  // a card's start delay and slide-in, with room

std::string type(const std::string& path, const std::string& text) {
  return R"({"cmd":"type","path":")" + std::string(kCards) + path + R"(","text":")" + text + R"("})";
}
std::string step(int frames) { return R"({"cmd":"step","n":)" + std::to_string(frames) + "}"; }

std::string header(Party& party) {
  return std::string(party.act(0, R"({"cmd":"text","path":"QBMain/Onboarding/Header"})")->at("text").asString());
}

// The last password the stand-in texted to the number: the text's last word.
std::string textedPassword(Party& party) {
  std::vector<std::string> texts = party.api().sms->TextsTo(kNumber);
  if (texts.empty()) return "";
  return texts.back().substr(texts.back().rfind(' ') + 1);
}

struct Variation {
  const char* setting;  // the A/B test's setting drawn for the device
  const char* firstCard;
  const char* firstHeader;
  bool gameFirst = false;
};

class OnboardingParty : public ::testing::TestWithParam<Variation> {
 protected:
  // A new player's device on which the onboarding test drew the variation's setting.
  static Party::Options Drawn(const char* setting) {
    return {.players = 1,
            .prepare = [setting](int, const std::filesystem::path& data) { storeOnDevice(data, {{"onboard", setting}}); },
            .content = true};
  }

  // From the phone card to home, reading the password the stand-in texted; through the
  // create-profile card unless the player has a profile (a guest who has played has).
  // Its waits run in the process itself, each frame waiting for its network: frames run back
  // to back would outpace the replies they wait for.
  static void SignUpByPhone(Party& party, const std::string& userName, bool profileCard = true) {
    party.player(0).command(untilLog("onboarding: card phone"));
    party.act(0, step(kSlideFrames));
    passIntroduction(party.player(0));  // the first-time tutorial's pages over the card, once
    party.act(0, type("Phone/Number", "9876543210"));
    party.act(0, tap(std::string(kCards) + "Phone/Continue"));
    party.player(0).command(untilLog("onboarding: card otp"));
    party.act(0, step(kSlideFrames));
    const std::string password = textedPassword(party);
    ASSERT_EQ(password.size(), 4u);
    // The desktop app's SMS reader does not start (it is Android's): the player types it.
    party.act(0, type("Password/Code", password));
    party.act(0, tap(std::string(kCards) + "Password/Continue"));
    if (!profileCard) {
      party.player(0).command(untilLog("onboarding: done, to home"));
      EXPECT_EQ(party.player(0).log().find("onboarding: card profile"), std::string::npos);
      return;
    }
    party.player(0).command(untilLog("onboarding: card profile"));
    party.act(0, step(kSlideFrames));
    party.act(0, type("Profile/UserName", userName));
    party.act(0, type("Profile/DisplayName", "Ana New"));
    party.act(0, R"({"cmd":"submit","path":"QBMain/Onboarding/Profile/UserName"})");
    party.act(0, step(30));
    party.act(0, tap(std::string(kCards) + "Profile/Continue"));
    party.player(0).command(untilLog("onboarding: done, to home"));
  }

  // A card holding one button shows no empty panel above it: no more of the card over the
  // button than the button's own height.
  static void ExpectNoEmptyPanelOver(Party& party, const std::string& button) {
    const std::vector<std::string> dump = party.dump(0);
    const std::string card = std::string(kCards) + button.substr(0, button.find('/') + 1);
    const std::optional<DrawnItem> panel = DrawnAt(dump, card + "Card");
    const std::optional<DrawnItem> pressed = DrawnAt(dump, std::string(kCards) + button);
    ASSERT_TRUE(panel && pressed) << button;
    EXPECT_GE(pressed->y, panel->y) << button;
    EXPECT_LE(pressed->y - panel->y, pressed->h) << button << ": the card's panel " << panel->h << " tall";
  }

  // From the game-first card, which is up: one tap signs in as a guest and goes into the
  // card's game, played to its end, then home's button leads to the profile-request card,
  // whose button leads to the phone card.
  static void PlayTheCardsGameAsAGuest(Party& party) {
    party.act(0, tap(std::string(kCards) + "StartGame/Start"));
    party.player(0).command(untilVisible("PopupManager/GameStart/Buttons/Bot", 1800));
    party.act(0, tap("PopupManager/GameStart/Buttons/Bot"));
    party.player(0).command(untilVisible("PopupManager/GameEnd/Buttons/Home", 7200));
    party.act(0, tap("PopupManager/GameEnd/Buttons/Home"));
    party.player(0).command(untilLog("onboarding: card createprofile"));
    party.act(0, step(kSlideFrames));
    ExpectNoEmptyPanelOver(party, "ProfileRequest/Continue");
    party.act(0, tap(std::string(kCards) + "ProfileRequest/Continue"));
  }
};

TEST_P(OnboardingParty, ANewPlayerGoesThroughTheVariationsCardsToHomeAndTheNextStartGoesHomeAtOnce) {
  const Variation& variation = GetParam();
  Party party(49, Drawn(variation.setting));
  party.player(0).command(untilLog(std::string("onboarding: card ") + variation.firstCard));
  party.act(0, step(kSlideFrames));
  passIntroduction(party.player(0));  // the first-time tutorial's pages over the first card
  EXPECT_EQ(header(party), variation.firstHeader);

  if (variation.gameFirst) PlayTheCardsGameAsAGuest(party);
  SignUpByPhone(party, "ana_new", !variation.gameFirst);
  EXPECT_EQ(party.player(0).log().find("no document"), std::string::npos);
  EXPECT_EQ(party.player(0).log().find("no variation"), std::string::npos);

  AppProcess& again = party.restart(0);
  again.command(untilLog("main: home"));
  EXPECT_EQ(again.log().find("onboarding: card"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Variations, OnboardingParty,
                         ::testing::Values(Variation{"a", "phone", "Let's get you started"},
                                           Variation{"b", "startgame", "Pick a game and play right away", true},
                                           Variation{"c", "phone", "Roll the dice with friends"}),
                         [](const auto& info) { return std::string("Setting_") + info.param.setting; });

// The stand-in as `jollivo-devserver --config-dir devserver/documents --onboarding-variation
// var_game_first` serves: a new device goes down the game-first road whatever it drew from the
// document it ships, the control setting (the second device) as much as any.
TEST_F(OnboardingParty, ToldTheGameFirstVariationTheStandInSendsEveryNewPlayerDownTheGameFirstRoadToHome) {
  Party party(52, {.players = 2,
                   .beforePlayers =
                       [](BackendApi& api) {
                         api.config->LoadFolder(engine::sourceRoot() / "devserver/documents");
                         if (std::string error = serveOnlyOnboardingVariation(*api.config, "var_game_first");
                             !error.empty())
                           throw AppProcessError(error);
                       },
                   .prepare =
                       [](int index, const std::filesystem::path& data) {
                         if (index == 1) storeOnDevice(data, {{"onboard", "a"}});
                       },
                   .content = true});
  for (int i : {1, 0}) {
    party.player(i).command(untilLog("onboarding: card startgame"));
    EXPECT_EQ(party.player(i).log().find("onboarding: card phone"), std::string::npos) << "player " << i;
  }
  party.act(0, step(kSlideFrames));
  passIntroduction(party.player(0));
  EXPECT_EQ(header(party), "Pick a game and play right away");
  ExpectNoEmptyPanelOver(party, "StartGame/Start");
  PlayTheCardsGameAsAGuest(party);
  SignUpByPhone(party, "ana_first", false);
}

// The text of the label drawn at that path of the card, as the player reads it; none when
// nothing is drawn there.
std::optional<std::string> ReadOn(Party& party, const std::string& card, const std::string& path) {
  const std::optional<DrawnItem> item = DrawnAt(party.dump(0), std::string(kCards) + card + path);
  return item ? std::optional(item->text) : std::nullopt;
}

// Each of the card's controls as drawn lies on the card, clear of every other one.
void ExpectControlsClearOnTheCard(Party& party, const std::string& card, const std::vector<std::string>& controls) {
  const std::vector<std::string> dump = party.dump(0);
  const std::optional<DrawnItem> panel = DrawnAt(dump, std::string(kCards) + card + "Card");
  ASSERT_TRUE(panel) << card;
  std::vector<std::pair<std::string, DrawnItem>> drawn;
  for (const std::string& control : controls) {
    const std::optional<DrawnItem> item = DrawnAt(dump, std::string(kCards) + card + control);
    ASSERT_TRUE(item) << card << control;
    EXPECT_TRUE(item->x >= panel->x && item->y >= panel->y && item->x + item->w <= panel->x + panel->w &&
                item->y + item->h <= panel->y + panel->h)
        << card << control << " off its card";
    for (const auto& [name, other] : drawn) EXPECT_FALSE(item->overlaps(other)) << card << control << " over " << name;
    drawn.emplace_back(control, *item);
  }
}

TEST_F(OnboardingParty, EachCardShowsWhatIsTypedInItsFieldsItsWordsAndStaysPutUnderTheClick) {
  engine::testing::TempFolder shots;
  Party::Options options = Drawn("a");
  options.args = [&](int) { return std::vector<std::string>{"--capture", shots.path.string()}; };
  Party party(52, options);
  party.player(0).command(untilLog("onboarding: card phone"));
  party.act(0, step(kSlideFrames));
  {
    // The introduction's first page over the card: its picture across the upper half, then its
    // heading and description, then the next button, each clear of the next.
    const std::string page = "QBMain/Tutorial/InGameOnboarding/Pages/Item_0/";
    const std::vector<std::string> dump = party.dump(0);
    const std::optional<DrawnItem> picture = DrawnAt(dump, page + "Picture");
    const std::optional<DrawnItem> heading = DrawnAt(dump, page + "Heading");
    const std::optional<DrawnItem> description = DrawnAt(dump, page + "Description");
    const std::optional<DrawnItem> next = DrawnAt(dump, "QBMain/Tutorial/InGameOnboarding/Next");
    ASSERT_TRUE(picture && heading && description && next);
    EXPECT_EQ(heading->text, "Party games with friends");
    EXPECT_TRUE(picture->x <= 0 && picture->w >= 1080 && picture->y >= 0 && picture->h >= 1920 / 3 &&
                picture->y + picture->h <= 1920 / 2 + 1)
        << "the picture at " << picture->y << ", " << picture->h << " tall";
    EXPECT_LE(picture->y + picture->h, heading->y);
    EXPECT_LE(heading->y + heading->h, description->y);
    EXPECT_LE(description->y + description->h, next->y);
    EXPECT_GE(std::min(next->w, next->h), 44.0f * 1920 / 972) << "the next button, a finger's width";
    // What the player saw: the picture's marks, not the page's colour, on an eighth of its place.
    party.act(0, R"({"cmd":"capture","name":"introduction"})");
    const std::shared_ptr<engine::Texture> screen =
        engine::Texture::fromImageBytes(readFile(CaptureNamed(shots.path, "introduction")).value_or(""));
    ASSERT_TRUE(screen);
    const auto at = [&](float x, float y) { return screen->pixel(int(x), screen->height() - 1 - int(y)); };
    int differing = 0, all = 0;
    for (float y = picture->y + 4; y < picture->y + picture->h - 4; y += 6) {
      const engine::Color32 ground = at(2, y);  // the picture is clear at its edge
      for (float x = picture->x + 8; x < picture->x + picture->w - 8; x += 6, ++all) {
        const engine::Color32 c = at(x, y);
        differing += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 60;
      }
    }
    EXPECT_GT(differing * 8, all);
  }
  passIntroduction(party.player(0));
  // Each label of the card as drawn: the field's hint while it is empty, the card's words.
  for (const auto& [path, text] : {std::pair{"Number/Text", "Mobile number"}, std::pair{"Number/Code", "+91"},
                                   std::pair{"Header", "Enter your mobile number"},
                                   std::pair{"Description", "We'll text you a code to sign in with"},
                                   std::pair{"Continue/Label", "CONTINUE"}})
    EXPECT_EQ(ReadOn(party, "Phone/", path), text) << path;
  ExpectControlsClearOnTheCard(party, "Phone/", {"Number", "Continue"});
  // A click into the field leaves the card where the pointer found it.
  const std::optional<DrawnItem> before = DrawnAt(party.dump(0), std::string(kCards) + "Phone/Card");
  ASSERT_TRUE(before);
  party.act(0, tap(std::string(kCards) + "Phone/Number"));
  party.act(0, step(60));
  const std::optional<DrawnItem> after = DrawnAt(party.dump(0), std::string(kCards) + "Phone/Card");
  ASSERT_TRUE(after);
  EXPECT_EQ(std::pair(after->x, after->y), std::pair(before->x, before->y));
  party.act(0, type("Phone/Number", "9876543210"));
  EXPECT_EQ(ReadOn(party, "Phone/", "Number/Text"), "9876543210");
  party.act(0, tap(std::string(kCards) + "Phone/Continue"));

  party.player(0).command(untilLog("onboarding: card otp"));
  party.act(0, step(kSlideFrames));
  for (const auto& [path, text] : {std::pair{"Code/Text", "4-digit code"}, std::pair{"Continue/Label", "CONTINUE"},
                                   std::pair{"ChangeNumber/Label", "Change number"}, std::pair{"Resend/Label", "RESEND"}})
    EXPECT_EQ(ReadOn(party, "Password/", path), text) << path;
  ExpectControlsClearOnTheCard(party, "Password/", {"ChangeNumber", "Code", "Continue", "Resend"});
  const std::string password = textedPassword(party);
  ASSERT_EQ(password.size(), 4u);
  party.act(0, type("Password/Code", password));
  EXPECT_EQ(ReadOn(party, "Password/", "Code/Text"), password);
  party.act(0, tap(std::string(kCards) + "Password/Continue"));

  party.player(0).command(untilLog("onboarding: card profile"));
  party.act(0, step(kSlideFrames));
  EXPECT_EQ(ReadOn(party, "Profile/", "Continue/Label"), "CONTINUE");
  party.act(0, type("Profile/DisplayName", "Ana New"));
  EXPECT_EQ(ReadOn(party, "Profile/", "DisplayName/Text"), "Ana New");
}

// The phone card's code opens the picker, whose search finds the country; the code picked is
// the card's and the number's the stand-in texts the password to, and registers.
TEST_F(OnboardingParty, ACodePickedFromThePhoneCardsPickerIsTheOneThePasswordIsTextedWith) {
  engine::testing::TempFolder shots;
  Party::Options options = Drawn("a");
  options.args = [&](int) { return std::vector<std::string>{"--capture", shots.path.string()}; };
  Party party(53, options);
  AppProcess& app = party.player(0);
  app.command(untilLog("onboarding: card phone"));
  party.act(0, step(kSlideFrames));
  passIntroduction(app);
  EXPECT_EQ(ReadOn(party, "Phone/", "Number/Code"), "+91");

  const std::string picker = "PopupManager/CountrySearch/";
  party.act(0, tap(std::string(kCards) + "Phone/Number/CountryCode"));
  app.command(untilVisible(picker + "List/Rows/Item_0", 120));
  app.command(R"({"cmd":"capture","name":"country picker"})");
  for (const std::string& low : app.unreadable()) EXPECT_FALSE(low.starts_with(picker)) << low;
  // The whole catalogue, in its order.
  const std::optional<DrawnItem> first = DrawnAt(party.dump(0), picker + "List/Rows/Item_0/Name");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "Afghanistan");
  party.act(0, R"({"cmd":"type","path":")" + picker + R"(List/Search","text":"germ"})");
  const std::optional<DrawnItem> found = DrawnAt(party.dump(0), picker + "List/Rows/Item_0/Name");
  const std::optional<DrawnItem> code = DrawnAt(party.dump(0), picker + "List/Rows/Item_0/Code");
  ASSERT_TRUE(found && code);
  EXPECT_EQ(std::pair(found->text, code->text), std::pair(std::string("Germany"), std::string("+49")));
  EXPECT_FALSE(DrawnAt(party.dump(0), picker + "List/Rows/Item_1/Name")) << "one country matches";
  app.command(R"({"cmd":"capture","name":"country picker searched"})");
  party.act(0, tap(picker + "List/Rows/Item_0"));
  party.act(0, step(10));
  EXPECT_FALSE(DrawnAt(party.dump(0), picker + "List/Search")) << "a pick closes the picker";
  EXPECT_EQ(ReadOn(party, "Phone/", "Number/Code"), "+49");

  party.act(0, type("Phone/Number", "9876543210"));
  app.command(R"({"cmd":"capture","name":"phone card with the code picked"})");
  party.act(0, tap(std::string(kCards) + "Phone/Continue"));
  app.command(untilLog("onboarding: card otp"));
  party.act(0, step(kSlideFrames));
  EXPECT_EQ(ReadOn(party, "Password/", "Number"), "OTP sent to: +49 9876543210");
  const std::vector<std::string> texted = party.api().sms->TextsTo("+49 9876543210");
  ASSERT_EQ(texted.size(), 1u);
  EXPECT_EQ(party.api().sms->TextsTo(kNumber), std::vector<std::string>{}) << "nothing to the default code";
  party.act(0, type("Password/Code", texted.back().substr(texted.back().rfind(' ') + 1)));
  party.act(0, tap(std::string(kCards) + "Password/Continue"));
  app.command(untilLog("onboarding: card profile"));
  EXPECT_TRUE(party.api().player->PlayerWithPhone("+49 9876543210").has_value()) << "registered with the code picked";
}

// The stand-in gone under the first card of each road: the game-first card's PLAY NOW, and
// the phone card's Continue, say it cannot be reached in the no-internet words of their cards,
// not the generic ones, from the first tap.
TEST_F(OnboardingParty, WithTheStandInGoneTheFirstCardsButtonSaysTheNetworkIsOutOfReach) {
  const std::string noInternet = "Please check your internet connection and try again later.";
  for (const auto& [setting, card, button] : {std::tuple{"b", "startgame", "StartGame/Start"}, std::tuple{"a", "phone", "Phone/Continue"}}) {
    SCOPED_TRACE(setting);
    Party party(53, Drawn(setting));
    AppProcess& app = party.player(0);
    app.command(untilLog(std::string("onboarding: card ") + card));
    party.act(0, step(kSlideFrames));
    passIntroduction(app);
    if (std::string(card) == "phone") party.act(0, type("Phone/Number", "9876543210"));
    party.backend().stop();
    app.command(tap(std::string(kCards) + button));
    const std::string status = std::string(kCards) + (std::string(card) == "phone" ? "Phone/Number/Status" : "StartGame/Status");
    app.command(untilVisible(status, 600));
    std::string said = TextOf(app, status);
    std::replace(said.begin(), said.end(), '\n', ' ');  // as the label wraps it
    EXPECT_EQ(said, noInternet);
  }
}

TEST_F(OnboardingParty, ARegisteredGuestWhoStartsAgainLandsOnTheCardOfItsGroup) {
  struct Case {
    const char* setting;
    const char* card;
  };
  // The game-first group asks a guest for a profile; the others start it on the phone card.
  for (const Case& c : {Case{"a", "phone"}, Case{"b", "createprofile"}, Case{"c", "phone"}}) {
    SCOPED_TRACE(c.setting);
    Party::Options options = Drawn(c.setting);
    options.args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; };
    Party party(51, options);
    party.player(0).command(untilLog("registered as Guest"));
    AppProcess& again = party.restart(0);
    again.command(untilLog("main: onboarding"));
    again.command(untilLog(std::string("onboarding: card ") + c.card));
    EXPECT_EQ(again.log().find("onboarding: card startgame"), std::string::npos);
  }
}

TEST_F(OnboardingParty, ASignedUpPlayerStartedAgainSeesTheGameTilesAndTheFriendsTheStandInSuggests) {
  Party party(50, Drawn("a"));
  SignUpByPhone(party, "ana_new");

  // Another player, whom the stand-in suggests to the new one.
  api::ProfileRegistrationRequest guest;
  guest.set_type(api::DEVICE);
  guest.set_profileid("device-suggested");
  guest.set_deviceid("device-suggested");
  guest.set_displayname("Bo Suggested");
  api::ProfileRegistrationReply made;
  ASSERT_EQ(party.api().player->RegisterProfile(std::nullopt, guest, made), api::SUCCESS);
  const std::string suggestedId = made.profile().playerid();
  const std::string playerId = party.api().player->PlayerWithPhone(kNumber).value_or("");
  ASSERT_FALSE(playerId.empty());
  party.api().social->Suggest(playerId, {suggestedId});
  AppProcess& again = party.restart(0);
  again.command(untilLog("main: home"));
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
