// In-game elements, the store and purchase lines, over documents in a temporary resources
// folder; and the documents the app ships.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/LocalStorage.h"
#include "framework/UtilJson.h"
#include "shell/catalogue/ShellCatalogues.h"
#include "shell/util/CurrencyConvertor.h"

namespace quenbrook {
namespace {

using testing::EconomyTest;

// Checks how elements, store items and purchase helpers read their JSON documents and refer to one
// another. The fixtures ship small documents before anything is looked up, and the tests then go
// through the static catalogues. A store item finds its element by id and takes quantity and price
// from it first, falling back on its own price. Parsed prices and bound products stay on the
// loaded objects, so a changed document shows only after a reload. The last fixture reads the
// app's own documents and checks that their references hold.
class Elements : public EconomyTest {
 protected:
  void SetUp() override {
    shipElements(R"([
      {"id": "IAH-002", "tp": "hair", "co": [{"c": "coin", "v": 50, "s": "50 Coins"}, {"c": "gem", "v": 5}],
       "tg": ["Special"], "cns": {"a": "3", "b": 2}},
      {"id": "IAH-002", "tp": "top"},
      {"id": "IAT-009", "tp": "top", "co": [], "tg": ["special"]},
      {"id": "IAG-CUS", "tp": "coin", "co": [{"c": "gem", "v": 1}, {"c": "custom", "v": 0}]},
      {"id": "IAX-BAD", "co": {"c": "coin"}},
      {"id": "IAB-NONE"}
    ])");
  }
  static std::shared_ptr<GameElement> element(const std::string& id) { return GameElementManager::GetGameElementById(id); }
};

// IAH-002 stands twice in the document, as hair and then as top. Both are loaded, which is why the
// count is 6, but a lookup by id reaches only the first.
TEST_F(Elements, LookupsTakeTheFirstExactIdInDocumentOrder) {
  EXPECT_EQ(element("IAH-002")->Type(), "hair");
  EXPECT_EQ(element("iah-002"), nullptr);
  EXPECT_EQ(element("IAH-404"), nullptr);
  EXPECT_EQ(GameElementManager::GameElements().size(), 6u);
}

TEST_F(Elements, PricesTagsAndConsumablesReadAsTheDocumentSays) {
  auto hair = element("IAH-002");
  EXPECT_EQ(hair->DefaultCurrency()->Type(), "coin");
  EXPECT_EQ(hair->DefaultCurrency()->ToString(), "50 Coins");
  EXPECT_EQ(hair->Currencies().GetCurrencyByCurrencyType("gem")->Value(), 5);
  EXPECT_EQ(hair->Currencies().GetCurrencyByCurrencyType("INR"), nullptr);
  EXPECT_FALSE(hair->IsSpecial());  // "Special" is not "special"
  // The amounts may be written as text or as numbers: "3" and 2 both come out as integers.
  EXPECT_EQ(hair->Consumables(), (std::map<std::string, std::int32_t>{{"a", 3}, {"b", 2}}));

  auto top = element("IAT-009");
  EXPECT_EQ(top->DefaultCurrency(), nullptr);
  EXPECT_FALSE(top->IsCustomCurrency());
  EXPECT_TRUE(top->IsSpecial());
  EXPECT_EQ(top->Consumables(), std::nullopt);

  // The custom price stands second, after a gem price, so the whole list has to be searched and
  // not just the default price.
  EXPECT_TRUE(element("IAG-CUS")->IsCustomCurrency());
  EXPECT_EQ(element("IAB-NONE")->Currencies().Count(), 0);
  // Here "co" is an object instead of an array. The document still loads, and the error comes only
  // when this element's prices are first asked for.
  EXPECT_THROW(element("IAX-BAD")->Currencies(), vintor::InvalidCastError);
}

TEST_F(Elements, PricesAreParsedOnceAndKeptOnTheElement) {
  auto hair = element("IAH-002");
  EXPECT_EQ(hair->DefaultCurrency()->Value(), 50);
  // Emptying the raw price list after the first read must not change the answer, since the parsed
  // prices are kept.
  hair->GetRaw()->set("co", vintor::JsonArray::make());
  EXPECT_EQ(hair->DefaultCurrency()->Value(), 50);
  GameElementManager::Instance()->Reload();
  // Holding the old element in hair keeps it alive, so its address cannot be reused and the
  // comparison proves that Reload built a new object.
  EXPECT_NE(element("IAH-002"), hair);
}

// The price is 50 coins: a balance of 49 is refused and exactly 50 is enough, so the limit is
// inclusive. Passing 51 is refused again at a balance of 50. The balance is read from the storage
// named after the product, so coins saved for Quenbrook do not count for jv_bekora.
TEST_F(Elements, PurchasesAreCheckedAgainstTheProductsStoredBalance) {
  vintor::LocalStorage::GetLocalStorage("Quenbrook")->SetInt("coin", 49);
  EXPECT_FALSE(element("IAH-002")->CanBePurchased("Quenbrook"));
  vintor::LocalStorage::GetLocalStorage("Quenbrook")->SetInt("coin", 50);
  EXPECT_TRUE(element("IAH-002")->CanBePurchased("Quenbrook"));
  EXPECT_FALSE(element("IAH-002")->CanBePurchased("Quenbrook", 51));
  EXPECT_FALSE(element("IAH-002")->CanBePurchased("jv_bekora"));  // another product's store
  EXPECT_FALSE(element("IAT-009")->CanBePurchased("Quenbrook"));  // no price at all
}

// Stands in for the popup layer: it registers itself on Awake so that the elements can find it,
// notes what it was asked and answers at once, so a test needs no frames to see the callback.
struct RecordingPopups : ui::PopupLayer {
  void Awake() override { RegisterInstance(); }
  void CheckForInsufficientCurrencyPopup(const std::string& productName, const std::shared_ptr<GameElementCurrency>& price,
                                         InsufficientCurrencyCallback callback, bool ignoreStoreAsPopup) override {
    asked = productName + " " + price->Type() + " " + (ignoreStoreAsPopup ? "ignore" : "settings");
    callback(true, nullptr, nullptr);
  }
  std::string asked;
};

// Three calls are made but one answer is expected. The first finds no popup layer and the second
// has no price, and in both cases the callback is not called. Only the third reaches the popups,
// with ignoreStoreAsPopup false, which is recorded as "settings".
TEST_F(Elements, TheInsufficientCurrencyCheckGoesToThePopupsOnlyForAPricedElement) {
  int answers = 0;
  auto count = [&](bool, const auto&, const auto&) { ++answers; };
  element("IAH-002")->CheckForInsufficientCurrencyPopup("Quenbrook", count);  // no popup manager up
  engine::Handle<RecordingPopups> popups = engine::GameObject::create("Popups")->addComponent<RecordingPopups>();
  element("IAT-009")->CheckForInsufficientCurrencyPopup("Quenbrook", count);
  EXPECT_EQ(popups->asked, "");
  element("IAH-002")->CheckForInsufficientCurrencyPopup("Quenbrook", count);
  EXPECT_EQ(popups->asked, "Quenbrook coin settings");
  EXPECT_EQ(answers, 1);
}

TEST_F(Elements, AnElementOutsideTheCatalogueHasOnePrice) {
  auto made = GameElement::GetElementBy("IAC-77", "coin", 77, "gem", 1.5f);
  // The text pins the order of the keys as well as their values: 77 is the element's own amount,
  // 1.5 the price in gems.
  EXPECT_EQ(made->ToString(), R"({"id":"IAC-77","tp":"coin","ds":"","va":77,"co":[{"c":"gem","v":1.5}]})");
  EXPECT_EQ(made->DefaultCurrency()->Value(), 1.5);
}

// The rows cover the ways an item and its element can differ: prices in both places, an item
// without an element, an element without prices, one product id on two items (the first and the
// fourth), and one element id under two games. The tests reach some items by position, so the
// order of the rows matters.
class StoreItems : public EconomyTest {
 protected:
  void SetUp() override {
    shipElements(R"([
      {"id": "IAC-500", "tp": "coin", "va": 500, "co": [{"c": "INR", "v": 49}]},
      {"id": "IAD-20", "tp": "gem", "va": 20, "co": [{"c": "gem", "v": 20}]},
      {"id": "IAC-95", "va": 95, "co": [{"c": "INR", "v": 49.5}]},
      {"id": "IAC-99", "va": 99, "co": [{"c": "INR", "v": 49.999}]},
      {"id": "IAT-001", "va": 1, "co": []}
    ])");
    shipStore(R"([
      {"id": "IAC-500", "pid": "com.quenbrook.play.coins_500", "tp": "Consumable", "itemType": "coin", "gid": "platform"},
      {"id": "IAD-20", "pid": "com.quenbrook.play.gems_20", "tp": "Consumable", "itemType": "gem", "co": [{"c": "INR", "v": 79}]},
      {"id": "IAC-95", "pid": "com.quenbrook.play.coins_95", "tp": "Consumable", "itemType": "Coin"},
      {"id": "IAC-99", "pid": "com.quenbrook.play.coins_500", "tp": "Local", "itemType": "coin"},
      {"id": "OFF-NOELEMENT", "pid": "com.quenbrook.play.offer_x", "tp": "Consumable", "itemType": "Offer", "co": [{"c": "INR", "v": 79}]},
      {"id": "IAT-001", "pid": "plain", "co": [{"c": "INR", "v": 15}], "tag": ""},
      {"id": "IAC-500", "pid": "com.quenbrook.play.bekora_coins_500", "gid": "jv_bekora", "tag": "Popular"}
    ])");
  }
  static std::shared_ptr<StoreItem> byProduct(const std::string& id) { return Store::GetStoreItemByProductId(id); }
};

// The local pack stands first and is the largest, so it would be returned for 0 or for 2500 coins
// if local items were not left out.
class InAppPacks : public EconomyTest {
 protected:
  void SetUp() override {
    shipElements(R"([
      {"id": "IAC-500", "tp": "coin", "va": 500},
      {"id": "IAC-1200", "tp": "coin", "va": 1200},
      {"id": "IAC-3000", "tp": "coin", "va": 3000}
    ])");
    shipStore(R"([
      {"id": "IAC-3000", "pid": "p.coins_3000_local", "tp": "Local", "itemType": "coin", "gid": "platform"},
      {"id": "IAC-500", "pid": "p.coins_500", "tp": "Consumable", "itemType": "coin", "gid": "platform"},
      {"id": "IAC-1200", "pid": "p.coins_1200", "tp": "Consumable", "itemType": "coin", "gid": "platform"},
      {"id": "IAC-1200", "pid": "b.coins_1200", "tp": "Consumable", "itemType": "coin", "gid": "jv_bekora"}
    ])");
  }
};

// The packs are tried in document order. For 800 coins the 500 pack is too small and the 1200 pack
// is taken; for 500 the first pack fits exactly. For 2500 neither in-app pack is enough, so the
// product's first pack is returned instead of nothing. Null is left for a currency or product that
// has no packs at all.
TEST_F(InAppPacks, TheFirstPackThatCoversTheAmountElseTheFirstOfTheProductsPacks) {
  struct Row {
    const char* product;
    int required;
    const char* currency;
    const char* productId;  // none: no pack
  } rows[] = {
      {"Quenbrook", 800, "coin", "p.coins_1200"},
      {"Quenbrook", 500, "coin", "p.coins_500"},
      {"Quenbrook", 0, "coin", "p.coins_500"},      // nothing required: the first pack
      {"Quenbrook", 2500, "coin", "p.coins_500"},   // none covers it (the local pack is no in-app pack)
      {"Quenbrook", 800, "gem", nullptr},
      {"jv_bekora", 0, "coin", "b.coins_1200"},
      // The covering pack is looked up again by its id: the first store item of that id.
      {"jv_bekora", 1000, "coin", "p.coins_1200"},
      {"Unknown", 1, "coin", nullptr},
  };
  for (const Row& row : rows) {
    auto pack = CurrencyConvertor::GetInAppItemForRequiredAmt(row.product, row.required, row.currency);
    if (!row.productId) {
      EXPECT_EQ(pack, nullptr) << row.product << " " << row.required;
      // Leaves the row before the product id is read from a null pack.
      continue;
    }
    ASSERT_NE(pack, nullptr) << row.product << " " << row.required;
    EXPECT_EQ(pack->ProductId(), row.productId) << row.product << " " << row.required;
  }
}

// Quantity comes from the element's "va", so offer_x, which has no element, gives 0. For the price
// the element's first entry counts, then the item's own. The currency type is given only when the
// price came from the element, so a fallback price such as 79 has none.
TEST_F(StoreItems, QuantityAndDefaultPriceComeFromTheElementFirst) {
  struct Row {
    const char* productId;
    int quantity;
    double price;
    std::optional<std::string> currencyType;
  } rows[] = {
      {"com.quenbrook.play.coins_500", 500, 49, "INR"},
      {"com.quenbrook.play.gems_20", 20, 20, "gem"},        // the element's gem price beats the item's own INR 79
      {"com.quenbrook.play.offer_x", 0, 79, std::nullopt},  // no element: the item's own price, no type
      {"plain", 1, 15, std::nullopt},                       // an element without prices
  };
  for (const Row& row : rows) {
    auto item = byProduct(row.productId);
    ASSERT_NE(item, nullptr) << row.productId;
    EXPECT_EQ(item->Quantity(), row.quantity) << row.productId;
    EXPECT_EQ(item->DefaultPrice(), row.price) << row.productId;
    EXPECT_EQ(item->DefaultCurrencyType(), row.currencyType) << row.productId;
  }
  // Value keeps the difference that Quantity loses: without an element it is absent instead of 0,
  // and with one it is the amount as text.
  EXPECT_EQ(byProduct("com.quenbrook.play.offer_x")->Value(), std::nullopt);
  EXPECT_EQ(byProduct("com.quenbrook.play.gems_20")->Value(), "20");
}

TEST_F(StoreItems, PriceTextsAreInRupeesUntilAProductIsBound) {
  struct Row {
    const char* productId;
    const char* text;
  } rows[] = {
      {"com.quenbrook.play.coins_500", "₹49"},
      {"com.quenbrook.play.coins_95", "₹49.5"},
      {"com.quenbrook.play.offer_x", "₹79"},
  };
  for (const Row& row : rows) EXPECT_EQ(byProduct(row.productId)->CurrentPriceStr(), row.text) << row.productId;
  // Rounding to two decimals gives 50.00, and the trailing zeros are dropped, just as 49.5 is not
  // padded to 49.50. This item is taken by position because its product id belongs first to item
  // 0.
  EXPECT_EQ(Store::StoreItems()[3]->CurrentPriceStr(), "₹50");  // 49.999
  auto coins = byProduct("com.quenbrook.play.coins_500");
  EXPECT_EQ(coins->CurrencyCode(), "₹");
  EXPECT_EQ(coins->CurrencySymbol(), "₹");
  EXPECT_EQ(coins->CurrentPrice(), 49);
}

// Once bound, the price and its text come from the product as given. The code is kept as it was
// passed, but the symbol is looked up without regard to case, so "inr" stays the code while the
// symbol is ₹. A code without a known symbol, such as USD here, serves as its own symbol.
TEST_F(StoreItems, ABoundProductGivesPriceTextAndCurrency) {
  struct Row {
    const char* isoCode;
    const char* symbol;
  } rows[] = {{"INR", "₹"}, {"inr", "₹"}, {"USD", "USD"}, {"XQZ", "XQZ"}, {"", ""}};
  for (const Row& row : rows) {
    // Binding the same product id again replaces the earlier product, so each pass sees its own
    // currency.
    Store::UpdateStoreItems({{"com.quenbrook.play.gems_20", 0.99, "$0.99", row.isoCode}});
    auto gems = byProduct("com.quenbrook.play.gems_20");
    EXPECT_EQ(gems->CurrentPriceStr(), "$0.99");
    EXPECT_EQ(gems->CurrentPrice(), 0.99);
    EXPECT_EQ(gems->CurrencyCode(), row.isoCode);
    EXPECT_EQ(gems->CurrencySymbol(), row.symbol) << row.isoCode;
  }
}

TEST_F(StoreItems, BindingsGoToTheFirstItemOfAProductIdAndLastUntilAReload) {
  Store::UpdateStoreItems({{"com.quenbrook.play.coins_500", 0.59, "$0.59", "USD"},
                           {"com.quenbrook.play.nothing", 1, "$1", "USD"}});
  EXPECT_EQ(Store::StoreItems()[0]->CurrentPriceStr(), "$0.59");
  EXPECT_FALSE(Store::StoreItems()[3]->IapProduct().has_value());  // same product id, second in order
  // Both products are kept, even the one that matches no store item.
  EXPECT_EQ(Store::Products().size(), 2u);

  // This list names only the gems. An update adds to the earlier bindings, so the coins keep their
  // dollar price.
  Store::UpdateStoreItems({{"com.quenbrook.play.gems_20", 0.99, "$0.99", "USD"}});
  EXPECT_EQ(byProduct("com.quenbrook.play.coins_500")->CurrentPriceStr(), "$0.59");  // kept

  GameElementManager::Instance()->Reload();  // reloads the store after the elements
  // The reload makes new items without a bound product, so the text falls back to the element's
  // price of 49 rupees.
  EXPECT_EQ(byProduct("com.quenbrook.play.coins_500")->CurrentPriceStr(), "₹49");
}

TEST_F(StoreItems, LookupsCompareExactly) {
  EXPECT_EQ(Store::GetStoreItemByGameElementId("OFF-NOELEMENT"), nullptr);  // an item, but no element
  EXPECT_EQ(Store::GetStoreItemByGameElementId("IAD-20")->ProductId(), "com.quenbrook.play.gems_20");
  // Two items have the id IAC-500, and the game id picks between them. It has to match in case
  // too, as the next line shows.
  EXPECT_EQ(Store::GetStoreItemByGameID("IAC-500", "jv_bekora")->ProductId(), "com.quenbrook.play.bekora_coins_500");
  EXPECT_EQ(Store::GetStoreItemByGameID("IAC-500", "JV_BEKORA"), nullptr);
  // Of the items with coin elements, only the first has both the item type "coin" and the type
  // "Consumable": the others differ in case, are Local or name neither field.
  ASSERT_EQ(Store::GetStoreItems("coin", "Consumable").size(), 1u);  // "Coin" is not "coin"
  EXPECT_FALSE(byProduct("com.quenbrook.play.coins_95")->IsCoin());
  ASSERT_EQ(Store::LocalItems().size(), 1u);
  EXPECT_EQ(Store::LocalItems()[0]->Id(), "IAC-99");
  EXPECT_FALSE(byProduct("plain")->HasSaleTag());
  EXPECT_TRUE(Store::GetStoreItemByGameID("IAC-500", "jv_bekora")->HasSaleTag());
}

// The currency is told from words in the product id, with gems tried before coins, so
// "x.gems_coins" is a gem item. The match heeds case, and anything unmatched, a null item
// included, counts as INR.
TEST_F(StoreItems, TheCurrencyOfAnItemIsReadFromItsProductId) {
  // Despite its name, the parameter takes a whole JSON object, from which the item is built
  // directly without going through the store.
  auto item = [](const char* pid) { return std::make_shared<StoreItem>(vintor::ParseJson(pid).object()); };
  EXPECT_EQ(Store::GetCurrentTypeFromStoreItem(nullptr), "INR");
  EXPECT_EQ(Store::GetCurrentTypeFromStoreItem(item(R"({"pid": "x.gems_coins"})")), "gem");
  EXPECT_EQ(Store::GetCurrentTypeFromStoreItem(item(R"({"pid": "x.coins_500"})")), "coin");
  EXPECT_EQ(Store::GetCurrentTypeFromStoreItem(item(R"({"pid": "x.Coins_500"})")), "INR");
}

// The shell must hand out the same element objects as the catalogue, not copies. A missing price
// or element gives an empty result, not a default.
TEST_F(StoreItems, TheRestClientReachesTheseCataloguesThroughTheShells) {
  ShellCatalogues shell;
  EXPECT_EQ(shell.GetGameElementById("IAD-20"), GameElementManager::GetGameElementById("IAD-20"));
  EXPECT_EQ(shell.DefaultCurrencyOf("IAD-20"), "gem");
  EXPECT_EQ(shell.DefaultPriceOf("IAC-95"), 49.5);
  EXPECT_EQ(shell.DefaultCurrencyOf("IAT-001"), std::nullopt);
  EXPECT_EQ(shell.DefaultPriceOf("IAX-404"), std::nullopt);

  ASSERT_EQ(Store::StoreItems().size(), 7u);
  // The copy in the data folder takes the place of the shipped document. StoreDocument sees it at
  // once, with one row, while the store still has its seven items until Reload is called for it.
  Save("Store", R"({"Store": [{"id": "IAC-500", "pid": "com.quenbrook.play.coins_500_v2"}]})");
  EXPECT_EQ(shell.StoreDocument()->at("Store").array()->size(), 1u);  // the synced copy, read afresh
  EXPECT_EQ(Store::StoreItems().size(), 7u);                            // the store keeps its items
  shell.Reload(vintor::api::SyncedCatalogue::Store);
  ASSERT_EQ(Store::StoreItems().size(), 1u);
  // The new row has no amount of its own, so 500 can only come from the element IAC-500.
  EXPECT_EQ(Store::StoreItems()[0]->Quantity(), 500);
}

// Only the resources folder is turned to the app's own documents. Data and cache stay in the
// test's fresh folders, so no synced copy saved earlier can stand in for a shipped one. This has
// to happen before the first lookup, as the catalogues keep what they load.
class ShippedDocuments : public EconomyTest {
 protected:
  ShippedDocuments() {
    engine::ApplicationSettings settings;
    settings.dataPath = folders.data;
    settings.cachePath = folders.cache;
    settings.resourcesPath = ShippedResources();
    engine::Application::configure(settings);
  }
};

TEST_F(ShippedDocuments, EveryPackIsPricedAndEveryOfferPointsAtRealItems) {
  // Without these two checks, documents that failed to load would leave the loops below empty and
  // the test would pass.
  ASSERT_FALSE(GameElementManager::GameElements().empty());
  ASSERT_FALSE(Store::StoreItems().empty());
  for (const auto& item : Store::StoreItems()) {
    // Hidden items may lack an element or a price, so only the visible ones are held to the rules
    // below.
    if (!item->IsVisible()) continue;
    EXPECT_NE(item->GetGameElement(), nullptr) << *item->Id();
    EXPECT_GT(item->DefaultPrice(), 0) << *item->Id();
    // An amount written on the store item repeats the one on its element. Quantity is read from
    // the element, so this catches a document in which the two have drifted apart.
    if (item->HasKey(StoreItemJSONFields::Quantity)) {
      EXPECT_EQ(item->Quantity(), item->GetInt(StoreItemJSONFields::Quantity)) << *item->Id();
    }
  }
  for (const auto& offer : SpecialOfferItemManager::SpecialOfferItems()) {
    for (const auto& package : offer->Packages()) {
      // A package without a product id has no store item to point at, so only those that name one
      // are checked.
      if (!package->ProductID().empty()) {
        EXPECT_NE(Store::GetStoreItemByProductId(package->ProductID()), nullptr) << package->ProductID();
      }
    }
    for (const auto& content : offer->Contents()) {
      for (const auto& reward : content->Items()) {
        EXPECT_NE(GameElementManager::GetGameElementById(reward->GameElementId()), nullptr) << reward->GameElementId();
      }
    }
  }
  EXPECT_NE(SpecialOfferItemManager::FreeCaseOfferItem(), nullptr);
  EXPECT_NE(GameElementManager::GetGameElementById("IGC-001"), nullptr);  // the male avatar character
}

}  // namespace
}  // namespace quenbrook
