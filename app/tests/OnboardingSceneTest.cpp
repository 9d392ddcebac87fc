// The game-first onboarding in the app's scenes, end to end against the backend stand-in: a
// fresh player of the game-first group starts on the start card, whose tap registers a guest;
// a default-avatar step that fails keeps them on the card to try again as the same player;
// after the first game the profile-request card comes, leading to the phone card. Offline,
// the tap says so and the button comes back.
#include <gtest/gtest.h>

#include <string>

#include "app/tests/StartUpScenes.h"
#include "base/profile/PlayerProfile.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/tests/AppFolders.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/CustomButton.h"
#include "ui/onboarding/GameOnboardingForm.h"
#include "ui/onboarding/JollivoOnboarding.h"
#include "ui/onboarding/OnboardingSettings.h"

namespace app {
namespace {

constexpr const char* kGameFirst = R"({"variations":[{"id":"var_game","sort":2,"start":"startgame",
  "default":{"bgcol":"5b2a86"},
  "screens":{
    "phone":{"header":"Your number"},"otp":{},"profile":{},
    "startgame":{"header":"Play first","shouldanim":true,"animIn":true,"animOut":true,"buttonprop":{"lbl":"PLAY NOW","action":{"view":"game","item":"g1"}}},
    "createprofile":{"header":"Save your progress","shouldanim":true,"animIn":true,"animOut":true,"buttonprop":{"lbl":"SIGN UP"}}}}]})";

class GameFirstOnboarding : public testing::StartUpScenes {
 protected:
  GameFirstOnboarding() {
    // The shipped resources (the default avatars among them), and the game-first variation.
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    settings.resourcesPath = JOLLIVO_DEFAULT_RESOURCES;
    settings.advertisingId = kDevice;
    engine::Application::configure(settings);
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

  // No default avatar to give: a registered guest stays on the card and may try again.
  Button("StartGame/Start").Button->click();
  Button("StartGame/Start").Button->click();
  ASSERT_TRUE(FramesUntil([&] { return !Status().empty(); }));
  EXPECT_EQ(Status(), "Some problem has occurred. Please try again later.");
  EXPECT_TRUE(Enabled("StartGame/Start"));
  EXPECT_EQ(Count("RegisterProfile"), 1u);
  const std::string guest = quenbrook::PlayerProfile::Id().value_or("");
  ASSERT_FALSE(guest.empty());

  // The next tap registers again and gets the same player back.
  Button("StartGame/Start").Button->click();
  ASSERT_TRUE(FramesUntil([&] { return Count("RegisterProfile") == 2 && Enabled("StartGame/Start"); }));
  EXPECT_EQ(quenbrook::PlayerProfile::Id(), guest);
  EXPECT_TRUE(Screen().m_gameOnboardingForm->gameObject().activeSelf());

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

}  // namespace
}  // namespace app
