// Home's games in the shipped jollivo as a new player meets them: swiped through from top to
// bottom, no game tile's picture or title lies over another tile's, and each tile's picture is
// the game's own thumbnail from the content host; the description popup a tile opens names its
// game, shows its picture from the content host and says how it is played, and its PLAY with
// the stand-ins gone shows the error alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Files.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/Texture.h"

namespace devserver::testing {
namespace {

constexpr const char* kPopup = "QBMain/Home/GameDescPopUp/";
// Half the height of a tile title's line of text, in the render's pixels.
constexpr float kTitleHalfLine = 18;

// Each game tile drawn in the dump ("Tile QB-004") and the rectangle round all it shows: its
// pictures and bands, and its labels' boxes as far as they lie on the tile (a label's box is
// taller than its line of text, which the tile keeps on itself); its clear tap area, which
// shows nothing, left out.
std::map<std::string, DrawnItem> TilesDrawn(const std::vector<std::string>& dump) {
  static const std::regex tileItem(R"(^(QBMain/Home/List/[^ ]+/Grid/(Tile [^/ ]+)(/[^ ]*)?) )");
  struct Shown {
    std::string tile, kind;
    DrawnItem at;
  };
  std::vector<Shown> parts;
  std::map<std::string, DrawnItem> areas;
  for (const std::string& line : dump) {
    std::smatch found;
    if (!std::regex_search(line, found, tileItem)) continue;
    const std::optional<DrawnItem> at = DrawnAt({line}, found[1]);
    if (!at || at->w == 0 || at->h == 0) continue;
    if (!found[3].matched) areas[found[2]] = *at;
    if (!line.ends_with(R"( sprite "Clear")")) parts.push_back({found[2], at->kind, *at});
  }
  std::map<std::string, DrawnItem> tiles;
  for (Shown& part : parts) {
    DrawnItem a = part.at;
    if (const auto area = areas.find(part.tile); part.kind == "label" && area != areas.end()) {
      const float top = std::max(a.y, area->second.y), bottom = std::min(a.y + a.h, area->second.y + area->second.h);
      if (bottom <= top) continue;
      a.y = top;
      a.h = bottom - top;
    }
    auto [at, made] = tiles.try_emplace(part.tile, DrawnItem{.kind = "tile", .x = a.x, .y = a.y, .w = a.w, .h = a.h, .text = ""});
    if (made) continue;
    DrawnItem& all = at->second;
    const float right = std::max(all.x + all.w, a.x + a.w), bottom = std::max(all.y + all.h, a.y + a.h);
    all.x = std::min(all.x, a.x);
    all.y = std::min(all.y, a.y);
    all.w = right - all.x;
    all.h = bottom - all.y;
  }
  return tiles;
}

// Home's cells as drawn (each cell's own rectangle, not its contents), from the top down.
std::vector<std::pair<std::string, DrawnItem>> CellsDrawn(const std::vector<std::string>& dump) {
  static const std::regex cellItem(R"(^(QBMain/Home/List/([^/ ]+)) )");
  std::vector<std::pair<std::string, DrawnItem>> cells;
  for (const std::string& line : dump) {
    std::smatch found;
    if (!std::regex_search(line, found, cellItem)) continue;
    if (const std::optional<DrawnItem> cell = DrawnAt({line}, found[1])) cells.emplace_back(found[2], *cell);
  }
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
  return cells;
}

// The game tiles drawn in the dump, each by its path ("QBMain/Home/List/GameRow(Clone)/Grid/Tile
// QB-004").
std::vector<std::string> TilePathsDrawn(const std::vector<std::string>& dump) {
  static const std::regex tilePath(R"(^(QBMain/Home/List/[^ ]+/Grid/Tile [^/ ]+) )");
  std::vector<std::string> paths;
  for (const std::string& line : dump) {
    std::smatch found;
    if (std::regex_search(line, found, tilePath) && std::ranges::find(paths, found[1].str()) == paths.end())
      paths.push_back(found[1]);
  }
  return paths;
}

bool Inside(const DrawnItem& inner, const DrawnItem& outer, float slack = 1) {
  return outer.x - slack <= inner.x && outer.y - slack <= inner.y && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

TEST(HomeTilesParty, NoTileLiesOverAnotherFromTopToBottomAndATilesPopupNamesItsGame) {
  Party party(64, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--capture", ::testing::TempDir() + "home-tiles"}; },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543230", .userName = "hal_home", .displayName = "Hal Home"});
  passHomeTutorial(app);

  // Home's list starts at the title bar's edge: the online friends' strip, closed up to a slim
  // band while a new player has no one online, then the party games under their header.
  {
    const std::vector<std::string> home = DumpOf(app);
    const std::optional<DrawnItem> bar = DrawnAt(home, "QBMain/HUD/TitleBar/WithProfile");
    const std::optional<DrawnItem> strip = DrawnAt(home, "QBMain/Home/List/OnlineFriendRow(Clone)");
    const std::optional<DrawnItem> games = DrawnAt(home, "QBMain/Home/List/GameHeader(Clone)");
    ASSERT_TRUE(bar && strip && games);
    constexpr float kPixelsAUnit = 1920.0f / 1280;
    EXPECT_NEAR(strip->y - (bar->y + bar->h), 2 * kPixelsAUnit, 1) << "only the strip's empty header above it";
    EXPECT_NEAR(strip->h, 72 * kPixelsAUnit, 1);
    EXPECT_NEAR(games->y - (strip->y + strip->h), 2 * kPixelsAUnit, 1) << "only the strip's footer under it";
  }

  // The first game's popup names it and says how it is played; a tap beside it closes it.
  app.command(tap("Tile QB-004"));
  app.command(untilVisible(std::string(kPopup) + "PlayBtn", 120));
  const std::vector<std::string> popup = DumpOf(app);
  const std::optional<DrawnItem> header = DrawnAt(popup, std::string(kPopup) + "Header");
  const std::optional<DrawnItem> desc = DrawnAt(popup, std::string(kPopup) + "Desc");
  EXPECT_EQ(header ? header->text : "(not drawn)", "Tullimo");
  EXPECT_NE(desc ? desc->text : "", "");
  // Its carousel shows the catalogue's picture of the game, from the content host, drawn on
  // its page (a picture, not an empty box), clear of the popup's texts and its button.
  std::string picture;
  for (int wait = 0; wait < 100 && picture.empty(); ++wait) {
    for (const std::string& line : DumpOf(app))
      if (line.starts_with(std::string(kPopup) + "CarouselHolder/Pictures/") && line.find("/Picture texture ") != std::string::npos &&
          line.find(R"( texture "tullimo_1.jpg")") != std::string::npos)
        picture = line.substr(0, line.find(' '));
    if (picture.empty()) app.command(R"({"cmd":"step","n":6})");
  }
  std::string carousel;
  for (const std::string& line : DumpOf(app))
    if (line.starts_with(std::string(kPopup) + "CarouselHolder/")) carousel += line + "\n";
  ASSERT_FALSE(picture.empty()) << "the game's picture drawn in the carousel; it shows:\n" << carousel;
  const std::vector<std::string> shown = DumpOf(app);
  const std::optional<DrawnItem> drawn = DrawnAt(shown, picture);
  ASSERT_TRUE(drawn);
  EXPECT_GE(drawn->w, 200) << "the picture fills its page";
  EXPECT_GE(drawn->h, 120);
  // Laid out on its card, each part in a band of its own: the name on the banner, the
  // picture's page, the explanation, the modes and PLAY, none over another and all on the card.
  const std::optional<DrawnItem> card = DrawnAt(shown, std::string(kPopup) + "Card");
  ASSERT_TRUE(card) << "a card behind the popup's content";
  const std::optional<DrawnItem> banner = DrawnAt(shown, std::string(kPopup) + "Banner");
  ASSERT_TRUE(banner && header);
  EXPECT_TRUE(banner->x <= header->x && banner->y <= header->y && header->x + header->w <= banner->x + banner->w &&
              header->y + header->h <= banner->y + banner->h + 1)
      << "the game's name lies on its banner";
  const std::optional<DrawnItem> page = DrawnAt(shown, picture.substr(0, picture.rfind('/')));
  ASSERT_TRUE(page);
  // The picture is as square as its page and covers all of it, its lower third included.
  EXPECT_TRUE(drawn->x <= page->x + 1 && drawn->y <= page->y + 1 && page->x + page->w <= drawn->x + drawn->w + 1 &&
              page->y + page->h <= drawn->y + drawn->h + 1)
      << "the picture " << drawn->w << " x " << drawn->h << " at " << drawn->y << " on its page " << page->w << " x "
      << page->h << " at " << page->y;
  std::map<std::string, DrawnItem> parts{{"Banner", *banner}, {"page", *page}};
  for (const char* part : {"Desc", "Modes", "PlayBtn"})
    if (const std::optional<DrawnItem> drawnPart = DrawnAt(shown, std::string(kPopup) + part)) parts[part] = *drawnPart;
  EXPECT_EQ(parts.size(), 5u);
  for (auto one = parts.begin(); one != parts.end(); ++one) {
    const DrawnItem& p = one->second;
    EXPECT_TRUE(card->x <= p.x && card->y <= p.y && p.x + p.w <= card->x + card->w && p.y + p.h <= card->y + card->h)
        << one->first << " off the card";
    for (auto other = std::next(one); other != parts.end(); ++other)
      EXPECT_FALSE(p.overlaps(other->second)) << one->first << " over " << other->first;
  }
  // What the player saw: the capture shows the picture on its page, not the page's colour alone.
  app.command(R"({"cmd":"capture","name":"home description popup"})");
  const std::optional<std::string> png = readFile(CaptureNamed(::testing::TempDir() + "home-tiles", "home_description_popup"));
  const std::shared_ptr<engine::Texture> screen = engine::Texture::fromImageBytes(png.value_or(""));
  ASSERT_TRUE(screen) << "the popup's capture";
  // The texture's rows run from the bottom; the dump's from the top.
  const auto at = [&](float x, float y) { return screen->pixel(int(x), screen->height() - 1 - int(y)); };
  const engine::Color32 pageColour = at(page->x + page->w / 2, page->y + 4);
  int differing = 0, all = 0;
  for (float y = drawn->y + 8; y < drawn->y + drawn->h - 8; y += 4)
    for (float x = drawn->x + 8; x < drawn->x + drawn->w - 8; x += 4, ++all) {
      const engine::Color32 c = at(x, y);
      differing += std::abs(c.r - pageColour.r) + std::abs(c.g - pageColour.g) + std::abs(c.b - pageColour.b) > 60;
    }
  EXPECT_GT(differing * 4, all) << "the capture shows the picture, not its page's colour, on a quarter of its place";
  // PLAY's round ends are sliced from its art, not stretched with it: its top edge runs straight
  // from just past a corner's radius (30 of its 100 units' height), where a stretched corner
  // would still curve far below the edge.
  const std::optional<DrawnItem> play = DrawnAt(shown, std::string(kPopup) + "PlayBtn");
  ASSERT_TRUE(play);
  const float unit = play->h / 100;
  const auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30;
  };
  const engine::Color32 edge = at(play->x + play->w / 2, play->y + 7 * unit);
  EXPECT_FALSE(near(edge, at(play->x + play->w / 2, play->y - 6 * unit))) << "PLAY drawn apart from its card";
  EXPECT_TRUE(near(at(play->x + 36 * unit, play->y + 7 * unit), edge)) << "PLAY's top edge curves away near its end";
  // Its word reads: its letters stand at least 24 pixels high in a 1280 x 800 window, which
  // shows the screen's 1920 rows in 800.
  {
    const engine::Color32 face = at(play->x + 20 * unit, play->y + play->h / 2);
    int top = -1, bottom = -1;
    for (int y = int(play->y + 10 * unit); y < int(play->y + play->h - 10 * unit); ++y)
      for (int x = int(play->x + play->w / 4); x < int(play->x + play->w * 3 / 4); ++x)
        if (!near(at(float(x), float(y)), face)) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    EXPECT_GE((bottom - top + 1) * 800.0f / 1920, 24) << "PLAY's letters from y " << top << " to " << bottom;
  }
  app.command(tap(std::string(kPopup) + "FadedBg"));
  app.command(R"({"cmd":"step","n":60})");

  std::map<std::string, bool> seen;
  const std::string swipe = R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":300,"frames":10})";
  int picturesSeen = 0, titlesSeen = 0;
  std::map<std::string, bool> entriesSeen;
  for (int view = 0; view < 8; ++view) {
    const std::vector<std::string> dump = DumpOf(app);
    const std::map<std::string, DrawnItem> tiles = TilesDrawn(dump);
    for (const std::string& tile : TilePathsDrawn(dump)) picturesSeen += DrawnAt(dump, tile + "/TexParent/TileTex").has_value();
    // A row takes its picture's height once that arrives: the cells still meet, edge to edge,
    // with no hole between one and the next.
    const std::vector<std::pair<std::string, DrawnItem>> cells = CellsDrawn(dump);
    for (size_t i = 1; i < cells.size(); ++i) {
      const DrawnItem &above = cells[i - 1].second, &below = cells[i].second;
      EXPECT_NEAR(below.y, above.y + above.h, 2) << cells[i - 1].first << " then " << cells[i].first << " in view " << view;
    }
    // Each tile's title reads wholly on its caption band (a label's box is taller than its
    // line: the line is its middle, half a line's height either way), the band lies on the
    // picture, and the picture covers all of its box: none of the box shows beside it.
    for (const std::string& tile : TilePathsDrawn(dump)) {
      const std::optional<DrawnItem> title = DrawnAt(dump, tile + "/Title"), band = DrawnAt(dump, tile + "/TileCaption"),
                                     picture = DrawnAt(dump, tile + "/TexParent/TileTex");
      if (!title || title->text.empty() || !band || !picture) continue;
      ++titlesSeen;
      const float middle = title->y + title->h / 2;
      EXPECT_TRUE(band->y <= middle - kTitleHalfLine && middle + kTitleHalfLine <= band->y + band->h)
          << tile << "'s title \"" << title->text << "\" about y " << middle << ", its band from " << band->y << " to "
          << band->y + band->h;
      EXPECT_TRUE(Inside(*band, *picture)) << tile << "'s band " << band->w << " x " << band->h << " at " << band->x << ","
                                           << band->y << ", its picture " << picture->w << " x " << picture->h << " at "
                                           << picture->x << "," << picture->y;
      const std::optional<DrawnItem> box = DrawnAt(dump, tile + "/TexParent");
      ASSERT_TRUE(box) << tile;
      EXPECT_TRUE(Inside(*box, *picture)) << tile << "'s picture " << picture->w << " x " << picture->h << " at " << picture->x
                                          << "," << picture->y << " on its box " << box->w << " x " << box->h << " at " << box->x
                                          << "," << box->y;
    }
    for (auto one = tiles.begin(); one != tiles.end(); ++one) {
      seen[one->first] = true;
      for (auto other = std::next(one); other != tiles.end(); ++other)
        EXPECT_FALSE(one->second.overlaps(other->second)) << one->first << " and " << other->first << " in view " << view;
    }
    // The feedback tile and the group-invite banner are drawn from the art sheet, their words
    // on them, the banner's button saying what it does.
    for (const auto& entry : std::vector<std::pair<std::string, std::string>>{
             {"FeedbackRow(Clone)", "Card"}, {"GroupInviteRow(Clone)", "FriendsGroupBanner"}}) {
      const std::string &row = entry.first, &look = entry.second;
      const std::string at = "QBMain/Home/List/" + row + "/";
      const std::optional<DrawnItem> words = DrawnAt(dump, at + "Label");
      if (!words) continue;
      entriesSeen[row] = true;
      const std::optional<DrawnItem> back = DrawnAt(dump, at + look);
      ASSERT_TRUE(back) << row << "'s " << look << " drawn behind its words";
      EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [&](const std::string& line) {
        return line.starts_with(at + look + " ") && line.find(" sprite \"" + look + "\"") != std::string::npos;
      })) << row << " drawn from the art sheet";
      EXPECT_TRUE(back->x <= words->x && back->y <= words->y && words->x + words->w <= back->x + back->w &&
                  words->y + words->h <= back->y + back->h)
          << row << "'s words \"" << words->text << "\" on its " << look;
    }
    if (const std::optional<DrawnItem> invite = DrawnAt(dump, "QBMain/Home/List/GroupInviteRow(Clone)/Positive/Label")) {
      EXPECT_EQ(invite->text, "Invite");
    }
    app.command(R"({"cmd":"capture","name":"home view )" + std::to_string(view) + R"("})");
    app.command(swipe);
    app.command(R"({"cmd":"step","n":60})");
  }
  EXPECT_EQ(entriesSeen.size(), 2u) << "the swipes reached the feedback tile and the group-invite banner";
  EXPECT_GE(seen.size(), 8u) << "the swipes went through home's games";
  EXPECT_GE(picturesSeen, 8) << "the tiles' pictures had arrived when the cells were measured";
  EXPECT_GE(titlesSeen, 8) << "the tiles' titles were measured on their bands";
}

// The stand-ins gone while a game's popup shows: the backend's stream that broke has the
// device found offline at once, so its PLAY says so with the error alert's no-internet words,
// and the popup stays as its offline guard leaves it.
TEST(HomeTilesParty, WithTheStandInsGonePlayShowsTheErrorAlert) {
  Party party(66, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543240", .userName = "gus_gone", .displayName = "Gus Gone"});
  passHomeTutorial(app);
  app.command(tap("Tile QB-004"));
  app.command(untilVisible(std::string(kPopup) + "PlayBtn", 120));
  party.backend().stop();
  party.content().stop();
  app.command(tap(std::string(kPopup) + "PlayBtn"));
  app.command(untilLog("[Alert] Error / Please check your internet connection and try again later. {OK}", 600));
  EXPECT_TRUE(Visible(app, std::string(kPopup) + "PlayBtn"));
}

}  // namespace
}  // namespace devserver::testing
