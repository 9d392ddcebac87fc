#pragma once
// The atlases the app ships, loaded from resources by name, and the one rule by which a
// sprite finds its picture.
//
// An atlas at resource path P is two files: the frame table P.json and the picture P.png.
// The table reads
//   {"sprites": {"cup": {"x": 0, "y": 0, "w": 96, "h": 96, "border": [0, 0, 0, 0]}}}
// with each place in picture pixels from the top left (as image editors count) and the
// border left, bottom, right, top. The atlas is named after the last part of P.
//
// How a sprite finds its picture (Sprite::frame, SpriteRenderer):
//  1. A sprite with an atlas of its own looks only there.
//  2. Any other looks in the atlases named for its object's scene (forScene), in the order
//     given, then in the shared atlases (setShared), in the order given. So a game's scene
//     sees its own pictures before the app's, and the same name in two games' atlases never
//     collides: each scene sees only its own. Objects kept across loads and objects of a
//     scene with no atlases named see the shared ones alone.
// Atlases are loaded the first time a lookup needs them, and kept (by their place under the
// resources folder of the time). One that cannot be used (a table or picture missing or
// broken, a picture larger than kMaxSide a side, a frame that reaches outside its picture) is
// refused with an error naming it, once; its sprites are then missing and the rest go on.
// A loaded atlas's frames come from its table and its picture's size from the PNG's header:
// the pixels are decoded the first time picture() asks for them (a draw does), so a run that
// draws nothing never decodes them. A picture whose pixels then prove broken is an error in
// the log, once, and its sprites draw as the named box.
// A missing picture draws as the renderer's named box. That is a fallback for tests: the app
// turns reporting on, and then each name that finds no picture is an error in the log, once
// per name while reporting stays on. Errors go through the app's log (logApp), which the
// splash's switch leaves on.
// Main thread only.
//
//   engine::ui::Atlases::setShared({"Atlases/App"});
//   engine::ui::Atlases::forScene("Lobby", {"Atlases/Lobby"});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Atlases {
 public:
  // The largest picture side an atlas may have: the texture size every device draws.
  static constexpr int kMaxSide = 4096;

  // A later call for the same scene replaces its list.
  static void forScene(std::string scene, std::vector<std::string> paths);
  static void setShared(std::vector<std::string> paths);
  static void setReportMissing(bool report);

  // The atlas at `path`, loaded once; nullptr when it was refused.
  static std::shared_ptr<const Atlas> load(std::string_view path);
  // An atlas made of a table's text and its picture; nullptr, with the reason in `refusal`,
  // when they do not fit together.
  static std::shared_ptr<Atlas> make(std::string name, std::string_view table, std::shared_ptr<const Texture> picture,
                                     std::string& refusal);

  // The atlas's picture: Atlas::texture for one made with it, and for one loaded here its
  // picture, decoded on the first call; none when it has none or its pixels do not decode.
  // Cheap once decoded.
  static const std::shared_ptr<const Texture>& picture(const Atlas& atlas);
  // While one lives, picture() decodes nothing and answers only pictures decoded before: for a
  // draw list built to be read (a settled screen's text), not drawn.
  class KeepUndecoded {
   public:
    KeepUndecoded();
    ~KeepUndecoded();
    KeepUndecoded(const KeepUndecoded&) = delete;
    KeepUndecoded& operator=(const KeepUndecoded&) = delete;
  };
  // The picture's width and height in pixels, known without decoding it; 0 x 0 with none.
  struct Size {
    int width = 0, height = 0;
  };
  static Size pictureSize(const Atlas& atlas);

  struct Found {
    const Atlas* atlas = nullptr;
    const SpriteFrame* frame = nullptr;
  };
  // The rule above. `object` is the sprite's (none: the shared atlases only).
  static Found find(const Atlas* own, std::string_view spriteName, const GameObject* object);

  // Forgets every list, loaded atlas and report (tests). An atlas a sprite still holds keeps
  // its picture, decoded or not.
  static void reset();
};

}  // namespace engine::ui
