// The deck list as the server's 704 gives it, read into the main screen's grid of each variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/JsonText.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;

// The position is held as text because the reply carries it so, which lets a case give values such
// as "x1" or "2.5". The picture defaults to empty, so three values describe a deck without one.
struct Spec {
  int id;
  const char* pos;
  const char* type;
  const char* image = "";
};

// A 704 reply: the decks as JSON text, members in the order given.
vintor::JsonObject Reply(const std::vector<Spec>& decks) {
  // The text is built by hand to keep the vector's order, which decides between decks of equal
  // position. Each id is also the member's key, so ids within one list must differ. {1, "10",
  // "TCO"} becomes "1":{"id":1,"pos":"10",...}.
  std::string text = "{";
  for (const Spec& d : decks) {
    // The text starts as "{", so a length of 1 means that no deck has been written yet and no
    // comma is due.
    if (text.size() > 1) text += ",";
    text += R"("k)" + std::to_string(d.id) + R"(":{"id":)" + std::to_string(d.id) + R"(,"pos":")" + d.pos +
            R"(","title":"Deck <b>)" + std::to_string(d.id) + R"(</b>","type":")" + d.type + R"(","image":")" +
            d.image + R"(","cards":["a"],"created":5})";
  }
  vintor::JsonObject reply;
  reply.set("action", 704);
  // The decks go in as a string holding JSON, not as a nested object. Closing the brace here makes
  // an empty list "{}".
  reply.set("decks", text + "}");
  return reply;
}

class Decks : public CardScene {
 protected:
  // Hides the fixture's Open of the same name to hand back the scene's manager. The instance is
  // dereferenced unchecked, so the scene must contain one.
  DeckManager& Open(const char* scene) {
    CardScene::Open(scene);
    return *DeckManager::Instance();
  }
  static std::vector<int> Ids(const DeckManager& decks) {
    std::vector<int> ids;
    for (const DeckInfo& deck : decks.pCurrentDecksInfo) ids.push_back(deck.id);
    return ids;
  }
  // The grid's rows: a deck's id, a line's text, "-" for a separator, "" for a spacer.
  static std::vector<std::string> Rows(const DeckManager& decks) {
    std::vector<std::string> rows;
    const engine::Transform& grid = decks.mGrid->transform();
    for (int i = 0; i < grid.childCount(); ++i) {
      engine::GameObject& row = grid.child(i)->gameObject();
      // The deck is looked for first, so a tile is reported by its id whatever labels it has. A
      // spacer is a row whose label has empty text, and a row with neither component counts as a
      // separator.
      if (auto deck = row.getComponent<Deck>())
        rows.push_back(std::to_string(deck->pDeckInfo.id));
      else if (auto label = row.getComponent<engine::ui::Label>())
        rows.push_back(label->text());
      else
        rows.push_back("-");
    }
    return rows;
  }
};

TEST_F(Decks, PositionsOrderAsNumbersAndEachVariantShowsItsOwnGroupOrBothUnderHeadings) {
  // Sorted as numbers the positions run 1, 2, 2, 3, 10, giving ids 3, 2, 4, 5, 1; sorted as text,
  // "10" would come before "2". Decks 2 and 4 tie at 2 and keep the reply's order. Deck 5 has a
  // type that belongs to neither group: it stays in the kept list of each variant but gets no row.
  const std::vector<Spec> list = {{1, "10", "TCO"}, {2, "2", "BLUFF"}, {3, "1", "TCO"}, {4, "2", "TCO"}, {5, "3", "QUIZ"}};
  const struct {
    const char* scene;
    std::vector<int> kept;
    std::vector<std::string> rows;
  } cases[] = {
      {GameSplitter::kFunniestScene, {3, 4, 5, 1}, {"3", "4", "1", ""}},
      {GameSplitter::kBluffScene, {2, 5}, {"2", ""}},
      {kMainSceneName,
       {3, 2, 4, 5, 1},
       {"-", "", DeckManager::mFunnyHeading, DeckManager::mFunnyInfo, "3", "4", "1", "", "-", "",
        DeckManager::mBluffHeading, DeckManager::mBluffInfo, "2", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    DeckManager& decks = Open(c.scene);
    decks.ListDecks(Reply(list));
    EXPECT_EQ(Ids(decks), c.kept) << "by position, the reply's order among equals";
    EXPECT_EQ(Rows(decks), c.rows);
    EXPECT_FALSE(decks.mLoading->activeSelf());
  }
}

TEST_F(Decks, SixFunniestAnswerDecksOfTileHeight100MakeA660UnitContainer) {
  DeckManager& decks = Open(GameSplitter::kFunniestScene);
  // The expected 660 holds for a tile of height 100, so a changed template stops the test here
  // instead of failing the sum below.
  ASSERT_EQ(decks.mDeckTemplate->getComponent<engine::ui::Widget>()->height(), 100);
  std::vector<Spec> six;
  for (int i = 1; i <= 6; ++i) six.push_back({i, "1", "TCO"});
  decks.ListDecks(Reply(six));
  EXPECT_EQ(decks.mDeckContainerHeight, 10) << "the closing spacer only";
  // The manager's own height field stays at 10 while the widget grows to 660, so the tiles' share
  // is not to be looked for in that field.
  EXPECT_EQ(decks.mDeckContainer->height(), 660);
}

TEST_F(Decks, AnUnreadableReplyOrOneWithoutDecksChangesNothing) {
  DeckManager& decks = Open(kMainSceneName);
  // A good list comes first, so that a refused reply can be told from one that empties the grid.
  decks.ListDecks(Reply({{1, "1", "TCO"}, {2, "2", "BLUFF"}}));
  const std::vector<std::string> rows = Rows(decks);
  vintor::JsonObject none;
  // The replies fail in different ways: no decks member, an array in place of an object, and
  // positions that are not whole numbers ("x1", empty, "2.5"). In the reply with decks 7 and 8 the
  // first is sound, yet it must not appear either: one bad position refuses the whole list.
  none.set("action", 704);
  vintor::JsonObject notJson = none;
  notJson.set("decks", "[1,2]");
  for (const vintor::JsonObject& reply :
       {none, notJson, Reply({{7, "x1", "TCO"}}), Reply({{7, "1", "TCO"}, {8, "", "TCO"}}), Reply({{7, "2.5", "TCO"}})}) {
    decks.ListDecks(reply);
    EXPECT_EQ(Ids(decks), (std::vector<int>{1, 2})) << vintor::WriteJson(vintor::JsonValue(std::make_shared<vintor::JsonObject>(reply)));
    EXPECT_EQ(Rows(decks), rows);
  }
}

TEST_F(Decks, TheControllersListKeepsAHiddenCopyOfTheTileADeckUnderItOnlyWhileTheListWasEmpty) {
  DeckManager& decks = Open(GameSplitter::kBluffScene);
  Handle<GameController> controller = GameController::instance;
  ASSERT_TRUE(controller && controller->deck_ref);
  // The reply enters through the controller here, not through ListDecks, since the controller
  // makes the copies. Deck 5 is of the other variant and drops out; decks 4 and 3 follow by
  // positions 1 and 2.
  controller->onActionHandling(704, Reply({{3, "2", "BLUFF"}, {4, "1", "BLUFF"}, {5, "3", "TCO"}}));
  EXPECT_EQ(Ids(decks), (std::vector<int>{4, 3}));
  std::vector<int> copied;
  for (const Handle<Deck>& copy : controller->deck_copies) {
    ASSERT_TRUE(copy);
    copied.push_back(copy->pDeckInfo.id);
    EXPECT_EQ(copy->transform().parent(), &controller->transform());
    EXPECT_FALSE(copy->gameObject().activeSelf()) << "never drawn";
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(copy->transform().localScale(), (engine::Vector3{1, 1, 1}));
  }
  EXPECT_EQ(copied, (std::vector<int>{4, 3})) << "the list's own order and variant";
  // Deck 6 would fit this variant, so its absence shows that the controller passes over a new list
  // while one is held, and makes no further copy.
  controller->onActionHandling(704, Reply({{6, "1", "BLUFF"}}));
  EXPECT_EQ(Ids(decks), (std::vector<int>{4, 3})) << "a list already held stays";
  EXPECT_EQ(controller->deck_copies.size(), 2u);
}

TEST_F(Decks, ADeckWithoutAPictureIsABlueTileWithItsTitleInWhiteAndOneWithAPictureShowsItsTitleAndFrameUntilThePictureDraws) {
  DeckManager& decks = Open(GameSplitter::kFunniestScene);
  // Three stages of a tile: no picture, a picture that has yet to arrive, and one that is drawn by
  // the time ListDecks returns. Positions 1 to 3 make them children 0 to 2, as this variant puts
  // no heading rows before its tiles.
  decks.ListDecks(Reply({{1, "1", "TCO"},
                         {2, "2", "TCO", "https://content.example/decks/list/art.png"},
                         {3, "3", "TCO", "https://cdn.quenbrook.com/jollivo/say_what.png"}}));
  const engine::Transform& grid = decks.mGrid->transform();
  const Handle<Deck> bare = grid.child(0)->gameObject().getComponent<Deck>();
  const Handle<Deck> pictured = grid.child(1)->gameObject().getComponent<Deck>();
  const Handle<Deck> shipped = grid.child(2)->gameObject().getComponent<Deck>();
  ASSERT_TRUE(bare && pictured && shipped);
  EXPECT_EQ(bare->picture->color(), (engine::Color{0, 0, 1, 1}));
  EXPECT_TRUE(bare->title->gameObject().activeSelf());
  EXPECT_EQ(bare->title->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(bare->title->text(), "Deck <b>1</b>");
  EXPECT_FALSE(bare->title->supportEncoding()) << "the server's title is text";
  EXPECT_EQ(pictured->picture->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(pictured->title->gameObject().activeSelf()) << "no blank tile while its picture comes";
  EXPECT_FALSE(pictured->image->enabled());
  EXPECT_TRUE(shipped->image->enabled());
  EXPECT_FALSE(shipped->title->gameObject().activeSelf()) << "the picture stands for the title";
  // Two parts with similar names are checked: "picture" carries the tile's colour and frame,
  // "image" the deck's own picture. The frame goes off once the image draws, and the title goes
  // with it.
  EXPECT_TRUE(bare->picture->enabled()) << "the bare tile's frame";
  EXPECT_TRUE(pictured->picture->enabled()) << "the frame round the title while the picture comes";
  EXPECT_FALSE(shipped->picture->enabled()) << "the picture's own frame alone";
}

TEST_F(Decks, ADeckWithNeitherATitleNorAPictureIsLeftOut) {
  DeckManager& decks = Open(GameSplitter::kBluffScene);
  // Written out by hand because Reply gives every deck a title. Deck 1 has neither part, deck 2 a
  // picture alone and deck 3 a title alone. The letter keys show that the id comes from the member
  // inside, not from the key.
  std::string text = R"({"a":{"id":1,"pos":"1","title":"","type":"BLUFF","image":""},)"
                     R"("b":{"id":2,"pos":"2","title":"","type":"BLUFF","image":"https://content.example/2.png"},)"
                     R"("c":{"id":3,"pos":"3","title":"Odd","type":"BLUFF","image":""}})";
  vintor::JsonObject reply;
  reply.set("decks", text);
  decks.ListDecks(reply);
  EXPECT_EQ(Ids(decks), (std::vector<int>{2, 3}));
  EXPECT_EQ(Rows(decks), (std::vector<std::string>{"2", "3", ""}));
}

TEST_F(Decks, AnotherScreensTableTakesOneTileOfItsTemplatePerDeckReplacingWhatItHeld) {
  DeckManager& decks = Open(GameSplitter::kBluffScene);
  decks.ListDecks(Reply({{1, "1", "BLUFF"}, {2, "2", "BLUFF", "https://content.example/decks/list/art.png"}}));
  Handle<engine::GameObject> screen = engine::GameObject::create("OtherScreen");
  Handle<engine::ui::Table> table = screen->addComponent<engine::ui::Table>();
  // A child the table already holds. It must be gone when the call returns, as the children are
  // counted with no frame in between.
  engine::GameObject::create("Old", *screen);
  // Height 0 leaves the tile at its template's 100, while 140 is applied to each tile. The second
  // pass also finds the first pass's tiles in the table, so a count of 2 again shows they were
  // replaced.
  for (const int height : {0, 140}) {
    SCOPED_TRACE(height);
    decks.AddDecksToTable(table, decks.mDeckTemplate, &decks.pCurrentDecksInfo, height);
    ASSERT_EQ(screen->transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
      Handle<Deck> tile = screen->transform().child(i)->gameObject().getComponent<Deck>();
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->pDeckInfo.id, i + 1);
      EXPECT_EQ(tile->gameObject().getComponent<engine::ui::Widget>()->height(), height > 0 ? height : 100);
    }
    EXPECT_TRUE(screen->transform().child(0)->gameObject().getComponent<Deck>()->title->gameObject().activeSelf());
  }
  // Without decks, a table or a template, the table keeps what it holds.
  decks.AddDecksToTable(table, decks.mDeckTemplate, nullptr, 0);
  decks.AddDecksToTable(table, {}, &decks.pCurrentDecksInfo, 0);
  decks.AddDecksToTable({}, decks.mDeckTemplate, &decks.pCurrentDecksInfo, 0);
  EXPECT_EQ(screen->transform().childCount(), 2);
}

}  // namespace
}  // namespace jollivo::cards::testing
