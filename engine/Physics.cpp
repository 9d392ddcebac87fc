/*
 * Stores the layer names and the matrix of ignored pairs in two function-local static tables.
 * Layer numbers given by callers pass inRange() before they index a table, so a bad one yields
 * false or an empty string instead of an out-of-bounds access.
 */
#include "engine/Physics.h"

#include <array>
#include <bitset>

namespace engine {
namespace {

bool inRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

std::array<std::string, LayerMask::kLayerCount>& names() {
  static std::array<std::string, LayerMask::kLayerCount> table = {"Default"};
  return table;
}

std::array<std::bitset<LayerMask::kLayerCount>, LayerMask::kLayerCount>& ignored() {
  static std::array<std::bitset<LayerMask::kLayerCount>, LayerMask::kLayerCount> matrix{};
  return matrix;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  // Names need not be unique: the lowest layer with the name wins.
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names()[layer] == name) return layer;
  return -1;
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  unsigned mask = 0;
  // The shift is unsigned so that layer 31 can be set too. Names on layers 0 and 3 give 1 | 8 = 9.
  for (const std::string& name : layerNames)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return int(mask);
}

std::string LayerMask::LayerToName(int layer) { return inRange(layer) ? names()[layer] : std::string(); }

bool LayerMask::setLayerName(int layer, const std::string& name) {
  if (!inRange(layer)) return false;
  names()[layer] = name;
  return true;
}

void LayerMask::resetNames() { names() = {"Default"}; }

bool Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!inRange(layer1) || !inRange(layer2)) return false;
  // Both cells are written so that a lookup needs to read just one.
  ignored()[layer1][layer2] = ignore;
  ignored()[layer2][layer1] = ignore;
  return true;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  return inRange(layer1) && inRange(layer2) && ignored()[layer1][layer2];
}

void Physics2D::resetLayerCollisions() { ignored() = {}; }

}  // namespace engine
