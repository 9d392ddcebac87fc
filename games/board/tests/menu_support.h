#pragma once
// The board game's menu headless in virtual time against the backend stand-in, as the whole
// game's fixture enters it, with a popup layer that records the default alerts it is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/testing/Driver.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "games/board/tests/whole_game.h"
#include "platform/popups/PopupLayer.h"

namespace jollivo::dicequest::testing {

// The popup layer as the menu sees it: the default alerts it was asked for.
class RecordingPopups : public quenbrook::ui::PopupLayer {
 public:
  struct Alert {
    std::string title, message, button;
    Callback callback;
  };
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positiveButtonText, const std::string&, Callback callback, bool, bool, Dismiss,
                        bool) override {
    alerts.push_back({title, message, positiveButtonText, std::move(callback)});
  }
  std::vector<Alert> alerts;

 protected:
  void Awake() override { RegisterInstance(); }
};

class Menu : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    auto holder = engine::GameObject::create("Popups");
    holder->keepAcrossLoads();
    popups = holder->addComponent<RecordingPopups>();
  }
  void TearDown() override {
    if (popups) engine::destroyImmediate(popups->gameObject());
    engine::Time::setTimeScale(1);
    WholeGame::TearDown();
  }
  void OpenTheColourScreen() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "VsComputer");
  }
  // The shipped packs, skeletons, lines and voices, which the menu's characters wear and say.
  void ShipTheGamesData() {
    const std::filesystem::path shipped(engine::shippedResources());
    std::filesystem::copy(shipped / "R_Dicequest", folders.resources / "R_Dicequest",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    DQ_PackManager::Instance()->Clear();
    DQ_TauntManager::Instance()->Clear();
  }
  static bool Ticked(const char* mode) { return Shown(std::string(kColours) + "GameMode/" + mode + "/Tick"); }
  // The button-tap sounds started since the log was last cleared.
  static size_t Taps() {
    return static_cast<size_t>(std::count_if(engine::AudioSource::playLog().begin(), engine::AudioSource::playLog().end(),
                                             [](const engine::AudioSource::Played& played) { return played.clip == "ButtonTap"; }));
  }

  engine::Handle<RecordingPopups> popups;
  engine::ui::testing::Driver ui{engine};
};

}  // namespace jollivo::dicequest::testing
