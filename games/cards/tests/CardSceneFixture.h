#pragma once
// The card game's scene as the app hosts it, headless and on virtual time, against the backend
// stand-in over TLS: the facade, the match manager over the stand-in's Match service, the
// catalogue's card-game item loaded, a recording device whose launch data a test sets, and
// the app's package id unless a test names a stand-alone build's. Alerts are kept, not shown.
// Its set-up and tear-down, and the quick-play tests' (QuickPlayFixture.h), are compiled once,
// in games/cards/testing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBMatchEndClient.h"
#include "devserver/api/MatchService.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/ui/Button.h"
#include "framework/Etcetera.h"
#include "framework/HttpRequest.h"
#include "framework/tests/AppFolders.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/MatchEndAPIHelper.h"
#include "games/cards/shell/SplashPanelScript.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"

namespace quenbrook {
class ShellFacade;  // shell/FacadeParts.h, included by the fixture's source only
}  // namespace quenbrook

namespace jollivo::cards::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr const char* kStandAlone = "com.quenbrook.tullimo";
inline constexpr const char* kEmptyScene = "CardsTestEmpty";  // where each test's scene goes
inline constexpr double kFadeTime = 0.6;                       // a screen's fade in, and a frame

inline std::string Shipped(const std::string& relative) {
  std::ifstream file(engine::shippedResources() / relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class CardScene : public quenbrook::testing::GameStandIn {
 protected:
  CardScene();
  ~CardScene() override;
  void SetUp() override;
  void TearDown() override;

  // The app's folders again, under another package id.
  void Identify(const std::string& identifier);

  // The scene loaded and started: its controller and state. Unless passSplash is cleared, the
  // meme game's splash is waited out and its fade into the mode selection finished (the
  // friends games stay on their splash: past it their loading panel would sign in).
  void Open(const char* scene = kMainSceneName);

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.step(kFrame);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool JoinShown() const { return controller->join_game_panel->activeSelf(); }


  bool passSplash = true;
  vintor::testing::AppFolders folders;
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  std::unique_ptr<quenbrook::ShellFacade> facade;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
  std::shared_ptr<quenbrook::GameItem> item;
  std::vector<quenbrook::DefaultAlert> alerts;
  std::vector<std::string> log;
  engine::Handle<GameController> controller;
  engine::Handle<Tullimo::GameManager> state;
};

// The scene with pictures from the content host's stand-in, over TLS with its authority.
class CardSceneWithPictures : public CardScene {
 protected:
  CardSceneWithPictures();
  ~CardSceneWithPictures() override;
  void SetUp() override;
  void TearDown() override;
  // Frames on real time until `done`, bounded: the download runs on the network's thread.
  bool RunUntil(const std::function<bool()>& done);

  quenbrook::testing::StandInContent content;
};

}  // namespace jollivo::cards::testing
