#include "app/StartUpScene.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/LoggedPopups.h"
#include "app/MainSceneHome.h"
#include "app/MainSceneHud.h"
#include "app/MainSceneOnboarding.h"
#include "app/MainSceneTutorial.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"
#include "framework/WeakReceiver.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "ui/screens/AndroidBackKeyManager.h"
#include "ui/screens/ScreenManager.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

using quenbrook::core::GameActionManager;
using quenbrook::core::QBErrorPopupManager;
using quenbrook::core::QBProfileResponse;
using quenbrook::core::QBSDKManager;
using quenbrook::core::QBUpdateMaintenanceManager;
using vintor::QBDebug;
using ScreenEvents = GameActionManager::GameScreenStateActions;

// The scene's error popups and its update and maintenance notices, shown in the log.
class ScenePopups : public engine::Behaviour {
 public:
  void Configure(AppSettings::PopupAnswer answer) {
    // On the popup layer, where the player sees and taps them.
    engine::GameObject& layer = popupLayer();
    popups_ = {addLoggedPopup(layer, "ErrorPopup", answer), addLoggedPopup(layer, "UpdatePopup", answer),
               addLoggedPopup(layer, "MaintenancePopup", answer)};
    errors_ = std::make_shared<QBErrorPopupManager::Made>(popups_[0]);
    gameObject().addComponent<QBUpdateMaintenanceManager>()->SetPopups(popups_[1], popups_[2]);
  }

 protected:
  void OnDestroy() override {
    // The popup layer outlives the scene; its popups do not.
    for (const engine::Handle<LoggedPopup>& popup : popups_)
      if (LoggedPopup* alert = popup.get()) engine::destroy(alert->gameObject());
  }

 private:
  // Shared, as components are copyable; each scene makes one.
  std::shared_ptr<QBErrorPopupManager::Made> errors_;
  std::vector<engine::Handle<LoggedPopup>> popups_;
};

// The run's own answer to the handshake, beside the main-scene UI manager's routing: who is
// signed in, and the guest sign-up the settings may ask for.
class MainSceneReady : public engine::Behaviour {
 public:
  std::string guestName;

 protected:
  void OnEnable() override {
    hudId_ = ScreenEvents::OnHUDManagerLoaded.add([] { QBDebug::Log("main: HUD loaded"); });
    readyId_ = ScreenEvents::OnScreenManagerReady.add([this] { Ready(); });
  }
  void OnDisable() override {
    ScreenEvents::OnHUDManagerLoaded.remove(hudId_);
    ScreenEvents::OnScreenManagerReady.remove(readyId_);
  }
  void OnDestroy() override { alive_.Revoke(); }

 private:
  void Ready() {
    QBDebug::Log("main: screen manager ready");
    if (auto profile = QBSDKManager::CurrentPlayer()) {
      QBDebug::Log("jollivo: signed in as " + profile->displayName() + " (" + profile->playerId() + ")");
      return;
    }
    if (quenbrook::PlayerProfile::IsRegistered() || guestName.empty()) return;
    QBDebug::Log("jollivo: registering a guest");
    QBSDKManager::Instance().RegisterGuest("", [name = guestName, alive = alive_.Watch()](
                                                   const quenbrook::QBRegisterResponse& result) {
      if (alive.Gone()) return;
      if (!result.isSuccess || !result.profile)
        return QBDebug::LogError("jollivo: guest registration failed: " + result.errMsg);
      std::string userName = name;
      for (char& c : userName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      QBSDKManager::Instance().UpdatePlayer(name, userName, quenbrook::core::models::Gender::Others,
                                            [alive](QBProfileResponse named) {
        if (alive.Gone()) return;
        if (named.IsSuccess() && named.Response())
          QBDebug::Log("jollivo: registered as " + named.Response()->displayName() + " (" +
                       named.Response()->playerId() + ")");
        else
          QBDebug::LogError("jollivo: naming the guest failed with code " + std::to_string(named.Status()) + ": " +
                            named.StatusMessage());
      });
    });
  }

  engine::Event<>::Id hudId_ = 0, readyId_ = 0;
  vintor::WeakReceiver alive_;
};

void buildSplash(const StartUpOptions& options) {
  auto splash = engine::GameObject::create(kStartUpSceneName);
  splash->addComponent<ScenePopups>()->Configure(options.popupAnswer);
  auto bar = engine::GameObject::create("ProgressBar", *splash)->addComponent<engine::ui::Slider>();
  bar->setValue(0);
  splash->addComponent<quenbrook::startup::SplashScript>()->ProgressBar = bar;
}

void buildMain(const StartUpOptions& options) {
  auto main = engine::GameObject::create(quenbrook::startup::kMainSceneName);
  main->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  engine::Handle<engine::Camera> camera = main->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's
  main->addComponent<engine::ui::UICamera>();
  main->addComponent<ScenePopups>()->Configure(options.popupAnswer);
  main->addComponent<MainSceneReady>()->guestName = options.guestName;
  engine::Handle<quenbrook::screens::ScreenManager> screens =
      engine::GameObject::create("Screens", *main)->addComponent<quenbrook::screens::ScreenManager>();
  addMainHome(*main, *screens);
  addMainSubGames(*main, *screens);
  addMainHud(*main);
  addMainOnboarding(*main);
  addMainTutorial(*main);
  main->addComponent<quenbrook::screens::AndroidBackKeyManager>();
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void registerStartUpScene(StartUpOptions options) {
  engine::SceneManager::registerScene(kStartUpSceneName, [options] { buildSplash(options); });
  engine::SceneManager::registerScene(quenbrook::startup::kMainSceneName, [options] { buildMain(options); });
}

std::string configureBackend(const AppSettings& settings) {
  quenbrook::QBConstants::Settings backend;
  backend.HOST = settings.backendHost;
  backend.PORT = settings.backendPort;
  if (!settings.caFile.empty()) {
    std::optional<std::string> pem = readFile(settings.caFile);
    if (!pem || pem->empty()) return "cannot read the CA file " + settings.caFile.string();
    backend.CA_CERT_PEM = *pem;
  }
  backend.CONTENT_HOST = settings.contentHost;
  // The content host is signed by the same authority as the backend.
  vintor::HttpSettings http = vintor::HttpSettingsInUse();
  http.caCertPem = backend.CA_CERT_PEM;
  vintor::ConfigureHttp(std::move(http));
  quenbrook::QBConstants::Configure(std::move(backend));
  return {};
}

}  // namespace app
