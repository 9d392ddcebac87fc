#pragma once
// The art sheet's round pictures (circles and rings) a screen draws larger than their art, where
// their round edges blur or come out cut flat. Each walk that looks at a screen checks it:
//
//   for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "on home: " << line;
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Files.h"
#include "devserver/testing/Commands.h"
#include "engine/SourceTree.h"
#include "framework/JsonText.h"

namespace devserver::testing {

// The art sheet's round pictures, each with its art's width and height.
inline const std::map<std::string, std::pair<float, float>>& RoundArt() {
  static const std::map<std::string, std::pair<float, float>> art = [] {
    std::map<std::string, std::pair<float, float>> found;
    const std::optional<vintor::JsonValue> sheet = vintor::TryParseJson(
        readFile(engine::sourceRoot() / "tools/art/sheet.json").value_or(""));
    if (!sheet || !sheet->object()) return found;
    for (const vintor::JsonValue& atlas : *sheet->object()->at("atlases").array())
      for (const vintor::JsonValue& sprite : *atlas.object()->at("sprites").array()) {
        const vintor::JsonObject& entry = *sprite.object();
        const vintor::JsonValue* shape = entry.find("shape");
        if (!shape || (shape->asString() != "circle" && shape->asString() != "ring")) continue;
        const vintor::JsonArray& size = *entry.at("size").array();
        found[std::string(entry.at("name").asString())] = {float(size[0].asInteger()), float(size[1].asInteger())};
      }
    return found;
  }();
  return art;
}

// Each round picture of the sheet that a dump draws larger than its art: "<line> (art <w>x<h>)".
inline std::vector<std::string> RoundArtDrawnLarger(const std::vector<std::string>& dump) {
  // A sheet that can't be read, or names no round art, would let every check pass unchecked.
  if (RoundArt().empty()) return {"no round art read from tools/art/sheet.json"};
  std::vector<std::string> larger;
  for (const std::string& line : dump) {
    const size_t name = line.rfind(" sprite \""), end = name == std::string::npos ? name : line.find('"', name + 9);
    if (end == std::string::npos) continue;
    const auto art = RoundArt().find(line.substr(name + 9, end - name - 9));
    const std::optional<DrawnItem> drawn = DrawnAt({line}, line.substr(0, line.find(' ')));
    if (art == RoundArt().end() || !drawn) continue;
    if (drawn->w > art->second.first + 1 || drawn->h > art->second.second + 1)
      larger.push_back(line + " (art " + std::to_string(int(art->second.first)) + "x" + std::to_string(int(art->second.second)) + ")");
  }
  return larger;
}

}  // namespace devserver::testing
