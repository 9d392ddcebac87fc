/*
 * Builds on the quick-play fixture to put a test in the friends-mode scene with onboarding off,
 * and records each game-ended event from set-up to tear-down. Helpers make the replies a room
 * would send, fill the running game with players directly, without the server, and bring up the
 * create-game screen.
 */
#pragma once
// The friends-mode game room's fixture: the meme scene against the zone-and-room stand-in, with
// the controller's replies recorded and the host's create-game screen at hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "framework/JsonText.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/friends/JoinGame.h"
#include "games/cards/friends/LobbyController.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::cards::testing {

using engine::Handle;
using sdk::zoneroom::Payload;
using vintor::JsonObject;

class GameRoom : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before the scene is used.
    ASSERT_FALSE(HasFatalFailure());
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    create = controller->create_game_panel->getComponent<Create_game>();
    ASSERT_TRUE(create);
    // The event is static and the handler captures this fixture, so the handler must be removed
    // before the fixture is destroyed. TearDown does so before the base tear-down, which keeps
    // endings raised there out of `endings`.
    ended = quenbrook::core::GameActionManager::InGameActions::OnGameEnded.add(
        [this](std::shared_ptr<quenbrook::GameItem>, bool over) { endings.push_back(over); });
  }
  void TearDown() override {
    quenbrook::core::GameActionManager::InGameActions::OnGameEnded.remove(ended);
    QuickPlay::TearDown();
  }

  // The text must parse to a JSON object, as the result is dereferenced unchecked.
  static JsonObject Reply(const std::string& json) { return *vintor::ParseJson(json).object(); }
  // A 701 of the game room for `id`.
  JsonObject Joined(const std::string& id, const std::string& extra = "") const {
    // Joined("p1") gives {"profile":{"id":"p1","username":"P p1","avatar":"2"}}. `extra` is pasted
    // in after the profile, so it must begin with a comma, and `id` goes in unescaped.
    return Reply(R"({"profile":{"id":")" + id + R"(","username":"P )" + id + R"(","avatar":"2"})" + extra + "}");
  }
  std::string MyId() const { return Tullimo::ProfileManager::Instance()->Id(); }
  // `count` players present, the first of them the local player.
  void Players(int count) {
    // Replaces the present players: Players(3) leaves the local player, p1 and p2, and Players(0)
    // leaves none.
    state->running_game.pPlayersInfo.clear();
    for (int i = 0; i < count; ++i) state->addPlayers(*Joined(i == 0 ? MyId() : "p" + std::to_string(i)).find("profile")->object());
  }
  void ShowCreate() {
    controller->main_panel->setActive(false);
    controller->create_game_panel->setActive(true);
    // Two frames let the newly activated panel start and update before a test touches it.
    Run(2 * kFrame);
  }

  Handle<Create_game> create;
  engine::Event<std::shared_ptr<quenbrook::GameItem>, bool>::Id ended{};
  std::vector<bool> endings;
};

}  // namespace jollivo::cards::testing
