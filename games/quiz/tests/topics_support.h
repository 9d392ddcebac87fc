/*
 * Builds the world the topic tests run in and helps them read it. SetUp prepares the decks first,
 * since they carry the icon server's address, then starts the zones with them, adds the components
 * and signs in. SoloList makes a laid-out list, Shown opens a list and waits for its decks, and
 * Tiles reads the tiles back in row order. What the screens announce meanwhile is collected as
 * strings, which the tests compare whole.
 */
#pragma once
// The topic lists' fixture: the connector world with the game server's decks, whose one icon
// a local HTTP server serves, the content, game and profile components, and the screen
// changes and search reports it heard; the player is signed in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/Panel.h"
#include "framework/Json.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/TopicScreensLayout.h"
#include "games/quiz/tests/connector_support.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

using Hub = BKActionManager;

// Three decks in two categories give four tiles, as cup is in both: cup, cricket, cup, city. Only
// cup has an icon. City has a description, no search tags, and unlocks at level 12, the others at
// 1.
inline std::string Decks(const std::string& icon) {
  const std::string question = R"("questions": [{"id": "q", "question": "Is it?", "trivia": "t", "level": 0, "answer": "YEVO"}])";
  return R"({"decks": [
    {"id": "cup", "name": "World cup", "icon": ")" + icon + R"(", "searchTags": ["world cup"], "unlockLvl": 1, )" + question + R"(},
    {"id": "cricket", "name": "Cricket", "searchTags": ["Cricket"], "unlockLvl": 1, )" + question + R"(},
    {"id": "city", "name": "Cities", "desc": "Streets and towers", "unlockLvl": 12, )" + question + R"(}],
  "categories": [{"id": "sport", "name": "Sport", "color": "#33AA55", "deckIds": ["cup", "cricket"]},
                 {"id": "popular", "name": "Popular", "color": "#3366AA", "deckIds": ["cup", "city"]}]})";
}

// A real 2 by 2 picture, so a download of it ends in something that can be decoded into a texture.
inline std::string Png() {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) texture->setPixel(x, y, {200, uint8_t(x * 100), uint8_t(y * 100), 255});
  return texture->encodeToPNG();
}

class Topics : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    http.serve("/cup.png", 200, Png(), "image/png");
    zoneContent = devserver::quiz::readQuizContent(Decks(http.url("/cup.png")));
    // A document the reader rejects ends the set-up here, with the reader's own message.
    ASSERT_TRUE(zoneContent.content) << zoneContent.error;
    StartZones();
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    game = engine::GameObject::create("Game")->addComponent<Game>();
    profiles = engine::GameObject::create("Profiles")->addComponent<ProfileManager>();
    played = engine::GameObject::create("Played")->addComponent<GenericScreen>();
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
    reports = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          // Keeps the search and locked-deck reports and drops other analytics, so tests can
          // compare the whole list. An entry is the event's name, a space and its parameters as
          // JSON.
          if (name.find("search") != std::string::npos || name.find("locked") != std::string::npos)
            events.push_back(name + " " + (params ? vintor::Util::SerializeToString(params) : ""));
        });
    SignIn();
  }
  void TearDown() override {
    // Reachability belongs to the application and not to the fixture, so a test that went offline
    // and stopped early would otherwise leave the next one offline.
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    // The handlers hold this fixture's address, so they are removed before it goes.
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(reports);
    changes.Remove();
    ConnectorWorld::TearDown();
  }

  engine::Handle<PlayByTopicScreen> SoloList() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("PlayByTopic");
    object->addComponent<engine::ui::Panel>();
    engine::Handle<PlayByTopicScreen> screen = object->addComponent<PlayByTopicScreen>();
    ButtonScreenMap play;
    play.Button = engine::GameObject::create("Play", *object)->addComponent<engine::ui::Button>();
    // The screen that play leads to: a started match shows up in changed as Played.
    play.Screen = played;
    LayOutPlayByTopic(*screen, 10, {}, play, nullptr);
    engine.step(0);
    return screen;
  }
  // The tiles of the list's rows, in order.
  static std::vector<engine::Handle<DeckItem>> Tiles(TopicList& list) {
    std::vector<engine::Handle<DeckItem>> tiles;
    for (engine::Transform* row : list._CategoryTable->transform().children())
      for (engine::Handle<DeckItem> tile : row->gameObject().getComponentsInChildren<DeckItem>(false)) tiles.push_back(tile);
    return tiles;
  }
  // Works for the solo and the admin's list alike. It uses EXPECT because an ASSERT cannot leave a
  // function that returns a value.
  template <class List>
  std::vector<engine::Handle<DeckItem>> Shown(List& list) {
    list.ShowScreen();
    EXPECT_TRUE(Pump([&] { return Tiles(list).size() == 4; }));
    return Tiles(list);
  }

  vintor::testing::LocalHttpServer http;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<Game> game;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<GenericScreen> played;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed, events;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id reports = 0;
};

// Can be asked while an icon is still loading: a missing tile, widget or texture gives false,
// which makes it usable as a Pump condition.
inline bool HasIcon(const engine::Handle<DeckItem>& tile) { return tile && tile->_Icon && tile->_Icon->texture(); }

}  // namespace jollivo::bekora::testing
