/*
 * Gathers the draw items of the live renderers and sorts them back to front. The layer list is
 * shared state, read anew for each item, so a change by setSortingLayers() shows in the next
 * worldDrawList().
 */
#include "engine/anim/SkeletonDrawList.h"

#include <algorithm>

#include "engine/anim/SkeletonRuntime.h"

namespace engine::anim {

namespace {

std::vector<std::string>& layers() {
  static std::vector<std::string> names{"Default", "foreground"};
  return names;
}

}  // namespace

const std::vector<std::string>& sortingLayers() { return layers(); }

void setSortingLayers(std::vector<std::string> backToFront) { layers() = std::move(backToFront); }

// With the initial layers, "foreground" gives 1 and an unlisted "water" gives 0. The final 0 is
// reached only when "Default" is unlisted too.
int sortingLayerIndex(const std::string& name) {
  const auto& names = layers();
  for (std::string_view wanted : {std::string_view(name), std::string_view("Default")}) {
    auto it = std::find(names.begin(), names.end(), wanted);
    if (it != names.end()) return int(it - names.begin());
  }
  return 0;
}

std::vector<WorldItem> worldDrawList() {
  struct Ranked {
    int layer, order;
    size_t renderer, place;
  };
  std::vector<WorldItem> items;
  // Runs parallel to `items`: ranks[i] describes items[i], so both must grow together.
  std::vector<Ranked> ranks;
  size_t renderer = 0;
  for (const Animated* a : Animated::live()) {
    const size_t first = items.size();
    a->appendDrawItems(items);
    for (size_t i = first; i < items.size(); ++i)
      ranks.push_back({sortingLayerIndex(items[i].sortingLayer), items[i].sortingOrder, renderer, i - first});
    ++renderer;
  }
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Renderer and place together are unique, so no two items tie and std::sort needs no stability.
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const Ranked &a = ranks[x], &b = ranks[y];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.renderer != b.renderer) return a.renderer < b.renderer;
    return a.place < b.place;
  });
  std::vector<WorldItem> sorted;
  sorted.reserve(items.size());
  for (size_t i : order) sorted.push_back(std::move(items[i]));
  return sorted;
}

}  // namespace engine::anim
