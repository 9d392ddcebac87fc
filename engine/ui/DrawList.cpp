#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CameraOrder.h"
#include "engine/Transform.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FigureWidget.h"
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
  switch (widget.look()) {
    case Widget::Look::Label: return DrawKind::Label;
    case Widget::Look::Sprite: return DrawKind::Sprite;
    case Widget::Look::Texture: return DrawKind::Texture;
    case Widget::Look::Geometry:
    case Widget::Look::Figure: break;
  }
  return DrawKind::Widget;
}

// The label showing the selected input field's text (the field on its object or above it):
// the one label that carries a caret, if a field is selected.
struct Caret {
  const Widget* label = nullptr;
  const InputField* field = nullptr;
};
Caret caretNow() {
  const EventSystem* events = EventSystem::current();
  if (!events) return {};
  const Handle<GameObject> selected = events->selectedObject();
  if (!selected) return {};
  const Handle<InputField> field = selected->getComponent<InputField>();
  if (!field || !field->isEnabled || !field->label) return {};
  if (!field->label->transform().isChildOf(field->transform())) return {};
  return {field->label.get(), field.get()};
}

// One walk of a UI tree into a list: alpha, clip regions, the nearest panel and the path of
// sibling indices carried down, so no item looks up its ancestors. Items go straight into the
// list, each with its draw key (EventSystem.h), then are put in draw order. Keys and working
// storage are kept from walk to walk, so that a walk allocates nothing once they are large
// enough.
class TreeWalk {
 public:
  TreeWalk(Projection project, const Camera* camera) : project_(std::move(project)), camera_(camera) {}

  // From `top`, whose own ancestors give the start of every path and the panel above it.
  void walk(const GameObject& top, Rect clip, DrawList& list) {
    Kept& kept = this->kept();
    caret_ = caretNow();
    kept.path.clear();
    for (const Transform* t = &top.transform(); t; t = t->parent()) kept.path.push_back(t->siblingIndex());
    std::reverse(kept.path.begin(), kept.path.end());
    const Transform* up = top.transform().parent();
    const Handle<Panel> above = up ? up->gameObject().getComponentInParent<Panel>(true) : Handle<Panel>();
    list_ = &list;
    from_ = list.items.size();
    visit(top, 1, clip, above.get());
    sort();
  }

 private:
  struct Kept {
    std::vector<DrawKey> keys;
    std::vector<int> path;
    std::vector<Vector3> points;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<size_t> order;
    std::vector<DrawItem> sorted;
  };
  static Kept& kept() {
    static Kept storage;
    return storage;
  }

  // The walk's items, in tree order from `from_`, put in draw order by moves alone.
  void sort() {
    Kept& k = kept();
    const size_t count = list_->items.size() - from_;
    k.order.resize(count);
    for (size_t i = 0; i < count; ++i) k.order[i] = i;
    // Equal keys keep their tree order; std::sort needs no buffer, as a stable sort would.
    std::sort(k.order.begin(), k.order.end(), [&k](size_t a, size_t b) {
      const int order = compareDrawOrder(k.keys[a], k.keys[b]);
      return order != 0 ? order < 0 : a < b;
    });
    k.sorted.clear();
    for (size_t i : k.order) k.sorted.push_back(std::move(list_->items[from_ + i]));
    for (size_t i = 0; i < count; ++i) list_->items[from_ + i] = std::move(k.sorted[i]);
  }

  void visit(const GameObject& object, float alpha, Rect clip, const Panel* panel) {
    if (Handle<Panel> own = object.getComponent<Panel>()) {
      panel = own.get();
      alpha *= own->alpha();
      if (own->clips()) {
        const Corners corners = own->worldCorners();
        Vector2 pixels[4];
        for (int i = 0; i < 4; ++i) pixels[i] = project_(corners[i]);
        clip = intersection(clip, boxOf(pixels, 4));
        if (clip.width <= 0 || clip.height <= 0) return;  // nothing under it can show
      }
    }
    Handle<Widget> widget = object.getComponent<Widget>();
    if (widget) alpha *= widget->alpha();
    if (widget && widget->enabled() && (!camera_ || camera_->seesLayer(object.layer())))
      add(*widget, alpha, clip, panel);
    std::vector<int>& path = kept().path;
    int index = 0;
    for (const Transform* child : object.transform().children()) {
      path.push_back(index++);
      if (child->gameObject().activeSelf()) visit(child->gameObject(), alpha, clip, panel);
      path.pop_back();
    }
  }

  void add(const Widget& widget, float alpha, const Rect& clip, const Panel* panel) {
    if (!(alpha > 0)) return;
    if (widget.look() == Widget::Look::Figure) return addFigure(widget, alpha, clip, panel);
    Kept& k = kept();
    DrawItem& item = list_->add();
    item.kind = kindOf(widget);
    item.object = &widget.gameObject();
    item.widget = &widget;
    item.clip = clip;
    item.color = widget.color();
    item.color.a = alpha;

    const Transform& t = widget.transform();
    k.points.clear();
    k.uvs.clear();
    k.colors.clear();
    widget.fill(k.points, k.uvs, k.colors);
    // Each of the item's lists takes its storage once (a recycled item's is large enough already).
    item.uvs.assign(k.uvs.begin(), k.uvs.end());
    item.vertices.reserve(k.points.size());
    item.colors.reserve(k.colors.size());
    for (const Vector3& v : k.points) item.vertices.push_back(project_(t.transformPoint(v)));
    // fill() colours carry the alpha above the widget in the whole scene; a capture's walk
    // starts lower, so the walk's own alpha is put in their place.
    const float sceneAlpha = widget.finalAlpha();
    for (Color c : k.colors) {
      c.a = sceneAlpha > 0 ? c.a / sceneAlpha * alpha : alpha;
      item.colors.push_back(c);
    }

    const Corners corners = widget.worldCorners();
    Vector2 pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = project_(corners[i]);
    item.rect = boxOf(pixels, 4);
    const Vector2 origin = project_(t.transformPoint({0, 0, 0})), up = project_(t.transformPoint({0, 1, 0}));
    item.scale = (up - origin).magnitude();

    if (item.kind == DrawKind::Sprite) {
      const auto& sprite = static_cast<const Sprite&>(widget);
      item.spriteName = sprite.spriteName();
      if (const Atlas* atlas = sprite.frameAtlas()) item.texture = Atlases::picture(*atlas);
    } else if (item.kind == DrawKind::Texture) {
      item.texture = static_cast<const TextureWidget&>(widget).texture();
    } else if (item.kind == DrawKind::Label && &widget == caret_.label) {
      item.caret = true;
      item.caretAtStart = caret_.field->value().empty();
      item.caretColor = caret_.field->caretColor;
    }
    if (!drawable(item)) return list_->dropLast();
    keyItem(list_->items.size() - 1, widget, panel);
  }

  // The renderers on a figure widget's object, through the walk's projection and clip, each
  // item faded by the walk's alpha and keyed as the widget.
  void addFigure(const Widget& widget, float alpha, const Rect& clip, const Panel* panel) {
    WorldCanvas canvas(project_, clip, *list_);
    const GameObject& object = widget.gameObject();
    for (size_t c = 1; c < object.componentCount(); ++c) {  // 0 is the transform
      const auto* renderer = dynamic_cast<const WorldRenderer*>(object.component(c));
      if (!renderer || !renderer->isActiveAndEnabled()) continue;
      const size_t first = list_->items.size();
      canvas.begin(*renderer);
      renderer->draw(canvas);
      for (size_t i = first; i < list_->items.size();) {
        DrawItem& item = list_->items[i];
        item.color.a *= alpha;
        for (Color& c : item.colors) c.a *= alpha;
        if (!drawable(item)) {
          list_->recycled.push_back(std::move(item));
          list_->items.erase(list_->items.begin() + long(i));
          continue;
        }
        keyItem(i, widget, panel);
        ++i;
      }
    }
  }

  // The draw key of the list's item at `index`, as the widget's.
  void keyItem(size_t index, const Widget& widget, const Panel* panel) {
    Kept& k = kept();
    const size_t n = index - from_;
    if (k.keys.size() <= n) k.keys.resize(n + 1);
    DrawKey& key = k.keys[n];
    key.widgetDepth = widget.depth();
    key.panelDepth = panel ? int(panel->depth) : 0;
    key.sortingOrder = panel ? int(panel->sortingOrder) : 0;
    key.treePath.assign(k.path.begin(), k.path.end());
  }

  Projection project_;
  const Camera* camera_;
  Caret caret_;
  DrawList* list_ = nullptr;
  size_t from_ = 0;
};

// The enabled renderers that pass, by sorting layer, then order, then the order enabled: a
// list kept for its capacity, good until the next call.
template <class Keep>
const std::vector<const WorldRenderer*>& worldRenderers(Keep keep) {
  static std::vector<std::pair<const WorldRenderer*, size_t>> enabled;  // with its place among the enabled
  static std::vector<const WorldRenderer*> renderers;
  enabled.clear();
  for (const WorldRenderer* r : WorldRenderer::enabledRenderers())
    if (r->isActiveAndEnabled() && !drawnByFigureWidget(r->gameObject()) && keep(*r))
      enabled.emplace_back(r, enabled.size());
  // The place breaks ties, as a stable sort would, without the buffer one takes.
  std::sort(enabled.begin(), enabled.end(), [](const auto& x, const auto& y) {
    const WorldRenderer& a = *x.first;
    const WorldRenderer& b = *y.first;
    if (a.drawLayer() != b.drawLayer()) return a.drawLayer() < b.drawLayer();
    return a.drawOrder() != b.drawOrder() ? a.drawOrder() < b.drawOrder() : x.second < y.second;
  });
  renderers.clear();
  for (const auto& [renderer, place] : enabled) renderers.push_back(renderer);
  return renderers;
}

void addWorld(const std::vector<const WorldRenderer*>& renderers, WorldCanvas& canvas, DrawList& list) {
  for (const WorldRenderer* r : renderers) {
    const size_t from = list.items.size();
    canvas.begin(*r);
    r->draw(canvas);
    // What shows keeps its order; what does not goes back to the recycled items.
    size_t shown = from;
    for (size_t i = from; i < list.items.size(); ++i)
      if (drawable(list.items[i])) {
        if (i != shown) std::swap(list.items[shown], list.items[i]);
        ++shown;
      }
    while (list.items.size() > shown) list.dropLast();
  }
}

// The canvases' images over everything the cameras drew, as their overlay takes taps first.
void addCanvasImages(DrawList& list) {
  const Rect screen{0, 0, float(list.width), float(list.height)};
  for (const CanvasImage* image : canvasImagesBackToFront()) {
    DrawItem& item = list.add();
    item.object = &image->gameObject();
    item.clip = screen;
    item.color = image->color;
    item.rect = image->screenRect();
    Rect uv{0, 0, 1, 1};
    if (image->texture.get()) {
      item.kind = DrawKind::Texture;
      item.texture = image->texture.get();
    } else if (!image->spriteName->empty()) {
      item.kind = DrawKind::Sprite;
      item.spriteName = image->spriteName;
      const Atlases::Found found = Atlases::find(nullptr, image->spriteName.get(), &image->gameObject());
      if (found.atlas && found.frame) {
        item.texture = Atlases::picture(*found.atlas);
        uv = found.frame->uv;
      }
    } else {
      item.kind = DrawKind::Quad;
    }
    const Rect& r = item.rect;
    item.vertices = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    item.uvs = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    item.colors.assign(4, item.color);
    if (!drawable(item)) list.dropLast();
  }
}

}  // namespace

const Label* labelOf(const DrawItem& item) {
  return item.kind == DrawKind::Label && item.widget ? static_cast<const Label*>(item.widget) : nullptr;
}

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

DrawItem& DrawList::add() {
  if (recycled.empty()) {
    items.emplace_back();
  } else {
    items.push_back(std::move(recycled.back()));
    recycled.pop_back();
  }
  DrawItem& item = items.back();
  const auto keep = [](auto& v) { v.clear(); };  // their storage stays for what comes next
  keep(item.vertices), keep(item.uvs), keep(item.colors), keep(item.spriteName);
  item.kind = DrawKind::Widget;
  item.object = nullptr;
  item.widget = nullptr;
  item.rect = item.clip = {};
  item.color = {};
  item.scale = 1;
  item.texture.reset();
  item.caret = item.caretAtStart = false;
  item.caretColor = {};
  return item;
}

void DrawList::dropLast() {
  recycled.push_back(std::move(items.back()));
  items.pop_back();
}

DrawList buildDrawList() {
  DrawList list;
  buildDrawList(list);
  return list;
}

void buildDrawList(DrawList& list) {
  // Last first, so that add() hands each item the storage of the one in its place last time,
  // which on a screen that did not change is as large as it needs.
  for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) list.recycled.push_back(std::move(*item));
  list.items.clear();
  list.width = Application::screenWidth();
  list.height = Application::screenHeight();
  static std::vector<Camera*> cameras;  // kept: a build allocates nothing for them
  camerasInDrawOrder(cameras);
  for (Camera* camera : cameras) {
    const Rect viewport = camera->pixelRect();
    // The camera's place, turn and viewport, taken once for all it draws; held here, so that
    // the projections below keep only its address (and std::function no storage of its own).
    const Camera::ScreenProjection on = camera->screenProjection();
    const auto project = [&on](Vector3 world) {
      const Vector3 s = on(world);
      return Vector2{s.x, s.y};
    };
    Root* root = Root::of(camera->gameObject());
    if (!root) {
      WorldCanvas canvas(project, viewport, list);
      addWorld(worldRenderers([camera](const WorldRenderer& r) { return camera->seesLayer(r.gameObject().layer()); }),
               canvas, list);
      continue;
    }
    if (!root->gameObject().activeInHierarchy()) continue;
    TreeWalk walk(project, camera);
    walk.walk(root->gameObject(), viewport, list);
  }
  addCanvasImages(list);
  // Room for the next build to recycle all of these without growing.
  list.recycled.reserve(list.recycled.size() + list.items.size());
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
  walk.walk(subtree, target, list);
  return list;
}

// --- world renderers ---

DrawItem& WorldCanvas::add(DrawKind kind, Color color) {
  DrawItem& item = list_.add();
  item.kind = kind;
  item.object = renderer_ ? &renderer_->gameObject() : nullptr;
  item.color = color;
  item.clip = clip_;
  return item;
}

void WorldCanvas::quad(const std::array<Vector3, 4>& corners, Color color, std::shared_ptr<const Texture> texture,
                       Rect uv, std::string_view name) {
  DrawItem& item = add(DrawKind::Quad, color);
  item.vertices.reserve(4);
  for (const Vector3& c : corners) item.vertices.push_back(project(c));
  item.uvs = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  item.colors.assign(4, color);
  item.rect = boxOf(item.vertices.data(), item.vertices.size());
  item.texture = std::move(texture);
  item.spriteName.assign(name);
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
  item.vertices.reserve(4 * kSegments);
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

bool drawnByFigureWidget(const GameObject& object) { return bool(object.getComponent<FigureWidget>()); }
void WorldRenderer::OnEnable() { renderers().push_back(this); }
void WorldRenderer::OnDisable() { std::erase(renderers(), this); }

void SpriteRenderer::draw(WorldCanvas& canvas) const {
  const Vector3 c = transform().position();
  const Vector3 s = transform().lossyScale();
  const float hx = size->x * s.x / 2, hy = size->y * s.y / 2;
  const Atlases::Found found = Atlases::find(atlas->get(), spriteName.get(), &gameObject());
  canvas.quad({Vector3{c.x - hx, c.y - hy, c.z}, Vector3{c.x - hx, c.y + hy, c.z}, Vector3{c.x + hx, c.y + hy, c.z},
               Vector3{c.x + hx, c.y - hy, c.z}},
              color, found.atlas ? Atlases::picture(*found.atlas) : nullptr, found.frame ? found.frame->uv : Rect{0, 0, 1, 1},
              spriteName.get());
}

}  // namespace engine::ui
