// The scrolling deck browser over the main screen: a tap opens a tile into its large art, a tap
// on another closes the first before it opens, tiles of one title open side by side, hiding
// closes them all and the next showing rebuilds them from the list; a tile's play creates a game
// in the lobby (601) and changes the running game's deck (606), on the zone-and-room stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

class Browser : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A failed ASSERT in the base set-up returns from that function only, so the failure is
    // checked again here before the scene is used.
    ASSERT_FALSE(HasFatalFailure());
    const std::string click = "Tullimo/Sounds/Friends/button_click.wav";
    // The click sound has to lie in the test's resources folder before the scene opens; Clicks()
    // later finds it in the play log by its file name without the extension.
    vintor::testing::AppFolders::write(folders.resources / click, Shipped(click));
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    browser = controller->deck_browser->getComponent<DeckFetcher>();
    ASSERT_TRUE(browser);
  }
  // The id also serves as position and picture name, so Made(2, "Movies") has pos "2". Two decks
  // made with one title still differ by id.
  static DeckInfo Made(int32_t id, const std::string& title) {
    DeckInfo deck;
    deck.id = id;
    deck.pos = std::to_string(id);
    deck.title = title;
    deck.type = "BLUFF";
    deck.description = "About " + title;
    deck.image = "https://decks.example/" + std::to_string(id) + ".png";
    return deck;
  }
  void Show() {
    // The frames after activation give the browser time to rebuild its tiles, so handles into the
    // list are to be taken after this call.
    controller->deck_browser->setActive(true);
    Run(2 * kFrame);
  }
  void Tap(size_t tile) {
    browser->decks[tile]->transform().find("Tap")->gameObject().getComponent<engine::ui::Button>()->click();
    Run(0.3);  // one animation
  }
  // Each tile: "open" or "closed", by its flag and its large-art panel's height; its closed
  // frame is drawn only while neither the panel nor the list picture (each framed) is.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> tiles;
    for (const Handle<Deck>& tile : browser->decks) {
      // A panel counts as open only when it is active and has reached the full open height.
      const bool shown = tile->art_panel->gameObject().activeSelf();
      const bool panel = shown && tile->art_panel->height() == Deck::kOpenHeight;
      // The frame must be the opposite of "panel or list picture drawn", so equal values are the
      // failure. A closed tile without its picture has false on the right and needs its frame on;
      // with the picture it needs it off.
      if (tile->picture->enabled() == (shown || tile->image->enabled())) {
        tiles.push_back("framed under its panel or picture");
        continue;
      }
      // When flag and panel disagree the tile is "between": expanded already set, for instance,
      // while the height has not reached kOpenHeight.
      tiles.push_back(tile->expanded && panel ? "open" : (!tile->expanded && !panel ? "closed" : "between"));
    }
    return tiles;
  }
  size_t Clicks() const {
    size_t clicks = 0;
    // The comparison adds 1 for a matching clip and 0 for another.
    for (const auto& played : engine::AudioSource::playLog()) clicks += played.clip == "button_click";
    return clicks;
  }

  Handle<DeckFetcher> browser;
};

TEST_F(Browser, ATapOpensATileAnotherClosesItFirstAndTilesOfOneTitleOpenSideBySide) {
  // Decks 1 and 3 share a title and deck 2 does not, which gives the test both cases: a tap that
  // closes the open tile and one that leaves it open.
  DeckManager::Instance()->UpdateDecks({Made(1, "Animals"), Made(2, "Movies"), Made(3, "Animals")});
  Show();
  ASSERT_EQ(browser->decks.size(), 3u);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed", "closed"}));
  for (const Handle<Deck>& tile : browser->decks)
    EXPECT_EQ(tile->gameObject().getComponent<engine::ui::Widget>()->height(), Deck::kClosedHeight);
  // Emptied here so that the count at the end covers this test's taps alone.
  engine::AudioSource::clearPlayLog();

  // Taken while everything is closed. Lower on the screen means a smaller y, so opening tile 0
  // must reduce this by at least the difference between the two heights.
  const float secondAt = browser->decks[1]->transform().localPosition().y;
  Tap(0);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"open", "closed", "closed"}));
  EXPECT_EQ(browser->active_deck, browser->decks[0]);
  EXPECT_TRUE(browser->decks[0]->art_image->gameObject().activeSelf());
  EXPECT_FALSE(browser->decks[0]->image->gameObject().activeSelf()) << "the large art in place of the list picture";
  EXPECT_EQ(state->pCurrentDeck->id, 1);
  EXPECT_EQ(Tullimo::ProfileManager::Instance()->LastDeckURL(), "https://decks.example/1.png");
  EXPECT_LE(browser->decks[1]->transform().localPosition().y, secondAt - (Deck::kOpenHeight - Deck::kClosedHeight))
      << "the table follows the open tile";

  // Switching takes two animations of 0.3 seconds: the first closes tile 0, and only the second
  // opens tile 1. Between them no tile is open.
  browser->decks[1]->transform().find("Tap")->gameObject().getComponent<engine::ui::Button>()->click();
  Run(0.3);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed", "closed"})) << "the first closes first";
  Run(0.3);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "open", "closed"}));
  EXPECT_EQ(browser->active_deck, browser->decks[1]);
  EXPECT_EQ(state->pCurrentDeck->id, 2);
  Tap(1);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed", "closed"})) << "a tap on the open tile closes it";
  EXPECT_FALSE(browser->active_deck);

  Tap(0);
  Tap(2);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"open", "closed", "open"})) << "one title: the first stays open";
  // The taps went to tiles 0, 1, 1, 0 and 2. The switch from 0 to 1 closes and opens but still
  // clicks once.
  EXPECT_EQ(Clicks(), 5u) << "a click a tap";
}

TEST_F(Browser, ATileWithItsPictureDrawsThePicturesFrameAloneClosedOpenAndClosedAgain) {
  DeckInfo shipped = Made(1, "Animals");
  // This picture is available locally, unlike the ones Made() names, so one list holds a tile with
  // its picture and one still waiting.
  shipped.image = "https://cdn.quenbrook.com/jollivo/say_what.png";
  DeckManager::Instance()->UpdateDecks({shipped, Made(2, "Movies")});
  Show();
  ASSERT_EQ(browser->decks.size(), 2u);
  EXPECT_TRUE(browser->decks[0]->image->enabled()) << "the shipped picture, at once";
  EXPECT_FALSE(browser->decks[0]->picture->enabled());
  EXPECT_TRUE(browser->decks[1]->picture->enabled()) << "a tile whose picture has not come keeps its frame";
  Tap(0);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"open", "closed"}));
  Tap(0);
  // Tiles() checks the frame rule as well, so "closed" here already excludes a frame drawn under
  // the picture.
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed"}));
  EXPECT_FALSE(browser->decks[0]->picture->enabled()) << "closed again";
}

TEST_F(Browser, HidingClosesEveryTileAndTheNextShowingRebuildsThemFromTheList) {
  DeckManager::Instance()->UpdateDecks({Made(1, "Animals"), Made(2, "Movies")});
  Show();
  Tap(0);
  controller->deck_browser->setActive(false);
  // No frame runs between hiding and this check, so the tiles must close within the deactivation
  // itself and not by animation.
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed"})) << "closed at once";
  EXPECT_FALSE(browser->active_deck);
  // The list changes while the browser is hidden, and the tiles are read only after the next
  // showing.
  DeckManager::Instance()->UpdateDecks({Made(4, "Sports"), Made(5, "Food"), Made(6, "Music")});
  Show();
  ASSERT_EQ(browser->decks.size(), 3u);
  EXPECT_EQ(browser->decks[0]->pDeckInfo.title, "Sports");
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"closed", "closed", "closed"}));
  // The table's own children are counted too: three, not five, shows that the two old tiles are
  // gone and not merely dropped from the list.
  EXPECT_EQ(browser->table->transform().childCount(), 3);
}

TEST_F(Browser, ATilesPlayCreatesAGameInTheLobbyAndChangesTheDeckDuringOne) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  Show();
  ASSERT_FALSE(browser->decks.empty()) << "the server's decks";
  Tap(0);
  // A copy, so the id to compare with stays the same whatever happens to the tile once the game
  // starts.
  const DeckInfo first = browser->decks[0]->pDeckInfo;
  // Play sits inside the large-art panel, which is why tile 0 is tapped open before the first use.
  const auto play = [&](size_t tile) {
    browser->decks[tile]->art_panel->transform().find("LargeArt/Play")->gameObject().getComponent<engine::ui::Button>()->click();
  };
  play(0);
  ASSERT_TRUE(Pump([&] { return Commands(601).size() == 1; })) << "from the lobby, a new game";
  EXPECT_EQ(Commands(601)[0].getUtfString("deckId"), std::to_string(first.id));
  EXPECT_TRUE(state->running_game.isHost);
  EXPECT_TRUE(Commands(606).empty());

  // In a game the main screen is away: the same key changes the game's deck.
  controller->main_panel->setActive(false);
  ASSERT_GE(browser->decks.size(), 1u);
  play(0);
  ASSERT_TRUE(Pump([&] { return Commands(606).size() == 1; }));
  EXPECT_EQ(Commands(606)[0].getUtfString("deck_id"), std::to_string(first.id));
  // Still one: the second press sent the deck change in place of another new game.
  EXPECT_EQ(Commands(601).size(), 1u);
}

}  // namespace
}  // namespace jollivo::cards::testing
