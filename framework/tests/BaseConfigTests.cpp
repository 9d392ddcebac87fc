/*
 * Tests the life of a BaseConfig singleton: first load, choice between the data folder copy and
 * the packaged one, failed loads, reload, refresh and registration with BaseConfigManager. Tests
 * ship or download a document, ask for Instance() and compare the ids of its items. Singletons,
 * counters and hooks are static and outlive a test, so each test uses its own Tag and calls Reset
 * before anything else.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AppFolders.h"
#include "framework/BaseConfig.h"
#include "framework/JsonText.h"

namespace vintor::core {
namespace {

class GameItem : public BaseModel {
 public:
  using BaseModel::BaseModel;
};

// One catalogue class per test: a catalogue's singleton belongs to its class.
template <int Tag>
class Catalogue : public BaseConfig<Catalogue<Tag>, GameItem> {
 public:
  // Atomic because the load may run on any of several threads while the test counts.
  static inline std::atomic<int> loads{0};
  // Runs inside the load, before Instance() has returned. Set it before the first request, and
  // clear it if it refers to a test's locals.
  static inline std::function<void(Catalogue&)> duringLoad;

  static std::string Name() { return "Quenbrook/jsons/items" + std::to_string(Tag); }
  // The class as before its first use, so that a test runs alike when repeated.
  static void Reset() {
    // Clear is reached through a temporary, because asking Instance() for the object would itself
    // start a load, which may fail without a document.
    Catalogue().Clear();
    loads = 0;
    duringLoad = nullptr;
  }
  std::string ResourceName() const override { return Name(); }
  std::string RootKey() const override { return "items"; }

 protected:
  void PostLoad() override {
    ++loads;
    if (duringLoad) duringLoad(*this);
  }
};

// GoogleTest builds a new fixture object for each test, so every test starts with empty data and
// resources folders.
class Catalogues : public ::testing::Test {
 protected:
  template <class C>
  void ship(const std::string& text) {
    // writeResource appends ".json" to the name, whereas the data folder copy below is stored
    // under the bare name.
    folders.writeResource(C::Name(), text);
  }
  template <class C>
  void download(const std::string& text) {
    folders.writeData(C::Name(), text);
  }
  // A null list and an empty one both give no ids, so a test that cares about the difference
  // checks Items() itself. An item without an id shows as "?".
  std::vector<std::string> ids(const std::shared_ptr<std::vector<std::shared_ptr<GameItem>>>& items) {
    std::vector<std::string> out;
    if (items) {
      for (const auto& item : *items) out.push_back(item->Id().value_or("?"));
    }
    return out;
  }
  testing::AppFolders folders;
};

TEST_F(Catalogues, AreCreatedAndLoadedOnceEvenWhenEightThreadsAskAtOnce) {
  using C = Catalogue<1>;
  C::Reset();
  ship<C>(R"({"items":[{"id":"a"}]})");
  // Holds the load open for 50 ms so that the other threads ask while it is still running.
  C::duringLoad = [](C&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
  std::vector<std::shared_ptr<C>> seen(8);
  std::vector<std::thread> threads;
  // Keeps the threads spinning until all eight exist, so that their requests overlap.
  std::atomic<bool> go{false};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      // Each thread writes its own slot, and the slots are read after the joins, so the vector
      // needs no lock.
      seen[i] = C::Instance();
      // Never handed over half-loaded.
      EXPECT_EQ(seen[i]->Items()->size(), 1u);
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  C::duringLoad = nullptr;
  EXPECT_EQ(C::loads, 1);
  for (const auto& instance : seen) EXPECT_EQ(instance, seen[0]);
  auto registered = BaseConfigManager::Configurations();
  // Eight requests must leave one registration, not one for each thread.
  EXPECT_EQ(std::count(registered.begin(), registered.end(), std::shared_ptr<IBaseConfig>(seen[0])), 1);
  EXPECT_EQ(BaseConfigManager::GetConfiguration(C::Name()), std::shared_ptr<IBaseConfig>(seen[0]));
}

TEST_F(Catalogues, TheDataFolderCopyWinsUnlessItIsEmpty) {
  using C = Catalogue<2>;
  C::Reset();
  ship<C>(R"({"items":[{"id":"packaged"}]})");
  // The 7 is not an object and is passed over, leaving two items.
  download<C>(R"({"items":[{"id":"downloaded"},7,{"id":"second"}]})");
  EXPECT_EQ(ids(C::Instance()->Items()), (std::vector<std::string>{"downloaded", "second"}));
  // An empty file counts as no copy, so the reload falls back to the packaged document.
  download<C>("");
  C::Instance()->Reload();
  EXPECT_EQ(ids(C::Instance()->Items()), (std::vector<std::string>{"packaged"}));
}

TEST_F(Catalogues, ABrokenDataFolderCopyFailsTheLoadAndTheNextAskTriesAgain) {
  using C = Catalogue<3>;
  C::Reset();
  ship<C>(R"({"items":[{"id":"packaged"}]})");
  download<C>(R"({"items":[)");
  // Kept for comparison after the failure: a repeated run in the same process may already have an
  // instance registered under this name.
  std::shared_ptr<IBaseConfig> registered = BaseConfigManager::GetConfiguration(C::Name());
  // A copy that is present but malformed raises its parse error and does not fall back to the
  // packaged document, which is valid here.
  EXPECT_THROW(C::Instance(), JsonParseError);
  // Nothing is registered by a failed load (in a repeated run, an earlier one may be there).
  EXPECT_EQ(BaseConfigManager::GetConfiguration(C::Name()), registered);
  download<C>(R"({"items":[{"id":"fixed"}]})");
  EXPECT_EQ(ids(C::Instance()->Items()), (std::vector<std::string>{"fixed"}));
}

TEST_F(Catalogues, WithoutAnyDocumentTheLoadFails) {
  using C = Catalogue<4>;
  C::Reset();
  // Three stages on one class: no document at all, a document whose top level is an array, and an
  // object without the root key. The first two throw and the third loads with null items. Each
  // stage can try afresh because a failed load leaves no instance behind.
  EXPECT_THROW(C::Instance(), std::runtime_error);
  ship<C>(R"(["not","an","object"])");
  EXPECT_THROW(C::Instance(), InvalidCastError);
  ship<C>(R"({"other":[]})");
  EXPECT_FALSE(C::Instance()->Items());
}

TEST_F(Catalogues, RefreshGivesANewInstanceAndReloadKeepsTheOldOne) {
  using C = Catalogue<5>;
  C::Reset();
  ship<C>(R"({"items":[{"id":"v1"}]})");
  std::shared_ptr<C> first = C::Instance();
  // Reload reads the documents again into the same object, so pointers already handed out stay
  // current.
  first->Reload();
  EXPECT_EQ(C::Instance(), first);
  download<C>(R"({"items":[{"id":"v2"}]})");
  // Refresh updates this object too, but also gives up its place as the singleton, so the next
  // Instance() builds another.
  first->Refresh();
  EXPECT_EQ(ids(first->Items()), (std::vector<std::string>{"v2"}));
  std::shared_ptr<C> second = C::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(ids(second->Items()), (std::vector<std::string>{"v2"}));
  auto registered = BaseConfigManager::Configurations();
  EXPECT_EQ(std::count(registered.begin(), registered.end(), std::shared_ptr<IBaseConfig>(first)), 0);
  EXPECT_EQ(std::count(registered.begin(), registered.end(), std::shared_ptr<IBaseConfig>(second)), 1);
  EXPECT_EQ(BaseConfigManager::GetConfiguration(C::Name()), std::shared_ptr<IBaseConfig>(second));
}

TEST_F(Catalogues, RefreshedCataloguesAreReleasedAndTheLiveOneKeepsTheNamesPlace) {
  using C = Catalogue<20>;
  using Later = Catalogue<21>;
  C::Reset();
  Later::Reset();
  ship<C>(R"({"items":[{"id":"v1"}]})");
  ship<Later>(R"({"items":[]})");
  // A weak pointer, so the test itself does not keep the first instance alive and expired() shows
  // whether anything else does.
  std::weak_ptr<C> first = C::Instance();
  Later::Instance();
  for (int i = 0; i < 1000; ++i) C::Instance()->Refresh();
  std::shared_ptr<C> live = C::Instance();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(BaseConfigManager::GetConfiguration(C::Name()), std::shared_ptr<IBaseConfig>(live));

  std::vector<std::string> names;
  for (const auto& config : BaseConfigManager::Configurations()) {
    if (config->ResourceName() == C::Name() || config->ResourceName() == Later::Name())
      names.push_back(config->ResourceName());
  }
  // The live instance was created after Later's, yet its name still comes first: a refreshed
  // catalogue takes over the old position and is not appended.
  EXPECT_EQ(names, (std::vector<std::string>{C::Name(), Later::Name()}));
}

TEST_F(Catalogues, CodeInsideTheLoadGetsTheCatalogueBeingLoaded) {
  using C = Catalogue<6>;
  C::Reset();
  ship<C>(R"({"items":[]})");
  C* duringLoad = nullptr;
  C::duringLoad = [&](C& self) {
    // A nested request must return the object being loaded, neither waiting for the load to finish
    // nor starting a second one, which the count of 1 confirms.
    EXPECT_EQ(C::Instance().get(), &self);
    duringLoad = &self;
  };
  EXPECT_EQ(C::Instance().get(), duringLoad);
  // The hook is static and captures a local by reference, so it must go before this test returns.
  C::duringLoad = nullptr;
  EXPECT_EQ(C::loads, 1);
}

TEST_F(Catalogues, AddAndRemoveKeepTheItemsAndTheDocumentInStep) {
  using C = Catalogue<7>;
  C::Reset();
  ship<C>(R"({"items":[{"id":"a"},"note",{"id":"b"}]})");
  auto catalogue = C::Instance();
  catalogue->Add(ParseJson(R"({"id":"c"})").object());
  EXPECT_EQ(ids(catalogue->Items()), (std::vector<std::string>{"a", "b", "c"}));
  // Item 1 is "b", but in the document "b" sits at index 2, behind the text "note". Removal
  // therefore has to find the record itself and cannot reuse the item's position.
  catalogue->Remove(catalogue->Items()->at(1));
  EXPECT_EQ(ids(catalogue->Items()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(WriteJson(catalogue->GetRaw()), R"({"items":[{"id":"a"},"note",{"id":"c"}]})");
  // An item that was never in the catalogue leaves it unchanged.
  catalogue->Remove(std::make_shared<GameItem>());
  EXPECT_EQ(catalogue->Items()->size(), 2u);
}

}  // namespace
}  // namespace vintor::core
