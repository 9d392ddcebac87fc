#pragma once
// World renderers: what a game camera draws (anything not under a UI root), behind one
// interface. Each enabled renderer says what it looks like through a WorldCanvas when the draw
// list is built (DrawList.h); the canvas projects it through the camera and keeps its order:
// sorting layer, then sorting order, then the order renderers were enabled. A renderer is
// drawn while its object is active and on a layer the camera sees; nothing in the game's logic
// reads what was drawn. A renderer moves the draw clock (engine/DrawChanges.h) whenever what
// it draws changes: its fields are Drawn, and one that draws from state of its own marks the
// clock when that state changes, so a window draws a still screen once. Sizes are world units.
// Main thread only.
//
//   class Spark : public engine::ui::WorldRenderer {
//     void draw(engine::ui::WorldCanvas& canvas) const override {
//       canvas.dot(transform().position(), 0.1f, engine::Color{1, 1, 0, 1});
//     }
//   };
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DrawChanges.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class WorldRenderer;

// What a renderer draws with: its queue, its shader by name and the shader's named float
// values. Stored for drawing only: no drawing reads it yet. A copy is a value: changing a
// renderer's own copy leaves the shared one as it was.
//
//   material->shader = "Skeleton-Grayscale";
//   material->SetFloat("_GrayPhase", 0.5f);
struct Material {
  int renderQueue = 2000;  // the default geometry queue
  std::string shader;      // empty: the renderer's default
  std::map<std::string, float, std::less<>> floats;

  void SetFloat(std::string_view name, float value) { floats.insert_or_assign(std::string(name), value); }
  // None when the value was never set.
  std::optional<float> GetFloat(std::string_view name) const {
    auto found = floats.find(name);
    return found == floats.end() ? std::nullopt : std::optional<float>(found->second);
  }
};

class WorldCanvas {
 public:
  // World point -> target pixel.
  using Projection = std::function<Vector2(Vector3)>;

  // Through a projection (a camera's, or a capture's), cut to `clip` (its viewport, or the
  // capture's target).
  WorldCanvas(Projection project, Rect clip, DrawList& list)
      : project_(std::move(project)), clip_(clip), list_(list) {}

  // An axis-aligned box in the world's x-y plane.
  void box(Vector3 center, Vector2 size, Color color);
  // Corners in the order bottom left, top left, top right, bottom right; UVs over `uv` of the
  // texture when there is one. A named quad without a texture is drawn as a named box.
  void quad(const std::array<Vector3, 4>& corners, Color color, std::shared_ptr<const Texture> texture = {},
            Rect uv = {0, 0, 1, 1}, std::string_view name = {});
  void dot(Vector3 center, float radius, Color color);
  void line(Vector3 from, Vector3 to, float width, Color color);

  // Set by the draw list for each renderer it asks.
  void begin(const WorldRenderer& renderer) { renderer_ = &renderer; }

 private:
  DrawItem& add(DrawKind kind, Color color);
  Vector2 project(Vector3 world) const { return project_(world); }

  Projection project_;
  Rect clip_;
  DrawList& list_;
  const WorldRenderer* renderer_ = nullptr;
};

class WorldRenderer : public Behaviour {
 public:
  Drawn<int> sortingLayer = 0;
  Drawn<int> sortingOrder = 0;
  // The material renderers share, and the renderer's own copy when one was made (else none).
  std::shared_ptr<const Material> sharedMaterial = std::make_shared<Material>();
  std::shared_ptr<Material> material;

  virtual void draw(WorldCanvas& canvas) const = 0;
  // Where the draw list sorts it: by default the two fields above; a renderer that keeps its
  // layer by name answers with the layer's index.
  virtual int drawLayer() const { return sortingLayer; }
  virtual int drawOrder() const { return sortingOrder; }

  // The enabled renderers, in the order they were enabled.
  static const std::vector<WorldRenderer*>& enabledRenderers();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A picture (found as Atlases.h says; a named box without one) of `size` world units,
// centred on its object in the x-y plane.
class SpriteRenderer : public WorldRenderer {
 public:
  Drawn<Color> color = Color::white();
  Drawn<Vector2> size = Vector2{1, 1};
  Drawn<std::shared_ptr<const Atlas>> atlas;
  Drawn<std::string> spriteName;

  void draw(WorldCanvas& canvas) const override;
};

}  // namespace engine::ui
