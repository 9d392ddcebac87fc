#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldRenderer.h"

namespace engine::ui {
namespace {

using Projection = std::function<Vector2(Vector3)>;

Rect boxOf(const Vector2* points, size_t count) {
  if (count == 0) return {};
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  return Rect::minMax(x0, y0, x1, y1);
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool drawable(const DrawItem& item) {
  if (!(item.color.a > 0) || item.clip.width <= 0 || item.clip.height <= 0) return false;
  if (item.kind != DrawKind::Label && item.vertices.empty()) return false;
  return item.rect.overlaps(item.clip);
}

DrawKind kindOf(const Widget& widget) {
  if (dynamic_cast<const Label*>(&widget)) return DrawKind::Label;
  if (dynamic_cast<const Sprite*>(&widget)) return DrawKind::Sprite;
  if (dynamic_cast<const TextureWidget*>(&widget)) return DrawKind::Texture;
  return DrawKind::Widget;
}

// The focused input field whose text this label is, if any, gives the label its caret.
void markCaret(DrawItem& item, const Widget& label) {
  for (const Transform* t = &label.transform(); t; t = t->parent()) {
    Handle<InputField> field = t->gameObject().getComponent<InputField>();
    if (!field || field->label.get() != &label) continue;
    if (field->isSelected() && field->isEnabled) {
      item.caret = true;
      item.caretAtStart = field->value().empty();
      item.caretColor = field->caretColor;
    }
    return;
  }
}

// One walk of a UI tree: alpha and clip regions carried down, items kept with their draw keys.
class TreeWalk {
 public:
  TreeWalk(Projection project, const Camera* camera) : project_(std::move(project)), camera_(camera) {}

  void visit(const GameObject& object, float alpha, Rect clip) {
    if (Handle<Panel> panel = object.getComponent<Panel>()) {
      alpha *= panel->alpha();
      if (panel->clips()) {
        const Corners corners = panel->worldCorners();
        Vector2 pixels[4];
        for (int i = 0; i < 4; ++i) pixels[i] = project_(corners[i]);
        clip = intersection(clip, boxOf(pixels, 4));
        if (clip.width <= 0 || clip.height <= 0) return;  // nothing under it can show
      }
    }
    Handle<Widget> widget = object.getComponent<Widget>();
    if (widget) alpha *= widget->alpha();
    if (widget && widget->enabled() && (!camera_ || camera_->seesLayer(object.layer()))) add(*widget, alpha, clip);
    for (const Transform* child : object.transform().children())
      if (child->gameObject().activeSelf()) visit(child->gameObject(), alpha, clip);
  }

  void appendSortedTo(DrawList& list) {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Keyed& a, const Keyed& b) { return compareDrawOrder(a.key, b.key) < 0; });
    for (Keyed& k : items_) list.items.push_back(std::move(k.item));
    items_.clear();
  }

 private:
  struct Keyed {
    DrawKey key;
    DrawItem item;
  };

  void add(const Widget& widget, float alpha, const Rect& clip) {
    DrawItem item;
    item.kind = kindOf(widget);
    item.object = &widget.gameObject();
    item.widget = &widget;
    item.clip = clip;
    item.color = widget.color();
    item.color.a = alpha;
    if (!(alpha > 0)) return;

    const Transform& t = widget.transform();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    widget.fill(vertices, item.uvs, colors);
    item.vertices.reserve(vertices.size());
    for (const Vector3& v : vertices) item.vertices.push_back(project_(t.transformPoint(v)));
    // fill() colours carry the alpha above the widget in the whole scene; a capture's walk
    // starts lower, so the walk's own alpha is put in their place.
    const float sceneAlpha = widget.finalAlpha();
    for (Color c : colors) {
      c.a = sceneAlpha > 0 ? c.a / sceneAlpha * alpha : alpha;
      item.colors.push_back(c);
    }

    const Corners corners = widget.worldCorners();
    Vector2 pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = project_(corners[i]);
    item.rect = boxOf(pixels, 4);
    const Vector2 origin = project_(t.transformPoint({0, 0, 0})), up = project_(t.transformPoint({0, 1, 0}));
    item.scale = (up - origin).magnitude();

    if (auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
      item.spriteName = sprite->spriteName();
      if (const Atlas* atlas = sprite->frameAtlas()) item.texture = atlas->texture;
    } else if (auto* texture = dynamic_cast<const TextureWidget*>(&widget)) {
      item.texture = texture->texture();
    } else if (item.kind == DrawKind::Label) {
      markCaret(item, widget);
    }
    if (drawable(item)) items_.push_back({drawKeyOf(widget.gameObject()), std::move(item)});
  }

  Projection project_;
  const Camera* camera_;
  std::vector<Keyed> items_;
};

// The enabled renderers that pass, by sorting layer, then order, then the order enabled.
template <class Keep>
std::vector<const WorldRenderer*> worldRenderers(Keep keep) {
  std::vector<const WorldRenderer*> renderers;
  for (const WorldRenderer* r : WorldRenderer::enabledRenderers())
    if (r->isActiveAndEnabled() && keep(*r)) renderers.push_back(r);
  std::stable_sort(renderers.begin(), renderers.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
    return a->drawLayer() != b->drawLayer() ? a->drawLayer() < b->drawLayer() : a->drawOrder() < b->drawOrder();
  });
  return renderers;
}

void addWorld(const std::vector<const WorldRenderer*>& renderers, WorldCanvas& canvas, DrawList& list) {
  for (const WorldRenderer* r : renderers) {
    const size_t from = list.items.size();
    canvas.begin(*r);
    r->draw(canvas);
    auto hidden = std::remove_if(list.items.begin() + long(from), list.items.end(),
                                 [](const DrawItem& item) { return !drawable(item); });
    list.items.erase(hidden, list.items.end());
  }
}

}  // namespace

const char* toString(DrawKind kind) {
  switch (kind) {
    case DrawKind::Sprite: return "sprite";
    case DrawKind::Label: return "label";
    case DrawKind::Texture: return "texture";
    case DrawKind::Widget: return "widget";
    case DrawKind::Box: return "box";
    case DrawKind::Quad: return "quad";
    case DrawKind::Dot: return "dot";
    case DrawKind::Line: return "line";
  }
  return "widget";
}

DrawList buildDrawList() {
  DrawList list;
  list.width = Application::screenWidth();
  list.height = Application::screenHeight();
  for (Camera* camera : Camera::allCameras()) {
    const Rect viewport = camera->pixelRect();
    Root* root = Root::of(camera->gameObject());
    if (!root) {
      WorldCanvas canvas(*camera, list);
      addWorld(worldRenderers([camera](const WorldRenderer& r) { return camera->seesLayer(r.gameObject().layer()); }),
               canvas, list);
      continue;
    }
    if (!root->gameObject().activeInHierarchy()) continue;
    TreeWalk walk([camera](Vector3 world) { Vector3 s = camera->worldToScreenPoint(world); return Vector2{s.x, s.y}; },
                  camera);
    walk.visit(root->gameObject(), 1, viewport);
    walk.appendSortedTo(list);
  }
  return list;
}

DrawList buildDrawList(const GameObject& subtree, Rect bounds, int width, int height) {
  DrawList list;
  list.width = std::max(width, 0);
  list.height = std::max(height, 0);
  if (!subtree.activeSelf() || bounds.width <= 0 || bounds.height <= 0) return list;
  const Transform& top = subtree.transform();
  const float sx = float(list.width) / bounds.width, sy = float(list.height) / bounds.height;
  const Projection project = [&top, bounds, sx, sy](Vector3 world) {
    const Vector3 p = top.inverseTransformPoint(world);
    return Vector2{(p.x - bounds.x) * sx, (p.y - bounds.y) * sy};
  };
  const Rect target{0, 0, float(list.width), float(list.height)};
  // The subtree's figures first, its widgets over them, as a screen shows a figure under its UI.
  WorldCanvas canvas(project, target, list);
  addWorld(worldRenderers([&top](const WorldRenderer& r) { return r.transform().isChildOf(top); }), canvas, list);
  TreeWalk walk(project, nullptr);
  walk.visit(subtree, 1, target);
  walk.appendSortedTo(list);
  return list;
}

// --- world renderers ---

WorldCanvas::WorldCanvas(const Camera& camera, DrawList& list)
    : project_([&camera](Vector3 world) {
        const Vector3 s = camera.worldToScreenPoint(world);
        return Vector2{s.x, s.y};
      }),
      clip_(camera.pixelRect()),
      list_(list) {}

DrawItem& WorldCanvas::add(DrawKind kind, Color color) {
  DrawItem& item = list_.items.emplace_back();
  item.kind = kind;
  item.object = renderer_ ? &renderer_->gameObject() : nullptr;
  item.color = color;
  item.clip = clip_;
  return item;
}

void WorldCanvas::quad(const std::array<Vector3, 4>& corners, Color color, std::shared_ptr<const Texture> texture,
                       Rect uv, std::string name) {
  DrawItem& item = add(DrawKind::Quad, color);
  for (const Vector3& c : corners) item.vertices.push_back(project(c));
  item.uvs = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  item.colors.assign(4, color);
  item.rect = boxOf(item.vertices.data(), item.vertices.size());
  item.texture = std::move(texture);
  item.spriteName = std::move(name);
}

void WorldCanvas::box(Vector3 center, Vector2 size, Color color) {
  const float hx = size.x / 2, hy = size.y / 2;
  quad({Vector3{center.x - hx, center.y - hy, center.z}, Vector3{center.x - hx, center.y + hy, center.z},
        Vector3{center.x + hx, center.y + hy, center.z}, Vector3{center.x + hx, center.y - hy, center.z}},
       color);
  list_.items.back().kind = DrawKind::Box;
}

void WorldCanvas::dot(Vector3 center, float radius, Color color) {
  constexpr int kSegments = 16;
  DrawItem& item = add(DrawKind::Dot, color);
  const Vector2 c = project(center);
  auto rim = [&](int i) {
    const float a = 2 * std::numbers::pi_v<float> * float(i) / kSegments;
    return project({center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z});
  };
  for (int i = 0; i < kSegments; ++i) {
    const Vector2 p = rim(i), q = rim(i + 1);
    item.vertices.insert(item.vertices.end(), {c, p, q, q});
  }
  item.uvs.assign(item.vertices.size(), Vector2{});
  item.colors.assign(item.vertices.size(), color);
  item.rect = boxOf(item.vertices.data(), item.vertices.size());
}

void WorldCanvas::line(Vector3 from, Vector3 to, float width, Color color) {
  const Vector3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0) return;
  const Vector3 n{-d.y / length * width / 2, d.x / length * width / 2, 0};
  quad({from - n, from + n, to + n, to - n}, color);
  list_.items.back().kind = DrawKind::Line;
}

namespace {
std::vector<WorldRenderer*>& renderers() {
  static std::vector<WorldRenderer*> enabled;
  return enabled;
}
}  // namespace

const std::vector<WorldRenderer*>& WorldRenderer::enabledRenderers() { return renderers(); }
void WorldRenderer::OnEnable() { renderers().push_back(this); }
void WorldRenderer::OnDisable() { std::erase(renderers(), this); }

void SpriteRenderer::draw(WorldCanvas& canvas) const {
  const Vector3 c = transform().position();
  const Vector3 s = transform().lossyScale();
  const float hx = size.x * s.x / 2, hy = size.y * s.y / 2;
  const Atlases::Found found = Atlases::find(atlas.get(), spriteName, &gameObject());
  canvas.quad({Vector3{c.x - hx, c.y - hy, c.z}, Vector3{c.x - hx, c.y + hy, c.z}, Vector3{c.x + hx, c.y + hy, c.z},
               Vector3{c.x + hx, c.y - hy, c.z}},
              color, found.atlas ? found.atlas->texture : nullptr, found.frame ? found.frame->uv : Rect{0, 0, 1, 1},
              spriteName);
}

}  // namespace engine::ui
