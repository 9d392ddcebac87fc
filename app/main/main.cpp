// The app: boots the engine with its settings, makes the renderer (offscreen, or a window with
// --window) and what the run is made of (app/Wiring.h), opens the start-up scene and runs frames
// paced to the target frame rate until the app quits, a signal arrives or --seconds pass. It
// logs in the run's one format (app/RunLog.h) and ends with the run's exit status
// (shell/status/ExitCodes.h, listed by --help).
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "app/AppSettings.h"
#include "app/ControlChannel.h"
#include "app/LobbyActions.h"
#include "app/MainSceneChat.h"
#include "app/RunLog.h"
#include "app/StartUpScene.h"
#include "app/Wiring.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/ExitStatus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/render/AudioSink.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "framework/QBDebug.h"
#include "shell/status/ExitCodes.h"

namespace {

std::atomic<bool> stopRequested{false};
pthread_t mainThread;
bool controlRun = false;

// A control run waits for its next command in a read of standard input, which a stop signal
// must end: its input is made to end at once (a read about to start then sees the end, not a
// wait), and a read already waiting is interrupted, which needs the handler on the main thread;
// a process's signal runs it on any thread that does not block it, so it is passed on there.
void onSignal(int signal) {
  stopRequested = true;
  if (controlRun) {
    if (int none = ::open("/dev/null", O_RDONLY); none >= 0) {
      ::dup2(none, STDIN_FILENO);
      ::close(none);
    }
  }
  if (!pthread_equal(pthread_self(), mainThread)) pthread_kill(mainThread, signal);
}

// Turns a signal into the app's own quit, on the main thread, so quit hooks run as usual.
class SignalWatch : public engine::Behaviour {
  void Update() override {
    if (stopRequested) engine::Application::quit();
  }
};

}  // namespace

int run(const app::AppSettings& settings);

int main(int argc, char** argv) {
  auto parsed = app::parseSettings({argv, static_cast<size_t>(argc)}, app::processEnvironment, engine::shippedResources());
  if (!parsed.settings) {
    if (parsed.error.empty()) {
      std::fputs((parsed.version ? app::versionLine() : app::settingsUsage()).c_str(), stdout);
      return quenbrook::ExitCodes::Ran;
    }
    std::fprintf(stderr, "jollivo: %s\n", parsed.error.c_str());
    std::fputs(app::settingsUsage().c_str(), stderr);
    return quenbrook::ExitCodes::BadSettings;
  }
  int code = run(*parsed.settings);
  // Everything of the run has been torn down in order by now. gRPC's callback thread may
  // still be winding down, and races the library's own static destructors at exit (a double
  // free, then a hang), so the process ends without running them.
  std::fflush(nullptr);
  std::_Exit(code);
}

int run(const app::AppSettings& settings) {
  mainThread = pthread_self();
  controlRun = settings.control;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine::Engine engine(settings.control ? engine::Engine::Mode::Test : engine::Engine::Mode::Realtime);
  // From here on every line, gRPC's too, is in the run's format, timed on the engine's clock.
  app::startRunLog();
  engine::setLogSink(app::runLogSink());
  app::configureControl(engine, settings);
  engine::ApplicationSettings folders;
  folders.dataPath = settings.dataDir;
  folders.cachePath = settings.cacheDir;
  folders.resourcesPath = settings.resourcesDir;
  folders.advertisingId = settings.advertisingId;
  folders.version = app::kAppVersion;
  // The platform app's own package: the hosted games know they run inside it.
  folders.identifier = quenbrook::QBConstants::kBundleIdentifier;
  engine::Application::configure(folders);

  // Offscreen unless a window is asked for; drawing happens in the frame's render stage.
  std::unique_ptr<engine::render::Renderer> renderer;
  try {
    renderer = std::make_unique<engine::render::Renderer>(
        settings.window ? engine::render::Renderer::Mode::Window : engine::render::Renderer::Mode::Offscreen,
        engine::Application::screenWidth(), engine::Application::screenHeight(), settings.windowWidth,
        settings.windowHeight);
  } catch (const engine::render::RenderError& e) {
    std::fprintf(stderr, "jollivo: %s\n", e.what());
    return quenbrook::ExitCodes::BadSettings;
  }
  if (settings.window) {
    const engine::render::WindowFit fit = renderer->fit();
    engine::logInfo("jollivo: a window of " + std::to_string(fit.windowWidth) + " x " + std::to_string(fit.windowHeight) +
                    " shows the " + std::to_string(fit.canvasWidth) + " x " + std::to_string(fit.canvasHeight) +
                    " screen");
  }
  engine::render::Display display(engine, *renderer, settings.captureDir);
  // A windowed run is heard; a run without a sound device goes on silently.
  std::unique_ptr<engine::render::AudioSink> sound;
  if (settings.window) {
    try {
      sound = std::make_unique<engine::render::AudioSink>(engine);
    } catch (const engine::render::RenderError& e) {
      vintor::QBDebug::LogWarning(std::string("jollivo: ") + e.what());
    }
  }

  if (std::string error = app::configureBackend(settings); !error.empty()) {
    std::fprintf(stderr, "jollivo: %s\n", error.c_str());
    return quenbrook::ExitCodes::BadSettings;
  }
  // What the run is made of; it goes before the engine does.
  app::Wiring wiring(settings);

  auto watch = engine::GameObject::create("SignalWatch");
  watch->addComponent<SignalWatch>();
  watch->keepAcrossLoads();

  engine::SceneManager::loadScene(app::kStartUpSceneName);
  if (settings.control) {
    app::ControlChannel channel(engine, {
        .setReachability = [&](engine::Reachability r) { wiring.reachability().Pin(r); },
        .openLink = [&](const std::string& url) { return wiring.social().OpenLink(url); },
        .tapNotification = [&](const std::optional<std::string>& id) { return wiring.social().TapNotification(id); },
        .lobby = &app::runLobbyAction,
        .openChat = [](const std::string& playerId) { return app::openChatWith(playerId); },
    });
    channel.run(std::cin, std::cout);
  } else {
    engine.run(settings.seconds > 0 ? settings.seconds : std::numeric_limits<double>::infinity());
  }
  return engine::exitStatus();
}
