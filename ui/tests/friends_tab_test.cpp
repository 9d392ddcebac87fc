// The Friends tab's WhatsApp-group banner in a headless UI scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/tests/ui_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/social/DeeplinkManager.h"
#include "ui/friends/FriendTab_InviteFriendsHdr.h"

namespace quenbrook::friends {
namespace {

using engine::GameObject;
using engine::Handle;

// Events as "<name> where=<where>", and the asks for the invite screen, in one log.
struct BannerTaps : GameAnalyticsEventTracker, DeeplinkManager {
  // A call without parameters logs an empty where; one whose parameters lack the key would throw
  // from at().
  void LogEventWithBasicParameters(const std::string&, const std::string& event, const Params& parameters) override {
    log.push_back(event + " where=" + (parameters ? std::string(parameters->at("where").asString()) : ""));
  }
  void GoToGroupInviteCreate() override { log.emplace_back("invite screen"); }
  std::vector<std::string> log;
};

class FriendsBanner : public engine::ui::testing::UiTest {
 protected:
  FriendsBanner() {
    // One object plays both roles, so the shared log also fixes the order: the event first, then
    // the invite screen.
    GameAnalyticsEventTracker::SetInstance(&taps);
    DeeplinkManager::SetInstance(&taps);
    // Starts as something other than "friends", so the test can tell that the tap changed it.
    EventParameterMapping::ViaScreen = "home";
    Handle<GameObject> object = GameObject::create("Banner", *rootObject);
    // Inactive while the button is assigned, so the header has it when first enabled. Each test
    // decides when to show the banner.
    object->setActive(false);
    header = object->addComponent<FriendTab_InviteFriendsHdr>();
    button = GameObject::create("Invite", *object);
    header->mInviteBtn = button;
  }
  // Runs before the taps member is destroyed, so neither static instance is left pointing at a
  // dead object. The screen name is static too and is reset for later tests.
  ~FriendsBanner() override {
    DeeplinkManager::SetInstance(nullptr);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    EventParameterMapping::ViaScreen = "home";
  }
  // Raises the click on the listener directly, with no hit test, so it reaches the button even
  // while the banner is hidden.
  void Tap() { engine::ui::EventListener::get(*button).OnClick(); }

  BannerTaps taps;
  Handle<FriendTab_InviteFriendsHdr> header;
  Handle<GameObject> button;
};

TEST_F(FriendsBanner, ATapWhileShownLogsItFromTheFriendsTabAndAsksForTheInviteScreenOnce) {
  Tap();
  EXPECT_TRUE(taps.log.empty()) << "never shown";
  const std::vector<std::string> once{"WA_Group_Invite_Tapped where=friends", "invite screen"};
  header->gameObject().setActive(true);
  Tap();
  EXPECT_EQ(taps.log, once);
  EXPECT_EQ(EventParameterMapping::ViaScreen, "friends");

  // Hidden and shown again, it hears the button once, and not while hidden.
  taps.log.clear();
  // Hiding must unhook the handler. If showing again merely added another, the last tap would log
  // four entries instead of two.
  header->gameObject().setActive(false);
  Tap();
  EXPECT_TRUE(taps.log.empty());
  header->gameObject().setActive(true);
  Tap();
  EXPECT_EQ(taps.log, once);
}

}  // namespace
}  // namespace quenbrook::friends
