#pragma once
// The registry of the live catalogue of each resource name, in the order the names were
// first registered, found by name in constant time. The catalogue that the next Instance()
// after a Clear() or Refresh() registers takes the earlier one's place, and the registry lets
// go of the earlier one, so reloads never grow it. Any thread.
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
  // Replaces the catalogue registered under the same resource name, keeping its place; a
  // repeat registration of the same object changes nothing.
  static void AddConfiguration(std::shared_ptr<IBaseConfig> config);
  // The live catalogue with exactly that resource name, or none.
  static std::shared_ptr<IBaseConfig> GetConfiguration(std::string_view resourceName);
};

}  // namespace vintor::core
