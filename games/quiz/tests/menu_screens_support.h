#pragma once
// The quiz's menu screens headless in virtual time, against the backend stand-in (content,
// purchases, tournaments) and the zone-and-room stand-in in process over TLS: the player's
// profile and hub, the content component ready on the shop's settings, the tap sounds and the
// analytics log. The fixtures' set-up and the stand-in's services are compiled once, in
// games/quiz/testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/Json.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/screen_support.h"

namespace jollivo::bekora {
class BKRContentComponent;
class Game;
class KR_GameManager;
class ProfileManager;
class ShopItem;
class ShopScreen;
}  // namespace jollivo::bekora

namespace jollivo::bekora::testing {

// The hub as these screens use it, without the start it makes in a scene: it counts the ways home.
class MenuScreensHub : public GameUIManager {
 public:
  void Start() override {}
  void EndJollivoGame(bool, const std::string&, const std::string&) override {}
  void GoToHome(bool, AlertType) override { ++homes; }
  int homes = 0;
};

class MenuScreens : public ScreensWorld {
 protected:
  MenuScreens();
  ~MenuScreens() override;
  void SetUp() override;
  void TearDown() override;

  // Signed in with a record of these balances and its first SET_PLAYER answered.
  void Ready(int coins = 0, int gems = 0, int reveals = 0);
  const vintor::JsonObjectPtr* Logged(const std::string& name) const;
  static std::string Param(const vintor::JsonObjectPtr& params, const char* key);
  size_t Taps() const;

  vintor::testing::LocalHttpServer http;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<MenuScreensHub> hub;
  engine::Handle<KR_GameManager> sounds;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed;
  std::vector<std::pair<std::string, vintor::JsonObjectPtr>> events;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id logged{};
};

// The coin shop laid out over the settings' items, the purchase service pricing two of them
// from the quiz's wallet, and the game service on the shared channel.
class Shop : public MenuScreens {
 protected:
  Shop();
  ~Shop() override;
  void SetUp() override;
  void TearDown() override;
  void Show();
  std::vector<std::string> Listed() const;
  engine::Handle<ShopItem> Item(const std::string& title) const;
  void Buy(const std::string& title);
  bool Answered();
  // The purchase service's replies go without their status while this holds.
  void OmitPurchaseStatus(bool omit);

  struct GameService;
  std::unique_ptr<GameService> games;
  engine::Handle<ShopScreen> shop;
};

}  // namespace jollivo::bekora::testing
