/*
 * Registers a boot scene that tests whether the backend answers over TLS. When the scene's Boot
 * component starts, it sends a blocking handshake to the worker pool, which posts the result to
 * the main thread to be logged; nothing else depends on the outcome.
 */
#include "app/BootScene.h"

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Threads.h"

namespace app {
namespace {

constexpr auto kHandshakeTimeout = std::chrono::seconds(10);

// Returns an empty string for a file that can't be opened, so callers can't tell that from an
// empty file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True once the channel is ready; false at its first failure (a refused certificate fails at
// once, it is not retried until the time-out) or when the time-out passes.
bool handshake(grpc::Channel& channel) {
  // Set once, before the loop, so changes of state don't extend the wait.
  auto deadline = std::chrono::system_clock::now() + kHandshakeTimeout;
  for (;;) {
    // Passing true makes an idle channel start to connect; without it the channel would stay idle.
    grpc_connectivity_state state = channel.GetState(true);
    if (state == GRPC_CHANNEL_READY) return true;
    if (state == GRPC_CHANNEL_TRANSIENT_FAILURE || state == GRPC_CHANNEL_SHUTDOWN) return false;
    if (!channel.WaitForStateChange(state, deadline)) return false;
  }
}

class Boot : public engine::Behaviour {
 public:
  explicit Boot(AppSettings settings) : settings_(std::move(settings)) {}

  void Start() override {
    engine::logInfo("jollivo: engine is up (" + std::to_string(engine::Application::targetFrameRate()) +
                    " frames a second, data in " + engine::Application::persistentDataPath() + ")");
    probeBackend();
  }

 private:
  void probeBackend() {
    grpc::SslCredentialsOptions trust;
    if (!settings_.caFile.empty()) {
      trust.pem_root_certs = readFile(settings_.caFile);
      // Stops here because gRPC would use its default roots if given an empty string.
      if (trust.pem_root_certs.empty()) {
        engine::logError("jollivo: cannot read the CA file " + settings_.caFile.string());
        return;
      }
    }
    std::string target = backendTarget(settings_.backendHost, settings_.backendPort);
    auto channel = grpc::CreateChannel(target, grpc::SslCredentials(trust));
    // The handshake blocks, so it runs on the worker pool and reports back to the main thread.
    engine::threadPool().queue([channel, target] {
      // Captures copies and not this, so the job doesn't depend on Boot's lifetime.
      bool connected = handshake(*channel);
      engine::mainThreadQueue().post([connected, target] {
        if (connected)
          engine::logInfo("jollivo: backend at " + target + " answered over TLS");
        else
          engine::logWarning("jollivo: backend at " + target + " did not answer over TLS");
      });
    });
  }

  AppSettings settings_;
};

}  // namespace

std::string backendTarget(const std::string& host, int port) {
  // "::1" with port 5001 becomes "[::1]:5001"; a bracketed host stays as it is.
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

void registerBootScene(const AppSettings& settings) {
  // Captured by value, as the scene may be built after the caller's settings are gone.
  engine::SceneManager::registerScene(kBootSceneName, [settings] {
    engine::GameObject::create("Boot")->addComponent<Boot>(settings);
  });
}

}  // namespace app
