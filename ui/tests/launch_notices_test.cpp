// The launch end to end against the stand-ins: a signed-in player taps play on the game's
// description popup, the game is downloaded from the content host, its scene comes up, and
// only then are its update and maintenance notices asked of the backend with its code.
#include <gtest/gtest.h>

#include <string>

#include "desc_popup_support.h"
#include "devserver/api/MaintenanceService.h"
#include "engine/SourceTree.h"
#include "home_launch_support.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/ui/PopupScript.h"
#include "ui/home/QBGameDescPopUp.h"

namespace quenbrook::core::testing {
namespace {

// The whole way against the stand-ins: a signed-in player, the game downloaded from the
// content host, its scene up, then its notices asked of the backend with its code.
class LaunchEndToEnd : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::ApplicationSettings settings;
    settings.dataPath = root / "data";
    settings.cachePath = root / "cache";
    settings.advertisingId = kDevice;
    settings.resourcesPath = engine::shippedResources();
    engine::Application::configure(settings);
    QBConstants::Configure({.HOST = "localhost", .PORT = server.port(), .CA_CERT_PEM = server.caCertPem(),
                            .CONTENT_HOST = content.host.url()});
    vintor::HttpSettings http = vintor::HttpSettingsInUse();
    http.caCertPem = content.CaPem();
    vintor::ConfigureHttp(http);
    AssetContent::Configure({});
    engine::SceneManager::registerScene("DQ_Main", [] { engine::GameObject::create("Board"); });
  }
  void TearDown() override {
    AssetDLCManager::UnloadGameOperations();
    GameLoader::Reset();
    AssetContent::Configure({});
    vintor::ConfigureHttp({});
  }
  quenbrook::testing::StandInContent content;
};

engine::Handle<PopupScript> Notice(const std::string& name, engine::GameObject& parent) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  engine::Handle<PopupScript> popup = object->addComponent<PopupScript>();
  popup->CloseButton = engine::GameObject::create("Close", *object);
  object->setActive(false);
  return popup;
}

TEST_F(LaunchEndToEnd, OnceTheGameSceneIsUpItsUpdateAndMaintenanceNoticesAreAskedWithItsCode) {
  StartSignedIn();
  api::UpdateInfo update;
  update.set_gameid("dq_ludo");
  update.set_minversion("999.0");
  update.set_message("Dicequest has a new version");
  api.maintenance->SetUpdates({update});
  api::MaintenanceActivity activity;
  activity.set_gameid("dq_ludo");
  activity.set_message("Dicequest is resting");
  api.maintenance->SetActivities({activity});
  engine::Handle<engine::GameObject> kept = engine::GameObject::create("Notices");
  kept->keepAcrossLoads();
  engine::Handle<QBUpdateMaintenanceManager> notices = kept->addComponent<QBUpdateMaintenanceManager>();
  notices->allowPoll = false;
  engine::Handle<PopupScript> updatePopup = Notice("Update", *kept), maintenancePopup = Notice("Maintenance", *kept);
  notices->SetPopups(updatePopup, maintenancePopup);
  const size_t asked = landings->Of("/api.Maintenance/").size();

  engine::Handle<home::QBGameDescPopUp> popup = home::testing::MakePopup();
  popup->InitializeGameDescPopUp(home::testing::Game());
  popup->OnPlayBtnClicked(nullptr);
  ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::activeScene().name() == "DQ_Main"; }));
  EXPECT_EQ(landings->Of("/api.Maintenance/").size(), asked) << "nothing is asked before the scene is up";
  ASSERT_TRUE(RunUntil([&] { return updatePopup->IsActive() && maintenancePopup->IsActive(); }));
  EXPECT_EQ(landings->Of("/api.Maintenance/FetchUpdateInfo").size(), 1u);
  EXPECT_EQ(landings->Of("/api.Maintenance/CheckScheduledMaintenance").size(), 1u);
  EXPECT_EQ(content.host.requestCount("/jollivo/bundles/dicequest.bundle"), 1u);
  EXPECT_FALSE(popup) << "the home screen's popup went with its scene";
}

}  // namespace
}  // namespace quenbrook::core::testing
