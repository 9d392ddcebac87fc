// The quiz's menu screens headless in virtual time, against the backend stand-in (purchases)
// and the zone-and-room stand-in in process over TLS: the coin shop's list, its one purchase at
// a time and its answers by code; the profile's first use and a later save; the settings'
// toggles and their tap sound.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/EditProfileScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/screens/SettingsScreen.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/tests/menu_screens_support.h"
#include "base/profile/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::MenuScreens;
using testing::Shop;

// ----- the coin shop

TEST_F(Shop, TwoShowsListEachItemOnceAnUnknownIdIsLeftOutAndGemsOffHidesOnlyWhatGivesGems) {
  Show();
  // The list is rebuilt on a show, not added to. If the items of the first show stayed, the second
  // would list every title twice and the comparison with three titles would fail.
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bag of coins", "Reveal pack", "Gem pouch"}));
  engine::Handle<ShopItem> reveal = Item("Reveal pack");
  EXPECT_EQ(reveal->_CostLbl->text(), "100");
  EXPECT_EQ(reveal->_CostIcon->spriteName(), "Coins");
  EXPECT_EQ(reveal->_DiscountLbl->text(), "20%\nOFF");
  EXPECT_TRUE(reveal->_HighlightBg->activeSelf()) << "an unreadable colour still leaves the item usable";
  EXPECT_FALSE(Item("Bag of coins")->_DiscountObj->activeSelf());
  EXPECT_TRUE(shop->_GemsHeader->activeSelf());
  // The switch is turned off in the settings object the content component hands out, and it takes
  // a further Show to reach the list. It goes by what an item gives: Gem pouch leaves, while the
  // other two stay whatever they are priced in.
  content->Settings()->AndroidGems = false;
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bag of coins", "Reveal pack"})) << "an item that costs gems stays";
  EXPECT_FALSE(shop->_GemsHeader->activeSelf());
  EXPECT_FLOAT_EQ(shop->_Stats->transform().localPosition().y, 233);
}

TEST_F(Shop, TheGridAndItemsFitTheScreensShape) {
  // At 0.5 the results are fixed numbers. At 0.45 they are interpolated: 0.45 / 0.562 is about
  // 0.80, so the cell is 134 - 24 * 0.80, about 114.8, and the scale is 1 - 0.2 * 0.80, about
  // 0.84. At 0.6 the width handed in, 210, comes back unchanged and the scale is 1.
  struct Case {
    float aspect, cell, scale;
  } cases[] = {{0.5f, 118, 0.88f},
               {0.45f, 134 + (110 - 134) * 0.45f / 0.562f, 1 - 0.2f * 0.45f / 0.562f},
               {0.6f, 210, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ShopScreen::CellWidth(c.aspect, 210), c.cell) << c.aspect;
    EXPECT_FLOAT_EQ(ShopScreen::ItemScale(c.aspect), c.scale) << c.aspect;
  }
}

TEST_F(Shop, ADoubleTapBuysOnceAndTheSuccessReadsWhatWasAddedThenTheBalancesComeFromTheServer) {
  // The balances are chosen to tell the currencies apart afterwards: the pack costs 100 coins and
  // adds 3 reveals, so 250 coins become 150 and 1 reveal becomes 4.
  Ready(250, 1, 1);
  Show();
  EXPECT_EQ(shop->_PlayerCoins->text(), "250");
  Buy("Reveal pack");
  // Both taps come before the answer is waited for. What holds back the second is that a purchase
  // is under way, so a single MakePurchase must have reached the service.
  Buy("Reveal pack");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(CallsTo("MakePurchase"), 1u) << "the second tap came while the first purchase was in flight";
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "3 Reveal added");
  EXPECT_EQ(shop->_OkayLabel->text(), "DONE");
  const vintor::JsonObjectPtr* bought = Logged("qb_bekora_store_purchase");
  ASSERT_TRUE(bought);
  EXPECT_EQ(Param(*bought, "what"), "reveal");
  EXPECT_EQ(Param(*bought, "pack"), "Reveal pack");
  // The balance logged is that of the currency bought, as it stood before the purchase: 1 reveal,
  // neither the 4 held afterwards nor the 250 coins paid from.
  EXPECT_EQ(Param(*bought, "previous_balance"), "1");
  // The success panel is up before the new balances are, so the label needs its own wait. Once the
  // reveals read 4 the coins are expected to have changed with them.
  ASSERT_TRUE(Pump([&] { return shop->_PlayerReveal->text() == "4"; }));
  EXPECT_EQ(shop->_PlayerCoins->text(), "150");
  shop->_OkayBtn->click();
  EXPECT_FALSE(shop->_PopUpObject->activeSelf());
  Buy("Reveal pack");  // answered: the next tap buys again
  ASSERT_TRUE(Answered());
  // The count runs from the start of the test: one call for the double tap and one for the tap
  // after the panel was closed.
  EXPECT_EQ(CallsTo("MakePurchase"), 2u);
}

TEST_F(Shop, ARefusalIsToldByItsCodeAndAnAnswerWithoutStatusShowsTheUnknownPanel) {
  // 20 coins do not cover the pack's price of 100, so the service itself refuses; the screen sends
  // the request all the same.
  Ready(20, 1, 0);
  Show();
  Buy("Reveal pack");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "Insufficient Coins");
  EXPECT_EQ(shop->_OkayLabel->text(), "OKAY");
  EXPECT_TRUE(shop->_KnownObject->activeSelf());
  EXPECT_TRUE(Logged("qb_bekora_store_purchase_fail"));
  EXPECT_EQ(quiz->record(me)->coins, 20) << "a refused purchase leaves the wallet";

  Buy("Gem pouch");  // priced nowhere
  ASSERT_TRUE(Answered());
  // A code without a wording of its own is shown by its name. Insufficient currency has a name
  // too, as the CodeName check below shows, yet the panel words that one as "Insufficient Coins".
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "PurchaseMakePurchaseInvalidCost");

  // The service leaves out the status until told otherwise, so the flag spans just this one
  // purchase.
  OmitPurchaseStatus(true);
  Buy("Bag of coins");
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(shop->_UnknownObject->activeSelf());
  EXPECT_FALSE(shop->_KnownObject->activeSelf());
  OmitPurchaseStatus(false);

  EXPECT_EQ(ShopScreen::CodeName(70101), "PurchaseMakePurchaseInsufficientCurrency");
  // A number that has no name comes back as its digits, so the panel still has something to show.
  EXPECT_EQ(ShopScreen::CodeName(123456), "123456");
}

TEST_F(Shop, AnIconByAddressIsDownloadedAndAFailingOneIsTriedFourMoreTimesHalfASecondApartThenLeftOut) {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  http.serve("/coin.png", 200, texture->encodeToPNG(), "image/png");
  http.serve("/missing.png", 404, "gone", "text/plain");
  // The item is copied out of the settings, so the icon addresses written into it below do not
  // change what the shop itself lists.
  ShopData item = *content->Settings()->GetShopData("coins_50");
  engine::Handle<engine::GameObject> copy = engine::instantiate(shop->_ShopItemTemplate->gameObject(), nullptr);
  copy->setActive(true);
  engine::Handle<ShopItem> good = copy->getComponent<ShopItem>();
  item.IcoName = http.url("/coin.png");
  good->SetItem(item, nullptr);
  // With an address for an icon the sprite is hidden at once, while the texture widget appears
  // when the download is in. In between the item shows neither.
  EXPECT_FALSE(good->_IconSprite->gameObject().activeSelf());
  ASSERT_TRUE(Until([&] { return good->_Icon->gameObject().activeSelf(); }));
  // The picture is also kept on disk, under a file name made from its address.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DeckItem::IconRoot()) / DeckItem::IconFileName(item.IcoName)));

  auto tries = [&] {
    size_t count = 0;
    for (const auto& seen : http.seen()) count += seen.path == "/missing.png";
    return count;
  };
  engine::Handle<ShopItem> bad = engine::instantiate(shop->_ShopItemTemplate->gameObject(), nullptr)->getComponent<ShopItem>();
  bad->gameObject().setActive(true);
  item.IcoName = http.url("/missing.png");
  bad->SetItem(item, nullptr);
  std::vector<double> at;  // the game time each try reached the server
  // The condition runs after each stretch of frames and notes the game time once for every request
  // that is new since the last check. Five requests are the first try and its four repeats.
  ASSERT_TRUE(Until([&] {
    while (at.size() < tries()) at.push_back(engine::Time::time());
    return tries() >= 5;
  }));
  // The first entry belongs to try 1, so the gap that ends at index i is the wait before try i +
  // 1. The small allowance takes up rounding in the summed frame times.
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.5 - 1e-6) << "try " << i + 1 << " came too soon";
  // Three seconds of game time are six times the wait between tries, so a sixth try would have
  // come due. The Pump after it has a condition that is never met and so runs for its full time,
  // which lets a request still on its way reach the server and be counted.
  Advance(3);
  Pump([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(tries(), 5u) << "no sixth try";
  EXPECT_FALSE(bad->_Icon->gameObject().activeSelf());
  // Both copies were made without a parent, so no screen takes them down and the test has to.
  engine::destroy(*copy);
  engine::destroy(bad->gameObject());
}

// ----- the profile

class EditProfile : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    profile = Screen<UIEditProfile>("Profile");
    // Save's key is given no screen while Back's leads to Home; a save that succeeds is still
    // expected to end on Home.
    LayOutEditProfile(*profile, 10, Key(*profile, "Back", Screen("Home")), Key(*profile, "Save", nullptr), profiles);
    // A frame of zero length lets the screen start without moving the game time.
    engine.step(0);
  }
  void TearDown() override {
    // The screen goes before the base fixture takes down the profile manager it was laid out with.
    // The check covers a set-up that ended before the screen was made.
    if (profile) engine::destroy(profile->gameObject());
    MenuScreens::TearDown();
  }
  void Type(const std::string& text) {
    profile->_NameInput->setValue(text);
    // The handlers get what the field holds after setValue, which need not be the text passed in.
    profile->_NameInput->onChange.raise(profile->_NameInput->value());
  }
  bool BackShown() const { return profile->_BackKey.Button->gameObject().activeSelf(); }

  engine::Handle<UIEditProfile> profile;
};

TEST_F(EditProfile, FirstUseShowsAnEmptyFocusedNameNoBackAndSaveDisabledUntilANameIsTyped) {
  profile->ShowScreen();
  EXPECT_EQ(profile->_NameInput->value(), "");
  EXPECT_TRUE(profile->_NameInput->isSelected());
  EXPECT_FALSE(BackShown());
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  Type("Robin");
  EXPECT_TRUE(profile->_SaveBtn->isEnabled());
  // Clearing the field brings back the name last saved, not the one last typed: with none saved
  // the result is empty, not "Robin".
  Type("");
  EXPECT_EQ(profile->_NameInput->value(), "") << "the last name, none yet, comes back";
}

TEST_F(EditProfile, ASaveAfterTheFirstSetPlayerAnswersWithItsOwnReplyAndTheNameBecomesTheRecords) {
  quenbrook::PlayerProfile::SetPlayerName("Alex");
  // The first SET_PLAYER is already answered here, so an answer that arrives after the click can
  // be taken for the save's own.
  Ready();
  profile->ShowScreen();
  EXPECT_EQ(profile->_NameInput->value(), "Alex");
  EXPECT_TRUE(BackShown());
  Type("Alex");
  EXPECT_FALSE(profile->_SaveBtn->isEnabled()) << "the name as saved";
  Type("Robin");
  ASSERT_TRUE(profile->_SaveBtn->isEnabled());
  profile->_SaveBtn->click();
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  EXPECT_FALSE(BackShown());
  ASSERT_TRUE(Pump([&] { return !changed.empty(); })) << "the save's own answer never came";
  EXPECT_EQ(changed, std::vector<std::string>{"Home"});
  EXPECT_EQ(quenbrook::PlayerProfile::PlayerName().value_or(""), "Robin");
  EXPECT_EQ(profiles->MyProfileData.Name.value_or(""), "Robin");
  std::string record;
  // There is no break in the loop, so each SET_PLAYER overwrites the one before and the latest
  // profile remains. It is kept outside the lambda so that the failure message can print it.
  auto lastProfile = [&] {
    for (const devserver::WireEntry& sent : Received("extension"))
      if (sent.params.getUtfString("cmd") == "SET_PLAYER" && sent.params.getObject("params"))
        record = sent.params.getObject("params")->getUtfString("PROFILE").value_or("");
    return record;
  };
  EXPECT_TRUE(Pump([&] { return lastProfile().find(R"("Name":"Robin")") != std::string::npos; })) << "the last SET_PLAYER: " << record;
  profile->ShowScreen();
  EXPECT_TRUE(BackShown()) << "Back is not hidden for good";
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  EXPECT_EQ(profile->_NameInput->value(), "Robin");
}

TEST(PlaceholderInput, TheLabelShowsTypedCharactersAndTheFirstEmptyPlaceInWhite) {
  // The white tag opens the text and is closed after the first empty place. With "ab" in four
  // places that gives two characters, one white underscore, the closing tag and one plain
  // underscore. With all places filled nothing is left to close, and with no places there is no
  // tag at all.
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("", 4), "[ffffff]_[-]___");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("ab", 4), "[ffffff]ab_[-]_");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("abcd", 4), "[ffffff]abcd");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("", 0), "");
}

// ----- settings

TEST_F(MenuScreens, SwitchingSoundEffectsOnPlaysNoTapAndOffPlaysOneWhileMusicOnlyFlips) {
  engine::Handle<SettingsScreenScript> settings = Screen<SettingsScreenScript>("Settings");
  // The object is off while it is laid out, so that the screen first comes on with its parts in
  // place and the sound setting already chosen.
  settings->gameObject().setActive(false);
  LayOutSettings(*settings, 10, Key(*settings, "Back", Screen("Home")));
  PlayerProfile::SetSoundFX(false);
  settings->gameObject().setActive(true);
  engine.step(0);
  EXPECT_EQ(settings->m_Sound_FX_BG->spriteName(), SettingsScreenScript::kOffSprite);
  EXPECT_TRUE(settings->m_SoundFX_Line->activeSelf());
  settings->m_SoundFXButton->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(PlayerProfile::SoundFX());
  // A tap sounds or not by the setting from before it flips. Off to on is therefore silent and on
  // to off is heard, which makes one tap in total after the second click.
  EXPECT_EQ(Taps(), 0u) << "the tap sounded under the setting as it was: off";
  EXPECT_EQ(settings->m_Sound_FX_BG->spriteName(), SettingsScreenScript::kOnSprite);
  EXPECT_EQ(settings->m_Sound_FX_BG->transform().localPosition(), (engine::Vector3{30, 5, 0}));
  EXPECT_FALSE(settings->m_SoundFX_Line->activeSelf());
  settings->m_SoundFXButton->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(PlayerProfile::SoundFX());
  EXPECT_EQ(Taps(), 1u);
  // The starting value is read and not assumed, because the music setting outlives a single test.
  // Both settings are put back to on at the end for the same reason.
  const bool music = PlayerProfile::Music();
  settings->m_MusicButton->getComponent<engine::ui::Button>()->click();
  EXPECT_NE(PlayerProfile::Music(), music);
  PlayerProfile::SetSoundFX(true);
  PlayerProfile::SetMusic(true);
  engine::destroy(settings->gameObject());
}

// The banner comes with the settings until the player has rated: it stands low, rises to its
// frame's size a second later, and either key lowers it, yes opening the quiz's store page.
TEST_F(MenuScreens, TheRateUsBannerRisesASecondAfterTheSettingsShowAndEitherKeyLowersIt) {
  GameConfigIds ids;
  // The two addresses differ so that the last check can tell which of them was opened.
  ids.AppStoreUrl = "https://store.example/app";
  ids.GameStoreUrl = "https://store.example/quiz";
  GameConfig::Configure(ids);
  engine::Handle<SettingsScreenScript> settings = Screen<SettingsScreenScript>("Settings");
  settings->gameObject().setActive(false);
  LayOutSettings(*settings, 10, Key(*settings, "Back", Screen("Home")));
  engine::Handle<RateUsScreenScript> banner = settings->_RateUsBanner;
  ASSERT_TRUE(banner && banner->m_RateUsBg && banner->m_UIWidget);
  const engine::Transform& place = banner->m_RateUsBg->transform();
  // The list of opened pages belongs to the whole process, so the test counts from where it stood.
  const std::size_t opened = engine::Application::openedURLs().size();
  // "No" comes first because it must leave the banner able to return on the next show.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    settings->gameObject().setActive(true);
    engine.step(0);
    ASSERT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow);
    Advance(RateUsScreenScript::kBannerDelay - 0.05);
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow) << "it waits its second";
    // This ends 0.05 s past the delay: the banner has its frame's size by then, while the rise
    // still needs its own time.
    Advance(0.1);
    EXPECT_EQ(banner->m_RateUsBg->width(), banner->m_UIWidget->width());
    EXPECT_EQ(banner->m_RateUsBg->height(), banner->m_UIWidget->height());
    Advance(RateUsScreenScript::kBannerRise);
    EXPECT_EQ(place.localPosition(), (engine::Vector3{0, 0, 0}));
    const std::size_t taps = Taps();
    (yes ? banner->m_YevoButton : banner->m_QuibButton)->getComponent<engine::ui::Button>()->click();
    EXPECT_EQ(Taps(), taps + 1);
    Advance(RateUsScreenScript::kBannerFall + 0.05);
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow);
    // Turning the settings off makes the next activation a fresh show, which starts the banner's
    // delay again.
    settings->gameObject().setActive(false);
  }
  ASSERT_EQ(engine::Application::openedURLs().size(), opened + 1) << "only yes opens a page";
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://store.example/quiz");
  // Rated, the settings come without it.
  PlayerProfile::SetDidRate(true);
  settings->gameObject().setActive(true);
  engine.step(0);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  PlayerProfile::SetDidRate(false);
  GameConfig::Configure({});
  engine::destroy(settings->gameObject());
}

}  // namespace
}  // namespace jollivo::bekora
