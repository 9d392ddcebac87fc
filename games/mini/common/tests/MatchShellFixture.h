#pragma once
// A mini-game scene as the app holds one, against the backend stand-in over TLS: the popup
// layer with both start and end overlays (portrait and landscape). The match manager reports
// to the stand-in as the loaded game's code; analytics events are heard as the providers would
// get them. The probe game and its shell are in ProbeGame.h; the fixture's set-up and tear-down
// are compiled once, in games/mini/common/testing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/UtilJson.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::common::testing {

using engine::GameObject;
using engine::Handle;

class MatchShell : public quenbrook::testing::GameStandIn {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr const char* kCode = "jv_probe";

  MatchShell();
  ~MatchShell() override;
  void SetUp() override;
  void TearDown() override;

  // Frames until the stand-in has heard `ends` match ends in all.
  bool AwaitEnds(size_t ends) {
    return Pump([&] {
      size_t n = 0;
      for (const Reported& r : Ledger()) n += r.ends.size();
      return n >= ends;
    });
  }
  static int64_t IntStat(const api::RoundStats& round, const std::string& key) {
    auto found = round.stats().find(key);
    return found == round.stats().end() ? -1 : found->second.intvalue();
  }

  // The texts of one parameter over the logged events of that name (suffix), in order.
  std::vector<std::string> Logged(const std::string& eventSuffix, const std::string& parameter) const {
    std::vector<std::string> texts;
    for (const auto& [name, params] : logged)
      if (name.ends_with(eventSuffix))
        texts.push_back(params->find(parameter) ? vintor::ValueText(*params->find(parameter)) : "<none>");
    return texts;
  }

  void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }
  void Tap(const Handle<engine::ui::Button>& button) { button->click(); }
  // Frames over `seconds` of unscaled time, replies from the server let in between.
  void Run(double seconds);

  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
  Handle<quenbrook::ui::PopupManager> popups;
  std::vector<std::pair<std::string, vintor::JsonObjectPtr>> logged;
  uint64_t events = 0;
};

}  // namespace jollivo::common::testing
