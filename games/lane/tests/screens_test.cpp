// The screens around a match: the versus intro before it, the overtime banners, the result
// popups and the game-over screens after a match against the bot and after two players on one phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/FigureWidget.h"
#include "games/lane/core/AvatarManager.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/AvatarNickNameScript.h"
#include "games/lane/match/HC_ChooseBehaviourScript.h"
#include "games/lane/match/HC_OverTimePopupScript.h"
#include "games/lane/match/HC_WinLosePopupScript.h"
#include "games/lane/match/ParticleSortLayerScript.h"
#include "games/lane/match/MatchScreens.h"
#include "games/lane/menu/HC_MenuPopups.h"
#include "games/lane/tests/match_support.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::lane::testing {
namespace {

// Tests load a match with or without its intro, end it by hand and read the screen that follows.
// From SetUp on, a listener records each analytics event, and Events counts them. Without
// VsComputer or a live mode set by the test, a finished match goes to the local two-player screen
// or the tutorial's.
class Screens : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The two lists grow together, so index i means the same event in both: names holds the bare
    // name for exact matching, events the name followed by its parameters as JSON. An event
    // without parameters is stored as its name and a space.
    logged = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          events.push_back(name + " " + (params ? vintor::WriteJson(vintor::JsonValue(params)) : std::string()));
          names.push_back(name);
        });
    quenbrook::PlayerProfile::SetOpponentName("Rival");
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be removed before the fixture is destroyed;
    // a later event would otherwise write into dead vectors.
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(logged);
    // These two are static and tests here change them, so they return to the values that later
    // tests start from: step 0, and -1 for no forced behaviour.
    PlayerProfile::ftue_step_no = 0;
    Hornclash::GameConfig::iBotBehaviourIndex = -1;
    MatchTest::TearDown();
  }
  void VsComputer() {
    PlayerProfile::isAIMode = true;
    PlayerProfile::round_type = "vs_bot";
  }
  // The match scene with its intro, to its first frame.
  void LoadWithIntro() {
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kInGameSceneName);
    // These two frames are part of the intro's running time, and a test that measures the
    // hand-over has to count them.
    engine.step(kFrame);
    engine.step(kFrame);
    manager = HC_InGameManager::Instance();
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(manager);
    blue = manager->PlayerScript;
    red = manager->OpponentScript;
  }
  // Events named `name` whose parameters mention `part`.
  int Events(const std::string& name, const std::string& part = "") {
    int count = 0;
    for (size_t i = 0; i < events.size(); ++i)
      count += names[i] == name && events[i].find(part) != std::string::npos;
    return count;
  }
  // The match ended now, run to its game-over screen.
  void EndMatch(bool isBlueLose, bool isDraw) {
    // Blue's win is the case where both flags are false. The four seconds let the end sequence run
    // through to its screen.
    manager->StartGameOver(isBlueLose, isDraw);
    Frames(4);
  }

  std::vector<std::string> events, names;
  uint64_t logged = 0;
};

TEST_F(Screens, TheIntroHandsOverTwoSecondsAfterItsStepsAndNamesTheStoredOpponent) {
  VsComputer();
  LoadWithIntro();
  ASSERT_TRUE(manager->vsScreen->gameObject().activeSelf());
  // LoadWithIntro has already run two frames, so this stops two frames short of 3.5 s. The six
  // frames below go to about four frames past it, which pins the hand-over to a window of six
  // frames.
  Frames(3.5 - 4 * kFrame);
  EXPECT_FALSE(blue->listSlots[0]->card) << "nothing dealt before the hand-over";
  EXPECT_TRUE(manager->vsScreen->gameObject().activeSelf());
  Frames(6 * kFrame);
  EXPECT_TRUE(blue->listSlots[0]->card) << "the match started";
  EXPECT_FALSE(manager->vsScreen->gameObject().activeSelf());
  // One stored name has to reach the intro's label, the profile and the match's own label for red.
  EXPECT_EQ(manager->vsScreen->lbl_RedPlayerName->text(), "Rival");
  EXPECT_EQ(PlayerProfile::OppPlayerName, "Rival");
  EXPECT_EQ(red->lbl_PlayerName->text(), "Rival");
  EXPECT_EQ(red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->spriteName(), PlayerProfile::OppAvatarImageName);
  EXPECT_EQ(Events("hcz_ui_open", "hcz_select_game_mode"), 1);
}

TEST_F(Screens, EachIntroDrawsANewPlayerAvatarAndNamesTheNicknameStoredThen) {
  VsComputer();
  std::set<std::string> drawn;
  std::set<std::string> players;
  // The drawn avatar is checked against this set, so a picture outside the visible player avatars
  // fails even if it differs from the last one.
  for (const auto& avatar : Hornclash::AvatarManager::AllVisiblePlayerAvatars()) players.insert(avatar->Image());
  for (int intro = 0; intro < 6; ++intro) {
    // The name changes only before the last intro, so a name kept from an earlier one would show
    // up as "Rival" there.
    if (intro == 5) quenbrook::PlayerProfile::SetOpponentName("Nemesis");
    LoadWithIntro();
    Frames(3.6);
    EXPECT_EQ(players.count(PlayerProfile::OppAvatarImageName), 1u) << PlayerProfile::OppAvatarImageName;
    drawn.insert(PlayerProfile::OppAvatarImageName);
    EXPECT_EQ(PlayerProfile::OppPlayerName, intro == 5 ? "Nemesis" : "Rival");
  }
  // Any single draw may repeat the one before it, so the test asks only that six intros do not all
  // give the same avatar.
  EXPECT_GT(drawn.size(), 1u);
}

TEST_F(Screens, AnEmptyAvatarListLeavesTheOpponentsSpriteAsItWas) {
  // The list does hold one entry, but marked isai it is not among the player avatars, which leaves
  // the intro nothing to draw from.
  WriteData("Hornclash/Avatar", R"({"avataritems": [{"id": "A", "img": "UserIcon_1", "isv": true, "isai": true}]})");
  VsComputer();
  LoadWithIntro();
  Frames(3.6);
  EXPECT_EQ(manager->vsScreen->spr_RedPlayerIcon->spriteName(), "HC_Avatar");
  // No image name is stored either, so the placeholder sprite and the empty name go together.
  EXPECT_EQ(PlayerProfile::OppAvatarImageName, "");
  EXPECT_TRUE(blue->listSlots[0]->card) << "the match still starts";
}

TEST_F(Screens, BackDuringTheIntroLoadsTheMenuAtNormalSpeedAndStartsNothing) {
  VsComputer();
  LoadWithIntro();
  Frames(1);
  // Half speed is set first so that the return to 1 can be seen; at normal speed the check below
  // would prove nothing.
  engine::Time::setTimeScale(0.5f);
  manager->vsScreen->BackButtonOnTap(true);
  // With the second before the tap this makes 4 s, past the 3.5 s at which the intro hands over.
  // An intro that survived the tap would have dealt cards by now.
  Frames(3);
  // The menu's load asks the game's content, which this test does not serve; the binary's
  // test follows it there.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(blue->listSlots[0]->card) << "no match started";
  EXPECT_FALSE(manager->IsCountdownDone());
  // The same event is counted once when the intro does hand over, so zero here shows that the
  // hand-over was never reached.
  EXPECT_EQ(Events("hcz_ui_open", "hcz_select_game_mode"), 0);
}

TEST_F(Screens, TheBotScreenCountsTheResultOnceAndShowsItForTheLocalPlayer) {
  struct Case {
    bool isBlueLose, isDraw;
    const char* label;
    const char* result;
    const char* screen;
  };
  // The three cases run one after another in one test, each with a match of its own.
  for (const Case& c : {Case{true, false, "LOSER", "lost", "scr_game_end_defeat"},
                        Case{false, false, "WINNER!", "won", "scr_game_end_victory"},
                        Case{false, true, "TIE", "tie", "scr_game_end_tie"}}) {
    VsComputer();
    // The totals carry over from one case to the next, so each case compares the difference from
    // here and not the total itself.
    const int wins = PlayerProfile::iWinCount(), losses = PlayerProfile::iLostCount(), ties = PlayerProfile::iTieCount();
    const auto lastResults = PlayerProfile::arrWinLostPer().value_or(PlayerProfile::Names{});
    // Events of the earlier case go, or the counts of exactly one below would include them.
    events.clear();
  names.clear();
    LoadMatch();
    PastCountdown();
    EndMatch(c.isBlueLose, c.isDraw);
    auto screen = manager->botGameOverScreen;
    ASSERT_TRUE(screen->gameObject().activeInHierarchy()) << c.label;
    EXPECT_EQ(screen->lbl_BluePlayerStatus->text(), c.label);
    EXPECT_EQ(screen->lbl_BluePlayerName->text(), blue->lbl_PlayerName->text());
    EXPECT_EQ(screen->lbl_ArenaIndex->text(), "Arena 1");
    EXPECT_EQ(PlayerProfile::round_result, c.result);
    // The flags convert to 0 or 1, so exactly one of the three totals may rise by one and the
    // other two must stay.
    EXPECT_EQ(PlayerProfile::iWinCount() - wins, !c.isBlueLose && !c.isDraw);
    EXPECT_EQ(PlayerProfile::iLostCount() - losses, c.isBlueLose);
    EXPECT_EQ(PlayerProfile::iTieCount() - ties, c.isDraw);
    const auto results = PlayerProfile::arrWinLostPer().value_or(PlayerProfile::Names{});
    if (c.isDraw) { EXPECT_EQ(results, lastResults) << "a draw leaves the last results"; }
    else EXPECT_EQ(results.back(), c.isBlueLose ? "0" : "1");
    EXPECT_EQ(Events("hcz_round_end"), 1) << c.label;
    EXPECT_EQ(Events("hcz_ui_open", c.screen), 1) << c.label;
    EXPECT_FALSE(manager->localGameOverScreen->gameObject().activeSelf());
  }
}

TEST_F(Screens, HomeMovesTheTutorialsSixthStepOnOnceAndLoadsTheMenu) {
  VsComputer();
  LoadMatch();
  PastCountdown();
  EndMatch(false, false);
  // Set only after the match has ended, so that nothing but the tap can move the step.
  PlayerProfile::ftue_step_no = 6;
  events.clear();
  names.clear();
  manager->botGameOverScreen->MainMenuButtonOnTap(true);
  EXPECT_EQ(PlayerProfile::ftue_step_no, 7);
  EXPECT_EQ(PlayerProfile::ftue_step_name, "hcz_07_scrn_play_again_1");
  // The round's result moves over to last_round_result, where the next round can still read it.
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  EXPECT_EQ(Events("hcz_ftue", "hcz_07_scrn_play_again_1"), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  events.clear();
  names.clear();
  // Called directly this time with the step at 7: it must neither advance again nor log a second
  // event.
  GameOver::KeepRoundAndStep();
  EXPECT_EQ(PlayerProfile::ftue_step_no, 7) << "step 7 stays";
  EXPECT_TRUE(events.empty());
}

TEST_F(Screens, TheRoundEndEventFollowsTheRoundType) {
  // A negative bots marks a round type that must log nothing.
  for (auto [type, bots] : {std::pair{"vs_player", 0}, std::pair{"vs_bot", 1}, std::pair{"vs_pvp_player", 0},
                            std::pair{"vs_pvp_bot", 1}, std::pair{"practice", -1}}) {
    PlayerProfile::round_type = type;
    events.clear();
  names.clear();
    GameOver::LogRoundEnded();
    if (bots < 0) {
      EXPECT_TRUE(events.empty()) << type;
      continue;
    }
    // The single event is asserted before events[0] is read, as the list would otherwise be empty.
    ASSERT_EQ(Events("hcz_round_end"), 1) << type;
    EXPECT_NE(events[0].find(type), std::string::npos) << events[0];
  }
}

TEST_F(Screens, TheLocalScreenShowsBothSidesAndReplayStartsAnotherLocalMatch) {
  // VsComputer is not called, so the match is one between two players on the phone and ends on the
  // local screen.
  LoadMatch();
  PastCountdown();
  EndMatch(true, false);
  auto screen = manager->localGameOverScreen;
  ASSERT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->lbl_BluePlayerStatus->text(), "LOSER");
  EXPECT_EQ(screen->lbl_RedPlayerStatus->text(), "WINNER!");
  EXPECT_EQ(screen->lbl_RedPlayerName->text(), red->lbl_PlayerName->text());
  EXPECT_EQ(screen->m_RedPlayerBase->transform().localPosition().x, 0) << "slid in";
  // The stored result is blue's, although this screen shows both sides.
  EXPECT_EQ(PlayerProfile::round_result, "lost");
  EXPECT_EQ(Events("hcz_round_end"), 1);

  // "new" is put in first so that "continue" can only come from the replay tap.
  PlayerProfile::round_start_type = "new";
  screen->ReplayButtonOnTap();
  EXPECT_EQ(PlayerProfile::round_type, "vs_player");
  EXPECT_EQ(PlayerProfile::round_start_type, "continue");
  // The backend hears of the match some time after the tap, so the test pumps until it does
  // instead of looking once.
  ASSERT_TRUE(Pump([&] { return Matches().size() == 1; })) << "a local match started on the backend";
}

TEST_F(Screens, TheTutorialScreenFillsHalfABarAGameAndReadsHomeFromTheSecond) {
  for (auto [games, fill, home] : {std::tuple{1, 0.5f, false}, std::tuple{2, 1.0f, true}}) {
    // In the tutorial's second match, with as many games counted on the server.
    Hold(Record({{"tt", 1}, {"wn", games - 1}}));
    ASSERT_EQ(PlayerProfile::iGameCount(), games);
    events.clear();
    names.clear();
    LoadMatch();
    PastCountdown();
    EndMatch(false, false);
    auto screen = manager->tutorialGameOverScreen;
    ASSERT_TRUE(screen->gameObject().activeInHierarchy()) << games;
    // The bar needs further time after the screen appears to run to its end: one game of two fills
    // 0.5, two fill 1.0.
    Frames(4);
    EXPECT_NEAR(screen->spr_ProgressBarFiller->fillAmount(), fill, 0.001f) << games;
    EXPECT_EQ(screen->lbl_ButtonText->text() == "Home", home) << games;
    EXPECT_EQ(screen->m_TutorialCompleted->activeSelf(), home) << "a full bar gives way to the completion";
    EXPECT_EQ(PlayerProfile::round_result, "won");
    EXPECT_EQ(Events("hcz_round_end"), 1);
    EXPECT_EQ(Events("hcz_ui_open", "scr_game_end_victory"), 1);
  }
}

TEST_F(Screens, TheOnlineScreenCountsADrawOnceAndNamesItOnBothSides) {
  // Live mode sends the end of the match to the online screen.
  PlayerProfile::isLiveMode = true;
  const int ties = PlayerProfile::iTieCount();
  const auto lastResults = PlayerProfile::arrWinLostPer().value_or(PlayerProfile::Names{});
  LoadMatch();
  PastCountdown();
  EndMatch(false, true);
  Frames(2);
  // Switched off before the assertions, because a failed ASSERT leaves the test at once and this
  // fixture's TearDown does not reset the flag.
  PlayerProfile::isLiveMode = false;
  auto screen = manager->onlineGameOverScreen;
  ASSERT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->lbl_BluePlayerStatus->text(), "TIE");
  EXPECT_EQ(screen->lbl_RedPlayerStatus->text(), "TIE");
  EXPECT_EQ(PlayerProfile::iTieCount(), ties + 1);
  EXPECT_EQ(PlayerProfile::arrWinLostPer().value_or(PlayerProfile::Names{}), lastResults) << "a draw adds no result";
  EXPECT_EQ(PlayerProfile::round_result, "tie");
}

// The match's one rate-us screen, held by the manager and the online game-over screen: an
// online match's end leaves it hidden; shown, it slides in over that screen and Later closes it.
TEST_F(Screens, TheMatchsRateUsScreenIsHeldByTheManagerAndTheOnlineScreenAndSlidesInOverIt) {
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  PastCountdown();
  // Blue loses here, and the rate-us screen must still be hidden once the end has run.
  EndMatch(true, false);
  Frames(2);
  PlayerProfile::isLiveMode = false;
  auto online = manager->onlineGameOverScreen;
  auto rate = manager->m_RateUsScreen;
  ASSERT_TRUE(rate);
  // The handles are compared, not the contents, so two equal screens would fail.
  EXPECT_TRUE(online->m_RateUsScreen == rate) << "one screen, held by both";
  ASSERT_TRUE(online->gameObject().activeInHierarchy());
  EXPECT_FALSE(rate->gameObject().activeSelf()) << "nothing in the match shows it";

  rate->gameObject().setActive(true);
  // Read before any frame runs: showing the screen must itself put the container at its start
  // below, or it would flash in its final place.
  EXPECT_FLOAT_EQ(rate->m_RateUsScreenContainer->transform().localPosition().y, -800);
  Frames(0.6);
  EXPECT_FLOAT_EQ(rate->m_RateUsScreenContainer->transform().localPosition().y, 0);
  // The highest depth of the game-over screen is set against the lowest of the rate-us screen, so
  // not a single widget may interleave. Inactive children are included, since they may be shown
  // later.
  int below = 0, above = 1000;
  for (const auto& widget : online->gameObject().getComponentsInChildren<engine::ui::Widget>(true))
    below = std::max(below, widget->depth());
  for (const auto& widget : rate->gameObject().getComponentsInChildren<engine::ui::Widget>(true))
    above = std::min(above, widget->depth());
  EXPECT_GT(above, below) << "drawn over the game-over screen";
  const int showOn = PlayerProfile::iRatePopupShowOn();
  rate->m_LaterButton->click();
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // Later closes the screen and also moves the count at which it is next due on by one.
  EXPECT_EQ(PlayerProfile::iRatePopupShowOn(), showOn + 1);
  EXPECT_TRUE(online->gameObject().activeInHierarchy()) << "the game-over screen stays";
}

// The arena's trophies as the server holds them once the end is counted; every read asks it.
TEST_F(Screens, TheOnlineTrophiesFollowTheServerTheLossShowsItsFullCostAndTheOpponentNeverDropsBelowZero) {
  // Each case gives the trophies the server holds after the end and the count the opponent had in
  // the match, then the three texts expected from them.
  struct Case {
    const char* name;
    bool isBlueLose;
    int server;  // the arena's trophies on the server after the end
    int theirs;  // the opponent's count shown in the match
    const char* blueReward;
    const char* redReward;
    const char* redCount;
  };
  LoadMatch();
  auto screen = manager->onlineGameOverScreen;
  // No match is ended here; the screen is shown by hand and its two steps, the calculation and the
  // animation, are run directly.
  screen->gameObject().setActive(true);
  // In the loss the server is left with 0, yet blue's label shows the whole -20; red goes from 50
  // to 50 + 30 = 80. In the win blue gains nothing, and red's 5 - 20 would be -15 but stops at 0.
  for (const Case& c : {Case{"a loss that left fewer than its cost", true, 0, 50, "-20", "+30", "80"},
                        Case{"a win at the pool", false, 300, 5, "+0", "-20", "0"}}) {
    // The record must be in place before CalculatingPoints, which takes the arena's trophies from
    // it.
    Hold(Record({{"tt", 2}, {"xp", 10}, {"tr-001", c.server}}));
    screen->CalculatingPoints(c.isBlueLose, false);
    EXPECT_EQ(Store()->GetInt("AR-001AreanaTrophy"), c.server) << c.name;
    // The opponent's count is set before the animation, which starts from it.
    red->iTrophyCount = c.theirs;
    screen->startRoutine(screen->TrophyAnimation(false, c.isBlueLose, blue, red), "TrophyAnimation");
    Frames(2.5);
    EXPECT_EQ(screen->lbl_Blue_TrophyRewardCount->text(), c.blueReward) << c.name;
    EXPECT_EQ(screen->lbl_Red_TrophyRewardCount->text(), c.redReward) << c.name;
    EXPECT_EQ(screen->lbl_Red_TrophyCount->text(), c.redCount) << c.name;
  }
}

TEST_F(Screens, TheBehaviourPanelMarksTheCurrentIndexAndATapForcesItsEntry) {
  LoadMatch();
  auto object = engine::GameObject::create("Panel", manager->gameObject());
  // The panel stays inactive until its marks are filled in, so the code that runs when it is shown
  // finds a complete list.
  object->setActive(false);
  auto panel = object->addComponent<HC_ChooseBehaviourScript>();
  for (int i = 0; i < HC_ChooseBehaviourScript::kButtons; ++i)
    panel->listSelect[size_t(i)] = engine::GameObject::create("Mark-" + std::to_string(i), *object);
  // All marks that are on are collected, so a second one left on fails as surely as a wrong one.
  const auto marked = [&panel] {
    std::vector<int> on;
    for (int i = 0; i < HC_ChooseBehaviourScript::kButtons; ++i)
      if (panel->listSelect[size_t(i)]->activeSelf()) on.push_back(i);
    return on;
  };
  // Button i stands for index i - 1, so index 2 marks button 3, a tap on 5 sets index 4, and a tap
  // on 0 gives -1, which forces nothing.
  Hornclash::GameConfig::iBotBehaviourIndex = 2;
  object->setActive(true);
  EXPECT_EQ(marked(), std::vector<int>{3});
  panel->OnTap(5);
  EXPECT_EQ(Hornclash::GameConfig::iBotBehaviourIndex, 4);
  EXPECT_EQ(marked(), std::vector<int>{5});
  panel->OnTap(0);
  EXPECT_EQ(Hornclash::GameConfig::iBotBehaviourIndex, -1) << "the ladder chooses again";
  EXPECT_EQ(marked(), std::vector<int>{0});
}

// The name-and-avatar screen, shown on the match scene where it lies hidden.
class NameScreen : public Screens {
 protected:
  // Each call loads a new match. The one step after showing the screen lets it fill in its content
  // before a test reads it.
  Handle<Hornclash::AvatarNickNameScript> Open() {
    LoadMatch();
    auto screen = manager->avatarNickNameScreen;
    screen->gameObject().setActive(true);
    engine.step(kFrame);
    return screen;
  }
};

TEST_F(NameScreen, TheGridHoldsTheVisiblePlayerAvatarsShuffledAndStoresTheFirstAtOnce) {
  std::set<std::string> players;
  for (const auto& avatar : Hornclash::AvatarManager::AllVisiblePlayerAvatars()) players.insert(avatar->Image());
  auto screen = Open();
  // The equal size, together with the membership check on each item, leaves no room for a foreign
  // avatar.
  ASSERT_EQ(screen->listAvatars.size(), players.size());
  std::vector<std::string> order;
  for (const auto& item : screen->listAvatars) {
    EXPECT_EQ(players.count(item->ImageName), 1u) << item->ImageName << " is a visible player avatar";
    order.push_back(item->ImageName);
  }
  EXPECT_EQ(PlayerProfile::AvatarImageName(), order.front()) << "stored before any confirm";
  Frames(0.1);
  EXPECT_TRUE(screen->listAvatars.front()->SelecteBg->activeSelf());
  // Index 3 needs at least four visible avatars in the shipped list.
  screen->listAvatars[3]->BGOnTap();
  EXPECT_EQ(PlayerProfile::AvatarImageName(), order[3]);
  EXPECT_FALSE(screen->listAvatars.front()->SelecteBg->activeSelf());
  EXPECT_EQ(screen->spr_Player_iCon->spriteName(), order[3]);

  std::vector<std::string> again;
  // A fair shuffle may repeat an order, so up to four rebuilds are allowed and the loop stops at
  // the first new one. With only four avatars a repeat has a chance of 1 in 24, and four in a row
  // 1 in 331,776.
  for (int i = 0; i < 4 && (again.empty() || again == order); ++i) {
    // Children go from last to first, because removing one would shift the indices of those after
    // it.
    for (int c = screen->m_Grid->transform().childCount() - 1; c >= 0; --c)
      engine::destroyImmediate(screen->m_Grid->transform().child(c)->gameObject());
    // Cleared by hand along with the objects, so that no handle to a destroyed item is left in the
    // list.
    screen->listAvatars.clear();
    screen->DisplayAvatars();
    again.clear();
    for (const auto& item : screen->listAvatars) again.push_back(item->ImageName);
  }
  EXPECT_NE(again, order) << "a new order at each build";
}

// The offered nickname is a name of the shipped document's list with a number below 998
// straight after it; without the document it is the number alone.
TEST_F(NameScreen, TheOfferedNicknameIsAListedNameFollowedByANumberBelow998) {
  std::set<std::string> listed;
  const vintor::JsonObjectPtr document = Hornclash::HC_Util::NickNamesJson();
  ASSERT_TRUE(document);
  for (const auto& entry : *document->at("Names").array()) listed.emplace(entry.asString());
  // A set drops duplicates, so 20 here also means that the names are all different.
  ASSERT_EQ(listed.size(), 20u);
  auto screen = Open();
  for (int i = 0; i < 30; ++i) {
    const std::string nickname = screen->RandomNickname();
    // The nickname is split at its first digit: "Wren42" gives the name "Wren" and the number 42.
    // This works only as long as no listed name holds a digit.
    const size_t digits = nickname.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << nickname;
    EXPECT_EQ(listed.count(nickname.substr(0, digits)), 1u) << nickname;
    EXPECT_LT(std::stoi(nickname.substr(digits)), 998) << nickname;
  }
  // The second half runs without the document. The check after it shows that the document is read
  // anew and not kept from the first read.
  std::filesystem::remove(folders.resources / "Hornclash/NickNames.json");
  EXPECT_FALSE(Hornclash::HC_Util::NickNamesJson());
  const std::string bare = Open()->RandomNickname();
  EXPECT_EQ(bare.find_first_not_of("0123456789"), std::string::npos) << bare;
}

TEST_F(NameScreen, AShortOrEmptyNameIsRefusedForTwoSecondsAndFourUnitsAreTaken) {
  auto screen = Open();
  const std::string offered = screen->m_PlayerInput->value();
  ASSERT_FALSE(offered.empty());
  // The same split as in the nickname test, here on the name that the screen itself put into the
  // input.
  const std::string digits = offered.substr(offered.find_first_of("0123456789"));
  EXPECT_LE(std::stoi(digits), 997);
  // The name is searched for with its quotes, so a mere part of a listed name, such as "Wre", is
  // not accepted.
  EXPECT_NE(std::string(R"(["Wren","Juniper","Bramble","Clover","Flint","Hazel","Maple","Pip","Rowan","Sable","Tansy","Umber","Vale","Willow","Yarrow","Aspen","Birch","Cedar","Dune","Ember"])")
                .find("\"" + offered.substr(0, offered.size() - digits.size()) + "\""),
            std::string::npos)
      << offered << " is a name of the list and a number";
  // The last name is three characters but five bytes in UTF-8. A length taken in bytes would let
  // it pass, so its refusal shows that characters are counted.
  for (auto [name, alert] : {std::pair{"", "Please enter a name!"}, std::pair{"Ann", "Name must be more than 3 characters!"},
                             std::pair{"\xc3\xa9l\xc3\xa9", "Name must be more than 3 characters!"}}) {
    screen->m_PlayerInput->setValue(name);
    screen->CloseButtonOnTap();
    EXPECT_TRUE(screen->lbl_AlertMsg->gameObject().activeSelf()) << name;
    EXPECT_EQ(screen->lbl_AlertMsg->text(), alert);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // 1.9 s and 0.2 s stand just before and just after the 2 s limit. Each alert has therefore
    // gone before the next name is tried.
    Frames(1.9);
    EXPECT_TRUE(screen->lbl_AlertMsg->gameObject().activeSelf());
    Frames(0.2);
    EXPECT_FALSE(screen->lbl_AlertMsg->gameObject().activeSelf()) << "hidden after 2 s";
  }
  // Four characters is the shortest name that is taken.
  screen->m_PlayerInput->setValue("Anna");
  screen->CloseButtonOnTap();
  EXPECT_FALSE(screen->gameObject().activeSelf()) << "with action -1 a valid name only hides the screen";
  EXPECT_TRUE(HC_InGameManager::Instance()) << "nothing was loaded";
}

TEST_F(Screens, TheOvertimeBannersNameTheRateLastAboutThreeSecondsAndHoldWhilePaused) {
  for (auto [rate, text] : {std::pair{"2", "x2 mana"}, std::pair{"1.5", "x1.5 mana"}}) {
    std::string tuning = kMatchTuning;
    const std::string key = "\"manaGenRateIncByBaseTime\": 2";
    // The new rate replaces the old one in the tuning text. If the key were not in it, replace
    // would throw on the bad position, so the test cannot run on unchanged tuning unnoticed.
    tuning.replace(tuning.find(key), key.size(), "\"manaGenRateIncByBaseTime\": " + std::string(rate));
    // Written before LoadMatch, so the match starts with this rate.
    WriteData("Hornclash/Config", tuning);
    LoadMatch();
    PastCountdown();
    auto banners = manager->overTimePopup;
    // The banners are started directly, without playing up to overtime.
    banners->startRoutine(banners->Show(), "Show");
    Frames(0.1);
    EXPECT_TRUE(banners->m_OverTimeCantainer->activeSelf());
    EXPECT_FALSE(banners->m_Mana2X->activeSelf());
    // At 1.6 s the first banner has given way to the second; the two are not on together.
    Frames(1.5);
    EXPECT_FALSE(banners->m_OverTimeCantainer->activeSelf());
    ASSERT_TRUE(banners->m_Mana2X->activeSelf()) << rate;
    // The rate is printed without trailing zeros: "x2 mana", but "x1.5 mana".
    EXPECT_EQ(banners->lbl_x2mana1->text(), text);
    EXPECT_EQ(banners->lbl_x2mana2->text(), text);
    engine::Time::setTimeScale(0);
    // Five seconds of frames pass at time scale 0. A timer on real time would have closed the
    // banner.
    Frames(5);
    EXPECT_TRUE(banners->m_Mana2X->activeSelf()) << "held while paused";
    engine::Time::setTimeScale(1);
    // Leaving out the pause this is 0.1 + 1.5 + 1.1 = 2.7 s, still shown; the next half second
    // makes 3.2 s and it is gone.
    Frames(1.1);
    EXPECT_TRUE(banners->m_Mana2X->activeSelf());
    Frames(0.5);
    EXPECT_FALSE(banners->m_Mana2X->activeSelf()) << "about 3.1 s of game time in all";
  }
}

TEST_F(Screens, AnEffectsParticlesAndThoseBelowItGoToTheForegroundAtTheirOrder) {
  LoadMatch();
  auto effect = engine::GameObject::create("Effect", manager->gameObject());
  auto own = effect->addComponent<engine::anim::ParticleSystem>();
  auto child = engine::GameObject::create("Sparks", *effect)->addComponent<engine::anim::ParticleSystem>();
  auto other = engine::GameObject::create("Elsewhere", manager->gameObject())->addComponent<engine::anim::ParticleSystem>();
  // Added after both particle systems, and given its order before the first step, so the values
  // are ready when the script runs.
  effect->addComponent<ParticleSortLayerScript>()->sortingOrder = 4;
  engine.step(kFrame);
  for (const auto& particles : {own, child}) {
    EXPECT_EQ(particles->sortingLayer.get(), "foreground");
    EXPECT_EQ(particles->sortingOrder, 4);
  }
  // The third system sits beside the effect under the same parent, which shows that the script
  // reaches downwards only.
  EXPECT_EQ(other->sortingLayer.get(), "Default");
}

// Result popups made on the running match, their towers as the sides left them.
class Popups : public Screens {
 protected:
  void Start() {
    LoadMatch();
    PastCountdown();
  }
  static void Fell(const Handle<HC_PlayerScript>& side, std::initializer_list<int> towers) {
    // A tower counts as fallen when its health bar is empty, so the tests fell one by setting the
    // fill to 0 without any fight. This must happen before the popup is built for it.
    for (int i : towers) side->listTowerHealthScript[size_t(i)]->sprt_HealthFiller->setFillAmount(0);
  }
  Handle<HC_WinLosePopupScript> Popup(const Handle<HC_PlayerScript>& side, int code, float delay = -1, bool closing = false) {
    // Every popup is built new under the running match's manager. The closing flag picks
    // SetPopup_1, which hides the popup at the end, over SetPopup, which leaves it up.
    auto popup = BuildWinLosePopup(manager->gameObject());
    if (closing)
      popup->SetPopup_1(side, code, delay);
    else
      popup->SetPopup(side, code, delay);
    return popup;
  }
  static std::vector<bool> Crowns(const Handle<HC_WinLosePopupScript>& popup) {
    std::vector<bool> shown;
    for (const auto& crown : popup->listCrowns) shown.push_back(crown->gameObject().activeSelf());
    return shown;
  }
  static std::vector<bool> Standing(const Handle<HC_WinLosePopupScript>& popup) {
    std::vector<bool> standing;
    for (const auto& tower : popup->listTowers)
      standing.push_back(tower->getComponent<engine::ui::FigureWidget>()->alpha() == 1);
    return standing;
  }
  static std::vector<std::string> Playing(const std::array<Handle<engine::anim::SkeletonAnimation>, 3>& figures) {
    std::vector<std::string> playing;
    // A figure that has not started a clip gives an empty string.
    for (const auto& figure : figures) playing.push_back(figure->currentAnimationName());
    return playing;
  }
};

// The towers, crowns and title are the shipped figures, each playing the clip of its step: the
// towers rise, then fall or stand; a crown drops in 0.6 s after its tower stands and floats a
// second later; the title's ribbon plays the result, its word riding the ribbon's bone.
TEST_F(Popups, TheTowersCrownsAndTitleAreFiguresThatPlayTheirStepsClips) {
  Start();
  // Blue lost tower 0 and red lost tower 1, so the only crown belongs at index 1, where blue's
  // tower stands and red's fell.
  Fell(blue, {0});
  Fell(red, {1});
  auto popup = Popup(blue, Hornclash::GameConfig::WIN);
  for (const auto& figure : popup->listTowers) ASSERT_TRUE(figure->valid()) << "the shipped tower figure loads";
  for (const auto& figure : popup->listCrowns) ASSERT_TRUE(figure->valid()) << "the shipped crown figure loads";
  ASSERT_TRUE(popup->m_TitleSkeleton->valid()) << "the shipped title figure loads";
  EXPECT_FALSE(popup->m_TitleSkeleton->gameObject().activeSelf()) << "no title before the result";

  Frames(0.7);  // the towers have risen past 0.56 s, not yet fallen
  EXPECT_EQ(Playing(popup->listTowers),
            (std::vector<std::string>{"blue_tower_appear", "blue_tower_appear", "blue_tower_appear"}));
  EXPECT_EQ(popup->listTowers[0]->skinName(), "blue");
  Frames(0.5);  // 1.2 s: each stands or falls, the crown still waits
  EXPECT_EQ(Playing(popup->listTowers),
            (std::vector<std::string>{"blue_tower_destroy", "blue_tower_idle", "blue_tower_idle"}));
  EXPECT_FALSE(popup->listTowers[0]->current().loop()) << "a tower's clip plays once";
  EXPECT_EQ(Standing(popup), (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(popup->listCrowns[1]->gameObject().activeSelf());
  Frames(0.5);  // 1.7 s: the crown has dropped in and the title shows
  EXPECT_TRUE(popup->listCrowns[1]->gameObject().activeSelf());
  EXPECT_EQ(popup->listCrowns[1]->currentAnimationName(), "crown_appear");
  EXPECT_FALSE(popup->listCrowns[1]->current().loop());
  EXPECT_EQ(popup->m_TitleSkeleton->currentAnimationName(), "winner");
  EXPECT_TRUE(popup->m_TitleSkeleton->current().loop());
  EXPECT_EQ(popup->m_TitleSkeleton->skinName(), "winner");
  Frames(1.0);  // 2.7 s: a second after its drop the crown floats
  EXPECT_EQ(popup->listCrowns[1]->currentAnimationName(), "crown_idle");
  EXPECT_TRUE(popup->listCrowns[1]->current().loop());
  EXPECT_EQ(Playing(popup->listCrowns), (std::vector<std::string>{"", "crown_idle", ""})) << "one crown only";
  // The bone's place is taken at this frame and compared with the label's, both in world space.
  const auto word = popup->m_TitleSkeleton->boneWorldPosition("word");
  ASSERT_TRUE(word);
  const engine::Vector3 at = popup->lbl_Title->transform().position();
  EXPECT_NEAR(at.x, word->x, 0.01f) << "the word rides its bone";
  EXPECT_NEAR(at.y, word->y, 0.01f);

  // Red's side of the same match: its tower 0 stands, so it idles, while the colour and the result
  // choose the skins and the title clip.
  auto lost = Popup(red, Hornclash::GameConfig::LOSE);
  Frames(2);
  EXPECT_EQ(lost->listTowers[0]->skinName(), "red");
  EXPECT_EQ(lost->listTowers[0]->currentAnimationName(), "red_tower_idle");
  EXPECT_EQ(lost->m_TitleSkeleton->currentAnimationName(), "loser");
  EXPECT_EQ(lost->m_TitleSkeleton->skinName(), "loser");
}

TEST_F(Popups, ACrownShowsOnlyWhereThisSideTookTheOtherTowerAndNeverOverItsOwnFallenOne) {
  Start();
  // The three places cover three cases: at 0 only blue's tower fell, at 1 only red's, at 2 both.
  // Only the middle one earns blue a crown; at 2 blue's own loss rules it out.
  Fell(blue, {0, 2});
  Fell(red, {1, 2});
  auto popup = Popup(blue, Hornclash::GameConfig::WIN);
  Frames(3);
  EXPECT_EQ(popup->towerAnimations, (std::array<std::string, 3>{"blue_tower_destroy", "blue_tower_idle", "blue_tower_destroy"}));
  EXPECT_EQ(Standing(popup), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Crowns(popup), (std::vector<bool>{false, true, false})) << "one crown, in the middle";
  EXPECT_EQ(popup->lbl_Title->text(), "WINNER!");
  EXPECT_EQ(popup->title, "winner");
  EXPECT_EQ(popup->lbl_PlayerName->text(), blue->lbl_PlayerName->text());
}

TEST_F(Popups, TheSecondPlayerOnAPhoneGetsTheirPopupTurnedToThemWhileOnlineRedStaysUpright) {
  Start();
  Fell(red, {0});
  Fell(blue, {2});
  auto popup = Popup(red, Hornclash::GameConfig::LOSE);
  Frames(3);
  // Half a turn about z is a quaternion with z at 1 or -1, and both mean the same rotation, hence
  // the absolute value.
  EXPECT_NEAR(std::abs(popup->gameObject().transform().localRotation().z), 1, 1e-4) << "turned half round";
  EXPECT_EQ(Standing(popup), (std::vector<bool>{false, true, true})) << "red's left tower fell";
  EXPECT_EQ(Crowns(popup), (std::vector<bool>{false, false, true})) << "the crown where blue's tower of its index fell";
  const auto screenX = [&](size_t i) { return popup->listTowers[i]->transform().position().x; };
  // The turn mirrors the row, so index 0 comes out on the right in world space. The online popup
  // below keeps it on the left.
  EXPECT_GT(screenX(0), screenX(2)) << "red's left tower at the field's right, on red's left as they face it";
  EXPECT_EQ(popup->bannerAnimation, "red_banner_winner");
  EXPECT_EQ(popup->m_BannerSkeleton->currentAnimationName(), "red_banner_winner") << "the banner's figure plays it";
  EXPECT_EQ(popup->m_BannerSkeleton->skinName(), "red");
  EXPECT_FALSE(popup->spr_Banner->gameObject().activeSelf()) << "the figure draws the banner";

  // The same side is built again in live mode, where only the rotation may change; the towers must
  // read the same.
  PlayerProfile::isLiveMode = true;
  auto online = Popup(red, Hornclash::GameConfig::WIN);
  Frames(3);
  PlayerProfile::isLiveMode = false;
  EXPECT_EQ(online->gameObject().transform().localRotation().z, 0) << "upright for the player alone on the phone";
  EXPECT_EQ(Standing(online), (std::vector<bool>{false, true, true}));
  EXPECT_LT(online->listTowers[0]->transform().position().x, online->listTowers[2]->transform().position().x);
}

TEST_F(Popups, AnOnlineTieShowsPlusTheGrantedChangeTheTieTitleAndTheVersusMarker) {
  Start();
  // The two amounts differ, so a popup that took the other side's number would show it.
  HC_MatchEndAPI::Instance().mWinTrophyCount = 5;
  HC_MatchEndAPI::Instance().mOpponentTrophyCount = 7;
  PlayerProfile::isLiveMode = true;
  auto mine = Popup(blue, Hornclash::GameConfig::TIE);
  auto theirs = Popup(red, Hornclash::GameConfig::TIE);
  Frames(3);
  PlayerProfile::isLiveMode = false;
  EXPECT_EQ(mine->lbl_TrophyCount->text(), "+5");
  EXPECT_EQ(theirs->lbl_TrophyCount->text(), "+7");
  EXPECT_EQ(mine->title, "tie");
  // The versus marker belongs to the manager, not to a popup, and comes on when the tie is shown.
  EXPECT_TRUE(manager->GameEnd_VS->activeSelf());

  PlayerProfile::isLiveMode = true;
  auto lost = Popup(blue, Hornclash::GameConfig::LOSE);
  Frames(3);
  PlayerProfile::isLiveMode = false;
  // The amount is still the 5 set above; only the sign in front depends on the result.
  EXPECT_EQ(lost->lbl_TrophyCount->text(), "5") << "a loss writes the change as it is";
}

TEST_F(Popups, SetPopupNeverClosesWhateverItsDelayWhileSetPopup1ClosesAfterIt) {
  Start();
  // The two popups run side by side, one with a 5 s delay that must have no closing effect and one
  // with a 1 s delay that must.
  auto kept = Popup(blue, Hornclash::GameConfig::WIN, 5);
  auto closing = Popup(blue, Hornclash::GameConfig::WIN, 1, true);
  // The delay starts only after the sequence: at 2.2 s the closing popup is still up although its
  // 1 s alone is long past, and by 3.7 s it is gone.
  Frames(2.2);
  EXPECT_TRUE(closing->gameObject().activeSelf()) << "the sequence and its delay are not over";
  Frames(1.5);
  EXPECT_FALSE(closing->gameObject().activeSelf());
  // Now 9.7 s have passed, well beyond the sequence and the 5 s together, and the first popup
  // still stands with its content.
  Frames(6);
  EXPECT_TRUE(kept->gameObject().activeSelf());
  EXPECT_TRUE(kept->m_PlayerContainer->activeSelf());
}

}  // namespace
}  // namespace jollivo::lane::testing
