// The invite card: its player grids in group and team modes, the time-out state of a
// blocking card, the countdown and the strip's texts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/tests/ChatScreensRun.h"
#include "framework/HttpRequest.h"
#include "framework/UtilHash.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/tests/ContentHostFixture.h"

namespace quenbrook {
namespace {

using testing::OnlineStatus;
using testing::QBUser;
using Players = std::optional<std::vector<QBLobbyPlayer>>;

// An online player with an id-based name and no picture address; the team number decides which of
// the two team grids shows them.
QBLobbyPlayer Player(const std::string& id, int team) {
  return QBLobbyPlayer(QBUser::GetUser(id, "Player " + id, "", 0, OnlineStatus::Online), team);
}

// One card, 480 wide, is built per test and populated again as often as the test needs, so the
// cases also show that nothing lingers from the previous content.
class InviteBanner : public testing::ChatScreensRun {
 protected:
  InviteBanner() { banner = chat::BuildInviteBanner(*rootObject, 480, false, 5); }

  // Looks the mode up in the current game at the time of the call, so a test that swaps games.game
  // gets the new game's modes.
  std::shared_ptr<GameModeDetails> Mode(int mode) { return games.game->GetGameModeDetails(mode); }
  // A record of `mode` in that status, expiring `expiresIn` seconds from now.
  static std::shared_ptr<QBLobbyDetails> Record(int mode, int status, const std::string& accepted, int64_t expiresIn) {
    // The record always asks for 3 to 8 players, so two accepted entries are too few and three are
    // enough. The expiry is written as an absolute time, and a negative `expiresIn` makes a record
    // that has already run out.
    return std::make_shared<QBLobbyDetails>(R"({"mode":)" + std::to_string(mode) + R"(,"invstatus":)" +
                                            std::to_string(status) + R"(,"accepted":")" + accepted +
                                            R"(","min":3,"max":8,"expiry":)" + std::to_string(Now() + expiresIn) + "}");
  }
  // There are two separate expiries: `expiresIn` here is the one handed to the card, the record
  // carries its own. A test may let them differ to see which one a state depends on.
  void Show(int mode, const Players& users, const std::shared_ptr<QBLobbyDetails>& record, bool mine = false,
            int64_t expiresIn = 60) {
    banner->Populate(games.game, Mode(mode), Now() + expiresIn, "Ann", "", mine, "", users, 480, Now(), record,
                     [this](bool timedOut) { expiries.push_back(timedOut); }, nullptr);
  }
  // Each active cell of the grid: "P" for a player's picture, "-" for a waiting place.
  static std::string Cells(const QBUserGrid& grid) {
    // Hidden cells add nothing, so the string's length is the number of visible places: "PP------"
    // means eight places with two of them taken.
    std::string cells;
    for (const auto& cell : grid.userObjects)
      if (cell->gameObject().activeSelf()) cells += cell->m_profileDisplay->gameObject().activeSelf() ? "P" : "-";
    return cells;
  }
  // Whether any part of the ring is drawn: the fill or its track.
  bool Countdown() const {
    // Looks at activeInHierarchy because a sprite that is active itself but sits under a hidden
    // parent is not drawn.
    bool drawn = false;
    for (const auto& sprite : banner->m_miniView->m_timer->gameObject().getComponentsInChildren<engine::ui::Sprite>(true))
      drawn = drawn || sprite->gameObject().activeInHierarchy();
    return drawn;
  }

  engine::Handle<QBGameInviteBanner> banner;
  // One entry for each time the card reports its end; true means the invite timed out short of
  // players.
  std::vector<bool> expiries;
};

// With a parent width, the cell is that width less 40, shared by the places: (300 - 40) / 2 = 130
// and (300 - 40) / 5 = 52. With a width of 0 there is nothing to share, yet the cells still get a
// usable size, 50 for three places and 30 for five.
TEST_F(InviteBanner, CellsShareTheParentWidthAndTheGridIsCentredOnIt) {
  QBUserGrid& grid = *banner->m_grpUserGrid;
  struct Case {
    int places, parentWidth, cell;
  };
  for (const Case c : {Case{2, 300, 130}, Case{5, 300, 52}, Case{3, 0, 50}, Case{5, 0, 30}}) {
    SCOPED_TRACE(std::to_string(c.places) + " places in " + std::to_string(c.parentWidth));
    grid.Populate(std::nullopt, c.places, c.parentWidth);
    EXPECT_EQ(grid.CellSize(), c.cell);
    // Cells sit one cell size apart, so the row starts half its span to the left. For five places
    // of 52 that is -104, which puts the third cell at the centre.
    EXPECT_EQ(grid.grid->transform().localPosition().x, -float(c.cell) * float(c.places - 1) / 2);
    // The drawn widget is 10 narrower than its cell, which leaves the gap between neighbours.
    EXPECT_EQ(grid.userObjects[0]->m_parentWidget->width(), c.cell - 10);
  }
}

TEST_F(InviteBanner, AGroupInviteLaysOutFiveARowAndAFewerPlacesHideTheRest) {
  // Two players for eight places, as many as the record's max.
  Show(4, std::vector<QBLobbyPlayer>{Player("ann", 0), Player("bob", 0)}, Record(4, 0, "ann^0,bob^0", 60));
  QBUserGrid& grid = *banner->m_grpUserGrid;
  EXPECT_TRUE(grid.gameObject().activeSelf());
  EXPECT_FALSE(banner->m_blueUserGrid->gameObject().activeSelf());
  EXPECT_EQ(Cells(grid), "PP------");
  const float cell = float(grid.CellSize());
  // Rows hold five, so the sixth to eighth cells go one cell size down and start again at the
  // left: index 7 lies at x = 2 cells, y = -1 cell.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 at = grid.userObjects[size_t(i)]->transform().localPosition();
    EXPECT_EQ(at.y, i < 5 ? 0 : -cell);
    EXPECT_EQ(at.x, float(i % 5) * cell);
  }
  // Six places in a grid that already has eight cells: the last two are hidden and stay in the
  // list for later use. Without players the pictures of the previous content must go as well.
  banner->m_grpUserGrid->Populate(std::nullopt, 6, 480);
  EXPECT_EQ(Cells(grid), "------");
  EXPECT_EQ(grid.userObjects.size(), 8u) << "cells are kept, not destroyed";
}

// Mode 3 replaces the group grid with two team grids. Team 0 goes to the blue one and team 1 to
// the red one, each with one player and one waiting place.
TEST_F(InviteBanner, ATeamInviteShowsEachTeamsPlayersAndItsWaitingPlaces) {
  Show(3, std::vector<QBLobbyPlayer>{Player("p1", 0), Player("p2", 1)}, Record(3, 0, "p1^0,p2^1", 60));
  EXPECT_FALSE(banner->m_grpUserGrid->gameObject().activeSelf());
  EXPECT_EQ(Cells(*banner->m_blueUserGrid), "P-");
  EXPECT_EQ(Cells(*banner->m_redUserGrid), "P-");
  EXPECT_EQ(banner->m_blueUserGrid->userObjects[0]->m_profileDisplay->PlayerId(), "p1");
  EXPECT_EQ(banner->m_redUserGrid->userObjects[0]->m_profileDisplay->PlayerId(), "p2");
  // Half of 480 is 240, so two places come to 10 + 180 / 2 = 100, the same size as (240 - 40) / 2.
  EXPECT_EQ(banner->m_blueUserGrid->CellSize(), 10 + (240 - 40 - 20) / 2) << "each team has half the card";
}

// The card is told it has 60 seconds left while the record ran out 5 seconds ago, so the time-out
// seen here comes from the record's expiry.
TEST_F(InviteBanner, OnlyABlockingCardShowsTheTimeOutOfAnExpiredInviteShortOfPlayers) {
  const Players two = std::vector<QBLobbyPlayer>{Player("ann", 0), Player("bob", 0)};
  // The blocking pass comes last and leaves IsBlocking set, which the final check with enough
  // players depends on.
  for (bool blocking : {false, true}) {
    SCOPED_TRACE(blocking ? "blocking" : "in a bubble");
    banner->IsBlocking = blocking;
    Show(4, two, Record(4, 0, "ann^0,bob^0", -5));
    const bool status = banner->m_statusView->gameObject().activeSelf();
    EXPECT_EQ(status, blocking);
    if (status) {
      EXPECT_EQ(banner->m_statusView->m_HeaderLabel->text(), "Not enough players to start the game.");
    }
    // The status view and the grid take turns: one is hidden when the other shows.
    EXPECT_EQ(banner->m_grpUserGrid->gameObject().activeSelf(), !blocking);
  }
  // With enough players it is no time-out.
  Show(4, two, Record(4, 0, "ann^0,bob^0,cid^0", -5));
  // The player list still holds two, but the record has three accepted entries. The count that
  // matters is the record's, and three meets its minimum.
  EXPECT_FALSE(banner->m_statusView->gameObject().activeSelf());
  EXPECT_TRUE(banner->m_grpUserGrid->gameObject().activeSelf());
}

// A running countdown needs both an open status and time left; each of the three failing cases
// breaks one of the two.
TEST_F(InviteBanner, TheCountdownRunsOnlyWhileTheInviteIsOpenAndItsEndTellsWhetherItTimedOut) {
  struct Case {
    const char* what;
    int status;
    int64_t left;
    bool countdown;
  };
  const Case cases[] = {
      {"open", 0, 60, true}, {"ended", 3, 60, false}, {"cancelled", 4, 60, false}, {"no time left", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(4, std::nullopt, Record(4, c.status, "ann^0", c.left), false, c.left);
    EXPECT_EQ(Countdown(), c.countdown);
  }
  Show(4, std::nullopt, Record(4, 0, "ann^0", 60), false, 60);
  // The ring is the time left over a full length of 120 seconds: 60 left fills half, and 30
  // seconds later a quarter remains.
  EXPECT_NEAR(banner->m_miniView->m_timer->m_timer->fillAmount(), 60.0f / 120, 1e-3);
  ui.runFor(30);
  EXPECT_NEAR(banner->m_miniView->m_timer->m_timer->fillAmount(), 30.0f / 120, 0.01);
  // An update alone, without populating the card again, has to stop the ring too, although half a
  // minute is still left.
  banner->UpdateBanner(true, Mode(4), std::nullopt, QBGameInviteStatus::Ended);
  EXPECT_FALSE(Countdown()) << "the game has ended: no ring is left on the strip";

  banner->IsBlocking = true;
  // Cleared so that just the reports of the next invite are counted.
  expiries.clear();
  Show(4, std::nullopt, Record(4, 0, "ann^0", 2), false, 2);
  // Half a second past the 2-second limit, enough to catch a second report if the card sent one. A
  // single accepted player is below the minimum of 3, so the one report says true.
  ui.runFor(2.5);
  EXPECT_EQ(expiries, std::vector<bool>{true}) << "short of players when the time ran out";
  EXPECT_FALSE(Countdown());
  EXPECT_EQ(banner->m_statusView->m_HeaderLabel->text(), "Not enough players to start the game.");
}

// The first line depends on who sent the invite. The second is the game's title, followed by the
// team sizes for modes 3 and 2; mode 4, played as one group, gets no such ending.
TEST_F(InviteBanner, TheStripSaysWhoInvitedWhomToWhichGameAndMode) {
  struct Case {
    int mode;
    bool mine;
    const char* invite;
    const char* game;
  };
  games.game = testing::InviteGames::Game();
  const Case cases[] = {
      {4, false, "Ann has sent you an invite", "Quiz Party"},
      {4, true, "You sent an invite", "Quiz Party"},
      {3, false, "Ann has sent you an invite", "Quiz Party:2 vs 2"},
      {2, false, "Ann has sent you an invite", "Quiz Party:1 vs 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Show(c.mode, std::nullopt, Record(c.mode, 0, "ann^0", 60), c.mine);
    EXPECT_EQ(banner->m_miniView->m_inviteLabel->text(), c.invite);
    EXPECT_EQ(banner->m_miniView->m_gameLabel->text(), c.game);
  }
  // A team size of 3 reads "3 vs 3".
  games.game = std::make_shared<GameItem>(vintor::ParseJson(
      R"({"code":"QB-T01","title":"Quiz Party","modes":[{"m":3,"dur":120,"team":3,"min":6,"max":6}]})").object());
  // This game has just mode 3 with teams of 3, so the "3 vs 3" has to come from the mode's data
  // and not from its number.
  Show(3, std::nullopt, Record(3, 0, "ann^0", 60));
  EXPECT_EQ(banner->m_miniView->m_gameLabel->text(), "Quiz Party:3 vs 3");
  // The card behind the strip takes on the strip's colour.
  EXPECT_EQ(banner->m_inviteBG->color(), banner->m_miniView->m_banner->color());
}

// The card's picture over the content host: asked again every half second while it fails.
class InvitePicture : public InviteBanner {
 protected:
  // Starts from the settings in use and changes just the certificate authority, so that the
  // downloader accepts the content host's certificate and other settings stay as they were.
  InvitePicture() {
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
  }
  // HTTP settings are global, so they go back to their defaults for the tests that follow.
  ~InvitePicture() override { vintor::ConfigureHttp({}); }
  // Watches the picture callback, where Show() watches the expiry one. An empty address means the
  // card has no picture to fetch.
  void ShowPicture(const std::string& url) {
    banner->Populate(games.game, Mode(4), Now() + 60, "Ann", "", false, url, std::nullopt, 480, Now(),
                     Record(4, 0, "ann^0", 60), nullptr, [this] { ++picturesSet; });
  }
  // Frames of 1/60 s until `done`, the host answering on its own threads meanwhile; bounded
  // by real time.
  bool Until(const std::function<bool()>& done) {
    // Two clocks run here: each round advances the engine by 1/60 s and sleeps a real millisecond,
    // which gives the host's threads time to answer. The 30-second limit is in real time, so a
    // condition that never comes true ends in a failed check and not in a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
      engine.step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so the result tells whether the condition holds and not
    // merely that the loop ended.
    return done();
  }
  // Until no fetch is under way: every request made so far has reached the host.
  void Settle() {
    ASSERT_TRUE(Until([] { return FileDownloader::DownloadsInProgress().empty(); }));
  }

  testing::StandInContent content;
  int picturesSet = 0;
};

// At least three requests under a 503 show that a failure is followed by further attempts. During
// that time neither the callback nor the texture may be set.
TEST_F(InvitePicture, AFailedPictureIsAskedAgainUntilItArrivesAndIsKeptUnderItsAddressesHash) {
  const std::string path = "/jollivo/tiles/fusecheck_s.png", url = content.host.url(path);
  content.host.failPath(path, 503);
  ShowPicture(url);
  ASSERT_TRUE(Until([&] { return content.host.requestCount(path) >= 3; }));
  EXPECT_EQ(picturesSet, 0);
  EXPECT_EQ(banner->m_gameTexture->mainTexture(), nullptr);

  content.host.clearControls();
  // With the failure lifted, nothing is populated again: the card's own next retry has to bring
  // the picture.
  ASSERT_TRUE(Until([&] { return picturesSet == 1; }));
  EXPECT_NE(banner->m_gameTexture->mainTexture(), nullptr);
  // The picture takes 95 hundredths of the card's width, and the card's height then has to follow
  // the new content.
  EXPECT_EQ(banner->m_gameTexture->width(), int(480 * 0.95f));
  EXPECT_EQ(banner->m_parentWidget->height(), banner->Height());
  // The file name is the SHA-1 of the full address, so pictures of the same name at different
  // addresses do not overwrite each other.
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::path(FileDownloader::ImagesRootPath()) / vintor::Util::SHA1Encode(url)));
  // Two seconds span four retry intervals, so a loop that went on after its success would be
  // noticed.
  ui.runFor(2);
  EXPECT_EQ(picturesSet, 1) << "no more asking once it arrived";
}

TEST_F(InvitePicture, TheRetriesEndWhenTheCardIsPopulatedAgainOrDeactivated) {
  const std::string path = "/jollivo/tiles/no-such-picture.png";
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "populated again");
    // The deactivating pass ends with a hidden card, so each pass makes sure it starts from an
    // active one.
    banner->gameObject().setActive(true);
    ShowPicture(content.host.url(path));
    ASSERT_TRUE(Until([&] { return content.host.requestCount(path) >= 2; }));
    if (deactivate) banner->Hide();
    else ShowPicture("");
    // A request already under way may still reach the host after the retries have stopped. Waiting
    // for it first keeps it out of the comparison below.
    Settle();
    const size_t asked = content.host.requestCount(path);
    // Six retry intervals pass, then the second Settle lets a late request arrive and be counted.
    ui.runFor(3);
    Settle();
    EXPECT_EQ(content.host.requestCount(path), asked);
  }
}

TEST_F(InvitePicture, TheStripsIconIsAskedAgainUntilItArrives) {
  const std::string path = "/jollivo/tiles/fusecheck_s.png";
  // The icon's address is part of the game's data, so the game is replaced before the card is
  // populated. The card's own picture stays empty, which leaves the icon as the one thing being
  // fetched here.
  games.game = testing::InviteGames::Game(R"(,"thumb_s":")" + content.host.url(path) + R"(")");
  content.host.failPath(path, 503);
  ShowPicture("");
  ASSERT_TRUE(Until([&] { return content.host.requestCount(path) >= 3; }));
  EXPECT_EQ(banner->m_miniView->m_icon->mainTexture(), nullptr);
  content.host.clearControls();
  ASSERT_TRUE(Until([&] { return banner->m_miniView->m_icon->mainTexture() != nullptr; }));
  // Icons are kept in the game's own download folder under the name the game gives them, unlike
  // the card's picture, which is stored under a hash.
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::path(GameItem::DownloadRootPath()) / games.game->Thumb_Small_FileName()));
}

}  // namespace
}  // namespace quenbrook
