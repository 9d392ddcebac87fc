// The game-first onboarding in the app's scenes, end to end against the backend stand-in: a
// fresh player of the game-first group starts on the start card, whose tap registers a guest;
// a default-avatar step that fails keeps them on the card to try again as the same player;
// after the first game the profile-request card comes, leading to the phone card. Offline,
// the tap says so and the button comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/tests/StartUpScenes.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/SmsGateway.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/CustomButton.h"
#include "shell/catalogue/HomeTileManager.h"
#include "shell/catalogue/IGameTileDetails.h"
#include "shell/tests/ShellTest.h"
#include "ui/home/ItemRow.h"
#include "ui/home/QBHomeScreen.h"
#include "ui/onboarding/GameOnboardingForm.h"
#include "ui/onboarding/JollivoOnboarding.h"
#include "ui/onboarding/OnboardingSettings.h"
#include "ui/startup/QBUIManager.h"
#include "ui/widgets/UIInputWithStatus.h"

namespace app {
namespace {

constexpr const char* kGameFirst = R"({"variations":[{"id":"var_game","sort":2,"start":"startgame",
  "default":{"bgcol":"5b2a86"},
  "screens":{
    "phone":{"header":"Your number"},"otp":{},"profile":{},
    "startgame":{"header":"Play first","shouldanim":true,"animIn":true,"animOut":true,"buttonprop":{"lbl":"PLAY NOW","action":{"view":"game","item":"g1"}}},
    "createprofile":{"header":"Save your progress","shouldanim":true,"animIn":true,"animOut":true,"buttonprop":{"lbl":"SIGN UP"}}}}]})";

// The scenes with the resources the app ships.
class ShippedScenes : public testing::StartUpScenes {
 protected:
  ShippedScenes() {
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    settings.resourcesPath = engine::shippedResources();
    settings.advertisingId = kDevice;
    // The shipped app's version: the games it shows a tile for are those it can run.
    settings.version = kAppVersion;
    engine::Application::configure(settings);
    quenbrook::testing::ForgetCatalogues();  // the shipped documents, not another test's
  }
  ~ShippedScenes() override { quenbrook::testing::ForgetCatalogues(); }
};

class GameFirstOnboarding : public ShippedScenes {
 protected:
  GameFirstOnboarding() {
    // The game-first variation in the data folder's copy of the settings.
    vintor::testing::AppFolders::write(root / "data" / quenbrook::OnboardingSettings::FileName, kGameFirst);
  }

  // Once the screen is up; its objects are found through it, as inactive ones are not found.
  quenbrook::JollivoOnboarding& Screen() {
    if (!screen) screen = engine::GameObject::find("QBMain/Onboarding")->getComponent<quenbrook::JollivoOnboarding>();
    return *screen;
  }
  quenbrook::CustomButton& Button(const std::string& path) {
    quenbrook::JollivoOnboarding& onboarding = Screen();
    if (path == "StartGame/Start")
      return *engine::handleCast<quenbrook::GameOnboardingForm>(onboarding.m_gameOnboardingForm)->m_startGameButton;
    return *engine::handleCast<quenbrook::CreatePhoneProfileForm>(onboarding.m_profileRequestForm)
                ->m_continueButton;
  }
  bool Enabled(const std::string& path) { return Button(path).Button->isEnabled(); }
  std::string Status() {
    auto& label = *engine::handleCast<quenbrook::GameOnboardingForm>(Screen().m_gameOnboardingForm)->m_statusLabel;
    return label.gameObject().activeSelf() ? label.text() : "";
  }
  // The card's slide-in has ended: its button is on.
  bool ArrivedAndOn(const std::string& path) { return FramesUntil([&] { return Enabled(path); }, 300); }

  engine::Handle<quenbrook::JollivoOnboarding> screen;};

TEST_F(GameFirstOnboarding, AFreshPlayerRegistersAsAGuestOnceAndAfterTheFirstGameIsAskedForAPhoneNumber) {
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card startgame"); }));
  EXPECT_FALSE(Enabled("StartGame/Start"));  // off while the card slides in
  ASSERT_TRUE(ArrivedAndOn("StartGame/Start"));

  // Two fast taps register once. With no default avatar to give, the guest goes on with the
  // look of a player who has none, and the card leaves for its game.
  Button("StartGame/Start").Button->click();
  Button("StartGame/Start").Button->click();
  ASSERT_TRUE(FramesUntil([&] { return !Screen().m_gameOnboardingForm->gameObject().activeSelf(); }));
  EXPECT_TRUE(Logged("onboarding: no default avatar to give; the guest keeps the default look"));
  EXPECT_TRUE(Status().empty());
  EXPECT_EQ(Count("RegisterProfile"), 1u);
  EXPECT_FALSE(quenbrook::PlayerProfile::Id().value_or("").empty());

  // The first game has ended.
  quenbrook::core::GameActionManager::OnboardingActions::OnOnboardedGameEnded.raise("");
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card createprofile"); }, 10));
  EXPECT_TRUE(Screen().IsGuestProfile());
  ASSERT_TRUE(ArrivedAndOn("ProfileRequest/Continue"));
  Button("ProfileRequest/Continue").Button->click();
  EXPECT_FALSE(Enabled("ProfileRequest/Continue"));
  ASSERT_TRUE(FramesUntil([&] { return !Screen().m_profileRequestForm->gameObject().activeSelf(); }));
  EXPECT_TRUE(Screen().gameObject().activeSelf());
}

TEST_F(GameFirstOnboarding, RegisterOnTheGuestAlertShowsOnboardingAgainWithTheProfileRequestCard) {
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card startgame"); }));
  ASSERT_TRUE(ArrivedAndOn("StartGame/Start"));
  Button("StartGame/Start").Button->click();
  ASSERT_TRUE(FramesUntil([&] {
    return quenbrook::PlayerProfile::IsRegistered() && !Screen().m_gameOnboardingForm->gameObject().activeSelf();
  }));

  // Later, off the onboarding screen, a chat screen asks the guest to register.
  Screen().Show(false, nullptr);
  quenbrook::startup::QBUIManager::Instance()->ShowGuestRegisterPopup("Sign up to chat");
  ASSERT_TRUE(popups->DefaultPopupAlert->IsActive());  // no sub-message: the default alert
  EXPECT_TRUE(Logged("[Alert] Alert / Sign up to chat {Register, Cancel}"));
  popups->DefaultPopupAlert->OnPositiveTap();
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card createprofile"); }, 10));
  auto data = std::dynamic_pointer_cast<quenbrook::OnboardingScreenData>(Screen().GetScreenInputData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->StartScreenId, "createprofile");
  EXPECT_FALSE(data->IsAppStart);
}

TEST_F(GameFirstOnboarding, OfflineTheTapSaysSoAndTheButtonComesBack) {
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card startgame"); }));
  ASSERT_TRUE(ArrivedAndOn("StartGame/Start"));
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Button("StartGame/Start").Button->click();
  ASSERT_TRUE(FramesUntil([&] { return !Status().empty(); }, 60));
  EXPECT_EQ(Status(), "Please check your internet connection and try again later.");
  EXPECT_TRUE(Enabled("StartGame/Start"));
  EXPECT_EQ(Count("RegisterProfile"), 0u);
  EXPECT_FALSE(quenbrook::PlayerProfile::IsRegistered());
}

// The phone variation the app ships, from a fresh folder: the phone card, the password the
// stand-in texted, the create-profile card, then home; the same folder again goes home at once.
class PhoneOnboarding : public ShippedScenes {
 protected:
  // The onboarding test drew its default setting (the phone card first) for this device.
  PhoneOnboarding() { vintor::LocalStorage::Instance()->SetString("onboard", "a"); }

  template <class T>
  T& Find(const std::string& path) {
    engine::Handle<engine::GameObject> object = engine::GameObject::find("QBMain/Onboarding/" + path);
    if (!object) throw std::runtime_error("no " + path);
    return *object->getComponent<T>();
  }
  // The card has slid in.
  void Arrived(const std::string& card) {
    auto& form = Find<quenbrook::BaseSlidingCard>(card);
    ASSERT_TRUE(FramesUntil([&] { return form.IsShowingCard(); }, 600)) << card;
  }
  // Taps the card's button once its slide-in has ended and the button is on.
  void TapWhenOn(const std::string& path) {
    auto& button = Find<quenbrook::CustomButton>(path);
    ASSERT_TRUE(FramesUntil([&] { return button.Button->isEnabled(); }, 600)) << path;
    button.Button->click();
  }
};

// The titles of the game tiles the home screen's table shows, in list order.
std::vector<std::string> TileTitles(quenbrook::home::QBHomeScreen& home) {
  std::vector<std::string> titles;
  for (const auto& cell : home.mTableView->GridItemList) {
    auto* row = dynamic_cast<quenbrook::home::GameItemRow*>(cell.get());
    if (!row || !row->gameObject().activeInHierarchy()) continue;
    for (const auto* tile : {row->FirstColTile.get(), row->SecondColTile.get(), row->ThirdColTile.get()})
      if (tile && tile->gameObject().activeInHierarchy() && tile->Item()) titles.push_back(tile->Item()->GetTitle());
  }
  return titles;
}

TEST_F(PhoneOnboarding, AFreshPlayerGoesCardByCardToHomeAndComesBackStraightThere) {
  Open(AppSettings::PopupAnswer::None);
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card phone"); }));
  Arrived("Phone");
  Find<engine::ui::InputField>("Phone/Number").setValue("9876543210");
  TapWhenOn("Phone/Continue");
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card otp"); }));
  const std::vector<std::string> texts = api.sms->TextsTo("+91 9876543210");
  ASSERT_EQ(texts.size(), 1u);
  const std::string password = texts.back().substr(texts.back().rfind(' ') + 1);
  ASSERT_EQ(password, api.player->IssuedOtp("+91 9876543210").value_or(""));
  Arrived("Password");
  Find<engine::ui::InputField>("Password/Code").setValue(password);
  TapWhenOn("Password/Continue");
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: card profile"); }));
  Arrived("Profile");
  Find<quenbrook::widgets::UIInputWithTickStatus>("Profile/UserName").setInputValue("zed_new");
  Find<quenbrook::widgets::UIInputWithTickStatus>("Profile/DisplayName").setInputValue("Zed New");
  Find<engine::ui::InputField>("Profile/UserName").submit();
  TapWhenOn("Profile/Continue");
  ASSERT_TRUE(FramesUntil([&] { return Logged("onboarding: done, to home"); }));
  EXPECT_TRUE(quenbrook::PlayerProfile::HasSetUpProfile());
  EXPECT_EQ(Count("RegisterProfile"), 1u);

  // Started again on that folder: home, no card.
  {
    std::lock_guard lock(mutex);
    log.clear();
  }
  engine::SceneManager::loadScene(kStartUpSceneName);
  ASSERT_TRUE(FramesUntil([&] { return Logged("main: home"); }));
  EXPECT_FALSE(Logged("onboarding: card"));
  engine::Handle<engine::GameObject> homeObject = engine::GameObject::find("QBMain/Home");
  ASSERT_TRUE(homeObject);
  auto& home = *homeObject->getComponent<quenbrook::home::QBHomeScreen>();
  EXPECT_TRUE(Logged("screens: Home shown"));
  // The party games come first, the first of them a banner alone on its row.
  const auto party = quenbrook::HomeTileManager::GetAllGamesShowInHomeScreen().at(quenbrook::QBGameCategory::ePartyGame);
  ASSERT_FALSE(party.empty());
  ASSERT_TRUE(FramesUntil([&] { return !TileTitles(home).empty(); }, 120));
  EXPECT_EQ(TileTitles(home).front(), party.front()->GetTitle());
}

}  // namespace
}  // namespace app
