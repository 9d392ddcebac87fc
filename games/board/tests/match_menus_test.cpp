// The online match's prize information panel in virtual time: its amounts by table, its
// container by count, its slide and its own hiding.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/tests/AppFolders.h"
#include "games/board/online/ShowInfoScreen.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

// Covers the prize panel twice: its amounts as a plain function checked against a table, then the
// live panel stepped through virtual time. The panel reads its table from the PlayerProfile
// statics, so the second test sets them before ShowInfo and resets them at its end. Every wait
// advances in steps of this length, so the checks sit a few frames past each expected moment.
constexpr double kFrame = 1.0 / 60;

TEST(InfoPanelPrizes, ByPlayTypeAndCount) {
  struct Case {
    bool friends;
    int players;
    InfoPrizes prizes;
  };
  // Among friends the pot is bet times players, and second place gets its stake back from three
  // players up: at 500 each, four players give 1500 + 500 = 2000. Otherwise first is the fixed 180
  // whatever the count. Five players show nothing, with empty texts.
  for (const Case& c : {Case{true, 2, {true, false, "1000", "500", "0"}}, Case{true, 3, {true, true, "1000", "1000", "500"}},
                        Case{true, 4, {true, true, "1500", "1500", "500"}}, Case{true, 5, {false, true, "", "", ""}},
                        Case{false, 2, {true, false, "180", "180", "500"}}, Case{false, 4, {true, true, "180", "180", "500"}}}) {
    const InfoPrizes prizes = InfoPanelPrizes(c.friends, c.players, 500, 180);
    EXPECT_EQ(prizes.shown, c.prizes.shown) << c.friends << c.players;
    EXPECT_EQ(prizes.fourPlayers, c.prizes.fourPlayers) << c.friends << c.players;
    EXPECT_EQ(prizes.p2First, c.prizes.p2First) << c.friends << c.players;
    EXPECT_EQ(prizes.p4First, c.prizes.p4First) << c.friends << c.players;
    EXPECT_EQ(prizes.p4Second, c.prizes.p4Second) << c.friends << c.players;
  }
}

TEST(InfoPanel, ThreeFriendsUseTheFourPlayerContainerAndThePanelSlidesBackUpAfterFiveSecondsOrAtAReturnTap) {
  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  PlayerProfile::ResetStatics();
  PlayerProfile::IsFriendMode = PlayerProfile::isOnLineMode = true;
  PlayerProfile::iPlayerJoinInVsFriend = 3;
  PlayerProfile::iBetAmaount = 500;
  auto info = engine::GameObject::create("DQ_LudoInGame")->addComponent<ShowInfoScreen>();
  info->ShowInfo();
  EXPECT_TRUE(info->m_P4->activeSelf());
  EXPECT_FALSE(info->m_P2->activeSelf());
  EXPECT_EQ(info->lbl_P4First->text(), "1000");
  EXPECT_EQ(info->lbl_P4Second->text(), "500");
  const auto y = [&] { return info->m_Slide->transform().localPosition().y; };
  EXPECT_FLOAT_EQ(y(), 110);
  engine.runFor(0.45, kFrame);
  EXPECT_FLOAT_EQ(y(), -15) << "slid down in 0.4 s";
  // This brings the clock to 4.85 s, just short of the 5 s hiding; the next 0.2 s crosses it to
  // 5.05 s.
  engine.runFor(4.4, kFrame);
  EXPECT_TRUE(info->isTouchEnable);
  EXPECT_FLOAT_EQ(y(), -15);
  engine.runFor(0.2, kFrame);
  EXPECT_FALSE(info->isTouchEnable) << "hiding by itself at 5 s";
  engine.runFor(0.3, kFrame);
  EXPECT_FLOAT_EQ(y(), 110);

  // Shown again, a return tap hides it early.
  info->ShowInfo();
  engine.runFor(1, kFrame);
  info->ReturnButtonOnTap();
  EXPECT_FALSE(info->isTouchEnable);
  engine.runFor(0.3, kFrame);
  EXPECT_FLOAT_EQ(y(), 110);
  engine::destroyImmediate(info->gameObject());
  // The statics outlive the panel, so friend mode and the bet would otherwise carry into whatever
  // test runs next.
  PlayerProfile::ResetStatics();
}

}  // namespace
}  // namespace jollivo::dicequest
