// The card game's other two games from home in the shipped jollivo: the meme game's mode
// selection opens the bluff game's scene or the funniest-answer game's, each with its splash,
// loading panel and onboarding (one page, or the funniest-answer game's six), and friends in
// that scene play a short game on its own decks to its end screen: the bluff game's
// highlights, the funniest-answer game's results with their scoreboard, foolers and winners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/testing/tests/CardPartySteps.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

using cardparty::enter;
using cardparty::guests;
using cardparty::joinByCode;
using cardparty::text;
using cardparty::throughTheOnboarding;
using cardparty::visible;

constexpr int kRounds = 2;

// The shipped documents with the card game's friends games cut to kRounds questions.
std::filesystem::path ShortGames(const std::filesystem::path& into) {
  const std::filesystem::path shipped = engine::sourceRoot() / "devserver" / "documents";
  std::filesystem::copy(shipped, into, std::filesystem::copy_options::recursive);
  std::ofstream(into / "cards.json", std::ios::trunc)
      << R"({"settings": {"startMillis": 30, "maxRounds": )" << kRounds << "}}";
  return into;
}

struct Variant {
  const char* button;  // on the meme game's mode selection
  const char* scene;
  int onboardingPages;
  const char* deck;  // the deck the host picks, by its tile's place in the grid
  int tile;
};

class CardVariants : public ::testing::Test {
 protected:
  // Guests registered under `names`, the host capturing its screens, on short games.
  template <size_t N>
  Party::Options Guests(const char* const (&names)[N]) {
    Party::Options options = guests(names, shots.path);
    options.gameDocuments = ShortGames(documents.path / "documents");
    return options;
  }
  // The guests `names` from home into the variant's scene and through a game on its deck.
  void FromHomeThroughAGame(Party& party, const char* const* names, const Variant& variant) {
    for (int i = 0; i < party.size(); ++i) ASSERT_FALSE(registeredGuestId(party.player(i), names[i]).empty());
    IntoTheVariant(party, variant);
    ASSERT_FALSE(HasFatalFailure());
    party.player(0).command(R"({"cmd":"capture","name":")" + std::string(variant.scene) + R"( main screen"})");
    PlayAGame(party, variant);
  }
  // Each player from home into the variant's scene by its button, through its onboarding.
  void IntoTheVariant(Party& party, const Variant& variant) {
    for (int i = 0; i < party.size(); ++i) {
      AppProcess& app = party.player(i);
      const std::string button = std::string("TL_Main/Screens/ModeSelection/") + variant.button;
      enter(party, app, button);
      if (i == 0) {
        party.runUntil([] { return false; }, 60);  // the screen's entry
        app.command(R"({"cmd":"capture","name":"the card game's choice"})");
        for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the choice: " << low;
      }
      party.act(i, R"({"cmd":"tap","path":")" + button + R"("})");
      ASSERT_TRUE(party.runUntil([&] { return visible(app, std::string(variant.scene) + "/Screens/Splash"); }, 300)) << i;
      throughTheOnboarding(party, i, variant.scene, variant.onboardingPages);
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_FALSE(visible(app, "TL_Main/Screens/ModeSelection")) << "the meme game's scene has gone";
    }
  }
  // The host creates a game on the variant's deck, the others join by its code, and all play
  // it through each round's question, vote and review to the winners.
  void PlayAGame(Party& party, const Variant& variant) {
    AppProcess& host = party.player(0);
    const std::string scene = variant.scene;
    const std::string screens = scene + "/Screens/";
    party.act(0, R"j({"cmd":"tap","path":")j" + screens + R"j(MainScreen/Decks/Grid/DeckTemplate(Clone)","index":)j" +
                     std::to_string(variant.tile) + "}");
    ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "MainScreen/DeckPopup/Play"); }, 120));
    EXPECT_EQ(text(host, screens + "MainScreen/DeckPopup/Title"), variant.deck);
    party.act(0, R"({"cmd":"tap","path":")" + screens + R"(MainScreen/DeckPopup/Play"})");
    std::string code;
    ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "CreateGame/Code") && !(code = text(host, screens + "CreateGame/Code")).empty(); }, 600));
    for (int i = 1; i < party.size(); ++i) {
      joinByCode(party, i, code, scene);
      ASSERT_FALSE(HasFatalFailure());
    }
    const std::string count = std::to_string(party.size()) + " Players";
    ASSERT_TRUE(party.runUntil([&] { return text(host, screens + "CreateGame/Count") == count; }, 600));
    EXPECT_TRUE(visible(host, screens + "CreateGame/Share") && visible(host, screens + "CreateGame/WhatsApp"));
    host.command(R"({"cmd":"capture","name":")" + scene + R"( create game"})");
    party.act(0, R"({"cmd":"tap","path":")" + screens + R"(CreateGame/Length5"})");
    party.act(0, R"({"cmd":"tap","path":")" + screens + R"(CreateGame/Play"})");
    for (int round = 1; round <= kRounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const std::string counter = "Question " + std::to_string(round) + "/" + std::to_string(kRounds);
      for (int i = 0; i < party.size(); ++i) {
        AppProcess& app = party.player(i);
        ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Question/Answer") && text(app, screens + "Question/Counter") == counter; }, 60 * 20))
            << i << " on the question";
        EXPECT_EQ(text(app, screens + "Question/Title"), variant.deck);
      }
      if (round == 1) {
        party.runUntil([] { return false; }, 60);  // the question's picture comes
        host.command(R"({"cmd":"capture","name":")" + scene + R"( question"})");
      }
      for (int i = 0; i < party.size(); ++i) {
        party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Question/Answer"})");
        party.act(i, R"({"cmd":"type","path":")" + screens + R"(Question/Answer","text":"answer )" + std::to_string(i) + "." +
                         std::to_string(round) + R"("})");
        party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Question/Submit"})");
      }
      for (int i = 0; i < party.size(); ++i) {
        AppProcess& app = party.player(i);
        ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Question/Options/Option1"); }, 600)) << i << " options";
        party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Question/Options/Option1"})");
        party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Question/Submit"})");
      }
      for (int i = 0; i < party.size(); ++i) {
        AppProcess& app = party.player(i);
        ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Review/Next") && text(app, screens + "Review/Counter") == counter; }, 60 * 20))
            << i << " on the review";
      }
      for (int i = 0; i < party.size(); ++i) party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Review/Next"})");
    }
    for (int i = 0; i < party.size(); ++i) {
      ASSERT_TRUE(party.runUntil([&] { return visible(party.player(i), screens + "Confetti/Frame/Result"); }, 600)) << i << " winners";
      party.act(i, R"({"cmd":"tap","path":")" + screens + R"(Confetti/Tap"})");
    }
  }

  engine::testing::TempFolder shots, documents;
};

TEST_F(CardVariants, TwoFriendsOpenTheBluffGameFromTheMemeGamesChoiceAndPlayItToItsHighlights) {
  const char* names[] = {"Host", "Ann"};
  Party party(151, Guests(names));
  FromHomeThroughAGame(party, names, {"BluffGame", "Tullimo", 1, "Word Up", 0});
  ASSERT_FALSE(HasFatalFailure());
  AppProcess& host = party.player(0);
  ASSERT_TRUE(party.runUntil([&] { return visible(host, "Tullimo/Screens/Highlights/HostButtons/NewGame"); }, 600));
  ASSERT_TRUE(party.runUntil([&] { return visible(party.player(1), "Tullimo/Screens/Highlights/GuestButtons/Waiting"); }, 600));
  ASSERT_TRUE(party.runUntil([&] { return visible(host, "Tullimo/Screens/Highlights/List/Cards/Highlight_1"); }, 120));
  EXPECT_FALSE(visible(host, "Tullimo/Screens/Results"));
  party.runUntil([] { return false; }, 40);  // the slide's end
  host.command(R"({"cmd":"capture","name":"Tullimo highlights"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the highlights: " << low;
}

// The funniest-answer game starts with three players at least.
TEST_F(CardVariants, ThreeFriendsOpenTheFunniestAnswerGameWalkItsOnboardingAndPlayItToItsResults) {
  const char* names[] = {"Host", "Ann", "Bob"};
  Party party(152, Guests(names));
  FromHomeThroughAGame(party, names, {"FunniestGame", "Drollix", 6, "Picture This", 1});
  ASSERT_FALSE(HasFatalFailure());
  AppProcess& host = party.player(0);
  const std::string results = "Drollix/Screens/Results/";
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(party.runUntil([&] { return visible(party.player(i), results + "Winners"); }, 600)) << i << " results";
  EXPECT_FALSE(visible(host, "Drollix/Screens/Highlights"));
  EXPECT_TRUE(visible(host, results + "HostButtons/NewGame"));
  EXPECT_TRUE(visible(party.player(1), results + "GuestButtons/Waiting"));
  const std::string winners = text(host, results + "Winners");
  EXPECT_TRUE(winners.ends_with(" can start a career in Standup") && winners.size() > 30) << winners;
  EXPECT_TRUE(visible(host, results + "Scoreboard/AvatarRef(Clone)"));
  EXPECT_EQ(text(host, results + "FoolersTitle"), "Funniest answers");
  EXPECT_EQ(text(host, results + "Foolers/StatRow(Clone)/score_lbl").substr(1), " times");
  EXPECT_TRUE(visible(host, results + "Foolers"));
  EXPECT_FALSE(visible(host, results + "Fooled")) << "the funniest-answer game has no fooled";
  party.runUntil([] { return false; }, 40);
  host.command(R"({"cmd":"capture","name":"Drollix results"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the results: " << low;
}

}  // namespace
}  // namespace devserver::testing
