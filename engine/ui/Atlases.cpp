#include "engine/ui/Atlases.h"

#include <simdjson.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Threads.h"

namespace engine::ui {

// A loaded atlas's PNG bytes until its picture is decoded, the picture's size (from the PNG's
// header) and then the picture. It goes with the atlas, not with the library, so a reset leaves
// the atlases live sprites hold drawable.
struct Atlas::LazyPicture {
  std::string png;  // emptied once decoded
  Atlases::Size size;
  std::shared_ptr<const Texture> picture;
};

namespace {

namespace dom = simdjson::dom;

struct Library {
  std::map<std::string, std::vector<std::string>, std::less<>> scenes;
  std::vector<std::string> shared;
  // Refused atlases stay here as nullptr, so each is refused (and logged) once.
  std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> loaded;
  int keptUndecoded = 0;  // the KeepUndecoded scopes open
  bool reportMissing = false;
  std::set<std::string, std::less<>> reported;
  // What each name found, by scene (and for no object), under the resources root they were
  // found in: a frame asks for the same pictures again and again. Any change above forgets it.
  using Names = std::map<std::string, Atlases::Found, std::less<>>;
  std::string foundUnder;
  uint64_t rootSeenAt = 0;  // the draw clock when foundUnder was last compared with the root
  std::map<std::string, Names, std::less<>> foundByScene;
  Names foundWithoutObject;
  void forgetFound() {
    foundByScene.clear();
    foundWithoutObject.clear();
  }
};

Library& library() {
  static Library instance;
  return instance;
}

// One whole number of a frame's entry; false when absent, fractional or not a number.
bool whole(dom::object entry, std::string_view key, int& out) {
  double d = 0;
  if (entry[key].get(d) != simdjson::SUCCESS || !std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e6)
    return false;
  out = int(d);
  return true;
}

std::string overBudget(int width, int height) {
  return "its picture is " + std::to_string(width) + " x " + std::to_string(height) + ", over " +
         std::to_string(Atlases::kMaxSide) + " x " + std::to_string(Atlases::kMaxSide);
}

std::string lastPart(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const SpriteFrame* lookIn(const std::vector<std::string>& paths, std::string_view spriteName, const Atlas*& atlas) {
  for (const std::string& path : paths) {
    const std::shared_ptr<const Atlas> candidate = Atlases::load(path);
    if (!candidate) continue;
    if (const SpriteFrame* frame = candidate->find(spriteName)) {
      atlas = candidate.get();
      return frame;
    }
  }
  return nullptr;
}

}  // namespace

void Atlases::forScene(std::string scene, std::vector<std::string> paths) {
  assertMainThread("Atlases::forScene");
  library().scenes[std::move(scene)] = std::move(paths);
  library().forgetFound();
  DrawChanges::mark();  // a sprite's name may find another picture now
}

void Atlases::setShared(std::vector<std::string> paths) {
  assertMainThread("Atlases::setShared");
  library().shared = std::move(paths);
  library().forgetFound();
  DrawChanges::mark();
}

void Atlases::setReportMissing(bool report) {
  assertMainThread("Atlases::setReportMissing");
  library().reportMissing = report;
  library().reported.clear();
  library().forgetFound();  // a name found missing is said again
}

namespace {

// The atlas of a table's frames over a picture of that size, without the picture; nullptr,
// with the reason in `refusal`, when they do not fit together.
std::shared_ptr<Atlas> framesOver(std::string name, std::string_view table, int width, int height, std::string& refusal) {
  if (width > Atlases::kMaxSide || height > Atlases::kMaxSide) {
    refusal = overBudget(width, height);
    return nullptr;
  }
  dom::parser parser;
  dom::element document;
  dom::object sprites;
  if (parser.parse(simdjson::padded_string(table)).get(document) != simdjson::SUCCESS ||
      document["sprites"].get(sprites) != simdjson::SUCCESS) {
    refusal = "its frame table is not an object with \"sprites\"";
    return nullptr;
  }
  auto atlas = std::make_shared<Atlas>();
  atlas->name = std::move(name);
  for (dom::key_value_pair field : sprites) {
    const std::string sprite(field.key);
    dom::object entry;
    int x = 0, y = 0, w = 0, h = 0;
    if (field.value.get(entry) != simdjson::SUCCESS || !whole(entry, "x", x) || !whole(entry, "y", y) ||
        !whole(entry, "w", w) || !whole(entry, "h", h) || w <= 0 || h <= 0) {
      refusal = "sprite \"" + sprite + "\" needs whole x, y and a positive w, h";
      return nullptr;
    }
    if (x < 0 || y < 0 || x + w > width || y + h > height) {
      refusal = "sprite \"" + sprite + "\" at " + std::to_string(x) + ", " + std::to_string(y) + " size " +
                std::to_string(w) + " x " + std::to_string(h) + " reaches outside its " + std::to_string(width) +
                " x " + std::to_string(height) + " picture";
      return nullptr;
    }
    Vector4 border;
    dom::array sides;
    if (entry["border"].get(sides) == simdjson::SUCCESS) {
      float b[4] = {};
      size_t i = 0;
      for (dom::element side : sides) {
        double d = 0;
        if (i >= 4 || side.get(d) != simdjson::SUCCESS || !(d >= 0)) break;
        b[i++] = float(d);
      }
      if (i != 4 || b[0] + b[2] > float(w) || b[1] + b[3] > float(h)) {
        refusal = "sprite \"" + sprite + "\" needs a border of four sizes that fit inside it";
        return nullptr;
      }
      border = {b[0], b[1], b[2], b[3]};
    }
    // Pictures keep row 0 at the bottom, so the table's top-left places turn over.
    const Rect uv{float(x) / float(width), float(height - y - h) / float(height), float(w) / float(width),
                  float(h) / float(height)};
    atlas->sprites[sprite] = SpriteFrame(w, h, border, uv);
  }
  return atlas;
}

}  // namespace

std::shared_ptr<Atlas> Atlases::make(std::string name, std::string_view table, std::shared_ptr<const Texture> picture,
                                     std::string& refusal) {
  if (!picture) {
    refusal = "its picture is missing or not a PNG";
    return nullptr;
  }
  auto atlas = framesOver(std::move(name), table, picture->width(), picture->height(), refusal);
  if (atlas) atlas->texture = std::move(picture);
  return atlas;
}

std::shared_ptr<const Atlas> Atlases::load(std::string_view path) {
  assertMainThread("Atlases::load");
  Library& lib = library();
  // Kept by the whole file's place, so a run that moves the resources folder loads afresh.
  const std::string key = (Resources::root() / std::string(path)).string();
  if (auto it = lib.loaded.find(key); it != lib.loaded.end()) return it->second;
  std::string refusal;
  std::shared_ptr<Atlas> atlas;
  const std::optional<std::string> table = Resources::loadText(std::string(path) + ".json");
  std::optional<std::string> png = Resources::loadText(std::string(path) + ".png");
  int width = 0, height = 0;
  if (!table)
    refusal = "its frame table is missing";
  else if (!png || !Texture::pngSize(*png, width, height))
    refusal = "its picture is missing or not a PNG";
  else if ((atlas = framesOver(lastPart(path), *table, width, height, refusal)))
    atlas->lazyPicture = std::make_shared<Atlas::LazyPicture>(Atlas::LazyPicture{std::move(*png), {width, height}, {}});
  if (!atlas)
    logApp(LogLevel::Error, "atlas \"" + std::string(path) + "\" refused: " + refusal + "; its sprites are missing");
  lib.loaded.emplace(key, atlas);
  lib.forgetFound();
  return atlas;
}

const std::shared_ptr<const Texture>& Atlases::picture(const Atlas& atlas) {
  if (atlas.texture || !atlas.lazyPicture) return atlas.texture;
  Atlas::LazyPicture& kept = *atlas.lazyPicture;
  if (library().keptUndecoded > 0 || kept.png.empty()) return kept.picture;
  std::shared_ptr<Texture> decoded = Texture::fromImageBytes(kept.png);
  std::string().swap(kept.png);  // a picture is decoded once, whatever the outcome
  if (decoded && decoded->width() == kept.size.width && decoded->height() == kept.size.height) {
    decoded->setName(atlas.name);
    kept.picture = std::move(decoded);
  } else {
    logApp(LogLevel::Error, "atlas \"" + atlas.name + "\": its picture does not decode; its sprites draw as boxes");
  }
  return kept.picture;
}

Atlases::KeepUndecoded::KeepUndecoded() { ++library().keptUndecoded; }
Atlases::KeepUndecoded::~KeepUndecoded() { --library().keptUndecoded; }

Atlases::Size Atlases::pictureSize(const Atlas& atlas) {
  if (atlas.texture) return {atlas.texture->width(), atlas.texture->height()};
  return atlas.lazyPicture ? atlas.lazyPicture->size : Size{};
}

Atlases::Found Atlases::find(const Atlas* own, std::string_view spriteName, const GameObject* object) {
  if (own) {
    const SpriteFrame* frame = own->find(spriteName);
    return {frame ? own : nullptr, frame};
  }
  Library& lib = library();
  // A new root moves the draw clock, so the root is read again only when the clock moved.
  if (lib.rootSeenAt != DrawChanges::now()) {
    lib.rootSeenAt = DrawChanges::now();
    if (!Resources::rootIs(lib.foundUnder)) {
      lib.forgetFound();
      lib.foundUnder = Resources::root().string();
    }
  }
  const Scene scene = object ? object->scene() : Scene();
  Library::Names& names = object ? lib.foundByScene[scene.name()] : lib.foundWithoutObject;
  if (auto it = names.find(spriteName); it != names.end()) return it->second;
  Found found;
  if (object) {
    if (auto it = lib.scenes.find(scene.name()); it != lib.scenes.end())
      found.frame = lookIn(it->second, spriteName, found.atlas);
  }
  if (!found.frame) found.frame = lookIn(lib.shared, spriteName, found.atlas);
  if (!found.frame && lib.reportMissing && !spriteName.empty() && !lib.reported.contains(spriteName)) {
    lib.reported.emplace(spriteName);
    logApp(LogLevel::Error, "no picture \"" + std::string(spriteName) + "\" in the atlases of scene \"" +
                                (object ? object->scene().name() : std::string()) + "\" or the shared ones");
  }
  // lookIn may have loaded an atlas, which forgets what was found: the names are asked again.
  Library::Names& kept = object ? lib.foundByScene[scene.name()] : lib.foundWithoutObject;
  kept.emplace(std::string(spriteName), found);
  return found;
}

void Atlases::reset() {
  const int keptUndecoded = library().keptUndecoded;  // the scopes open stay open
  library() = Library{};
  library().keptUndecoded = keptUndecoded;
  DrawChanges::mark();
}

}  // namespace engine::ui
