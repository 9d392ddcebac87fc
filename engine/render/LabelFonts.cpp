#include "engine/render/LabelFonts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlLibrary.h"

namespace engine::render {
namespace {

constexpr std::string_view kDefaultFamily = "DejaVuSans";

struct Entry {
  std::string_view name;
  LabelFont font;
};

// Every font name a document may give, with what draws it.
constexpr Entry kTable[] = {
    {"", {kDefaultFamily, false}},
    {"Poppins-Regular", {kDefaultFamily, false}},
    {"Poppins-Medium", {kDefaultFamily, false}},
    {"Poppins-SemiBold", {kDefaultFamily, true}},
    {"Poppins-Bold", {kDefaultFamily, true}},
    {"Mono", {"DejaVuSansMono", false}},
};

// DejaVu's faces: the regular one has no suffix, its sans slant is "Oblique".
std::string fileOf(std::string_view family, bool bold, bool italic) {
  std::string file(family);
  if (bold || italic) file += "-";
  if (bold) file += "Bold";
  if (italic) file += "Oblique";
  return std::string(JOLLIVO_FONT_DIR) + "/" + file + ".ttf";
}

}  // namespace

LabelFont labelFontFor(std::string_view fontName, bool bold) {
  for (const Entry& entry : kTable)
    if (entry.name == fontName) return {entry.font.family, entry.font.bold || bold};
  static std::set<std::string, std::less<>> told;
  if (told.insert(std::string(fontName)).second)
    logWarning("label font \"" + std::string(fontName) + "\" is not in the font table; drawn in " +
               std::string(kDefaultFamily));
  return {kDefaultFamily, bold};
}

LabelFaces& LabelFaces::get() {
  static LabelFaces faces;
  return faces;
}

LabelFaces::LabelFaces() {
  if (ttf().WasInit() == 0 && ttf().Init() != 0) throw RenderError(std::string("SDL_ttf: ") + sdl().GetError());
}

LabelFaces::~LabelFaces() {
  for (auto& [key, face] : faces_) ttf().CloseFont(face);
}

TTF_Font* LabelFaces::open(const LabelFont& font, float pixels, bool bold, bool italic) {
  // DejaVu's line (ascent and descent) is 1.164 of its size: a line of `pixels` fills the
  // label's line without running into the next.
  const int points = std::max(1, int(std::lround(pixels / 1.164f)));
  bold = bold || font.bold;
  auto key = std::make_tuple(std::string(font.family), points, bold, italic);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  const std::string path = fileOf(font.family, bold, italic);
  TTF_Font* face = ttf().OpenFont(path.c_str(), points);
  if (!face) throw RenderError("cannot open the label font " + path + ": " + sdl().GetError());
  return faces_.emplace(std::move(key), face).first->second;
}

}  // namespace engine::render
