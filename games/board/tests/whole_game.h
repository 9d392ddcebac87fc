#pragma once
// The whole board game, headless and in virtual time against the backend stand-in and the
// content host: the catalogue item through the loader into the splash and the menu, the
// menu's choices by taps, and a player's taps on the drawn dice and tokens to the podium. The
// fixture's set-up and ways through the game are compiled once, in games/board/testing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/NetworkActivity.h"
#include "engine/Scene.h"
#include "engine/ui/testing/Driver.h"
#include "framework/HttpRequest.h"
#include "framework/tests/AppFolders.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/MainMenuScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/ringed_support.h"
#include "platform/events/QBEventManager.h"
#include "platform/popups/PopupLayer.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"

namespace quenbrook {
class ShellFacade;  // shell/FacadeParts.h, included by the fixture's source only
}  // namespace quenbrook

namespace jollivo::dicequest::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr const char* kMenu = "DQ_MainMenu/MainMenu/";
inline constexpr const char* kColours = "DQ_MainMenu/SelectYourColor/";
inline constexpr const char* kDaily = "DQ_MainMenu/DailyRewards/Body/";

// The popup layer's alert, kept with its texts and its answer for the test to tap.
struct RecordedAlert : quenbrook::ui::PopupLayer {
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message, const std::string& button,
                        const std::string&, Callback callback, bool, bool, Dismiss, bool) override {
    shown = title + " / " + message + " / " + button;
    ok = std::move(callback);
  }
  void Awake() override { RegisterInstance(); }
  std::string shown;
  Callback ok;
};

class WholeGame : public quenbrook::testing::GameStandIn {
 protected:
  WholeGame();
  ~WholeGame() override;
  void SetUp() override;
  void TearDown() override;

  // The match client and manager over the environment as it is now.
  void RemakeMatchManagers();

  // Frames of game time, the backend's replies taken as they come.
  bool PlayUntil(const std::function<bool()>& done, double seconds);
  static bool Shown(const std::string& path) {
    auto object = engine::GameObject::find(path);
    return object && object->activeInHierarchy();
  }
  bool InScene(const std::string& name) const { return !sceneNames.empty() && sceneNames.back() == name; }

  // From the catalogue item, through the content host.
  void DownloadTheItem();
  // Into the way in: the splash, then the menu with the record answered.
  void EnterTheMenu();
  // The daily panel comes up 1.5 s into the menu; its Close takes the day it offers.
  void CloseTheDailyRewards();
  // The menu's way against the computer: a colour (its button's name), one or three bots, a mode.
  void AgainstTheComputer(const std::string& colour, int bots, const std::string& mode);

  // The dice of the seat whose arrow shows (against the computer, the bottom-left one's), else
  // the ringed token on top, until the podium shows.
  std::vector<LudoInGameScript::TraceEntry> TapToThePodium();
  // The podium's Home, then the menu's: the app's main scene.
  void HomeFromThePodium();

  quenbrook::testing::StandInContent content;
  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
  std::unique_ptr<quenbrook::ShellFacade> facade;
  vintor::Replaceable<DQ_MatchEndAPI>::Made reports;
  std::optional<quenbrook::QBCalendarManager::Made> calendar;
  vintor::Replaceable<DQ_CalenderRewardManager>::Made rewards;
  uint64_t loaded = 0, scenes = 0;
  int gamesLoaded = 0, ends = 0;
  std::vector<std::string> sceneNames;
};

}  // namespace jollivo::dicequest::testing
