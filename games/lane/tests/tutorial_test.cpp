// The two tutorial matches: the first, scripted against a bot held back until the player's
// first card, without countdown or clock, won at the third crown; the second, an ordinary
// match against the computer with its countdown, clock and one drag hint; and the pointing
// hand's choice of lane and its mirrored red hint; an invited new player skips them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "framework/UtilTime.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/HC_FTUEPopupScript.h"
#include "games/lane/match/HC_UnlockCard.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "games/lane/tests/match_support.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::lane::testing {
namespace {

// The tutorial steps the game logs, in order, as their numbers.
class TutorialSteps {
 public:
  TutorialSteps() {
    heard_ = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          // The lane battle's own steps, not the app's.
          if (!name.starts_with("hcz_") || !name.ends_with("_ftue") || !params || !params->find("ftue_step_no")) return;
          steps.push_back(int(params->at("ftue_step_no").asInteger()));
        });
  }
  ~TutorialSteps() { quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard_); }
  TutorialSteps(const TutorialSteps&) = delete;
  TutorialSteps& operator=(const TutorialSteps&) = delete;

  std::vector<int> steps;

 private:
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id heard_{};
};

class Tutorial : public MatchTest {
 protected:
  // The match scene of tutorial `index` loaded as the menu loads it, and its first frames.
  void LoadTutorial(int index) {
    Hold(Record({{"tt", index}}));
    ASSERT_TRUE(PlayerProfile::isTutorailMode());
    PlayerProfile::isAIMode = true;
    PlayerProfile::round_type = "vs_bot";
    LoadMatch(false);
  }

  int RedUnits() {
    int units = 0;
    for (int lane = 1; lane <= 5; ++lane)
      for (const auto& unit : Lane(lane)->listOfBullInLane)
        if (unit && unit->name().rfind("Red", 0) == 0) ++units;
    return units;
  }

  // Blue's first card onto lane 3, once the bar pays for it.
  void BluePlays() {
    auto slot = blue->listSlots[0];
    for (int i = 0; i < 45 * 10 && !blue->CanAfford(*slot); ++i) engine.step(kFrame);
    ASSERT_TRUE(blue->CanAfford(*slot));
    blue->SlotCardOnTap(slot->gameObject());
    blue->LaneOnTap(*Lane(3)->tr_MyCollider);
    ASSERT_FALSE(slot->card) << "the card left the hand";
  }

  TutorialSteps logged;
};

TEST_F(Tutorial, TheFirstLogsItsStepsHasNoClockAndHoldsTheBotUntilTheFirstCard) {
  LoadTutorial(0);
  EXPECT_EQ(logged.steps, std::vector<int>{1}) << "the set-up logs step 1";
  EXPECT_FALSE(blue->gameObject().activeSelf()) << "the sides come after the intro's first second";
  EXPECT_TRUE(manager->m_PauseButton->activeSelf());
  Frames(1.1);
  EXPECT_EQ(logged.steps, (std::vector<int>{1, 1})) << "the sides shown, the start logs step 1 again";
  EXPECT_TRUE(blue->gameObject().activeSelf());
  Frames(3.6);
  EXPECT_EQ(manager->eFTUEStep, HC_InGameManager::FTUE::FINISHED);
  EXPECT_EQ(logged.steps, (std::vector<int>{1, 1, 4})) << "steps 2 and 3 are never logged";

  // The enemy stands one push from losing each outer tower and a fifth of the middle one.
  std::vector<int> left;
  for (const auto& tower : red->listTowerHealthScript) left.push_back(tower->iTowerCurrHealth);
  EXPECT_EQ(left, (std::vector<int>{1, 300, 1}));

  // However long the player waits: no clock, no end by time, no bot.
  const int clock = manager->iTimerValues;
  Frames(240);
  EXPECT_FALSE(manager->m_GameTimerBg->activeInHierarchy());
  EXPECT_EQ(manager->iTimerValues, clock);
  EXPECT_FALSE(manager->isGameOver);
  EXPECT_EQ(RedUnits(), 0);
  EXPECT_FALSE(red->isDeplayCard);

  // The bot is let go 1 + 1.5 s after the player's card, then plays within its first turn.
  BluePlays();
  Frames(2.4);
  EXPECT_FALSE(red->isDeplayCard);
  Frames(0.2);
  EXPECT_TRUE(red->isDeplayCard);
  for (int i = 0; i < 45 * 20 && RedUnits() == 0; ++i) engine.step(kFrame);
  EXPECT_GT(RedUnits(), 0) << "the bot plays once let go";

  // Back from the background, the match goes on.
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The player's panel rises 385 from below a second after the sides show; the opponent's panel
// stands in its place until the play starts 2.4 s after them, then slides 350 up in a second,
// taking its background (set 350 field-ward for this tutorial) off the upper lanes to the place
// it has in every other match.
TEST_F(Tutorial, TheFirstsPanelsMoveIntoPlaceOnTheirCues) {
  LoadTutorial(0);
  const engine::Vector3 mine = manager->m_My_Container->transform().localPosition();
  const engine::Vector3 theirs = manager->m_Opp_Container->transform().localPosition();
  const auto y = [](const engine::Handle<engine::GameObject>& panel) { return panel->transform().localPosition().y; };
  Frames(1.1);  // the sides shown
  EXPECT_FLOAT_EQ(y(manager->m_My_Container), mine.y - 385);
  EXPECT_FLOAT_EQ(y(manager->m_Opp_Container), theirs.y);
  Frames(2.2);  // 3.3 s: the player's panel has risen, the play not yet started
  EXPECT_FLOAT_EQ(y(manager->m_My_Container), mine.y);
  EXPECT_FLOAT_EQ(y(manager->m_Opp_Container), theirs.y);
  Frames(0.3);  // under way, eased out: past a fifth of the way in its first fifth of a second
  EXPECT_GT(y(manager->m_Opp_Container), theirs.y + 350 / 5.0f);
  EXPECT_LT(y(manager->m_Opp_Container), theirs.y + 350);
  Frames(1.0);
  EXPECT_FLOAT_EQ(y(manager->m_Opp_Container), theirs.y + 350);
  EXPECT_EQ(manager->m_Opp_Container->transform().localPosition().x, theirs.x) << "straight up";
}

TEST_F(Tutorial, TheFirstsBotStaysHeldWhenTheLaneLocksAreGoneAtThePlayersCard) {
  LoadTutorial(0);
  Frames(5);
  manager->m_LaneLock_OverLay_Right->setActive(false);
  BluePlays();
  Frames(10);
  EXPECT_FALSE(red->isDeplayCard);
  EXPECT_EQ(RedUnits(), 0);
}

TEST_F(Tutorial, TheFirstEndsAtTheThirdCrownWithAWinAndTheNewCard) {
  LoadTutorial(0);
  Frames(5);
  for (int lane : {1, 3, 5}) {
    manager->ReduceHealthBarFor(false, 5000, lane);
    Frames(0.2);
  }
  Frames(4);
  ASSERT_TRUE(manager->isGameOver);
  ASSERT_EQ(manager->resultPopups.size(), 1u);
  EXPECT_EQ(Text(manager->resultPopups[0]->lbl_Title), "WINNER!");
  EXPECT_EQ(manager->gameOverScreens->calls, std::vector<std::string>{"HC_TutorialGameOverScript draw"})
      << "reported as the draw-flagged end the third crown starts";
  EXPECT_TRUE(manager->tutorialGameOverScreen->gameObject().activeSelf());
  Frames(2.6);
  auto unlock = manager->tutorialGameOverScreen->unlockCard;
  ASSERT_TRUE(unlock);
  EXPECT_TRUE(unlock->gameObject().activeInHierarchy());
  EXPECT_EQ(Text(unlock->cardInfoScreen->lbl_Name), CardOf("CDID_4")->Name().value_or("?"));
  EXPECT_EQ(logged.steps.back(), 6);
  EXPECT_FALSE(manager->dragDropHandScript->gameObject().activeSelf()) << "the hand goes at the end";
}

TEST_F(Tutorial, TheSecondCountsDownRunsTheClockAndHintsOnceASecondAfterGo) {
  LoadTutorial(1);
  EXPECT_FALSE(manager->vsScreen->gameObject().activeSelf()) << "no versus intro";
  EXPECT_EQ(red->fMaxHeath, 300) << "the red side's health is the tuning's playerHealth";
  EXPECT_TRUE(red->isAI);
  EXPECT_TRUE(red->isDeplayCard) << "the bot may play from the start";
  PastCountdown();
  EXPECT_TRUE(manager->m_GameTimerBg->activeInHierarchy());
  EXPECT_FALSE(manager->dragDropHandScript->m_FingerTap->gameObject().activeInHierarchy());
  Frames(1.1);
  EXPECT_TRUE(manager->dragDropHandScript->m_FingerTap->gameObject().activeInHierarchy()) << "the hint, once";
  Frames(4);
  EXPECT_FALSE(manager->dragDropHandScript->m_FingerTap->gameObject().activeInHierarchy() &&
               manager->dragDropHandScript->m_FingerTap->color().a > 0)
      << "not repeated";
  EXPECT_TRUE(logged.steps.empty());
  const int clock = manager->iTimerValues;
  Frames(3);
  EXPECT_LT(manager->iTimerValues, clock);
}

// The hand's lane in the first tutorial follows the enemy's standing towers.
TEST_F(Tutorial, TheHandsDragGoesToTheFirstStandingEnemyTowersLane) {
  LoadTutorial(0);
  Frames(5);
  auto fill = [&](int tower) { return red->listTowerHealthScript[size_t(tower)]->sprt_HealthFiller; };
  EXPECT_EQ(HC_DragDropHandScript::HintLaneIndex(), 0);
  fill(0)->setFillAmount(0);
  EXPECT_EQ(HC_DragDropHandScript::HintLaneIndex(), 4) << "left down, the right stands";
  fill(2)->setFillAmount(0);
  const int middle = HC_DragDropHandScript::HintLaneIndex();
  EXPECT_TRUE(middle >= 1 && middle <= 3) << middle;
  fill(1)->setFillAmount(0);
  EXPECT_EQ(HC_DragDropHandScript::HintLaneIndex(), -1) << "none standing: a frame, then the middle lane";
}

TEST_F(Tutorial, ARedHintIsMirroredAndMovesDownwards) {
  LoadTutorial(1);
  PastCountdown();
  auto hand = manager->dragDropHandScript;
  hand->stopAllRoutines();
  hand->gameObject().setActive(true);
  hand->startRoutine(hand->PlayDragAndDropAnim(false, 0, false, -1));
  Frames(0.2 + 0.2 + 0.3 + 0.65);
  const auto& finger = hand->m_FingerTap->gameObject().transform();
  const auto& stroke = hand->m_FingerTapCardSelectd->gameObject().transform();
  EXPECT_EQ(finger.parent(), &red->listLanes[2]->transform()) << "on the middle lane";
  EXPECT_NEAR(finger.localScale().x, -0.7f, 1e-3);
  EXPECT_NEAR(finger.localPosition().y, -120, 1e-3);
  EXPECT_NEAR(stroke.localPosition().y, -80, 1e-3);
}

// The tutorial popup, as a caller would show it: its close paths each answer once.
TEST_F(Tutorial, ThePopupsClosesEachAnswerOnceAndItsButtonsSitByHowManyThereAre) {
  LoadTutorial(1);
  auto popup = manager->FTUEPopupScript;
  ASSERT_TRUE(popup);
  std::vector<std::string> heard;
  const auto note = [&heard](const char* who) { return [&heard, who](bool value) { heard.push_back(std::string(who) + (value ? " true" : " false")); }; };

  popup->ShowPopup("", "Tap anywhere", "", "", note("positive"), note("negative"), 0, true);
  EXPECT_FALSE(popup->lbl_Title->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_PositiveButton->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_NegativeButton->gameObject().activeSelf());
  popup->m_Bg_OverLay->getComponent<engine::ui::Button>()->click();
  EXPECT_EQ(heard, std::vector<std::string>{"positive true"});
  EXPECT_FALSE(popup->m_FTUEPopups->activeSelf());

  heard.clear();
  popup->ShowPopup("Title", "Soon closed", "OK", "", note("positive"), {}, 3, false);
  Frames(1);
  popup->m_PositiveButton->click();
  Frames(3);
  EXPECT_EQ(heard, std::vector<std::string>{"positive true"}) << "the tap dropped the pending close";

  heard.clear();
  popup->ShowPopup("", "No", "", "Later", note("positive"), {}, 0, false);
  popup->m_NegativeButton->click();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(popup->m_FTUEPopups->activeSelf());

  for (auto [positive, negative, px, nx] : {std::tuple{"Yes", "No", 150.0f, -150.0f}, std::tuple{"Yes", "", 0.0f, 0.0f}}) {
    for (const auto& button : {popup->m_PositiveButton, popup->m_NegativeButton}) button->transform().setLocalPosition({0, -100, 0});
    popup->ShowPopup("", "", positive, negative, {}, {}, 0, false);
    EXPECT_FLOAT_EQ(popup->m_PositiveButton->transform().localPosition().x, px) << negative;
    if (*negative) {
      EXPECT_FLOAT_EQ(popup->m_NegativeButton->transform().localPosition().x, nx);
    }
  }
}

// A chat lobby, unexpired, that the local player is in, as the lobby manager holds it: the
// game was opened from an invite.
struct InviteLobby : quenbrook::QBGameLobbyManager {
  std::shared_ptr<quenbrook::QBChatConversation> lobby = std::make_shared<quenbrook::QBChatConversation>();
  std::shared_ptr<quenbrook::QBLobbyDetails> roster;
  explicit InviteLobby(const std::string& me) {
    lobby->Id("lobby-5");
    const int64_t now = vintor::Util::CurrentUTCTimestamp();
    roster = std::make_shared<quenbrook::QBLobbyDetails>(PlayerProfile::app_code, 2, 2, 2, me, now + 600, "lobby-5", now,
                                                         "conv-5", quenbrook::QBGameInviteStatus::Waiting,
                                                         std::vector<std::string>{me + "^1"}, std::nullopt);
    SetInstance(this);
  }
  ~InviteLobby() override { SetInstance(nullptr); }
  InviteLobby(const InviteLobby&) = delete;
  InviteLobby& operator=(const InviteLobby&) = delete;
  std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
  std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
};

// A new player who came in by a friend's invite plays the friend, not the tutorial: the
// clock runs, the towers stand whole and no first-time step is logged.
TEST_F(Tutorial, AnInvitedPlayerStillInTheTutorialsPlaysAnOrdinaryMatch) {
  InviteLobby invite(me);
  LoadTutorial(0);
  ASSERT_TRUE(MyGameManager::IsLoadedFromGameInvite());
  if (manager->vsScreen && manager->vsScreen->gameObject().activeSelf()) manager->vsScreen->StartTheGame();
  PastCountdown();
  EXPECT_TRUE(manager->m_GameTimerBg->activeInHierarchy());
  std::vector<int> health;
  for (const auto& tower : red->listTowerHealthScript) health.push_back(tower->iTowerCurrHealth);
  EXPECT_EQ(health, (std::vector<int>{1000, 1500, 1000}));
  const int clock = manager->iTimerValues;
  Frames(3);
  EXPECT_LT(manager->iTimerValues, clock);
  EXPECT_TRUE(logged.steps.empty());
  EXPECT_FALSE(manager->tutorialGameOverScreen && manager->tutorialGameOverScreen->gameObject().activeSelf());
}

// The tutorials skip the versus intro, yet their bot is named as the intro names an opponent:
// the stored nickname, or one drawn and stored, so both tutorials name the same.
TEST_F(Tutorial, TheBotIsNamedAsTheIntroNamesAnOpponentAndKeepsTheName) {
  ASSERT_TRUE(quenbrook::PlayerProfile::OpponentName().empty());
  LoadTutorial(0);
  Frames(2);
  const std::string named = Text(red->lbl_PlayerName);
  EXPECT_FALSE(named.empty());
  EXPECT_EQ(quenbrook::PlayerProfile::OpponentName(), named) << "the drawn name is stored";
  LoadTutorial(1);
  PastCountdown();
  EXPECT_EQ(Text(red->lbl_PlayerName), named);
}

// An invited match first grants the eight listed cards, in their order, to a deck of at most
// seven: an owned card is not granted again, and a new one joins the deck only while it holds
// seven. A deck of eight is granted nothing.
TEST_F(Tutorial, AnInvitedMatchGrantsTheListedCardsInOrderToADeckOfSevenAndNothingToOneOfEight) {
  using Names = PlayerProfile::Names;
  const Names seven = {"CDID_8", "CDID_9", "CDID_10", "CDID_12", "CDID_2", "CDID_4", "CDID_13"};
  auto plus = [](Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
  };
  const Names eight = plus(seven, {"CDID_1"});
  struct Case {
    Names deck, wantDeck, wantOwned;
  };
  for (const Case& c : {Case{seven, eight, plus(seven, {"CDID_1", "CDID_3", "CDID_6", "CDID_5", "CDID_7"})},
                        Case{eight, eight, eight}}) {
    SCOPED_TRACE(c.deck.size());
    PlayerProfile::MyDeck(c.deck);
    PlayerProfile::AvailableCards(c.deck);
    InviteLobby invite(me);
    LoadMatch();
    ASSERT_TRUE(MyGameManager::IsLoadedFromGameInvite());
    EXPECT_EQ(PlayerProfile::MyDeck(), c.wantDeck);
    EXPECT_EQ(PlayerProfile::AvailableCards(), c.wantOwned);
  }
}

// The tutorial's bot wears one of the last half of the avatars; the draw stays inside a list
// of one or two, and with none the panel keeps the picture it was built with.
TEST_F(Tutorial, TheBotsAvatarIsDrawnInsideAShortListAndNoneKeepsThePicture) {
  const auto avatar = [](int n) {
    return R"({"id": "AV_)" + std::to_string(n) + R"(", "nm": "A", "img": "UserIcon_)" + std::to_string(n + 10) +
           R"(", "isv": true, "isai": false, "sort": )" + std::to_string(n) + "}";
  };
  for (const auto& [items, worn] : {std::pair{avatar(1), "UserIcon_11"},
                                    {avatar(1) + "," + avatar(2), "UserIcon_12"},
                                    {std::string(), "HC_Avatar"}}) {
    SCOPED_TRACE(items);
    WriteData("Hornclash/Avatar", R"({"avataritems": [)" + items + "]}");
    PlayerProfile::OppAvatarImageName.clear();
    LoadTutorial(0);
    Frames(2);
    const std::string shown = red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->spriteName();
    EXPECT_EQ(shown, worn);
  }
}

// A player alone on the phone sees the opponent's panel without its hand, preview and mana,
// its background turned back and moved in (further in the first tutorial, which hides the
// name); two players on one phone keep both panels as the scene makes them.
TEST_F(Tutorial, TheOpponentsPanelOfAPlayerAloneHidesItsHandAndTurnsItsBackgroundBack) {
  struct PanelCase {
    const char* name;
    int tutorial;  // -1: a match past the tutorials
    bool computer;
    float bgY;  // the background's height in its panel
    bool alone, nameShown;
  };
  for (const PanelCase& c : {PanelCase{"first tutorial", 0, true, 450, true, false},
                             PanelCase{"second tutorial", 1, true, 100, true, true},
                             PanelCase{"against the computer", -1, true, 100, true, true},
                             PanelCase{"two on one phone", -1, false, -20, false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.tutorial >= 0) {
      LoadTutorial(c.tutorial);
      Frames(2);
    } else {
      Hold(Record({{"tt", 2}}));
      PlayerProfile::isAIMode = c.computer;
      PlayerProfile::round_type = c.computer ? "vs_bot" : "vs_player";
      LoadMatch();
      PastCountdown();
    }
    ASSERT_TRUE(red->listSlots[0]->card) << "the side was dealt";
    const engine::Vector3 kept{1, 1, 1}, gone{0, 0, 0};
    for (const auto& part : {red->m_ManaBg, red->m_NextCardSlot, red->m_DeckCards})
      EXPECT_EQ(part->transform().localScale(), c.alone ? gone : kept) << part->name();
    EXPECT_EQ(blue->m_ManaBg->transform().localScale(), kept) << "the player's own panel";
    const engine::Transform& bg = red->m_PlayerBg->transform();
    EXPECT_EQ(bg.localScale(), (c.alone ? engine::Vector3{-1, -1, 1} : kept));
    EXPECT_EQ(bg.localPosition().y, c.bgY);
    EXPECT_EQ(bg.localPosition().x, 0) << "kept";
    EXPECT_EQ(red->lbl_PlayerName->gameObject().activeSelf(), c.nameShown);
  }
}

}  // namespace
}  // namespace jollivo::lane::testing
