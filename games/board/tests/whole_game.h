#pragma once
// The whole board game, headless and in virtual time against the backend stand-in and the
// content host: the catalogue item through the loader into the splash and the menu, the
// menu's choices by taps, and a player's taps on the drawn dice and tokens to the podium.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/PopupLayer.h"
#include "shell/FacadeParts.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"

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
  void SetUp() override {
    GameStandIn::SetUp();
    PlayerProfile::ResetStatics();
    const std::filesystem::path shipped(JOLLIVO_RESOURCES);
    for (const char* file : {"Atlases/Dicequest.json", "Atlases/Dicequest.png", "Atlases/MatchShell.json",
                             "Atlases/MatchShell.png", "Quenbrook/jsons/gameitems.json", "Quenbrook/content/catalogue.json",
                             "R_Dicequest/DailyReward.json", "R_Dicequest/Store.json"}) {
      std::filesystem::create_directories((folders.resources / file).parent_path());
      std::filesystem::copy(shipped / file, folders.resources / file);
    }
    engine::Application::setScreenSize(720, 1280);
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = content.CaPem()});
    quenbrook::AssetContent::Configure({});
    env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
    RemakeMatchManagers();
    calendar.emplace(channel, env);
    rewards->calendar = &*calendar;
    quenbrook::PlayerProfile::SetId(me);
    facade.emplace(quenbrook::ShellFacadeParts());
    loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add([this](auto) { ++gamesLoaded; });
    scenes = engine::SceneManager::sceneLoaded().add(
        [this](engine::Scene scene, engine::LoadSceneMode) { sceneNames.push_back(scene.name()); });
    RegisterDicequestScenes();
    for (const char* scene : {"QBInterim", "QBMain"})
      engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
  }
  void TearDown() override {
    // A match's end or a calendar call may still be on its way: its reply lands here, not
    // after the queue it posts to is gone.
    EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
    Pump([] { return false; }, std::chrono::milliseconds(0));
    engine::SceneManager::sceneLoaded().remove(scenes);
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
    if (auto host = DQ_GameManager::Instance()) engine::destroyImmediate(host->gameObject());
    facade.reset();
    rewards->calendar = nullptr;
    calendar.reset();
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::QBGameMatchManager::DestroyInstance();
    matchClient.reset();
    quenbrook::GameLoader::Reset();
    quenbrook::AssetContent::Configure({});
    quenbrook::QBConstants::Configure({});
    vintor::ConfigureHttp({});
    PlayerProfile::ResetStatics();
    GameStandIn::TearDown();
  }

  // The match client and manager over the environment as it is now.
  void RemakeMatchManagers() {
    auto client = std::make_unique<quenbrook::QBMatchManager>(channel, env);
    quenbrook::QBGameMatchManager::SetInstance(std::make_unique<quenbrook::QBGameMatchManager>(*client, env));
    matchClient = std::move(client);
  }

  // Frames of game time, the backend's replies taken as they come.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      engine.step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  static bool Shown(const std::string& path) {
    auto object = engine::GameObject::find(path);
    return object && object->activeInHierarchy();
  }
  bool InScene(const std::string& name) const { return !sceneNames.empty() && sceneNames.back() == name; }

  // From the catalogue item, through the content host.
  void DownloadTheItem() {
    auto item = quenbrook::GameItemManager::GetGameWithGameCode("dq_ludo");
    ASSERT_TRUE(item) << "the catalogue's board game item";
    quenbrook::GameLoader::SetLoadedItem(item);
    bool downloaded = false;
    quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
  }
  // Into the way in: the splash, then the menu with the record answered.
  void EnterTheMenu() {
    DownloadTheItem();
    bool entered = false;
    quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
    ASSERT_TRUE(Pump([&] { return entered; }));
    ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4)) << "the splash opens the menu";
    ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10)) << "the record came";
    CloseTheDailyRewards();
  }
  // The daily panel comes up 1.5 s into the menu; its Close takes the day it offers.
  void CloseTheDailyRewards() {
    ASSERT_TRUE(PlayUntil([&] { return Shown("DQ_MainMenu/DailyRewards"); }, 3)) << "the daily panel came up";
    if (Shown(kDaily + std::string("Close"))) engine::ui::testing::Driver(engine).click(kDaily + std::string("Close"));
  }
  // The menu's way against the computer: a colour (its button's name), one or three bots, a mode.
  void AgainstTheComputer(const std::string& colour, int bots, const std::string& mode) {
    engine::ui::testing::Driver ui(engine);
    ui.click(std::string(kMenu) + "VsComputer");
    ui.click(kColours + colour);
    ui.click(std::string(kColours) + (bots == 3 ? "Bot3" : "Bot1"));
    // A change of bot count selects blue again.
    if (colour != "Blue") ui.click(kColours + colour);
    ui.click(std::string(kColours) + "GameMode/" + mode);
    ui.click(std::string(kColours) + "Play");
    ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 3));
  }

  // The dice of the seat whose arrow shows (against the computer, the bottom-left one's), else
  // the ringed token on top, until the podium shows.
  std::vector<LudoInGameScript::TraceEntry> TapToThePodium() {
    engine::ui::testing::Driver ui(engine);
    auto match = LudoInGameScript::Instance();
    std::vector<LudoInGameScript::TraceEntry> trace;
    const bool podium = PlayUntil(
        [&] {
          if (auto shown = PodiumScreen::Instance(); shown && shown->shown > 0) return true;
          if (match->isArrowShown) {
            ui.click("DQ_LudoInGame/Seats/" + match->Match().Seats()[size_t(match->Match().SelectedPlayer())].name + "/Tab");
          } else if (!match->ringedTokens.empty()) {
            ui.click(TopRingedToken(*match));
          }
          trace = match->trace;
          return false;
        },
        60 * 60);
    EXPECT_TRUE(podium);
    EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, ++ends);
    return trace;
  }
  // The podium's Home, then the menu's: the app's main scene.
  void HomeFromThePodium() {
    engine::ui::testing::Driver ui(engine);
    ui.click("DQ_LudoInGame/Podium/Home");
    ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4));
    ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10));
    CloseTheDailyRewards();
    ui.click(std::string(kMenu) + "Home");
    ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 10));
    ASSERT_GE(sceneNames.size(), 2u);
    EXPECT_EQ(sceneNames[sceneNames.size() - 2], "QBInterim") << "home through the interim scene";
  }

  quenbrook::testing::StandInContent content;
  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::ShellFacade> facade;
  vintor::Replaceable<DQ_MatchEndAPI>::Made reports;
  std::optional<quenbrook::QBCalendarManager> calendar;
  vintor::Replaceable<DQ_CalenderRewardManager>::Made rewards;
  uint64_t loaded = 0, scenes = 0;
  int gamesLoaded = 0, ends = 0;
  std::vector<std::string> sceneNames;
};

}  // namespace jollivo::dicequest::testing
