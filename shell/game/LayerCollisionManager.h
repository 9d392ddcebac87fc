#pragma once
// Applies a hosted game's list of physics-layer pairs that must not collide, read from its
// document "<game>/layercollision" before the game is downloaded or loaded. Pairs stay
// ignored for the rest of the run. A game without the document, or whose "lcoll" is not an
// array, leaves the physics settings as they are; a pair naming an unknown layer is skipped.
//
//   LayerCollisionManager::Instance().LoadLayerCollisonConfig(game->Name());
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class LayerCollisonMapping : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string Layer1() const { return GetString("layer1").value_or(""); }
  std::string Layer2() const { return GetString("layer2").value_or(""); }
  // Read, but every pair goes to 2D physics, the only physics the games use.
  bool Is2d() const { return GetBool("is2d"); }
};

class LayerCollisionCollection : public vintor::core::BaseCollection<LayerCollisonMapping> {
 public:
  LayerCollisionCollection(vintor::JsonArrayPtr entries, std::string gameName);
  const std::string& GameName() const { return gameName_; }
  // The entries in document order.
  std::vector<std::shared_ptr<LayerCollisonMapping>> LayerMapping() const;

 private:
  std::string gameName_;
};

class LayerCollisionManager : public vintor::Replaceable<LayerCollisionManager> {
 public:
  static constexpr const char* FileName = "layercollision";
  static constexpr const char* RootField = "lcoll";

  void LoadLayerCollisonConfig(const std::string& game);
  // The collection read last, or none.
  const std::shared_ptr<LayerCollisionCollection>& CollisionConfig() const { return _collisionConfig; }

 private:
  std::shared_ptr<LayerCollisionCollection> _collisionConfig;
};

}  // namespace quenbrook
