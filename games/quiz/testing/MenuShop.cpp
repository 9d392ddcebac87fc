// The coin shop fixture's set-up and tear-down, with the stand-in's purchase service and the
// game service, compiled once for every test that uses them (apart from the menu screens' own,
// so that neither file carries both services).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBGameService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "games/quiz/testing/ConnectorBackend.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/tests/menu_screens_support.h"

namespace jollivo::bekora::testing {

struct Shop::GameService {
  template <class... Args>
  explicit GameService(Args&&... args) : made(std::forward<Args>(args)...) {}
  quenbrook::QBGameService::Made made;
};

Shop::Shop() = default;
Shop::~Shop() = default;

void Shop::SetUp() {
  MenuScreens::SetUp();
  games = std::make_unique<GameService>(backend_->channel, backend_->env);
  api.purchases->SetWallet(devserver::quiz::QuizGame::kGameId, quiz);
  // Prices agree with the settings the menu fixture serves: one gem buys 50 coins here, and 100
  // coins buy three reveals below.
  api.purchases->SetItem("qb_bekora", "coins_50", "1", {"gems", 1}, {devserver::makeReward("coins", 50)});
  api.purchases->SetItem("qb_bekora", "reveals_3", "1", {"coins", 100}, {devserver::makeReward("reveals", 3)});
  shop = Screen<ShopScreen>("Shop");
  auto entry = std::make_shared<vintor::JsonObject>();
  auto items = std::make_shared<vintor::JsonArray>();
  // The ids cover different cases: two are in the settings and priced, "missing" is in neither
  // place, and "gems_2" is in the settings but has no price in the purchase service.
  for (const char* id : {"coins_50", "reveals_3", "missing", "gems_2"}) items->push_back(vintor::JsonValue(id));
  entry->set("items", vintor::JsonValue(items));
  LayOutShop(*shop, 10, Key(*shop, "Back", Screen("Home")), entry, profiles);
  engine.step(0);  // the screen starts
}

void Shop::TearDown() {
  // The service was handed the quiz as its wallet, so that link is cut before the base fixture
  // takes its world down.
  api.purchases->SetWallet(devserver::quiz::QuizGame::kGameId, nullptr);
  if (shop) engine::destroy(shop->gameObject());
  games.reset();
  MenuScreens::TearDown();
}

void Shop::Show() {
  shop->ShowScreen();
  engine.step(0);
}

std::vector<std::string> Shop::Listed() const {
  std::vector<std::string> names;
  for (engine::Transform* child : shop->_Grid->transform().children())
    if (child->gameObject().activeSelf()) names.push_back(child->gameObject().name());
  return names;
}

// Rows are found by object name, which is the item's title. Hidden rows do not count, and no match
// gives an empty handle.
engine::Handle<ShopItem> Shop::Item(const std::string& title) const {
  for (engine::Transform* child : shop->_Grid->transform().children())
    if (child->gameObject().name() == title && child->gameObject().activeSelf()) return child->gameObject().getComponent<ShopItem>();
  return nullptr;
}

// The title must belong to a row now showing, since the result of Item is used unchecked.
void Shop::Buy(const std::string& title) { Item(title)->_Button->getComponent<engine::ui::Button>()->click(); }

bool Shop::Answered() {
  // Waits for both signs of an answer, the pop-up showing and the purchase no longer running;
  // either alone is not enough.
  return Pump([&] { return shop->_PopUpObject->activeSelf() && !shop->IsPurchasing(); });
}

void Shop::OmitPurchaseStatus(bool omit) { api.purchases->OmitStatus(omit); }

}  // namespace jollivo::bekora::testing
