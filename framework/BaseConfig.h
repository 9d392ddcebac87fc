#pragma once
// A catalogue: a read-mostly JSON document shipped as a packaged resource, replaced at run
// time by a newer copy in the data folder when one is there, with the object entries of one
// top-level array as typed items.
//
// Instance() creates the catalogue once per class, loads it and registers it with
// BaseConfigManager. Any thread may ask: creation and loading run under the class's own
// lock, other threads wait for the load to end and are never handed a half-loaded
// catalogue, and code running inside the load that asks for the same catalogue gets the one
// being loaded. A load that fails raises to the caller and leaves no singleton behind, so
// the next Instance() tries again. Refresh() reloads this object and lets the class make a
// new singleton on the next Instance(); Reload() reloads in place.
//
//   class GameItemsConfig : public BaseConfig<GameItemsConfig, GameItem> {
//    public:
//     std::string ResourceName() const override { return "Quenbrook/jsons/gameitems"; }
//     std::string RootKey() const override { return "gameitems"; }
//   };
//   for (const auto& item : *GameItemsConfig::Instance()->Items()) ...
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/BaseConfigManager.h"
#include "framework/BaseModel.h"
#include "framework/UtilJson.h"

namespace vintor::core {

// T is the catalogue class itself (with a public parameterless constructor), U the model
// of one entry (a BaseModel built from its object).
template <class T, class U>
class BaseConfig : public BaseModel, public IBaseConfig {
 public:
  using ItemList = std::vector<std::shared_ptr<U>>;

  static std::shared_ptr<T> Instance() {
    if (std::shared_ptr<T> loaded = _Loaded.load(std::memory_order_acquire)) return loaded;
    std::shared_ptr<T> instance;
    bool created = false;
    {
      std::lock_guard lock(_padLock_);
      if (!_Instance) {
        // Stored before loading, so that the load itself may ask for it on this thread.
        _Instance = std::make_shared<T>();
        created = true;
        try {
          static_cast<BaseConfig&>(*_Instance).Load();
        } catch (...) {
          _Instance.reset();
          throw;
        }
        _Loaded.store(_Instance, std::memory_order_release);
      }
      instance = _Instance;
    }
    if (created) BaseConfigManager::AddConfiguration(instance);
    return instance;
  }

  // The entries; loaded on first read when absent. None when the document has no array
  // under the root key.
  std::shared_ptr<ItemList> Items() {
    if (std::shared_ptr<ItemList> items = _Items.load(std::memory_order_acquire)) return items;
    std::lock_guard lock(_padLock_);
    if (!_Items.load()) LoadItems();
    return _Items.load();
  }

  std::vector<std::shared_ptr<BaseModel>> ConfigItems() override {
    std::shared_ptr<ItemList> items = Items();
    return items ? std::vector<std::shared_ptr<BaseModel>>(items->begin(), items->end())
                 : std::vector<std::shared_ptr<BaseModel>>{};
  }

  JsonObjectPtr GetRaw() const override { return BaseModel::GetRaw(); }

  // The document of a resource name: by default the data folder's copy, else the packaged one.
  virtual JsonObjectPtr DeserializeFunc(const std::string& resourceName) {
    return Util::DeSerializeJsonDocFromCacheOrResource(resourceName);
  }
  virtual bool SerializeFunc(const std::string& filePath, const JsonObjectPtr& document) {
    return Util::SerializeJsonDocToFile(filePath, document);
  }
  // One entry's model from its object.
  virtual std::shared_ptr<U> ItemConverter(const JsonObjectPtr& entry) { return std::make_shared<U>(entry); }

  // Drops the document, the entries and the class's singleton; this object stays usable.
  void Clear() {
    UpdateDoc(nullptr);
    _Items.store(nullptr);
    std::lock_guard lock(_padLock_);
    _Instance.reset();
    _Loaded.store(nullptr);
  }
  virtual void Refresh() {
    Clear();
    Load();
  }
  virtual void Reload() { Load(); }

  // Appends one raw entry to the array under the root key and its model to the items.
  // Main thread.
  void Add(const JsonObjectPtr& entry) {
    JsonArrayPtr raw = rawItems();
    if (!raw) return;
    raw->push_back(entry);
    _Items.load()->push_back(ItemConverter(entry));
  }

  // Removes one entry (found by identity) from the items and its object from the raw array.
  // Main thread.
  void Remove(const std::shared_ptr<U>& entry) {
    JsonArrayPtr raw = rawItems();
    if (!raw || !entry) return;
    std::shared_ptr<ItemList> items = _Items.load();
    int index = Util::IndexOf(*items, [&](const std::shared_ptr<U>& item) { return item == entry; });
    if (index < 0) return;
    // Items stand for the raw array's objects in order, so the index counts objects only:
    // other elements of the array are not removed in the entry's place.
    int objects = 0;
    for (std::size_t i = 0; i < raw->size(); ++i) {
      if ((*raw)[i].isObject() && objects++ == index) {
        raw->erase(i);
        break;
      }
    }
    items->erase(items->begin() + index);
  }

  using BaseModel::Save;
  virtual void Save() {}

 protected:
  BaseConfig() = default;
  explicit BaseConfig(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  virtual void PreLoad() {}
  virtual void PostLoad() {}

  virtual void Load() {
    PreLoad();
    UpdateDoc(DeserializeFunc(ResourceName()));
    if (!GetRaw()) throw std::runtime_error("no document for the catalogue \"" + ResourceName() + "\"");
    LoadItems();
    PostLoad();
  }

  virtual void LoadItems() {
    std::optional<ItemList> items =
        GetModelListFromArray(RootKey(), [this](const JsonObjectPtr& entry) { return ItemConverter(entry); });
    _Items.store(items ? std::make_shared<ItemList>(std::move(*items)) : nullptr);
  }

 private:
  // The array under the root key once the items are loaded; none when there is nothing to
  // change.
  JsonArrayPtr rawItems() {
    if (!_Items.load()) LoadItems();
    if (!_Items.load() || RootKey().empty()) return nullptr;
    return Get<JsonArrayPtr>(RootKey());
  }

  static inline std::recursive_mutex _padLock_;
  static inline std::shared_ptr<T> _Instance;
  // The singleton once loaded: what other threads are handed without taking the lock.
  static inline std::atomic<std::shared_ptr<T>> _Loaded;

  std::atomic<std::shared_ptr<ItemList>> _Items;
};

}  // namespace vintor::core
