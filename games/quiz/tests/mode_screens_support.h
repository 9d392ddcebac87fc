#pragma once
// The quiz's home, quick-play and party-mode screens headless in virtual time, against the
// zone-and-room stand-in and the content service in process: the settings document served
// over HTTP, the game and its content, a hub with its loading gear and toast, and what the
// screens raise (screen changes, alerts, the start funnel's steps). The fixture's set-up and
// tear-down are compiled once, in games/quiz/testing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/screen_support.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace vintor::testing {
class LocalHttpServer;
}

namespace jollivo::bekora::testing {

// The hub as these screens use it, without the start it makes in a scene: their loading gear,
// their toast, what they report to the shell.
class ScreensHub : public GameUIManager {
 public:
  void Start() override {}
  void EndJollivoGame(bool, const std::string& result, const std::string& reason) override { ends.push_back(result + " " + reason); }
  std::vector<std::string> ends;
};

class ModeScreens : public ScreensWorld {
 protected:
  ModeScreens();
  ~ModeScreens() override;
  void SetUp() override;
  void TearDown() override;

  bool GearUp() const { return hub->_LoadingGearScreen->gameObject().activeSelf(); }
  std::vector<std::string> Commands() const {
    std::vector<std::string> sent;
    for (const devserver::WireEntry& entry : Received("extension")) sent.push_back(entry.params.getUtfString("cmd").value_or(""));
    return sent;
  }

  std::unique_ptr<vintor::testing::LocalHttpServer> http;  // the settings document's host
  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<ScreensHub> hub;
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<AlertType, bool> alerted;
  std::vector<std::string> changed, alerts, steps;
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id funnel{};
};

}  // namespace jollivo::bekora::testing
