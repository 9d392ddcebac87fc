// The menu's cards tab, headless: the tab bar's switching and sizing, the reveal of cards
// waiting to be unlocked (granted as they show, listed, closed, also when left early), the
// deck editor's faces, average mana and swap, the card details, and the practice screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/testing/Driver.h"
#include "games/lane/core/Cards.h"
#include "games/lane/menu/HC_BottomHudScript.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_NewCardsUnlockScreen.h"
#include "games/lane/menu/HC_PracticeScreenScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Names = PlayerProfile::Names;

class CardsTab : public MatchTest {
 protected:
  // The menu of a player past the tutorials, its own card grants done, then the given deck
  // and collection and nothing waiting.
  void LoadMenu(const Names& deck, const Names& owned) {
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kMainMenuSceneName);
    // The menu makes its own card grants in this second. The profile is written afterwards, as
    // those grants would otherwise change the deck and the collection a test asked for.
    Frames(1);
    PlayerProfile::MyDeck(deck);
    PlayerProfile::AvailableCards(owned);
    PlayerProfile::ReadyToUnLockedItems(Names{});
    auto menu = engine::GameObject::find(kMainMenuSceneName);
    ASSERT_TRUE(menu);
    mainMenu = menu->getComponent<HC_MainMenuScript>();
    cards = mainMenu->cardScreen;
    hud = mainMenu->m_bottomHud;
    reveal = cards->newCardsUnlockScreen;
    // The menu has already drawn the earlier deck, so it is told to draw the one just written.
    cards->UpdateDeck_OnCallBack(true);
  }
  void OpenCards() {
    hud->CardOffButtonOnTap(true);
    Frames(0.2);
  }
  // A profile without a stored deck reads as an empty list, so tests can compare without checking
  // for a value first.
  static Names Deck() { return PlayerProfile::MyDeck().value_or(Names{}); }
  static Names Owned() { return PlayerProfile::AvailableCards().value_or(Names{}); }
  static const Names kFour;

  // Built on the fixture's engine, which exists by then because base classes are constructed
  // before members.
  engine::ui::testing::Driver ui{engine};
  // LoadMenu fills these handles. They refer to the menu loaded last, so a test that loads it
  // again must not keep copies from before.
  Handle<HC_MainMenuScript> mainMenu;
  Handle<HC_CardScreenScript> cards;
  Handle<HC_BottomHudScript> hud;
  Handle<HC_NewCardsUnlockScreen> reveal;
};

const Names CardsTab::kFour = {"CDID_1", "CDID_2", "CDID_3", "CDID_4"};

TEST_F(CardsTab, TheTabBarOpensTheEditorOrTheRevealAndSizesItsButtonsByTheMiddleContainer) {
  LoadMenu(kFour, kFour);
  OpenCards();
  EXPECT_TRUE(cards->gameObject().activeSelf());
  EXPECT_FALSE(reveal->gameObject().activeSelf()) << "nothing waits: no reveal";
  hud->LeaderOffButtonOnTap(true);
  EXPECT_TRUE(cards->gameObject().activeSelf()) << "the leaderboard tab changes nothing";
  hud->BattleOffButtonOnTap(true);
  EXPECT_FALSE(cards->gameObject().activeSelf());

  // With cards waiting, opening the tab goes to the reveal, which takes over the ids in their
  // stored order.
  PlayerProfile::ReadyToUnLockedItems(Names{"CDID_5", "CDID_7"});
  OpenCards();
  EXPECT_TRUE(reveal->gameObject().activeSelf());
  EXPECT_EQ(reveal->listCardsUnlock, (std::vector<std::string>{"CDID_5", "CDID_7"}));

  hud->Buttoncantainer_2->setWidth(200);
  // The battle tab is opened first so that the tap on the cards tab is a real change of tab and
  // lays the buttons out with the new width.
  hud->BattleOffButtonOnTap(false);
  hud->CardOffButtonOnTap(false);
  Frames(0.2);
  EXPECT_EQ(hud->iButtonW, 200);
  for (const auto& button : {hud->m_CardOnButton, hud->m_BattleOffButton, hud->m_LeaderOffButton})
    EXPECT_EQ(button->width(), 200);
  EXPECT_FLOAT_EQ(hud->m_CardOnButton->transform().localPosition().x, 20);
  EXPECT_FLOAT_EQ(hud->m_BattleOffButton->transform().localPosition().x, 30);
  EXPECT_FLOAT_EQ(hud->m_LeaderOffButton->transform().localPosition().x, 10);
}

TEST_F(CardsTab, TwoWaitingCardsTakeFourTapsEachGrantedAtItsRevealAndTheCloseRedrawsTheDeck) {
  LoadMenu(kFour, kFour);
  // The unknown id stands between two good ones, so skipping it must not lose the card after it.
  PlayerProfile::ReadyToUnLockedItems(Names{"CDID_5", "CDID_404", "CDID_7"});
  errors.clear();
  OpenCards();
  EXPECT_EQ(reveal->listCardsUnlock, (std::vector<std::string>{"CDID_5", "CDID_7"})) << "an unknown id is skipped";
  EXPECT_EQ(errors.size(), 1u) << "and logged";
  EXPECT_TRUE(reveal->m_ShowMeButton->activeSelf());

  reveal->ShowMeOnTap();
  // 1.2 s lets the reveal's opening animation end, so that the idle one is playing when its name
  // is checked.
  Frames(1.2);
  EXPECT_EQ(Owned().size(), 5u) << "the first card granted at its reveal";
  EXPECT_EQ(reveal->lbl_CardName->text(), CardOf("CDID_5")->Name().value_or("?"));
  EXPECT_EQ(reveal->lbl_CardCategory->text(), "Unit Card");
  EXPECT_EQ(reveal->skel_Cards_Unlock->currentAnimationName(), "fire_rain_unlock_idle");
  reveal->ShowMeOnTap();
  Frames(1.2);
  // The deck had four cards and room for more, so both new cards joined it as well as the
  // collection, in the order they were revealed.
  EXPECT_EQ(Deck(), (Names{"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_5", "CDID_7"}));
  EXPECT_EQ(reveal->lbl_CardCategory->text(), "Spell Card");
  EXPECT_EQ(reveal->skel_Overlay->currentAnimationName(), "spell_card_top_layer_idle");
  reveal->ShowMeOnTap();
  EXPECT_EQ(reveal->listCardsItems.size(), 2u) << "the third tap lists both";
  EXPECT_TRUE(reveal->Table->gameObject().activeSelf());
  reveal->ShowMeOnTap();
  EXPECT_FALSE(reveal->gameObject().activeSelf()) << "the fourth closes";
  EXPECT_FALSE(PlayerProfile::ReadyToUnLockedItems().has_value()) << "nothing waits any more";
  // Slot 5 is the sixth card, CDID_7, which was locked when the tab opened. Its mana label shows
  // only if closing the reveal drew the deck again.
  EXPECT_TRUE(cards->deck->manaLabelDeckCards[5]->gameObject().activeInHierarchy()) << "the deck was redrawn";
  // A tap after the close must grant nothing more: the collection stays at 4 + 2 = 6.
  reveal->ShowMeOnTap();
  EXPECT_EQ(Owned().size(), 6u);
}

TEST_F(CardsTab, ARevealLeftEarlyStillGrantsAndAnswersAndOwnedOrOverflowCardsGoWhereTheyMay) {
  const Names eight = {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_5", "CDID_6", "CDID_7", "CDID_8"};
  LoadMenu(eight, eight);
  bool told = false;
  OpenCards();
  reveal->gameObject().setActive(true);
  // The callback holds told by reference, so the reveal has to be gone before told is; it is
  // destroyed further down in this test.
  reveal->Init({"CDID_1", "CDID_9", "CDID_12"}, [&](bool done) { told = done; });
  reveal->ShowMeOnTap();
  EXPECT_EQ(Owned(), eight) << "an owned card adds nothing";
  reveal->ShowMeOnTap();
  // CDID_9 is new, but the deck already holds eight cards, so it goes to the collection alone.
  EXPECT_EQ(Deck(), eight) << "a deck of eight takes no more";
  EXPECT_EQ(Owned().back(), "CDID_9") << "the collection does";
  // CDID_12 has not been shown at this point. The destruction is immediate, so the grant and the
  // callback can be checked without running a frame.
  engine::destroyImmediate(reveal->gameObject());
  EXPECT_TRUE(told) << "destroyed mid-reveal, the callback still hears true";
  EXPECT_EQ(Owned().back(), "CDID_12") << "and the rest is granted";
  EXPECT_FALSE(PlayerProfile::ReadyToUnLockedItems().has_value());
}

TEST_F(CardsTab, TheDeckShowsItsCardsLockedSlotsAndAverageMana) {
  LoadMenu(kFour, kFour);
  OpenCards();
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(cards->deck->manaLabelDeckCards[i]->gameObject().activeInHierarchy(), i < 4) << i;
    EXPECT_EQ(cards->deck->Deck[i]->spriteName() == HC_Deck::kLockedFace, i >= 4) << i;
  }
  EXPECT_EQ(cards->deck->Deck[0]->spriteName(), "Card_Blue_01");
  // (2 + 3 + 4 + 5) / 4 = 3.5. The four locked slots are left out of the mean; counted as zeros
  // they would bring it down to 1.8.
  EXPECT_EQ(cards->lbl_averageMana->text(), "AVERAGE MANA : 3.5") << "mana 2, 3, 4 and 5";
  EXPECT_EQ(HC_CardScreenScript::AverageManaText({}), "AVERAGE MANA : 0.0") << "an empty deck has no mean";
  // A face pads its number to two digits and the card id does not, so the way back has to drop the
  // zero of 05 and leave 12 as it is.
  for (auto [face, id] : {std::pair{"Card_Blue_05", "CDID_5"}, std::pair{"Card_Blue_12", "CDID_12"}}) {
    EXPECT_EQ(HC_CardScreenScript::FaceOf(id), face);
    EXPECT_EQ(HC_CardScreenScript::GetCardNameWithoutZero(face).value_or(""), id);
  }
  EXPECT_FALSE(HC_CardScreenScript::GetCardNameWithoutZero(HC_Deck::kLockedFace)) << "a locked face has no card";
  cards->CardOnTap(6);
  EXPECT_FALSE(cards->m_CardInfoPopup->gameObject().activeSelf()) << "a locked slot opens no details";
}

TEST_F(CardsTab, ACollectionCardSwapsIntoTheTappedDeckSlotInBothListsEvenPastARedrawAndTheOverlayCancels) {
  // CDID_9 sits in the middle of the collection, so an exchange of places can be told from a
  // removal followed by an append.
  const Names owned = {"CDID_1", "CDID_2", "CDID_9", "CDID_3", "CDID_4"};
  LoadMenu(kFour, owned);
  OpenCards();
  // CDID_9 is the one owned card outside the deck, so it fills the first place of the collection
  // and index 0 below picks it.
  ASSERT_EQ(cards->deck->lockedCards[0]->spriteName(), "Card_Blue_09");

  // A pick and Use, then the overlay: nothing changes and the deck stops wobbling.
  cards->RemainingCardOnTap(0);
  cards->UseButtonOnTap(0);
  Frames(0.6);
  EXPECT_TRUE(cards->isShakeActive);
  EXPECT_NE(cards->m_CardImae[1]->transform().localRotation(), engine::Quaternion{}) << "the deck wobbles";
  ui.click(engine::handleOf(cards->BottomCardsOverlay->gameObject()));
  Frames(0.1);
  EXPECT_FALSE(cards->isShakeActive);
  EXPECT_TRUE(cards->selectedCard.empty());
  EXPECT_EQ(cards->m_CardImae[1]->transform().localRotation(), engine::Quaternion{});
  EXPECT_EQ(Deck(), kFour);

  // The overlay cleared the pick, so the swap starts again from the beginning.
  cards->RemainingCardOnTap(0);
  cards->UseButtonOnTap(0);
  Frames(0.6);
  // The menu's grants redraw the deck mid-swap: the swap goes on.
  cards->UpdateDeck_OnCallBack(true);
  Frames(0.1);
  EXPECT_TRUE(cards->isShakeActive);
  EXPECT_FALSE(cards->cardBgs[0]->activeSelf()) << "the picked card stays out of the collection";
  // The image at index 1 is the second deck slot, CDID_2. The same tap outside a swap would open
  // the card's details, which is why the popup is checked below.
  ui.click(engine::handleOf(cards->m_CardImae[1]->gameObject()));
  Frames(0.6);
  EXPECT_FALSE(cards->m_CardInfoPopup->gameObject().activeSelf()) << "a swap, not the card's details";
  EXPECT_EQ(Deck(), (Names{"CDID_1", "CDID_9", "CDID_3", "CDID_4"}));
  // CDID_2 moves from index 1 to index 2 and CDID_9 the other way; the other cards keep their
  // places.
  EXPECT_EQ(Owned(), (Names{"CDID_1", "CDID_9", "CDID_2", "CDID_3", "CDID_4"})) << "the two exchange places";
  EXPECT_EQ(cards->deck->lockedCards[0]->spriteName(), "Card_Blue_02") << "the collection offers the old card";
  EXPECT_FALSE(cards->isShakeActive);
  EXPECT_EQ(cards->m_CardImae[1]->transform().localRotation(), engine::Quaternion{}) << "at rest again";
}

TEST_F(CardsTab, CardDetailsShowTheStatsTheirKindHas) {
  LoadMenu(kFour, kFour);
  auto info = cards->m_CardInfoPopup;
  struct Case {
    const char* id;
    bool stats, duration, spell;
  };
  // CDID_6 shows weight and speed like the bull CDID_1, although the bot plays it among its
  // spells. CDID_12 and CDID_13 are both laid out as spells, and only the second has a duration.
  for (const Case& c : {Case{"CDID_6", true, false, false}, Case{"CDID_12", false, false, true},
                        Case{"CDID_13", false, true, true}, Case{"CDID_1", true, false, false}}) {
    info->gameObject().setActive(true);
    info->Show(CardOf(c.id), {});
    EXPECT_EQ(info->weightObject->activeSelf(), c.stats) << c.id;
    EXPECT_EQ(info->speedObject->activeSelf(), c.stats) << c.id;
    EXPECT_EQ(info->durationObject->activeSelf(), c.duration) << c.id;
    EXPECT_EQ(info->descriptionObject_Spell->activeSelf(), c.spell) << c.id;
    EXPECT_EQ(info->sprt_Bg->height(), c.spell ? 500 : 580) << c.id;
    EXPECT_EQ(info->lbl_Mana->text(), std::to_string(CardOf(c.id)->Mana())) << c.id;
  }
  // The popup still shows the loop's last case, so CDID_1 has to remain last in the list.
  EXPECT_EQ(info->lbl_Weight->text(), std::to_string(CardOf("CDID_1")->Weight()));
}

TEST_F(CardsTab, PracticeAgainstTheBotAfterAnOnlineMatchPlaysOfflineAndTwoPlayersPlayLocal) {
  struct Case {
    const char* button;
    const char* type;
    bool bot;
    quenbrook::GameMode mode;
  };
  for (const Case& c : {Case{"VsBot", "vs_bot", true, quenbrook::GameMode::Solo},
                        Case{"VsPlayer", "vs_player", false, quenbrook::GameMode::Local}}) {
    LoadMenu(kFour, kFour);
    // Set after the menu has loaded, so that only the practice taps can clear it.
    PlayerProfile::isLiveMode = true;  // left by an online match
    ui.click(engine::GameObject::find(HC_MainMenuScript::kPracticeButtonName));
    Frames(0.1);
    // The practice screen's buttons are found by name, so renaming one of them breaks this case.
    ui.click(engine::GameObject::find(c.button));
    Frames(0.1);
    EXPECT_FALSE(PlayerProfile::isLiveMode) << c.button;
    EXPECT_EQ(PlayerProfile::isAIMode, c.bot) << c.button;
    EXPECT_EQ(PlayerProfile::round_type, c.type);
    EXPECT_EQ(PlayerProfile::HC_GameMode, c.mode) << c.button;
  }
}

}  // namespace
}  // namespace jollivo::lane::testing
