// The onboarding documents: reading the shipped and the data folder's copies, the card
// changes of A/B tests and forced onboarding in their order, and each game's look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/SourceTree.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "shell/tests/ShellTest.h"
#include "social/SocialDeeplinkManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "ui/onboarding/OnboardingSettings.h"

namespace quenbrook::testing {
namespace {

using vintor::JsonObjectPtr;

JsonObjectPtr Object(const std::string& text) { return vintor::ParseJson(text).object(); }

std::string Shipped(const std::string& name) {
  return vintor::testing::AppFolders::read(engine::shippedResources() / "Quenbrook/jsons" / (name + ".json"));
}

class OnboardingDocuments : public ShellTest {};

TEST_F(OnboardingDocuments, TheShippedDocumentsHoldEveryCardAndADefaultLook) {
  Ship("onboard_settings", Shipped("onboard_settings"));
  Ship("gameitem_onboard", Shipped("gameitem_onboard"));
  std::shared_ptr<OnboardingSettings> settings = OnboardingSettings::Read();
  ASSERT_TRUE(settings);
  ASSERT_FALSE(settings->Variations().empty());
  std::shared_ptr<OnboardingVariation> first = settings->Variations().front();
  for (const char* card : {"phone", "otp", "profile", "startgame", "createprofile"})
    EXPECT_TRUE(first->Screen(card)) << card;
  ASSERT_TRUE(first->DefaultScreenProperty());
  EXPECT_FALSE(first->DefaultScreenProperty()->BgColorHex().empty());
  EXPECT_TRUE(GameItemOnboardSettings::Instance().GetGameItemOnboardSetting("no such game"));
}

TEST_F(OnboardingDocuments, TheShippedPagesHoldIntroductionAndInGamePages) {
  Ship("onboarding", Shipped("onboarding"));
  for (const char* type : {PageInfoConfig::FTUEType, PageInfoConfig::IngameType}) {
    SCOPED_TRACE(type);
    const auto pages = PageInfoConfig::GetPages(type);
    ASSERT_GE(pages.size(), 2u);
    for (const auto& page : pages) EXPECT_FALSE(page->Header().empty());
  }
}

TEST_F(OnboardingDocuments, TheShippedTutorialFlowNumbersItsStepsInListOrder) {
  Ship("ftue_1", Shipped("ftue_1"));
  auto steps = TutorialConfigManager::TutorialConfigs();
  ASSERT_TRUE(steps);
  ASSERT_FALSE(steps->empty());
  for (size_t i = 0; i < steps->size(); ++i) {
    EXPECT_EQ((*steps)[i]->StepNumber(), int(i) + 1) << "the stored number is the next step's index";
    EXPECT_FALSE((*steps)[i]->Screen().empty());
  }
}

TEST_F(OnboardingDocuments, AbsentMembersReadZeroAndTheDataFolderCopyWins) {
  Ship("onboard_settings", R"({"ver":"1","variations":[{"id":"shipped"}]})");
  Save("onboard_settings", R"({"ver":"2","variations":[{"id":"saved","screens":{"phone":{}},
      "default":{"bgcol":"112233"}}]})");
  std::shared_ptr<OnboardingSettings> settings = OnboardingSettings::Read();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Version(), "2");
  std::shared_ptr<OnboardingVariation> variation = settings->Variation("saved");
  ASSERT_TRUE(variation);
  EXPECT_EQ(variation->Sort(), 0);
  std::shared_ptr<ScreenProperties> phone = variation->Screen("phone");
  ASSERT_TRUE(phone);
  EXPECT_EQ(phone->BgColorHex(), "");
  EXPECT_EQ(phone->OverlayTextureUrl(), "");
  EXPECT_FALSE(phone->ScreenButtonProperties());
  EXPECT_FALSE(phone->ShouldAnimate() || phone->ShouldAnimateIn() || phone->ShouldAnimateOut());
  EXPECT_EQ(phone->DescFontSize(), 0);

  // The screen is shown with the variation's own cards: a later change is seen there.
  OnboardingScreenData data(*variation, "phone", true);
  EXPECT_EQ(data.VariationId, "saved");
  EXPECT_FALSE(data.immediateLoad);
  variation->UpdateScreenProperties(Object(R"({"phone":{"desc_fnt_size":30},"otp":{"desc_fnt_size":9}})"), nullptr);
  ASSERT_EQ(data.OnboardingScreenProperties.size(), 1u);
  EXPECT_EQ(data.OnboardingScreenProperties.front().second->DescFontSize(), 30);
  EXPECT_EQ(data.DefaultScreenProperty->BgColorHex(), "112233");
  EXPECT_EQ(data.PropertiesOf("phone"), data.OnboardingScreenProperties.front().second);
  EXPECT_EQ(data.PropertiesOf("otp"), data.DefaultScreenProperty) << "a card without an entry gets the defaults";
}

TEST_F(OnboardingDocuments, TheForcedBannerAndColourLandOnlyWhereAnOverlayIsShownByThen) {
  const JsonObjectPtr forced = GameItemOnboardSettings::GetForcedOnboardingChanges("https://cdn/f.png", "ff0000", nullptr, "");
  struct Case {
    const char* changes;
    const char* overlay;
    const char* colour;
  };
  const Case cases[] = {
      {R"({"overlay":"https://cdn/own.png","bgcol":"00ff00"})", "https://cdn/f.png", "ff0000"},
      {R"({"bgcol":"00ff00","overlay":"https://cdn/own.png"})", "https://cdn/f.png", "00ff00"},
      {R"({"overlay":"","bgcol":"00ff00"})", "", "00ff00"},
      {R"({"overlay":null})", "", ""},
  };
  for (const Case& c : cases) {
    ScreenProperties card(Object("{}"));
    EXPECT_TRUE(card.UpdateProperties(Object(c.changes), forced)) << c.changes;
    EXPECT_EQ(card.OverlayTextureUrl(), c.overlay) << c.changes;
    EXPECT_EQ(card.BgColorHex(), c.colour) << c.changes;
  }
  ScreenProperties unforced(Object("{}"));
  unforced.UpdateProperties(Object(R"({"overlay":"https://cdn/own.png","bgcol":"00ff00"})"), nullptr);
  EXPECT_EQ(unforced.OverlayTextureUrl(), "https://cdn/own.png");
  EXPECT_EQ(unforced.BgColorHex(), "00ff00");
}

TEST_F(OnboardingDocuments, AButtonChangeReplacesTheButtonWholeAndOnlyThenTakesTheForcedAction) {
  const char* card = R"({"buttonprop":{"lbl":"OLD","scale":2,"action":{"view":"home"}}})";
  JsonObjectPtr action = Object(R"({"view":"game","item":"QB-001"})");
  const JsonObjectPtr forced = GameItemOnboardSettings::GetForcedOnboardingChanges("", "", action, "PLAY");

  ScreenProperties replaced(Object(card));
  ASSERT_TRUE(replaced.UpdateProperties(Object(R"({"buttonprop":{"lbl":"NEW"}})"), forced));
  std::shared_ptr<ButtonProperties> button = replaced.ScreenButtonProperties();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->ButtonScale(), 0.0f);
  EXPECT_EQ(button->ButtonLabel(), "PLAY");
  EXPECT_EQ(vintor::WriteJson(button->Action()), R"({"view":"game","item":"QB-001"})");
  action->set("view", "home");  // the card keeps its own copy
  EXPECT_EQ(replaced.ScreenButtonProperties()->Action()->at("view").asString(), "game");

  ScreenProperties untouched(Object(card));
  ASSERT_TRUE(untouched.UpdateProperties(Object(R"({"bgcol":"000000"})"), forced));
  EXPECT_EQ(untouched.ScreenButtonProperties()->Action()->at("view").asString(), "home");
  EXPECT_EQ(untouched.ScreenButtonProperties()->ButtonScale(), 2.0f);

  // Forced changes with an empty label carry none: the change's own label stays.
  const JsonObjectPtr unlabelled = GameItemOnboardSettings::GetForcedOnboardingChanges("", "", action, "");
  EXPECT_FALSE(unlabelled->contains("lbl"));
  ScreenProperties labelled(Object(card));
  ASSERT_TRUE(labelled.UpdateProperties(Object(R"({"buttonprop":{"lbl":"NEW"}})"), unlabelled));
  EXPECT_EQ(labelled.ScreenButtonProperties()->ButtonLabel(), "NEW");
}

TEST_F(OnboardingDocuments, AValueOfTheWrongTypeStopsTheUpdateThereAndIsReported) {
  ScreenProperties card(Object("{}"));
  std::string failedKey;
  EXPECT_FALSE(card.UpdateProperties(Object(R"({"autofill":"TRUE","animIn":"maybe","desc_fnt_size":"12"})"), nullptr,
                                     &failedKey));
  EXPECT_EQ(failedKey, "animIn");
  EXPECT_TRUE(card.ShouldAutoFillData());
  EXPECT_FALSE(card.ShouldAnimateIn());
  EXPECT_EQ(card.DescFontSize(), 0);

  OnboardingVariation variation(Object(R"({"id":"v","screens":{"phone":{}}})"));
  EXPECT_FALSE(variation.UpdateScreenProperties(Object(R"({"phone":{"desc_fnt_size":"big"}})"), nullptr));
  EXPECT_TRUE(variation.UpdateScreenProperties(Object(R"({"phone":{"desc_fnt_size":"14"}})"), nullptr));
  EXPECT_EQ(variation.Screen("phone")->DescFontSize(), 14);
}

TEST_F(OnboardingDocuments, AGameWithoutItsOwnLookOrTheDefaultSwitchGetsTheDefaultEntry) {
  Ship("gameitem_onboard", R"({"gameitem_onboard":{"default":{"imgurl":"https://cdn/d.png","bgcol":"000000"},
      "G-7":{"imgurl":"https://cdn/g7.png","bgcol":"ff8800"}}})");
  GameItemOnboardSettings& looks = GameItemOnboardSettings::Instance();
  EXPECT_EQ(looks.BGColorHexOf("G-7"), "ff8800");
  EXPECT_EQ(looks.BannerUrlOf("G-8"), "https://cdn/d.png");

  Ship("gamesettings", R"({"gamesettings":[{"shw_defonbg":true}]})");
  GameSettingsManager::Instance()->Clear();
  EXPECT_EQ(looks.BGColorHexOf("G-7"), "000000");
}

TEST_F(OnboardingDocuments, TheForcedGamesLookFillsInWhatTheLinkLeavesOut) {
  Ship("gameitems", R"({"gameitems":[{"id":"G-7","code":"quiz","sort":0}]})");
  Ship("gameitem_onboard", R"({"gameitem_onboard":{"default":{"imgurl":"https://cdn/d.png","bgcol":"000000"},
      "G-7":{"imgurl":"https://cdn/g7.png","bgcol":"ff8800"}}})");
  SocialDeeplinkManager links;
  vintor::LocalStorage::Instance()->SetString(SocialDeeplinkManager::kForcedGameKey, "G-7");
  EXPECT_EQ(links.ForcedOnboardBGColorHex(), "ff8800");
  EXPECT_EQ(links.ForcedOnboardOverlayBanner(), "https://cdn/g7.png");
  links.HandleDeeplinkData({{"bgcol", "123456"}});
  EXPECT_EQ(links.ForcedOnboardBGColorHex(), "123456");
  EXPECT_EQ(links.ForcedOnboardOverlayBanner(), "https://cdn/g7.png");
}

}  // namespace
}  // namespace quenbrook::testing
