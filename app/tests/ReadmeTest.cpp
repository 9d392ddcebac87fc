// The README as a newcomer reads it: "What there is" names every game of the catalogue the
// app ships and the one the stand-in serves (a game added there and not here fails), and each
// line of "What the system does not do" is one short limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SourceTree.h"
#include "framework/Json.h"
#include "framework/JsonText.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = engine::sourceRoot();
constexpr size_t kLongestLimit = 400;  // characters, not bytes

// A file that cannot be opened reads as empty text rather than failing here; for the README, the
// failure then shows up in joined() as a missing section.
std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each "## " section's lines, by its title.
std::map<std::string, std::vector<std::string>> sections(const std::string& text) {
  std::map<std::string, std::vector<std::string>> found;
  std::vector<std::string>* current = nullptr;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The space in the prefix matters: a "### " line does not match, so subheadings stay among the
    // lines of their section. Lines before the first "## " are dropped, as current is still null.
    if (line.starts_with("## ")) {
      // A std::map keeps its elements in place when others are inserted, so the pointer stays
      // good. A repeated title adds to the same list.
      current = &found[line.substr(3)];
    } else if (current) {
      current->push_back(line);
    }
  }
  return found;
}

size_t characters(const std::string& line) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as one.
  for (unsigned char c : line) count += (c & 0xC0) != 0x80;
  return count;
}

// The titles of a game-items document's games.
std::vector<std::string> titles(const fs::path& document) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(read(document));
  std::vector<std::string> found;
  const vintor::JsonObjectPtr root = parsed ? parsed->object() : nullptr;
  const vintor::JsonValue* items = root ? root->find("gameitems") : nullptr;
  if (!items || !items->isArray()) {
    ADD_FAILURE() << document << " lists no games";
    return found;
  }
  // An item without a string title is passed over, so the result can be shorter than the
  // document's list.
  for (const vintor::JsonValue& item : *items->array())
    if (const vintor::JsonValue* title = item.isObject() ? item.object()->find("title") : nullptr; title && title->isString())
      found.emplace_back(title->asString());
  return found;
}

class Readme : public ::testing::Test {
 protected:
  const std::map<std::string, std::vector<std::string>> sections_ = sections(read(kSource / "README.md"));

  std::string joined(const std::string& section) const {
    auto it = sections_.find(section);
    if (it == sections_.end()) {
      ADD_FAILURE() << "README.md has no section \"" << section << "\"";
      return "";
    }
    std::string text;
    // The newline lets the limits be split into lines again, but a game's title wrapped over two
    // lines would not be found.
    for (const std::string& line : it->second) text += line + "\n";
    return text;
  }
};

TEST_F(Readme, WhatThereIsNamesEveryGameOfTheShippedAndTheServedCatalogue) {
  const std::string shown = joined("What there is");
  std::vector<fs::path> catalogues = {kSource / "resources/Quenbrook/jsons/gameitems.json"};
  for (const fs::directory_entry& served : fs::directory_iterator(kSource / "devserver/documents/gameitems"))
    catalogues.push_back(served.path());
  for (const fs::path& catalogue : catalogues) {
    const std::vector<std::string> games = titles(catalogue);
    // Without a minimum, a catalogue with few or no titles would pass the loop below unnoticed.
    EXPECT_GE(games.size(), 11u) << catalogue;
    for (const std::string& game : games)
      EXPECT_NE(shown.find(game), std::string::npos) << "\"What there is\" does not name " << game << " of " << catalogue;
  }
}

TEST_F(Readme, EachLineOfWhatTheSystemDoesNotDoIsOneShortLimit) {
  const std::string limits = joined("What the system does not do");
  std::istringstream lines(limits);
  int bullets = 0;
  for (std::string line; std::getline(lines, line);) {
    // Every line is measured, bullet or not, and a bullet wrapped over several lines is measured
    // line by line.
    EXPECT_LE(characters(line), kLongestLimit) << line.substr(0, 120) << "...";
    bullets += line.starts_with("- ");
  }
  // An empty section would otherwise pass, since the loop would check nothing.
  EXPECT_GT(bullets, 0) << "the section holds its limits as a list";
}

}  // namespace
}  // namespace app
