#pragma once
// The registry of every catalogue that has been created, in the order they were, searchable
// by resource name. Entries are never removed: a catalogue replaced by Refresh stays listed,
// and GetConfiguration goes on answering with the earlier one. Any thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Json.h"

namespace vintor::core {

class BaseModel;

// What the registry sees of a catalogue.
class IBaseConfig {
 public:
  virtual ~IBaseConfig() = default;
  // The relative path, without extension, of the document both in the data folder and in
  // the packaged resources.
  virtual std::string ResourceName() const = 0;
  // The key of the top-level array whose object entries are the catalogue's items; empty
  // for none.
  virtual std::string RootKey() const = 0;
  virtual std::vector<std::shared_ptr<BaseModel>> ConfigItems() = 0;
  virtual JsonObjectPtr GetRaw() const = 0;
};

class BaseConfigManager {
 public:
  static std::vector<std::shared_ptr<IBaseConfig>> Configurations();
  // A repeat registration of the same object is ignored.
  static void AddConfiguration(std::shared_ptr<IBaseConfig> config);
  // The first registered catalogue with exactly that resource name, or none.
  static std::shared_ptr<IBaseConfig> GetConfiguration(std::string_view resourceName);
};

}  // namespace vintor::core
