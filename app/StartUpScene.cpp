#include "app/StartUpScene.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/LoggedPopups.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/QBGameManager.h"
#include "base/profile/PlayerProfile.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/status/QBServerStatusManager.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"

namespace app {
namespace {

using quenbrook::AlertTitle;
using quenbrook::QBServerStatusManager;
using quenbrook::core::GameActionManager;
using quenbrook::core::QBErrorPopupManager;
using quenbrook::core::QBProfileResponse;
using quenbrook::core::QBSDKManager;
using quenbrook::core::QBSessionManager;
using quenbrook::core::QBUpdateMaintenanceManager;
using vintor::QBDebug;

class StartUp : public engine::Behaviour {
 public:
  void Configure(StartUpOptions options) {
    options_ = options;
    errorPopup_ = std::make_shared<LoggedPopup>(options.popupAnswer);
    updatePopup_ = std::make_shared<LoggedPopup>(options.popupAnswer);
    maintenancePopup_ = std::make_shared<LoggedPopup>(options.popupAnswer);
    errors_ = std::make_shared<QBErrorPopupManager>(errorPopup_.get());
    gameObject().addComponent<QBUpdateMaintenanceManager>()->SetPopups(updatePopup_.get(), maintenancePopup_.get());
  }

 protected:
  void Awake() override { registerOperation("InitAndSync", &StartUp::InitAndSync); }

  void Start() override {
    QBDebug::Log("jollivo: engine is up (" + std::to_string(engine::Application::targetFrameRate()) +
                 " frames a second, data in " + engine::Application::persistentDataPath() + ")");
    quenbrook::QBNetworkStatusManager::Init();
    quenbrook::QBGameManager::Instance()->Init();
    quenbrook::AssetDLCManager::Initialize();
    QBServerStatusManager::CheckServerStatus(0);
    pingId_ = GameActionManager::NetworkStatusActions::OnServerStatusPing.add([this](bool ok) { OnServerStatusPing(ok); });
    forceDoneId_ = QBSessionManager::OnForceSessionDone.add([this](const QBProfileResponse& reply) { APIInitCallback(reply); });
  }

  void OnDestroy() override {
    GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(pingId_);
    QBSessionManager::OnForceSessionDone.remove(forceDoneId_);
  }

 private:
  // Later pings (every game-state change re-arms one) do not start the facade again.
  void OnServerStatusPing(bool ok) {
    if (!ok || started_) return;
    // Offline the ping sends nothing; start-up itself gives the no-internet answer.
    bool offline = quenbrook::QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable;
    QBDebug::Log(offline ? "jollivo: no internet; the server status is not asked" : "jollivo: server status ok");
    InitAndSync();
  }

  void InitAndSync() {
    started_ = true;
    QBSDKManager::Instance().Init([this, alive = Alive()](QBProfileResponse reply) {
      if (*alive) APIInitCallback(reply);
    }, [](float progress) {
      if (progress >= 1.0f) QBDebug::Log("jollivo: start-up progress full");
    });
  }

  void APIInitCallback(const QBProfileResponse& reply) {
    cancelInvoke("InitAndSync");
    const int code = reply.Status();
    if (code == api::SUCCESS) return Landed(reply);
    QBDebug::LogError("jollivo: start-up failed with code " + std::to_string(code) + ": " + reply.StatusMessage());
    auto retry = [this, alive = Alive()](bool yes) {
      if (!*alive) return;
      if (yes)
        invoke("InitAndSync", 0.1f);
      else
        engine::Application::quit();
    };
    if (code == api::INVALID_PLAYER) {
      // Reset has cleared the local player: the facade starts again as for a new player.
      errors_->ShowErrorPopup(code, [this, alive = Alive()](bool reset) {
        if (*alive && reset) invoke("InitAndSync", 0.1f);
      }, nullptr, true, false, AlertTitle::Alert());
      return;
    }
    errors_->ShowErrorPopup(code, retry, nullptr, true, false, AlertTitle::Alert(),
                            code == api::UNKNOWN_ERROR ? reply.StatusMessage() : "");
  }

  void Landed(const QBProfileResponse& reply) {
    if (const auto& profile = reply.Response()) {
      QBDebug::Log("jollivo: signed in as " + profile->displayName() + " (" + profile->playerId() + ")");
      return;
    }
    if (quenbrook::PlayerProfile::IsRegistered()) return;
    if (options_.guestName.empty()) {
      QBDebug::Log("jollivo: not registered on this device; onboarding comes next");
      return;
    }
    QBDebug::Log("jollivo: registering a guest");
    QBSDKManager::Instance().RegisterGuest("", [name = options_.guestName, alive = Alive()](const quenbrook::QBRegisterResponse& result) {
      if (!*alive) return;
      if (!result.isSuccess || !result.profile)
        return QBDebug::LogError("jollivo: guest registration failed: " + result.errMsg);
      std::string userName = name;
      for (char& c : userName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      QBSDKManager::Instance().UpdatePlayer(name, userName, quenbrook::core::models::Gender::Others,
                                            [alive](QBProfileResponse named) {
        if (!*alive) return;
        if (named.IsSuccess() && named.Response())
          QBDebug::Log("jollivo: registered as " + named.Response()->displayName() + " (" + named.Response()->playerId() + ")");
        else
          QBDebug::LogError("jollivo: naming the guest failed with code " + std::to_string(named.Status()) + ": " +
                            named.StatusMessage());
      });
    });
  }

  std::shared_ptr<bool> Alive() { return alive_; }

  StartUpOptions options_;
  // Shared, as components are copyable; the scene makes one.
  std::shared_ptr<LoggedPopup> errorPopup_, updatePopup_, maintenancePopup_;
  std::shared_ptr<QBErrorPopupManager> errors_;
  uint64_t pingId_ = 0, forceDoneId_ = 0;
  bool started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  StartUp() = default;
  StartUp(const StartUp& other) : engine::Behaviour(other), options_(other.options_) {}
  ~StartUp() override { *alive_ = false; }
};

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void registerStartUpScene(StartUpOptions options) {
  engine::SceneManager::registerScene(kStartUpSceneName, [options] {
    engine::GameObject::create("StartUp")->addComponent<StartUp>()->Configure(options);
  });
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
