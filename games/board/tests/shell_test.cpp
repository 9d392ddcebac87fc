// The board game's shell over real documents in a temporary resource folder: the match report's
// places and grants, the levels, the utilities and the pack catalogue.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Job.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/board/shell/Util.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/players_support.h"

namespace jollivo::dicequest {
namespace {

using quenbrook::GameMode;
using testing::Player;

// Checks the board game's shell classes by feeding them hand-built records, rewards and JSON
// documents, then reading back what they compute. Two builders make the protobuf-backed inputs,
// and the Shell fixture puts a recording match report in place of the shared one. The match-end
// tests go in a fixed order: fill the player list, send the report, which settles the place key,
// then extract the grants stored under that key. Level tests read the XP from the record held by
// that same report. The BoardUtil tests at the end use no fixture, so each makes its own engine.
std::shared_ptr<quenbrook::core::models::QBPlayerGame> RecordWith(int xp, std::vector<std::string> owned = {},
                                                                  std::vector<std::string> equipped = {}) {
  auto proto = std::make_shared<api::PlayerGame>();
  (*proto->mutable_stats())["xp"].set_intvalue(xp);
  for (const std::string& id : owned) proto->mutable_inventory()->add_items(id);
  for (const std::string& id : equipped) {
    auto* item = proto->mutable_inventory()->add_equipped();
    item->set_slot("char_pack");
    item->set_itemid(id);
  }
  return std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto);
}

// Entries keep their order and repeated ids stay separate, so {"gem", 1}, {"gem", 3} gives two
// rewards rather than one of 4; a grants case depends on that.
quenbrook::QBRewards Rewards(std::initializer_list<std::pair<const char*, int>> items) {
  quenbrook::QBRewards rewards;
  for (auto [id, quantity] : items) {
    api::Reward reward;
    reward.set_itemid(id);
    reward.set_quantity(quantity);
    rewards.push_back(reward);
  }
  return rewards;
}

// The shell keeps its state in statics and singletons that outlive a test, so both the constructor
// and the destructor clear it. Each test then starts from empty state and leaves none behind for
// other suites in the same process.
class Shell : public ::testing::Test {
 protected:
  Shell() {
    PlayerProfile::ResetStatics();
    DQ_LevelManager::Instance()->Clear();
    DQ_PackManager::Instance()->Clear();
    DQ_Util::DropNickNames();
    // Members are built before the constructor body runs, so reports already exists when its
    // address becomes the shared instance.
    DQ_MatchEndAPI::SetInstance(&reports);
  }
  ~Shell() override {
    // The shared pointer must be dropped here: reports is destroyed right after this body, and the
    // singleton would be left pointing at a dead object.
    DQ_MatchEndAPI::SetInstance(nullptr);
    DQ_PurchaseHandler::DestroyInstance();
    DQ_LevelManager::Instance()->Clear();
    DQ_PackManager::Instance()->Clear();
    DQ_Util::DropNickNames();
    PlayerProfile::ResetStatics();
  }

  // Hears the end it would send.
  struct Reports : DQ_MatchEndAPI {
    // Keeps the stats instead of sending them. Each report replaces the previous map, so a test
    // sees just the latest one.
    void ReportEnd(const std::map<std::string, std::any>& stats) override { sent = stats; }
    std::map<std::string, std::any> sent;
  };

  // Declared first, so it is built before the folders and the report and destroyed after them.
  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
  Reports reports;
};

// Places count from 0 and the key from 1. In the first case the places 1, -1, 0, -1 sort to
// indices 2, 0, then the unplaced 1 and 3 in list order; this device's player is index 3, fourth
// in line, hence "p:4". With nobody local among two players the key is "p:2", the last place.
TEST_F(Shell, TheReportOrdersPlayersByPlaceThoseWithoutOneLastAndSendsTheLocalPlayersPlace) {
  struct Case {
    std::vector<std::pair<int, bool>> players;  // place, this device's
    std::vector<int> order;                     // indices into players
    std::string key;
  };
  const Case cases[] = {
      {{{1, false}, {-1, false}, {0, false}, {-1, true}}, {2, 0, 1, 3}, "p:4"},
      {{{0, false}, {1, false}}, {0, 1}, "p:2"},                          // nobody is this device's
      // A repeated place, one past the list and one below -1 are left out.
      {{{1, true}, {1, false}, {5, false}, {0, false}, {-2, false}}, {3, 0}, "p:2"},
  };
  for (const Case& c : cases) {
    PlayerProfile::listPlayerData.clear();
    // Each player's name is its index in the case, so the rearranged list can be turned back into
    // indices with stoi.
    for (size_t i = 0; i < c.players.size(); ++i)
      PlayerProfile::listPlayerData.push_back(Player(c.players[i].second, std::to_string(i), c.players[i].first));
    reports.SendMatchEndResults();
    std::vector<int> order;
    for (const PlayerData& player : reports.RearrangedList()) order.push_back(std::stoi(player.sName));
    EXPECT_EQ(order, c.order) << c.key;
    EXPECT_EQ(reports.lastRoundStat, c.key);
    ASSERT_EQ(reports.sent.size(), 1u) << "offline: the place alone";
    // any_cast needs the exact stored type, so this also pins the place as an int32_t; another
    // integer type would throw.
    EXPECT_EQ(std::any_cast<int32_t>(reports.sent.at(c.key)), std::stoi(c.key.substr(2)));
  }
  // The player list is still the last case's: five entries, of which two were placed, so the
  // online report says 2 and not 5.
  PlayerProfile::DQ_GameMode = GameMode::Multi_Single;
  reports.SendMatchEndResults();
  EXPECT_EQ(std::any_cast<int32_t>(reports.sent.at("players")), 2) << "online: the players placed";
  EXPECT_EQ(std::any_cast<std::string>(reports.sent.at("_participants_")), "") << "no room joined: nobody listed";
}

// The pot under "_token_" replaces the place's gold instead of adding to it: 100 and 370 give 370,
// and just in Multi_Group. A pot without gold leaves the 100, and its 9 XP is not granted. In the
// last case the player finished at "p:1" while the earnings hold "p:2", so gold and XP are 0, and
// of two gem rewards the later one, 3, counts.
TEST_F(Shell, TheGrantsAreThePlacesEntryTheFriendsPotInAFriendsRoomAndTheRewardsGems) {
  struct Case {
    GameMode mode;
    std::map<std::string, quenbrook::QBRewards> earnings;
    quenbrook::QBRewards rewards;
    int gold, xp, gems;
  };
  const Case cases[] = {
      {GameMode::Solo, {{"p:1", Rewards({{"gold", 180}, {"xp", 50}})}}, Rewards({{"gem", 5}}), 180, 50, 5},
      {GameMode::Multi_Group, {{"p:1", Rewards({{"gold", 100}, {"xp", 20}})}, {"_token_", Rewards({{"gold", 370}})}}, {}, 370, 20, 0},
      {GameMode::Multi_Single, {{"p:1", Rewards({{"gold", 100}, {"xp", 20}})}, {"_token_", Rewards({{"gold", 370}})}}, {}, 100, 20, 0},
      {GameMode::Multi_Group, {{"p:1", Rewards({{"gold", 100}})}, {"_token_", Rewards({{"xp", 9}})}}, {}, 100, 0, 0},
      {GameMode::Solo, {{"p:2", Rewards({{"gold", 40}})}}, Rewards({{"gem", 1}, {"gem", 3}}), 0, 0, 3},
  };
  // One local player at place 0 makes the key "p:1" in each case.
  PlayerProfile::listPlayerData = {Player(true, "me", 0)};
  for (const Case& c : cases) {
    PlayerProfile::DQ_GameMode = c.mode;
    // Must come before the extraction, since it sets the place key under which the earnings are
    // looked up.
    reports.SendMatchEndResults();
    reports.ExtractValuesFromResponse(c.rewards, c.earnings);
    EXPECT_EQ(reports.GetGoldToBeRewarded(), c.gold);
    EXPECT_EQ(reports.GetXpToBeRewarded(), c.xp);
    EXPECT_EQ(reports.GetGemToBeRewarded(), c.gems);
    // The whole earnings map is kept, including entries that granted nothing.
    EXPECT_EQ(reports.EarningFromServer().size(), c.earnings.size());
  }
}

// Both ends of a range count, so progress is (xp - min + 1) / (max - min + 1): XP 0 in 0-99 gives
// 1/100, XP 99 gives 1, and XP 260 in 200-300 gives 61/101.
TEST_F(Shell, TheLevelIsTheFirstRangeHoldingTheXpAndItsProgressRunsUpToOne) {
  // The ranges overlap at 200-249 and leave a gap at 301-399. XP 249 fits levels 2 and 7 and takes
  // 2, which is listed first; XP 350 fits none, so the current level is empty while the display
  // falls back to level 7 with a full bar.
  folders.writeResource("R_Dicequest/Levels", R"({"Levels": [
      {"LevelNumber": 1, "MinXp": 0, "MaxXp": 99, "XpsAwardedCSV": "50,30"},
      {"LevelNumber": 2, "MinXp": 100, "MaxXp": 249},
      {"LevelNumber": 7, "MinXp": 200, "MaxXp": 300},
      {"LevelNumber": 3, "MinXp": 400, "MaxXp": 499}]})");
  struct Case {
    int xp, level;
    float progress;
    int shown;
    float fill;
  };
  const Case cases[] = {{0, 1, 0.01f, 1, 0.01f},         {99, 1, 1.0f, 1, 1.0f},         {100, 2, 1.0f / 150, 2, 1.0f / 150},
                        {249, 2, 1.0f, 2, 1.0f},         {260, 7, 61.0f / 101, 7, 61.0f / 101},
                        {350, 0, 0, 7, 1.0f},            {900, 0, 0, 3, 1.0f}};
  for (const Case& c : cases) {
    // The level manager's getters take no XP; they work from the record handed to the shared
    // report here.
    reports.PlayerGame(RecordWith(c.xp));
    const auto level = DQ_LevelManager::GetCurrLevel();
    // Outside the ranges the level is null, which this turns into the 0 in the table.
    EXPECT_EQ(level ? level->LevelNumber() : 0, c.level) << c.xp;
    EXPECT_FLOAT_EQ(DQ_LevelManager::GetCurrLevelPer(), c.progress) << c.xp;
    const auto shown = DQ_LevelManager::DisplayLevel();
    EXPECT_EQ(shown.level, c.shown) << c.xp << ": outside every range the level below shows, full";
    EXPECT_FLOAT_EQ(shown.fill, c.fill) << c.xp;
  }
  const auto first = DQ_LevelManager::Entries().front();
  EXPECT_EQ(first->XpsAwards(), (std::vector<std::string>{"50", "30"}));
  // An entry without the CSV field gives an unset value, which differs from a list with nothing in
  // it.
  EXPECT_FALSE(DQ_LevelManager::Entries()[1]->XpsAwards());
  // Set by hand in place of sending a report, so the extraction finds the "p:2" earnings.
  reports.lastRoundStat = "p:2";
  reports.ExtractValuesFromResponse(Rewards({{"gem", 4}}), std::map<std::string, quenbrook::QBRewards>{{"p:2", Rewards({{"xp", 30}})}});
  EXPECT_EQ(first->LevelUpGemsAwarded(), 4);
  // The entry's own CSV starts with 50, yet place 1 also answers 30, because the value comes from
  // the extracted earnings. Place 4 lies beyond the CSV's two items and answers the same.
  for (int pos : {1, 2, 4}) EXPECT_EQ(first->GetXPRewardForPos(pos), 30) << "the last end's XP, whatever the place";
}

// The last three digits form one group and those before them go in pairs: 1234567 becomes
// 12,34,567. The amounts 1005 and 1050 make sure zeros inside a group survive, as dropping them
// would turn 1005 into 1,5. Ten digits are still grouped, while the eleven-digit amount is
// expected as plain digits.
TEST_F(Shell, AmountsGroupTheIndianWayWhateverTheirLength) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},           {999, "999"},          {1000, "1,000"},         {1005, "1,005"},
      {1050, "1,050"},    {12345, "12,345"},     {123456, "1,23,456"},    {1234567, "12,34,567"},
      {123456789, "12,34,56,789"}, {2147483647, "2,14,74,83,647"}, {12345678901, "12345678901"}};
  for (auto [value, text] : cases) EXPECT_EQ(DQ_Util::DisplayIndianFormet(value), text) << value;
}

TEST_F(Shell, PicturesFitByTheirLongerSideAndCropToTheirOpaquePixels) {
  // Fitting to 400 scales 100 by 50 by four, to 400 by 200; the upright picture is scaled by its
  // height instead, and a square fills both sides.
  const std::pair<std::pair<int, int>, std::pair<int, int>> fits[] = {
      {{100, 50}, {400, 200}}, {{50, 100}, {200, 400}}, {{60, 60}, {400, 400}}};
  for (auto [from, to] : fits) {
    auto object = engine::GameObject::create("Picture");
    auto sprite = object->addComponent<engine::ui::Sprite>();
    sprite->setSize(from.first, from.second);
    DQ_Util::SetObjectBySize(400, *object);
    EXPECT_EQ(sprite->width(), to.first);
    EXPECT_EQ(sprite->height(), to.second);
    engine::destroyImmediate(*object);
  }
  auto both = engine::GameObject::create("Both");
  auto sprite = both->addComponent<engine::ui::Sprite>();
  sprite->setSize(100, 50);
  auto widget = both->addComponent<engine::ui::TextureWidget>();
  widget->setSize(50, 80);
  // Here the height alone decides, and both components on the object are scaled, each from its own
  // size: the sprite doubles from 100 by 50 to 200 by 100, and the widget's 80 becomes 100.
  DQ_Util::SetObjectBySizeHeight(100, *both);
  EXPECT_EQ(sprite->height(), 100);
  EXPECT_EQ(sprite->width(), 200);
  EXPECT_EQ(widget->height(), 100);
  engine::destroyImmediate(*both);

  // A new texture starts fully transparent, so the pixels set below are the only opaque ones.
  auto source = std::make_shared<engine::Texture>(10, 10);
  source->setPixel(2, 3, {10, 20, 30, 255});
  source->setPixel(5, 7, {40, 50, 60, 255});
  auto cropped = DQ_Util::EmptySpacesRemovalFromTexture(source);
  // The size is the distance between the outermost opaque pixels: 5 - 2 = 3 across and 7 - 3 = 4
  // down.
  ASSERT_EQ(cropped->width(), 3);
  ASSERT_EQ(cropped->height(), 4);
  // The crop's origin is the smallest opaque column and row, so the source's (2, 3) lands on (0,
  // 0), and (1, 1) is the source's transparent (3, 4).
  EXPECT_EQ(cropped->pixel(0, 0).r, 10);
  EXPECT_EQ(cropped->pixel(1, 1).a, 0);
  EXPECT_EQ(source->pixel(2, 3).r, 10) << "the source stays";
  auto tall = std::make_shared<engine::Texture>(4, 12);
  tall->setPixel(1, 2, {1, 1, 1, 255});
  tall->setPixel(3, 11, {1, 1, 1, 255});
  // Rows 2 to 11 give 11 - 2 = 9, more than the width of 4, so a row scan bounded by the width
  // would fail here.
  EXPECT_EQ(DQ_Util::EmptySpacesRemovalFromTexture(tall)->height(), 9) << "rows beyond the width count";
  auto clear = std::make_shared<engine::Texture>(8, 8);
  // The very same pointer comes back, not a copy.
  EXPECT_EQ(DQ_Util::EmptySpacesRemovalFromTexture(clear), clear) << "nothing opaque: the picture stays";
  EXPECT_EQ(DQ_Util::EmptySpacesRemovalFromTexture(nullptr), nullptr);
}

TEST_F(Shell, ANicknameIsANameOfTheDocumentAndFourDigitsAndNoNamesIsALoadErrorNamingIt) {
  folders.writeResource("R_Dicequest/NickNames", R"({"Names": ["Roller"]})");
  engine::Random::seed(3);
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string name = DQ_Util::RandomNickname();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is an ASSERT because the stoi below would throw on a name of another shape.
    ASSERT_EQ(name.rfind("Roller", 0), 0u) << name;
    const int number = std::stoi(name.substr(6));
    EXPECT_TRUE(number >= 1000 && number <= 9998) << name;
    EXPECT_EQ(name.size(), 10u) << name;
    seen.insert(name);
  }
  // Random draws may repeat, so the test asks for more than one distinct name rather than fifty.
  EXPECT_GT(seen.size(), 1u) << "a new one on every read";
  engine::Random::seed(11);
  const std::string first = DQ_Util::RandomNickname();
  engine::Random::seed(11);
  EXPECT_EQ(DQ_Util::RandomNickname(), first) << "the run's seed gives the same name";
  for (const char* document : {R"({"Names": []})", R"({"Other": ["A"]})", "not json"}) {
    // Loaded names are kept between calls; without the drop the next nickname would still come
    // from the earlier document.
    DQ_Util::DropNickNames();
    folders.writeResource("R_Dicequest/NickNames", document);
    EXPECT_EQ(DQ_Util::RandomNickname(), "") << document;
    EXPECT_NE(DQ_Util::NickNamesError().find("R_Dicequest/NickNames"), std::string::npos) << document;
  }
  DQ_Util::DropNickNames();
  // writeResource takes the name without an extension, but the file on disk ends in .json.
  std::filesystem::remove(folders.resources / "R_Dicequest/NickNames.json");
  EXPECT_EQ(DQ_Util::RandomNickname(), "") << "no document";
  EXPECT_NE(DQ_Util::NickNamesError().find("R_Dicequest/NickNames"), std::string::npos);
}

}  // namespace
}  // namespace jollivo::dicequest

namespace jollivo::dicequest {
namespace {

// A picture fits its longer side to the size: the object's own sprite, or the first one under
// it when it has none; an object with neither is left alone.
TEST(BoardUtil, SetSizeFitsTheOwnOrElseTheFirstChildSpritesLongerSide) {
  engine::Engine engine{engine::Engine::Mode::Test};
  auto atlas = std::make_shared<engine::ui::Atlas>();
  // The two pictures have opposite shapes, 2:1 and 1:2, so the results show which picture's
  // proportions were used and which side was fitted.
  atlas->sprites["wide"] = {140, 70};
  atlas->sprites["tall"] = {30, 60};
  // Adds a child whose sprite starts as a 10 by 10 square. A sprite left alone is recognised by
  // that size, and a resized one shows its proportions came from the atlas picture, not from its
  // former size.
  auto shown = [&](engine::GameObject& parent, const char* name, const char* picture) {
    auto sprite = engine::GameObject::create(name, parent)->addComponent<engine::ui::Sprite>();
    sprite->setAtlas(atlas);
    sprite->setSpriteName(picture);
    sprite->setSize(10, 10);
    return sprite;
  };
  auto cell = engine::GameObject::create("Cell");
  auto own = cell->addComponent<engine::ui::Sprite>();
  own->setAtlas(atlas);
  own->setSpriteName("wide");
  auto under = shown(*cell, "Icon", "tall");
  // The longer side, 140, is halved to 70, so the height becomes 35.
  Util::SetSize(70, *cell);
  EXPECT_EQ(own->width(), 70);
  EXPECT_EQ(own->height(), 35);
  EXPECT_EQ(under->height(), 10) << "the object's own sprite is the one sized";

  auto holder = engine::GameObject::create("Holder");
  auto first = shown(*holder, "First", "tall");
  auto second = shown(*holder, "Second", "wide");
  // The holder has no sprite of its own, so its first child is fitted: 30 by 60 doubles to 60 by
  // 120.
  Util::SetSize(120, *holder);
  EXPECT_EQ(first->width(), 60);
  EXPECT_EQ(first->height(), 120);
  EXPECT_EQ(second->width(), 10) << "only the first";

  auto bare = engine::GameObject::create("Bare");
  Util::SetSize(50, *bare);  // nothing to size
  EXPECT_FALSE(bare->getComponent<engine::ui::Sprite>());
}

// The game's own POST says its body is JSON, once, and hands back the finished request.
TEST(BoardUtil, APostSendsItsDataAsJsonAndCallsBackWithTheFinishedRequest) {
  // Declared before the engine, so the server is still up when the engine is destroyed.
  vintor::testing::LocalHttpServer server;
  server.serve("/report", 200, R"({"ok":1})", "application/json");
  engine::Engine engine{engine::Engine::Mode::Test};
  int answered = 0;
  std::string body;
  // The job advances as the engine steps, so the callback can run only inside the loop below.
  vintor::Job::Create(Util::ExecutePostCommand(server.url("/report"), R"({"p":"q r"})", [&](const vintor::HttpRequest& request) {
    ++answered;
    body = request.text();
  }));
  // The deadline keeps a lost answer from hanging the run; a steady clock is not moved by changes
  // to the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (answered == 0 && std::chrono::steady_clock::now() < until) engine.step(1.0 / 60);
  ASSERT_EQ(answered, 1);
  EXPECT_EQ(body, R"({"ok":1})");
  // An ASSERT, because the next line indexes the first request.
  ASSERT_EQ(server.count(), 1u);
  const auto seen = server.seen()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, R"({"p":"q r"})");
  // The count is checked apart from the value, since reading one value would not reveal a second
  // Content-Type header.
  EXPECT_EQ(seen.headerCount("Content-Type"), 1u);
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
}

}  // namespace
}  // namespace jollivo::dicequest
