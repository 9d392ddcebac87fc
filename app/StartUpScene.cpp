#include "app/StartUpScene.h"

#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/util/QBConstants.h"

namespace app {
namespace {

using quenbrook::core::QBProfileResponse;
using quenbrook::core::QBSDKManager;
using vintor::QBDebug;

void reportStartUp(const QBProfileResponse& reply) {
  if (!reply.IsSuccess()) {
    QBDebug::LogError("jollivo: start-up failed with code " + std::to_string(reply.Status()) + ": " + reply.StatusMessage());
    return;
  }
  if (const auto& profile = reply.Response())
    QBDebug::Log("jollivo: signed in as " + profile->displayName() + " (" + profile->playerId() + ")");
  else
    QBDebug::Log("jollivo: not registered on this device; onboarding comes next");
}

class StartUp : public engine::Behaviour {
  void Start() override {
    QBDebug::Log("jollivo: engine is up (" + std::to_string(engine::Application::targetFrameRate()) +
                 " frames a second, data in " + engine::Application::persistentDataPath() + ")");
    QBSDKManager::CheckServerStatus([](bool reachable, std::string message) {
      QBDebug::Log(std::string("jollivo: server status ") + (reachable ? "ok" : "unreachable: " + message));
      QBSDKManager::Instance().Init(reportStartUp, [](float progress) {
        if (progress >= 1.0f) QBDebug::Log("jollivo: start-up progress full");
      });
    });
  }
};

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void registerStartUpScene() {
  engine::SceneManager::registerScene(kStartUpSceneName,
                                      [] { engine::GameObject::create("StartUp")->addComponent<StartUp>(); });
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
