#pragma once
// The draw list: what a renderer draws for one frame, as plain data, so the order, clipping
// and colours are decided (and tested) without any graphics library.
//
// How it is made:
// - Cameras are taken by depth, lower first (Camera::allCameras). A camera with a UI root on
//   its object or above it draws that root's tree; any other camera draws the world renderers
//   on the layers it sees (WorldRenderer.h), by sorting layer, then sorting order, then the
//   order they were enabled.
// - A UI tree is walked once. Inactive objects and everything under them are skipped, as are
//   disabled widgets and widgets on layers the camera does not see. Alpha multiplies down the
//   tree (widgets and panels), so an item's alpha is the widget's final alpha; an item at
//   alpha 0 is left out. A clipping panel (SoftClip) clips its own object's widget and
//   everything under it to its region: soft edges are drawn hard, nested regions intersect,
//   and an item wholly outside its clip is left out.
// - The items of a tree are sorted by compareDrawOrder (EventSystem.h), later on top: the
//   order the event system hits in, so a player never taps something drawn under another.
// - A label that is the text of a focused input field (InputField.h, on its object or above)
//   carries the caret.
// - Over every camera, the engine canvases' images (Canvas.h), in the order they take taps.
// Positions are target pixels from the bottom left (screen pixels, or the capture's pixels).
// Pointers in an item are valid until the tree changes. Main thread only.
//
//   for (const DrawItem& item : buildDrawList().items) draw(item);
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Widget;

enum class DrawKind { Sprite, Label, Texture, Widget, Box, Quad, Dot, Line };
const char* toString(DrawKind kind);

struct DrawItem {
  DrawKind kind = DrawKind::Widget;
  const GameObject* object = nullptr;
  const Widget* widget = nullptr;  // none for world items
  // Four vertices per quad (a triangle repeats its last), with a UV and a colour each; the
  // colours carry the final alpha.
  std::vector<Vector2> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  Rect rect;               // the widget's rectangle (a world item's box) in target pixels
  Rect clip;               // nothing outside it is drawn
  Color color;             // the tint with the final alpha
  float scale = 1;         // target pixels per UI pixel (labels size their glyphs by it)
  std::shared_ptr<const Texture> texture;  // what the UVs sample; none: a plain colour
  std::string spriteName;  // sprites: the atlas picture's name, drawn as a named box without a texture
  // Labels: the text of a focused input field, which shows its caret after the text (at the
  // start while the field is empty and shows its hint).
  bool caret = false, caretAtStart = false;
  Color caretColor;
};

class Label;
// The label an item draws; none for every other kind.
const Label* labelOf(const DrawItem& item);

struct DrawList {
  int width = 0, height = 0;  // the target, in pixels
  std::vector<DrawItem> items;  // back to front
  // Items of an earlier build, whose storage a build into this list takes again.
  std::vector<DrawItem> recycled;

  // A cleared item at the end of items, with the storage of a recycled one when there is one.
  DrawItem& add();
  // The last item back to the recycled ones.
  void dropLast();
};

// Everything the cameras see on the current screen (Application's size).
DrawList buildDrawList();
// The same into `list`, reusing its storage: once a screen has had as many items of as many
// vertices, building it again allocates nothing (world renderers aside).
void buildDrawList(DrawList& list);

// The subtree alone, as a capture draws it: `bounds` (in the subtree's own space) fills a
// target of width x height pixels. Panels and alpha above the subtree are not applied, so a
// subtree gives the same list wherever it hangs. The world renderers on the subtree's active
// objects (skeletal figures, sprites) are drawn first, on any layer, then its widgets.
DrawList buildDrawList(const GameObject& subtree, Rect bounds, int width, int height);

}  // namespace engine::ui
