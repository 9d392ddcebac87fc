/*
 * Reads a game's layer-pair document and turns off 2D collisions between the layers it names. The
 * document is checked and parsed as a whole before a pair is applied, so a bad one changes neither
 * the physics nor the stored collection.
 */
#include "shell/game/LayerCollisionManager.h"

#include <stdexcept>

#include "engine/Physics.h"
#include "framework/QBDebug.h"
#include "framework/UtilJson.h"

namespace quenbrook {

// The lambda is the factory by which the base class makes a mapping from each JSON entry.
LayerCollisionCollection::LayerCollisionCollection(vintor::JsonArrayPtr entries, std::string gameName)
    : BaseCollection(std::move(entries), [](const vintor::JsonObjectPtr& entry) { return std::make_shared<LayerCollisonMapping>(entry); }),
      gameName_(std::move(gameName)) {}

std::vector<std::shared_ptr<LayerCollisonMapping>> LayerCollisionCollection::LayerMapping() const {
  std::vector<std::shared_ptr<LayerCollisonMapping>> mappings;
  for (const auto& mapping : *this) mappings.push_back(mapping);
  return mappings;
}

void LayerCollisionManager::LoadLayerCollisonConfig(const std::string& game) {
  if (game.empty()) return;
  // The name comes from the catalogue; it names a folder of the resources and nothing else.
  if (game.find_first_of("/\\") != std::string::npos || game.find("..") != std::string::npos) {
    vintor::QBDebug::LogError("No layer collisions for a game named \"" + game + "\": not a bare name");
    return;
  }
  // For a game named "chess" this reads "chess/layercollision".
  vintor::JsonObjectPtr doc = vintor::Util::DeSerializeJsonDocFromResource(game + "/" + FileName);
  // A missing document and a missing field both end as null, so one test covers them.
  const vintor::JsonValue* entries = doc ? doc->find(RootField) : nullptr;
  if (!entries || !entries->isArray()) return;
  std::shared_ptr<LayerCollisionCollection> collection;
  try {
    collection = std::make_shared<LayerCollisionCollection>(entries->array(), game);
  } catch (const std::exception& error) {
    // One entry that is not an object spoils the list: apply none of it rather than part.
    vintor::QBDebug::LogError("The layer collisions of " + game + " are unreadable: " + error.what());
    return;
  }
  // Replaced only after a full parse; until then CollisionConfig() keeps the previous game's
  // collection.
  _collisionConfig = collection;
  for (const auto& mapping : collection->LayerMapping()) {
    int layer1 = engine::LayerMask::NameToLayer(mapping->Layer1());
    int layer2 = engine::LayerMask::NameToLayer(mapping->Layer2());
    // Zero counts as a valid layer, so only negative numbers are skipped, and the remaining pairs
    // still apply.
    if (layer1 < 0 || layer2 < 0) continue;
    engine::Physics2D::IgnoreLayerCollision(layer1, layer2, true);
  }
}

}  // namespace quenbrook
