// The quiz's daily leaderboard headless in virtual time, against the backend stand-in
// (tournaments) and the zone-and-room stand-in in process over TLS: its rows and countdown.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/tests/menu_screens_support.h"
#include "base/profile/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::MenuScreens;


// ----- the daily leaderboard

TEST(LeaderboardRows, ThePlayersPlaceDecidesTheTopRowsTheEllipsisAndTheStandings) {
  auto entries = [](int count, int mine) {
    std::vector<PlayerData> rows;
    rows.resize(size_t(count));
    // `mine` is a place counted from 1: with 5, the entry at index 4 becomes "me" and the rest are
    // "p0", "p1" and so on. A `mine` of 0 matches no entry, which makes the player absent.
    for (int i = 0; i < count; ++i) rows[size_t(i)]._Id = i + 1 == mine ? "me" : "p" + std::to_string(i);
    return rows;
  };
  struct Case {
    const char* what;
    int count, mine, rows;
    bool ellipsis, standings;
  } cases[] = {{"5th of 20", 20, 5, 8, true, false},  {"5th of 6", 6, 5, 6, false, false},
               {"8th of 8", 8, 8, 8, false, false},   {"12th of 20", 20, 12, 3, true, true},
               {"absent of 3", 3, 0, 3, false, true}, {"absent of none", 0, 0, 0, false, true}};
  // In these cases a player placed 5th or 8th is within the top rows, at most 8, and needs no
  // standings. One placed 12th gets the top 3, the ellipsis and the standings. An absent player
  // gets the standings without an ellipsis, even when the list is empty.
  for (const Case& c : cases) {
    const LeaderboardScreen::Plan plan = LeaderboardScreen::PlanRows(entries(c.count, c.mine), "me");
    EXPECT_EQ(plan.rows, c.rows) << c.what;
    EXPECT_EQ(plan.ellipsis, c.ellipsis) << c.what;
    EXPECT_EQ(plan.standings, c.standings) << c.what;
  }
  // 3725.9 loses its fraction, and 3725 is 1 * 3600 + 2 * 60 + 5. Each part is padded to two
  // digits.
  EXPECT_EQ(LeaderboardScreen::ResetText("Resets in {NUM}: {NUM1}: {NUM2}", 3725.9), "Resets in 01: 02: 05");
  // 360000 / 3600 is 100: hours don't roll over into days, and the padding doesn't cut a third
  // digit.
  EXPECT_EQ(LeaderboardScreen::ResetText("Resets in {NUM}: {NUM1}: {NUM2}", 360000), "Resets in 100: 00: 00");
}

class Leaderboard : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    // Rows are told apart by id, so the profile must carry `me` before the board is shown for the
    // player's own row to read "YOU".
    PlayerProfile::SetPlayerId(me);
    board = Screen<LeaderboardScreen>("Leaderboard");
    // Inactive until the layout has filled in its fields, then activated and given one frame of no
    // game time, so tests begin with a started board and an unmoved clock.
    board->gameObject().setActive(false);
    engine::Handle<engine::ui::Label> reset = engine::GameObject::create("Reset", board->gameObject())->addComponent<engine::ui::Label>();
    LayOutLeaderboard(*board, 10, Key(*board, "Home", hub->_HomeScreen), Key(*board, "Replay", Screen("OnlineLobby")), reset, profiles,
                      room);
    board->gameObject().setActive(true);
    engine.step(0);
  }
  void TearDown() override {
    if (board) engine::destroy(board->gameObject());
    MenuScreens::TearDown();
  }
  engine::Handle<LeaderboardItem> Row(const PlayerData& entry, engine::Color colour, bool trophy) {
    // A copy of the board's own row template, made without a parent. It stays out of the table, so
    // Rows() doesn't count it.
    engine::Handle<engine::GameObject> copy = engine::instantiate(board->_LeaderboardTemplate->gameObject(), nullptr);
    copy->setActive(true);
    engine::Handle<LeaderboardItem> row = copy->getComponent<LeaderboardItem>();
    row->Init(entry, profiles, colour, 0, trophy);
    return row;
  }
  static PlayerData Entry(const std::string& name, const std::string& id, int rank, int score, int wins) {
    PlayerData entry;
    entry._DisplayName = name;
    entry._Id = id;
    entry._Rank = rank;
    entry._Score = score;
    entry._Wins = wins;
    return entry;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    // Goes through the table's children in order and passes over those without a LeaderboardItem,
    // so the result is the names in the order shown.
    for (engine::Transform* child : board->_Table->transform().children())
      if (engine::Handle<LeaderboardItem> row = child->gameObject().getComponent<LeaderboardItem>())
        names.push_back(row->_Profile->_NameLbl->text());
    return names;
  }

  engine::Handle<LeaderboardScreen> board;
};

TEST_F(Leaderboard, ARowReadsDashesForMissingValuesNAForNoRankAndAWhiteColourHidesItsBackground) {
  // A score of -1 stands for a missing value and reads "--", and a rank of 0 reads "NA". The wins
  // of 3 show that each value is judged on its own.
  engine::Handle<LeaderboardItem> other = Row(Entry("Ana", "ana", 0, -1, 3), {1, 0, 0, 1}, true);
  EXPECT_EQ(other->_Profile->_NameLbl->text(), "Ana");
  EXPECT_EQ(other->_ScoreLabel->text(), "--");
  EXPECT_EQ(other->_WinLabel->text(), "3");
  EXPECT_EQ(other->_RankLabel->text(), "NA");
  EXPECT_TRUE(other->_Trophy->gameObject().activeSelf());
  EXPECT_EQ(other->_Bg->color(), (engine::Color{1, 0, 0, 1}));
  // The id decides the name: the entry says "Me", yet the row reads "YOU". Here the wins are
  // missing and the rank is present, the reverse of the row above.
  engine::Handle<LeaderboardItem> mine = Row(Entry("Me", me, 4, 120, -1), engine::Color::white(), false);
  EXPECT_EQ(mine->_Profile->_NameLbl->text(), "YOU");
  EXPECT_EQ(mine->_ScoreLabel->text(), "120");
  EXPECT_EQ(mine->_ScoreLabel->effect, engine::ui::Label::Effect::Shadow);
  EXPECT_EQ(mine->_RankLabel->text(), "4");
  EXPECT_FALSE(mine->_Trophy->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(mine->_Bg->color().a, 0) << "white hides the background, the player's own row too";
}

TEST_F(Leaderboard, TheCountdownChangesOnlyWithItsValueHidesAtZeroAndAFailedFetchLeavesOneYouRow) {
  // A marker text: if it is still there after ShowScreen, the countdown hasn't written to the
  // label.
  board->_ResetTimeLabel->setText("as placed");
  content->Tournament().pTournamentTotalSeconds = 0;
  board->ShowScreen();
  EXPECT_EQ(board->_ResetTimeLabel->text(), "as placed") << "0 is the value last written";
  ASSERT_TRUE(Until([&] { return Rows().size() == 1; })) << "the fetch fails at once without services";
  EXPECT_EQ(Rows(), std::vector<std::string>{"YOU"});
  // Set after the fetch has failed, which shows that the countdown follows the tournament's
  // seconds without needing any entries.
  content->Tournament().pTournamentTotalSeconds = 3725.9;
  engine.step(0);
  EXPECT_EQ(board->_ResetTimeLabel->text(), "Resets in 01: 02: 05");
  // The same 0 that changed nothing at the start now hides the label, because the value last
  // written is 3725.9. The order of the two checks matters.
  content->Tournament().pTournamentTotalSeconds = 0;
  engine.step(0);
  EXPECT_FALSE(board->_ResetTimeLabel->gameObject().activeSelf());
  // Hiding the board takes its rows away as well, including the lone "YOU" row.
  board->HideScreen();
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace jollivo::bekora
