// The track themes the quiz's rounds are drawn in: which one a new game takes, how an id selects
// one, and what an id the document lacks does; the track's pieces that show and cycle them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SourceTree.h"
#include "engine/ui/Root.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/ObstacleTemplates.h"
#include "games/quiz/TrackPieces.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

// Works on the theme manager and the theme catalogue, two singletons that outlive a test. The
// fixture clears both when it writes a document and again at its end, so a theme of one test
// cannot turn up in the next. Tests write a document, let the manager choose, and read the choice
// back through SelectedTheme.
class Themes : public ::testing::Test {
 protected:
  Themes() { write(3); }
  ~Themes() override {
    ThemeManager::DestroyInstance();
    ThemeCatalogue::Instance()->Clear();
  }
  // Writes themes t1 to tN, each with two obstacles named after its number: o2a and o2b for t2.
  // The manager and the catalogue are dropped after the file is replaced, so the next Instance()
  // works from the new document and not from entries kept earlier.
  void write(int count) {
    std::string themes;
    for (int i = 1; i <= count; ++i)
      themes += std::string(i > 1 ? ", " : "") + R"({"id": "t)" + std::to_string(i) + R"(", "moveid": "track", "o": ["o)" +
                std::to_string(i) + R"(a", "o)" + std::to_string(i) + R"(b"]})";
    folders.writeResource("Bekora/gamethemes", R"({"gamethemes": [)" + themes + "]}");
    ThemeManager::DestroyInstance();
    ThemeCatalogue::Instance()->Clear();
  }
  // A choice lasts as long as its manager, so a new draw needs a new manager. The catalogue is
  // left alone, since the document has not changed.
  std::string drawn() {
    ThemeManager::DestroyInstance();
    return ThemeManager::Instance().SelectedTheme.ID;
  }

  vintor::testing::AppFolders folders;
  testing::LoggedErrors logged;
};

TEST_F(Themes, OfTwoADrawAboveFourTakesTheSecondOfThreeEachIsEquallyLikely) {
  write(2);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::seed(seed);
    // The expected id comes from the same generator: the seed is set, the number taken, and the
    // seed set again so that the manager's draw meets the same number. This holds only while that
    // draw is the first use of the generator after the seed.
    const std::string expected = engine::Random::range(0, 10) > 4 ? "t2" : "t1";
    engine::Random::seed(seed);
    EXPECT_EQ(drawn(), expected) << seed;
  }
  write(3);
  // A fixed seed makes the counts repeat from run to run. The standard deviation of one count is
  // about 26, the root of 3000 * 1/3 * 2/3, so the margin of 100 leaves room for nearly four of
  // them.
  engine::Random::seed(4);
  std::array<int, 3> picks{};
  // The digit of the id gives the index: t3 counts at '3' - '1' = 2.
  for (int i = 0; i < 3000; ++i) ++picks[static_cast<std::size_t>(drawn()[1] - '1')];
  for (int n : picks) EXPECT_NEAR(n, 1000, 100);
}

TEST_F(Themes, TheDrawnThemeStaysAnIdSelectsItsThemeWithItsObstaclesAndAnUnknownOneIsLoggedAndDrawsAgain) {
  const std::string first = ThemeManager::Instance().SelectedTheme.ID;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ThemeManager::Instance().SelectedTheme.ID, first) << "kept for every game of the scene";
  ThemeManager::Instance().SetTheme("t2");
  EXPECT_EQ(ThemeManager::Instance().SelectedTheme.ID, "t2");
  EXPECT_EQ(ThemeManager::Instance().SelectedTheme.Obstacles, (std::vector<std::string>{"o2a", "o2b"}));
  EXPECT_TRUE(logged.lines.empty());
  ThemeManager::Instance().SetTheme("desert");
  EXPECT_EQ(logged.lines, std::vector<std::string>{"selected theme is not present : desert"});
  const std::string again = ThemeManager::Instance().SelectedTheme.ID;
  // The new draw may land on any id, the earlier t2 included, so the check is only that a theme of
  // the document was taken.
  EXPECT_TRUE(again == "t1" || again == "t2" || again == "t3") << again;
}

// The round's state and the track, over fresh folders and catalogues.
class TrackWorld : public ::testing::Test {
 protected:
  // Once the resources are in place: the round reads them as it wakes.
  void MakeRound() {
    // Both catalogues are singletons and may still hold another test's document, so they are
    // emptied before Game is added and begins to read.
    MoveConfigManager::Instance()->Clear();
    ThemeCatalogue::Instance()->Clear();
    game = engine::GameObject::create("Round")->addComponent<Game>();
    track = engine::GameObject::create("Track")->addComponent<TrackManager>();
  }
  // This body runs before the members are destroyed, so the singletons drop their entries while
  // the engine and the folders still exist.
  ~TrackWorld() override {
    MoveConfigManager::Instance()->Clear();
    ThemeCatalogue::Instance()->Clear();
    ThemeManager::DestroyInstance();
  }

  // Members are built in this order and destroyed in reverse: the folders and the log are there
  // before the engine and outlast it, and the handles go before the engine they point into.
  vintor::testing::AppFolders folders;
  testing::LoggedErrors logged;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<TrackManager> track;
};

// Three pieces of height 100 stacked one height apart, moving up by 50 a second, two slots each.
class Track : public TrackWorld {
 protected:
  // The order counts: documents and pictures come first, then MakeRound, which has the round read
  // them, then the pieces, which need the track as their parent.
  Track() {
    folders.writeResource("Bekora/moveconfigs", R"({"moveconfigs": [
        {"id": "up", "spd": [0, 50], "spdmin": [0, 0], "spdmax": [0, 400], "tm": 1}]})");
    // t1 has a section for each piece, t2 has one section for three pieces, and t3 names a move
    // config and a picture that do not exist. In t1 only the first section carries a size, so the
    // others show how absent numbers read.
    folders.writeResource("Bekora/gamethemes", R"({"gamethemes": [
        {"id": "t1", "moveid": "up", "o": [], "music": "desert", "type": "img", "decals": [{"w": 4, "offset": [1, 2], "mul": 0.5}],
         "sections": [{"tex": "Tracks/a.png", "w": 720, "h": 100}, {"tex": "Tracks/b.png"}, {"tex": "Tracks/c.png"}]},
        {"id": "t2", "moveid": "up", "sections": [{"tex": "Tracks/a.png"}]},
        {"id": "t3", "moveid": "nowhere", "sections": [{"tex": "Tracks/gone.png"}]}]})");
    std::filesystem::create_directories(folders.resources / "Bekora/Tracks");
    // Only a, b and c are copied, so t3's gone.png stays absent. The directory has to exist by
    // now, as copy_file creates none.
    for (const char* name : {"a", "b", "c"})
      std::filesystem::copy_file(engine::shippedResources() / "Atlases/MatchShell.png",
                                 folders.resources / "Bekora/Tracks" / (std::string(name) + ".png"));
    MakeRound();
    for (int i = 0; i < 3; ++i) {
      engine::Handle<engine::GameObject> piece = engine::GameObject::create("Piece" + std::to_string(i), track->gameObject());
      // The pieces start at 0, -100 and -200, so list order is also the order from top to bottom.
      piece->transform().setLocalPosition({0, -100.f * static_cast<float>(i), 0});
      engine::Handle<EnvironmentTrack> environment = piece->addComponent<EnvironmentTrack>();
      for (int k = 0; k < 2; ++k) {
        engine::Handle<engine::GameObject> slot = engine::GameObject::create("Slot" + std::to_string(k), *piece);
        engine::Handle<TrackSection> section = slot->addComponent<TrackSection>();
        section->TrackTexture = slot->addComponent<engine::ui::TextureWidget>();
        section->TrackTexture->setSize(720, 100);
        environment->trackSections.push_back(section);
      }
      track->TrackList.push_back(environment);
    }
  }
  // Changes the manager's shared choice and returns a copy, which stays as it is when a later call
  // selects another theme.
  Theme theme(const std::string& id) {
    ThemeManager::Instance().SetTheme(id);
    return ThemeManager::Instance().SelectedTheme;
  }
  // Heights are sums of many float steps, so they are rounded to whole units before they are
  // compared.
  std::vector<int> heights() const {
    std::vector<int> y;
    for (const auto& piece : track->TrackList) y.push_back(static_cast<int>(std::lround(piece->transform().localPosition().y)));
    return y;
  }
  // Frames of 0.1 s: the round's state moves the track while it runs; while it is None the
  // test moves it, so pieces stand above their height.
  void run(float seconds) {
    // Rounding the count keeps a float product just under a whole number from losing a frame: 2.5
    // s gives 25 frames.
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 10)); ++frame) {
      // In a running round this call would add a second step of 5 units to the one the frame below
      // already makes.
      if (game->CurrentGameState == GameState::None) track->OnUpdate(0.1f, {0, 0});
      engine.runFrames(1, 0.1);
    }
  }
};

TEST_F(Track, ThePiecesCycleInListOrderOnlyWhileARoundRuns) {
  track->Init(theme("t1"));
  EXPECT_EQ(track->TrackList[0]->LastVisibilePoint, (engine::Vector2{720, 100})) << "the first slot with a height";
  EXPECT_EQ(track->TrackSpeed(), (engine::Vector2{0, 50}));
  game->CurrentGameState = GameState::None;
  // 25 frames of 5 units lift the pieces by 125 from 0, -100 and -200. Piece 0 is by then more
  // than its height up and still keeps its place.
  run(2.5f);
  EXPECT_EQ(heights(), (std::vector<int>{125, 25, -75})) << "no recycling while the state is None";
  game->CurrentGameState = GameState::Start;
  // One frame raises the pieces to 130, 30 and -70. Piece 0 is then put one height below the
  // lowest, at -70 - 100 = -170.
  run(0.1f);
  EXPECT_EQ(heights(), (std::vector<int>{-170, 30, -70})) << "piece 0 goes below piece 2";
  // Twenty frames add 100: piece 0 climbs from -170 to -70 and piece 2 from -70 to 30. Piece 1
  // would reach 130 but is moved under piece 0, to -170. After the move the two climb together, so
  // the result does not depend on the frame in which it happened.
  run(2.f);
  EXPECT_EQ(heights(), (std::vector<int>{-70, -170, 30})) << "then piece 1 below piece 0";
}

TEST_F(Track, EachPieceShowsItsOwnSectionOnEverySlotAndHidesSlotsBeyondTheThemesSections) {
  track->Init(theme("t1"));
  for (const auto& piece : track->TrackList)
    for (const auto& slot : piece->trackSections) EXPECT_TRUE(slot->gameObject().activeSelf());
  // A reference and not a copy, so that its address can be compared below: the same address from a
  // second call means the parsed list was kept.
  const std::vector<BGSectionPtr>& sections = ThemeCatalogue::Entries()[0]->BGSections();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[1]->Texture(), "Bekora/Tracks/b.png");
  EXPECT_EQ(sections[0]->Height(), 100);
  EXPECT_EQ(sections[1]->Width(), 0) << "an absent number reads 0";
  EXPECT_EQ(&ThemeCatalogue::Entries()[0]->BGSections(), &sections) << "parsed once";
  EXPECT_EQ(ThemeCatalogue::Entries()[0]->Decals()[0]->Offset(), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(ThemeCatalogue::Entries()[0]->Decals()[0]->SpeedMultiplier(), 0.5f);
  EXPECT_TRUE(logged.lines.empty());
  EXPECT_TRUE(track->TrackList[2]->trackSections[1]->TrackTexture->texture()) << "the shipped picture";

  // Init runs again on the same pieces, so slots that t1 switched on have to be switched off here,
  // not merely left as they were created.
  track->Init(theme("t2"));
  EXPECT_TRUE(track->TrackList[0]->trackSections[0]->gameObject().activeSelf());
  EXPECT_FALSE(track->TrackList[0]->trackSections[1]->gameObject().activeSelf()) << "one section, two slots";
  EXPECT_FALSE(track->TrackList[1]->trackSections[0]->gameObject().activeSelf()) << "no section for piece 1";
  EXPECT_EQ(logged.lines, (std::vector<std::string>{"theme t2 has no section for track piece 1",
                                                    "theme t2 has no section for track piece 2"}));
  // Emptied so that the checks below see t3's lines alone.
  logged.lines.clear();
  track->Init(theme("t3"));
  // The missing move config is logged ahead of the missing picture. Only the first two lines are
  // checked, because t3 also has one section for three pieces and further lines can follow.
  EXPECT_EQ(logged.lines.front(), "track move config not present : nowhere");
  EXPECT_EQ(logged.lines[1], "track section picture not present : Bekora/Tracks/gone.png");
  // This slot showed a.png under t2, so an empty texture means that a failed lookup also clears
  // the old picture.
  EXPECT_FALSE(track->TrackList[0]->trackSections[0]->TrackTexture->texture()) << "nothing fetched for a path";
}

// The scene's own pieces over the shipped themes, move config and pictures.
class ShippedTrack : public TrackWorld {
 protected:
  ShippedTrack() {
    // The root is switched before MakeRound, or the round would wake with the shipped documents
    // out of its reach.
    engine::Resources::setRoot(engine::shippedResources());
    MakeRound();
    BuildTrackPieces(*track);
    engine.runFrames(1, 1.0 / 30);  // the round's state starts as None
  }
};

TEST_F(ShippedTrack, EveryThemeSkinsThePiecesWithItsPicturesAndScrollsThemUpKeepingTheWholeScreenCovered) {
  ASSERT_EQ(track->TrackList.size(), static_cast<std::size_t>(kTrackPieces));
  // Kept to restack the pieces before each theme, since a run leaves them scrolled and recycled.
  std::vector<engine::Vector3> stacked;
  for (const engine::Handle<EnvironmentTrack>& piece : track->TrackList) stacked.push_back(piece->transform().localPosition());
  EXPECT_EQ(stacked, (std::vector<engine::Vector3>{{0, 0, 0}, {0, -900, 0}, {0, -1800, 0}})) << "one piece height apart";
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  ASSERT_EQ(themes.size(), 3u);
  for (const std::shared_ptr<ThemeRecord>& record : themes) {
    SCOPED_TRACE(*record->Id());
    for (std::size_t i = 0; i < stacked.size(); ++i) track->TrackList[i]->transform().setLocalPosition(stacked[i]);
    ThemeManager::Instance().SetTheme(*record->Id());
    track->Init(ThemeManager::Instance().SelectedTheme);
    for (const engine::Handle<EnvironmentTrack>& piece : track->TrackList) {
      const std::shared_ptr<engine::Texture> picture = piece->trackSections[0]->TrackTexture->texture();
      // An ASSERT, because the next check reads through the picture.
      ASSERT_TRUE(picture) << "piece " << piece->TrackIndex;
      EXPECT_EQ(picture->height(), kObstacleAreaHeight);
      EXPECT_EQ(piece->LastVisibilePoint.y, static_cast<float>(kObstacleAreaHeight));
    }
    EXPECT_GT(track->TrackSpeed().y, 0) << "recycling puts a piece that went up below the others";
    game->CurrentGameState = GameState::Start;
    int recycled = 0;
    for (int frame = 0; frame < 600; ++frame) {
      std::vector<float> ys;
      for (const engine::Handle<EnvironmentTrack>& piece : track->TrackList) ys.push_back(piece->transform().localPosition().y);
      engine.runFrames(1, 1.0 / 30);
      // The speed was checked to be upward, so a piece that ends a frame lower than it began was
      // recycled, and the comparison adds 1 for it.
      for (std::size_t i = 0; i < ys.size(); ++i) recycled += track->TrackList[i]->transform().localPosition().y < ys[i];
      // The portrait screen, from -640 to 640 (the lanes' -450 to 450 among it), lies inside
      // the pictures' spans with no gap.
      std::vector<float> centres;
      for (const engine::Handle<EnvironmentTrack>& piece : track->TrackList)
        centres.push_back(piece->transform().localPosition().y + piece->trackSections[0]->transform().localPosition().y);
      std::sort(centres.begin(), centres.end());
      const float half = kObstacleAreaHeight / 2.f, screen = engine::ui::Root::kPortraitHeight / 2.f;
      float covered = centres.front() - half;
      // Walks the sorted spans upward and extends the cover by each that starts where it ended.
      // With a height of 900 and centres at -1000, -100 and 800, the cover grows from -1450 to
      // -550, 350 and 1250, past the screen's 640. At a gap it stops growing. The half unit lets
      // spans that float rounding pulled slightly apart still count as touching.
      for (float y : centres)
        if (y - half <= covered + 0.5f) covered = std::max(covered, y + half);
      ASSERT_GE(covered, screen) << "frame " << frame;
      // The cover is measured from the lowest edge, so that edge must itself lie at or below the
      // bottom of the screen.
      ASSERT_LE(centres.front() - half, -screen) << "frame " << frame;
    }
    // The count is over the pieces together. They take turns in list order, so three recyclings
    // make one full round.
    EXPECT_GE(recycled, 3) << "20 s at the track's speed take every piece round";
    game->CurrentGameState = GameState::None;
  }
  // The text after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
}

}  // namespace
}  // namespace jollivo::bekora
