// The main menu, headless over the backend stand-in: its play buttons and tutorial bar by the
// player's record, the card grants an older player is owed (none back from a match), Online
// without the internet, the menu opened without the app around it, the arena carousel (the
// arrows, a drag, a locked arena greying the buttons), the arena cards' locks and bars, and
// the player panel, card pictures and test tools.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/testing/Driver.h"
#include "devserver/api/PlayerStore.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/match/AvatarNickNameScript.h"
#include "games/lane/menu/HC_AreanaItemScript.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"
#include "games/lane/menu/HC_PlayerInfo.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Names = PlayerProfile::Names;

// Drives the real main menu scene from a server record and reads its widgets back. A test writes
// the record with ServerRecord, opens the scene with OpenMenu, steps time with Frames so that bars
// and slides can finish, then checks the widgets and what PlayerProfile has stored. Clicks and
// drags go through the ui driver. Each OpenMenu loads a new menu and replaces the menu handle, so
// a reference to a card or widget taken earlier belongs to the previous menu and has to be fetched
// again.
class Menu : public MatchTest {
 protected:
  // Reachability is set on the application as a whole, not on the fixture, so a test that cut the
  // internet would leave it cut for the next one.
  void TearDown() override {
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    MatchTest::TearDown();
  }
  // The server's record made of these stats and unlocked items alone, and held.
  void ServerRecord(const std::map<std::string, int32_t>& stats, const Names& unlocked = {"AR-001"}) {
    api.player->ChangeRecord(me, PlayerProfile::app_code, [&](api::PlayerGame& record) {
      // Both the stats and the unlocked list are emptied before they are filled, so in a looping
      // test a key that an earlier round set is absent from this round's record rather than left
      // at its old value.
      record.mutable_stats()->clear();
      for (const auto& [key, value] : stats) (*record.mutable_stats())[key].set_intvalue(value);
      record.mutable_inventory()->clear_unlocked();
      for (const std::string& id : unlocked) record.mutable_inventory()->add_unlocked(id);
      return api::SUCCESS;
    });
    HeldRecord();
  }
  // The menu loaded and its record come.
  void OpenMenu() {
    engine::SceneManager::loadScene(kMainMenuSceneName);
    // The menu instance is looked up only after one frame has run on the loaded scene. The wait
    // below then lasts until the loading overlay is hidden, which is the sign that the record has
    // been applied.
    Frames(kFrame);
    menu = HC_MainMenuScript::Instance();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Pump([&] { return !menu->m_Loading_OverLay_Bg->activeSelf(); }));
  }
  static bool Shown(const Handle<engine::ui::Button>& button) { return button->gameObject().activeSelf(); }
  static float X(const Handle<engine::ui::Button>& button) { return button->transform().localPosition().x; }
  static std::string SpriteOf(const Handle<engine::ui::Button>& button) {
    return button->gameObject().getComponent<engine::ui::Sprite>()->spriteName();
  }
  // Gives an empty name when nothing is centred, so a carousel that has not settled fails the
  // comparison instead of dereferencing null.
  std::string Centred() const {
    engine::GameObject* centred = menu->m_Center->centeredObject();
    return centred ? centred->name() : "";
  }
  // A deck that was never stored reads as an empty list, the same as one stored empty. Owned does
  // likewise.
  static Names Deck() { return PlayerProfile::MyDeck().value_or(Names{}); }
  static Names Owned() { return PlayerProfile::AvailableCards().value_or(Names{}); }

  engine::ui::testing::Driver ui{engine};
  Handle<HC_MainMenuScript> menu;
};

// Four cards leave four places open in a deck of eight, which gives granted cards room to show up
// in it.
const Names kFour = {"CDID_1", "CDID_2", "CDID_3", "CDID_4"};

// Each round opens the menu afresh on one record. A tt of 1 alone gives 1 of 2 games, a bar of
// 0.5; with a wn of 1 beside it the bar reaches 1. A tt of 2 with XP counts as past the tutorials,
// so the buttons show at once and the bar stays at 0.
TEST_F(Menu, ThePlayButtonsAndTheTutorialBarFollowTheRecord) {
  struct Case {
    std::map<std::string, int32_t> stats;
    bool done;
    float bar;
    const char* why;
  };
  for (const Case& c : {Case{{{"tt", 1}}, false, 0.5f, "one game fills half the bar"},
                        Case{{{"tt", 1}, {"wn", 1}}, true, 1, "a second game fills it and the buttons slide in"},
                        Case{{{"tt", 2}, {"xp", 10}}, true, 0, "past the tutorials the bar never runs"}}) {
    SCOPED_TRACE(c.why);
    // Opening the menu can add cards and set the stored flag, so the deck, the owned cards and the
    // flag are put back before every round. Otherwise a later round could pass on what an earlier
    // one left.
    PlayerProfile::MyDeck(kFour);
    PlayerProfile::AvailableCards(kFour);
    PlayerProfile::Store()->SetBool(Hornclash::LocalStorageKeys::IsTutorailProgDone, false);
    ServerRecord(c.stats);
    OpenMenu();
    // The bar has to fill and the buttons have to slide to their places before their final values
    // can be read.
    Frames(3.5);
    EXPECT_EQ(Shown(menu->m_OnlineButton), c.done);
    EXPECT_EQ(Shown(menu->m_PracticeButton), c.done);
    EXPECT_EQ(Shown(menu->m_TurorialProgButton), !c.done);
    EXPECT_NEAR(menu->spr_ProgressBarFiller->fillAmount(), c.bar, 0.001f);
    // The third case has its buttons shown and yet the flag unset: the flag follows the bar
    // reaching its end, not the tutorials being over.
    EXPECT_EQ(PlayerProfile::Store()->GetBool(Hornclash::LocalStorageKeys::IsTutorailProgDone), c.bar == 1)
        << "stored only by the bar's end";
    if (c.done) {
      EXPECT_FLOAT_EQ(X(menu->m_OnlineButton), 140);
      EXPECT_FLOAT_EQ(X(menu->m_PracticeButton), -140);
    } else {
      EXPECT_EQ(PlayerProfile::ReadyToUnLockedItems().value_or(Names{}), Names{"CDID_5"})
          << "after the first tutorial its card waits on the cards tab";
      EXPECT_TRUE(menu->m_unlockOverlay->activeSelf());
      EXPECT_TRUE(menu->cardScreen->blueDot->activeSelf());
    }
  }
}

// Two arenas are unlocked while only four cards are owned, so the opening hands out the cards of
// both. The deck takes four of them, 4 + 4 = 8, and is then full; CDID_9 and CDID_10 are added to
// the owned cards alone.
TEST_F(Menu, AnOlderPlayerGetsTheCardsOfTheirArenaButNothingComesBackFromAMatch) {
  PlayerProfile::MyDeck(kFour);
  PlayerProfile::AvailableCards(kFour);
  ServerRecord({{"tt", 2}, {"xp", 10}}, {"AR-001", "AR-002"});
  OpenMenu();
  Frames(0.7);
  // The order counts in this comparison: the cards already in the deck keep their places and the
  // granted ones follow.
  EXPECT_EQ(Deck(), (Names{"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_6", "CDID_13", "CDID_5", "CDID_7"}));
  const Names owned = Owned(), deck = Deck();
  for (const char* id : {"CDID_9", "CDID_10"}) {
    EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << id << " owned";
    EXPECT_EQ(std::find(deck.begin(), deck.end(), id), deck.end()) << id << " not in the full deck";
  }
  EXPECT_EQ(std::find(owned.begin(), owned.end(), "CDID_8"), owned.end()) << "a third arena's card";

  // The first opening has already granted the cards, so both lists go back to four. Only then does
  // finding four again show that the second opening granted nothing.
  PlayerProfile::MyDeck(kFour);
  PlayerProfile::AvailableCards(kFour);
  // This flag is what holds the grants back. The menu clears it while opening, so it holds for one
  // opening only.
  MyGameManager::Instance()->isComeingFromIngame = true;
  OpenMenu();
  Frames(0.7);
  EXPECT_EQ(Deck(), kFour);
  EXPECT_EQ(Owned(), kFour);
  EXPECT_FALSE(MyGameManager::Instance()->isComeingFromIngame) << "cleared for the next opening";
}

// The same button is clicked twice with only the reachability changed in between, which ties the
// refusal to the missing internet and to nothing else in the menu's state.
TEST_F(Menu, OnlineWithoutTheInternetShowsTheAlertAndChangesNoMode) {
  OpenMenu();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  ui.click(handleOf(menu->m_OnlineButton->gameObject()));
  EXPECT_TRUE(menu->m_NoConnectionAlert->gameObject().activeSelf());
  // The name of the screen on show follows the popup as well, and after the successful click it
  // names the arena instead.
  EXPECT_EQ(PlayerProfile::ui_name, "popup_network_failure");
  EXPECT_FALSE(PlayerProfile::isLiveMode);
  ui.click("HC_MainMenu/NoConnectionAlert/Ok");
  EXPECT_FALSE(menu->m_NoConnectionAlert->gameObject().activeSelf());

  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  ui.click(handleOf(menu->m_OnlineButton->gameObject()));
  EXPECT_TRUE(PlayerProfile::isLiveMode);
  EXPECT_FALSE(PlayerProfile::isAIMode);
  EXPECT_EQ(PlayerProfile::ui_name, "scr_main_arena_1");
}

TEST_F(Menu, OpenedWithoutTheAppAroundItTheMenuLoadsTheAppsSplash) {
  // The menu recognises the app around it by finding this object by name, so removing it before
  // the scene loads is enough to make the menu believe it was opened alone.
  engine::destroyImmediate(*engine::GameObject::find(HC_MainMenuScript::kAppShellObjectName));
  // The counts are taken before the load, so calls made earlier by the fixture are not held
  // against the menu.
  const size_t registrations = CallsTo("RegisterForGame"), fetches = CallsTo("GetPlayerGame");
  bool splash = false;
  engine::SceneManager::registerScene("QBSplash", [&splash] { splash = true; });
  // The scene is loaded directly because OpenMenu asserts that a menu exists, and here none may
  // remain.
  engine::SceneManager::loadScene(kMainMenuSceneName);
  Frames(3 * kFrame);
  EXPECT_TRUE(splash);
  EXPECT_FALSE(HC_MainMenuScript::Instance());
  EXPECT_EQ(CallsTo("RegisterForGame"), registrations) << "nothing asked of the backend";
  EXPECT_EQ(CallsTo("GetPlayerGame"), fetches);
}

TEST_F(Menu, TheCarouselCentresTheChosenArenaAndALockedOneGreysThePlayButtons) {
  OpenMenu();
  Frames(0.5);
  ASSERT_EQ(menu->listAreanas.size(), 3u);
  EXPECT_EQ(menu->listAreanas[2]->gameObject().name(), "Areana_3");
  // The index starts at 0 while object names and ids start at 1, so index 0 is Areana_1 with id
  // AR-001.
  EXPECT_EQ(PlayerProfile::iCurrentAreana(), 0) << "only the first arena is open";
  EXPECT_EQ(Centred(), "Areana_1");
  EXPECT_FALSE(menu->m_leftArrowButton->gameObject().activeSelf());
  EXPECT_TRUE(menu->m_rightArrowButton->gameObject().activeSelf());

  // An arrow moves the choice by one arena even when the next one is locked. The locked arena can
  // be looked at, but its play buttons are disabled and grey. At either end the arrow that would
  // lead past the list is hidden.
  ui.click(handleOf(menu->m_rightArrowButton->gameObject()));
  Frames(0.5);
  EXPECT_EQ(Centred(), "Areana_2");
  EXPECT_EQ(PlayerProfile::CurrentAreana()->AreanaId(), "AR-002");
  EXPECT_TRUE(menu->m_leftArrowButton->gameObject().activeSelf());
  EXPECT_FALSE(menu->m_OnlineButton->isEnabled());
  EXPECT_EQ(SpriteOf(menu->m_OnlineButton), "grey_button_base");
  EXPECT_EQ(SpriteOf(menu->m_PracticeButton), "grey_button_base");
  // The label is a child object with a colour of its own, so it has to be faded separately from
  // the button's sprite.
  const engine::Color label = menu->m_OnlineButton->transform().find("Label")->gameObject().getComponent<engine::ui::Label>()->color();
  EXPECT_NEAR(label.r, 0.6f, 0.01f) << "faded to grey";
  ui.click(handleOf(menu->m_rightArrowButton->gameObject()));
  Frames(0.5);
  EXPECT_EQ(Centred(), "Areana_3");
  EXPECT_FALSE(menu->m_rightArrowButton->gameObject().activeSelf());

  // A drag back across one card settles on the card it leaves in the middle.
  ui.drag(handleOf(menu->scrollView->gameObject()), {560, 0});
  EXPECT_FALSE(menu->m_OnlineButton->isEnabled()) << "greyed while dragging";
  // The choice changes only after the release, once the carousel has had time to settle. From
  // Areana_3 the first drag leads to index 1 and an equal second drag to index 0, where the open
  // arena brings the coloured buttons back.
  ui.release({0, 0});
  Frames(1);
  EXPECT_EQ(PlayerProfile::iCurrentAreana(), 1);
  EXPECT_EQ(Centred(), "Areana_2");
  ui.drag(handleOf(menu->scrollView->gameObject()), {560, 0});
  ui.release({0, 0});
  Frames(1);
  EXPECT_EQ(PlayerProfile::iCurrentAreana(), 0);
  EXPECT_TRUE(menu->m_OnlineButton->isEnabled());
  EXPECT_EQ(SpriteOf(menu->m_OnlineButton), "green_button_base");
  EXPECT_EQ(SpriteOf(menu->m_PracticeButton), "blue_button_base");

  for (const auto& [name, index] : {std::pair{"Areana_1", 0}, {"Areana_2", 1}, {"Areana_3", 2}, {"Arena_3", 0}, {"", 0}})
    EXPECT_EQ(GetIndexForAreana(name), index) << name;
}

// The same record is read through two different cards, since each card shows the XP relative to
// the start of its own level.
TEST_F(Menu, AnArenaCardShowsItsLockOrItsBarByTheRecord) {
  struct Case {
    int xp;
    size_t card;
    const char* pool;
    float bar;
  };
  // Level 1 runs from 0 to 100 XP, level 2 from 100 to 300.
  for (const Case& c : {Case{0, 0, "0/100", 0}, Case{50, 0, "50/100", 0.5f}, Case{1000, 0, "100/100", 1},
                        Case{150, 1, "50/200", 0.25f}, Case{50, 1, "-50/200", 0}}) {
    SCOPED_TRACE(std::to_string(c.xp) + " on card " + std::to_string(c.card));
    ServerRecord({{"tt", 2}, {"xp", c.xp}}, {"AR-001", "AR-002"});
    OpenMenu();
    Frames(1.2);
    const HC_AreanaItemScript& card = *menu->listAreanas[c.card];
    EXPECT_FALSE(card.m_LockIcon->activeSelf());
    EXPECT_TRUE(card.m_NoramalProgressionContainer->activeSelf());
    EXPECT_FALSE(card.m_TutorialProgressionContainer->activeSelf());
    // The text is the XP since the level's start over the level's length. With 150 XP on the
    // second card that is 150 - 100 = 50 over 300 - 100 = 200, a bar of 0.25. Above the level the
    // text stops at its length, 100/100 for 1000 XP. Below it the text goes negative, -50/200 for
    // 50 XP, while the bar stays at 0.
    EXPECT_EQ(card.lbl_XpPool->text(), c.pool);
    EXPECT_NEAR(card.spr_ProgressBarFiller->fillAmount(), c.bar, 0.001f);
    EXPECT_EQ(card.lbl_WinTrophyReward->text(), "+30");
    EXPECT_EQ(card.lbl_LoseTrophyReward->text(), "-20");
  }
  // This reads the menu left open by the last round. The third arena is in none of the records, so
  // it shows its unlock text in place of a bar.
  const HC_AreanaItemScript& locked = *menu->listAreanas[2];
  EXPECT_TRUE(locked.m_LockIcon->activeSelf());
  EXPECT_EQ(locked.lbl_UnlockDetails->text(), "Reach 400 trophies in Arena 2");
  EXPECT_FALSE(locked.m_NoramalProgressionContainer->activeSelf());

  // Coming soon, an arena stays locked whatever its state.
  WriteData("Hornclash/Areana", R"({"AreanaItems": [{"id": "AR-001", "sort": 1, "nm": "Soon", "img": "Arena_01",
    "jv_unlockDetails": "Coming soon", "isv": true, "iscs": true}]})");
  OpenMenu();
  // A single card shows that the list is built from the new data on opening, and it guards the
  // indexing below. AR-001 is unlocked in the record, so the lock can only come from the arena's
  // own data.
  ASSERT_EQ(menu->listAreanas.size(), 1u);
  EXPECT_TRUE(menu->listAreanas[0]->m_LockIcon->activeSelf());
  EXPECT_TRUE(menu->listAreanas[0]->lbl_UnlockDetails->gameObject().activeSelf());
  EXPECT_FALSE(menu->listAreanas[0]->m_NoramalProgressionContainer->activeSelf());
  EXPECT_FALSE(menu->listAreanas[0]->m_TutorialProgressionContainer->activeSelf());
}

// One game is half of the two needed, so the bar stops at 0.5 and the tutorial container stays.
// The second game fills it, after which the card swaps to the normal XP bar.
TEST_F(Menu, TheFirstArenaShowsTheTutorialBarWhichFillsAtTwoGamesAndStoresTheCardsToReveal) {
  PlayerProfile::Store()->SetBool(Hornclash::LocalStorageKeys::IsTutorailProgDone, false);
  ServerRecord({{"tt", 1}});
  OpenMenu();
  Frames(1.2);
  const HC_AreanaItemScript& first = *menu->listAreanas[0];
  EXPECT_TRUE(first.m_TutorialProgressionContainer->activeSelf());
  EXPECT_FALSE(first.m_NoramalProgressionContainer->activeSelf());
  EXPECT_NEAR(first.spr_TutorialProgressBarFiller->fillAmount(), 0.5f, 0.001f);
  EXPECT_TRUE(menu->listAreanas[1]->m_LockIcon->activeSelf()) << "the second arena is not open";

  ServerRecord({{"tt", 1}, {"wn", 1}});
  OpenMenu();
  // Longer than the first wait, because the bar has to fill and the containers have to change over
  // before the checks.
  Frames(3);
  const HC_AreanaItemScript& filled = *menu->listAreanas[0];
  EXPECT_FALSE(filled.m_TutorialProgressionContainer->activeSelf());
  EXPECT_TRUE(filled.m_NoramalProgressionContainer->activeSelf());
  // The cards are only stored as waiting here; this check says nothing of them being owned or in
  // the deck.
  EXPECT_EQ(PlayerProfile::ReadyToUnLockedItems().value_or(Names{}), (Names{"CDID_6", "CDID_13"}))
      << "the first arena's cards wait to be revealed";
}

TEST_F(Menu, AnArenaTheLastMatchUnlockedPlaysItsUnlockOnceAndNotInTutorialMode) {
  // Both rounds carry the same unlock mark and differ only in the record, so the difference in the
  // lock comes from the tutorial state.
  for (bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial ? "tutorial mode" : "past the tutorials");
    // A full deck, so no tutorial's guide to the cards tab comes in between.
    PlayerProfile::MyDeck({"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_5", "CDID_6", "CDID_7", "CDID_13"});
    ServerRecord(tutorial ? std::map<std::string, int32_t>{{"tt", 1}} : std::map<std::string, int32_t>{{"tt", 2}, {"xp", 10}});
    // The mark that a finished match would leave is set by hand, again in each round, since the
    // menu uses it up.
    HC_MatchEndAPI::Instance().mLastMatchUnlockedItems = {"AR-001"};
    // OpenMenu is not used because it waits for the loading overlay, and the checks below need the
    // state after the very first frame.
    engine::SceneManager::loadScene(kMainMenuSceneName);
    Frames(kFrame);
    menu = HC_MainMenuScript::Instance();
    EXPECT_FALSE(HC_MatchEndAPI::Instance().IsLastMatchUnlockedItems()) << "the first card clears the mark";
    EXPECT_EQ(menu->m_unlockOverlay->activeSelf(), !tutorial) << "the guide to the cards tab";
    Frames(2);
    const HC_AreanaItemScript& card = *menu->listAreanas[0];
    // In tutorial mode the mark is used up without the animation, so the lock keeps its full scale
    // of 1. Past the tutorials it has shrunk to 0.
    EXPECT_NEAR(card.m_LockIcon->transform().localScale().x, tutorial ? 1 : 0, 0.01f) << "the lock shrank away";
    EXPECT_FALSE(card.lbl_UnlockDetails->gameObject().activeSelf());
    // Each round waits for its menu to finish loading, so the next one does not start in the
    // middle of it.
    ASSERT_TRUE(Pump([&] { return !menu->m_Loading_OverLay_Bg->activeSelf(); }));
  }
}

// The testing flag is global and is read when the menu opens, so it is set before OpenMenu, and
// switching it off takes a second opening to hide the tools.
TEST_F(Menu, ThePlayerPanelAndCardPicturesShowAndATestBuildsToolsWork) {
  Hornclash::GameConfig::isTestingBuild = true;
  ServerRecord({{"tt", 2}, {"xp", 10}});
  OpenMenu();
  Frames(0.5);
  EXPECT_EQ(menu->m_PlayerInfo->lbl_PayerName->text(), quenbrook::PlayerProfile::PlayerName().value_or(""));
  EXPECT_EQ(menu->m_PlayerInfo->lbl_TrophyCount->text(), std::to_string(PlayerProfile::Trophy()));
  EXPECT_TRUE(menu->m_PlayerInfo->txt_PlayeriCon->gameObject().activeSelf());
  EXPECT_FALSE(menu->m_PlayerInfo->spr_PlayeriCon->activeSelf());
  EXPECT_FALSE(menu->m_AvatarNickNameScreen->gameObject().activeSelf());

  // The pictures follow the deck's order, so index 2 opens the info of the third card, CDID_3.
  ui.click(handleOf(menu->m_CardImae[2]->gameObject()));
  Frames(0.4);
  ASSERT_TRUE(menu->m_CardInfoPopup->gameObject().activeSelf());
  EXPECT_EQ(menu->m_CardInfoPopup->lbl_Name->text(), CardManager::GetCardById("CDID_3")->Name());
  menu->m_CardInfoPopup->ClosedButtonOnTap(false);

  for (const auto& tool : {menu->m_EditValuesButton, menu->m_MomentumButton, menu->m_UnlockAllCardsButton,
                           menu->m_NextArenaUnlockButton})
    EXPECT_TRUE(Shown(tool)) << tool->gameObject().name();
  EXPECT_TRUE(menu->m_ChooseBehaviourContainer->activeSelf()) << "past the tutorial";
  EXPECT_EQ(menu->lbl_MomentumOnOff->text(), "Momentum\nOn");
  // One click has to change both the global setting and the button's text, so both are checked.
  ui.click(handleOf(menu->m_MomentumButton->gameObject()));
  EXPECT_FALSE(Hornclash::GameConfig::isMomentumOn);
  EXPECT_EQ(menu->lbl_MomentumOnOff->text(), "Momentum\nOff");

  // The unlock is the arena's stored flag (the next record read sets it anew).
  ui.click(handleOf(menu->m_rightArrowButton->gameObject()));
  // The unlock tool acts on the arena after the current one, so the test must stand on AR-002 for
  // AR-003 to be the one unlocked.
  ASSERT_EQ(PlayerProfile::CurrentAreana()->AreanaId(), "AR-002");
  const auto unlocked = [](const char* id) {
    return PlayerProfile::Store()->GetBool(HC_AreanaManager::GetAreanaById(id)->UnLockedKey());
  };
  EXPECT_FALSE(unlocked("AR-003"));
  ui.click(handleOf(menu->m_NextArenaUnlockButton->gameObject()));
  EXPECT_TRUE(unlocked("AR-003")) << "the arena after AR-002";

  ui.click(handleOf(menu->m_UnlockAllCardsButton->gameObject()));
  Frames(kFrame);
  const Names owned = Owned();
  for (const auto& card : CardManager::AllCards())
    EXPECT_NE(std::find(owned.begin(), owned.end(), card->CardId()), owned.end()) << card->CardId();
  // Unlocking every card loads the menu scene again, so the handle held here is the old menu. The
  // OpenMenu below fetches the new one.
  EXPECT_NE(HC_MainMenuScript::Instance().get(), menu.get()) << "the menu again";

  Hornclash::GameConfig::isTestingBuild = false;
  OpenMenu();
  Frames(0.2);
  for (const auto& tool : {menu->m_EditValuesButton, menu->m_MomentumButton, menu->m_UnlockAllCardsButton,
                           menu->m_NextArenaUnlockButton})
    EXPECT_FALSE(Shown(tool)) << tool->gameObject().name();
  EXPECT_FALSE(menu->m_ChooseBehaviourContainer->activeSelf());
}

}  // namespace
}  // namespace jollivo::lane::testing
