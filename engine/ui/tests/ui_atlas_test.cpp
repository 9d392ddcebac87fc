// Atlases from resources: how a sprite finds its picture, and the atlases that are refused.
#include <fstream>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/DrawList.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

// Resources and Atlases are reached through static calls, so the constructor and destructor both
// clear them: a test neither inherits atlases nor leaves its own behind. Members are built before
// the constructor body runs and destroyed after the destructor body, so the folder exists whenever
// the root points at it.
class AtlasTest : public testing::UiTest {
 protected:
  AtlasTest() {
    Atlases::reset();
    Resources::setRoot(folder.path);
  }
  ~AtlasTest() override {
    Atlases::reset();
    Resources::setRoot({});
  }

  // The parent directories come first because an ofstream does not create them. Binary mode keeps
  // the PNG bytes from newline translation, and the temporary stream closes at the end of its
  // statement, so the file is complete on return.
  void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((folder.path / path).parent_path());
    std::ofstream(folder.path / path, std::ios::binary) << bytes;
  }
  // An atlas of a w x h picture whose sprites' places are given as the table's entries.
  void atlas(const std::string& path, int w, int h, const std::string& sprites) {
    // The entries are pasted in as they stand, which lets a test write a table that has to be
    // refused.
    write(path + ".json", "{\"sprites\": {" + sprites + "}}");
    write(path + ".png", Texture(w, h).encodeToPNG());
  }
  // Counts lines instead of answering yes or no, so that a result of 1 shows both that the error
  // was logged and that it was not repeated. Lines at other levels are left out even when their
  // text matches.
  int errorsAbout(std::string_view part) const {
    int count = 0;
    for (auto& [level, text] : log.lines()) count += level == LogLevel::Error && text.find(part) != std::string::npos;
    return count;
  }

  engine::testing::TempFolder folder;
  engine::testing::LogCapture log;
};

TEST_F(AtlasTest, ASpriteFindsItsScenesPictureBeforeTheSharedOneAndTwoGamesNamesNeverMeet) {
  // The three cups are 8, 16 and 32 wide, so the width of the frame found tells which atlas it
  // came from. Only the shared atlas has a coin.
  atlas("Atlases/App", 64, 64, R"("cup": {"x": 0, "y": 0, "w": 8, "h": 8}, "coin": {"x": 8, "y": 0, "w": 4, "h": 4})");
  atlas("Atlases/GameA", 64, 64, R"("cup": {"x": 0, "y": 0, "w": 16, "h": 16})");
  atlas("Atlases/GameB", 64, 64, R"("cup": {"x": 0, "y": 0, "w": 32, "h": 32})");
  Atlases::setShared({"Atlases/App"});
  Atlases::forScene("GameA", {"Atlases/GameA"});
  // The missing atlas is listed first, so GameB's cup is found only if the search goes on past it.
  Atlases::forScene("GameB", {"Atlases/Missing", "Atlases/GameB"});
  auto place = [](const char* sprite) {
    Handle<Sprite> s = GameObject::create(std::string("holder of ") + sprite)->addComponent<Sprite>();
    s->setSpriteName(sprite);
  };
  SceneManager::registerScene("GameA", [&] { place("cup"); place("coin"); });
  SceneManager::registerScene("GameB", [&] { place("cup"); });
  // Both scenes are loaded additively and stay live together, each holding a sprite named "cup".
  SceneManager::loadScene("GameA", LoadSceneMode::Additive);
  SceneManager::loadScene("GameB", LoadSceneMode::Additive);
  engine.step(1.0 / 60);
  // Gives 0 when no object matches or its sprite has no frame. No atlas here has a sprite of that
  // width, so a failed search cannot pass for a find.
  auto sizeOf = [](const char* scene, const char* name) {
    for (const Handle<GameObject>& root : SceneManager::sceneByName(scene).rootObjects())
      if (root->name() == std::string("holder of ") + name)
        if (const SpriteFrame* f = root->getComponent<Sprite>()->frame()) return f->width;
    return 0;
  };
  EXPECT_EQ(sizeOf("GameA", "cup"), 16);
  EXPECT_EQ(sizeOf("GameB", "cup"), 32) << "an atlas that is missing is passed over";
  EXPECT_EQ(sizeOf("GameA", "coin"), 4) << "what the game lacks comes from the shared atlases";

  Handle<Sprite> loose = sprite("cup", 10, 10);  // the engine's first scene names no atlases
  loose->setSpriteName("cup");
  ASSERT_NE(loose->frame(), nullptr);
  EXPECT_EQ(loose->frame()->width, 8);
  // This atlas has no "cup", while the shared one has just answered with it, so a null frame means
  // the shared atlas was not asked.
  auto own = std::make_shared<Atlas>();
  own->sprites["other"] = SpriteFrame(2, 2);
  loose->setAtlas(own);
  EXPECT_EQ(loose->frame(), nullptr) << "a sprite with an atlas of its own looks nowhere else";
}

TEST_F(AtlasTest, TheDrawListSamplesTheFoundAtlasAtTheTablesPlaceTurnedOver) {
  atlas("Atlases/App", 100, 50, R"("bar": {"x": 10, "y": 0, "w": 20, "h": 10, "border": [2, 3, 4, 5]})");
  Atlases::setShared({"Atlases/App"});
  Handle<Sprite> bar = sprite("bar", 200, 100);
  bar->setSpriteName("bar");
  ASSERT_NE(bar->frame(), nullptr);
  // The table counts y from the top and the uv from the bottom: x is 10/100 = 0.1, the width
  // 20/100 = 0.2, the height 10/50 = 0.2, and y is (50 - 0 - 10)/50 = 0.8.
  EXPECT_EQ(bar->frame()->uv, (Rect{0.1f, 0.8f, 0.2f, 0.2f})) << "row 0 of a picture is its bottom";
  EXPECT_EQ(bar->border(), (Vector4{2, 3, 4, 5}));
  const DrawList list = buildDrawList();
  ASSERT_EQ(list.items.size(), 1u);
  ASSERT_NE(list.items[0].texture, nullptr);
  EXPECT_EQ(list.items[0].texture, Atlases::picture(*Atlases::load("Atlases/App")));
  EXPECT_EQ(list.items[0].texture->width(), 100);
}

TEST_F(AtlasTest, AResetLeavesTheAtlasesLiveSpritesHoldDrawableDecodedOrNot) {
  Texture red(4, 4);
  // One pixel off the middle line also shows up a flipped picture: in 4 rows, row 2 would land on
  // row 1.
  red.setPixel(1, 2, Color32{255, 0, 0, 255});
  for (const char* path : {"Atlases/Drawn", "Atlases/Undrawn"}) {
    write(std::string(path) + ".json", R"({"sprites": {"dot": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    write(std::string(path) + ".png", red.encodeToPNG());
  }
  Handle<Sprite> drawn = sprite("drawn", 4, 4), undrawn = sprite("undrawn", 4, 4);
  drawn->setAtlas(Atlases::load("Atlases/Drawn"));
  undrawn->setAtlas(Atlases::load("Atlases/Undrawn"));
  for (Handle<Sprite> s : {drawn, undrawn}) s->setSpriteName("dot");
  // An inactive sprite is not in the draw list, so its picture is still undecoded when the reset
  // comes. The two sprites cover both states an atlas can be in at that moment.
  undrawn->gameObject().setActive(false);
  ASSERT_EQ(buildDrawList().items.size(), 1u);  // decodes the drawn one's picture only
  Atlases::reset();
  undrawn->gameObject().setActive(true);
  // The undrawn picture is first needed here, after the library has let go of its atlas, so the
  // atlas the sprite holds must be enough to decode it.
  const DrawList list = buildDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  for (const DrawItem& item : list.items) {
    ASSERT_NE(item.texture, nullptr) << "a sprite drew as the named box after the reset";
    EXPECT_EQ(item.texture->pixel(1, 2).r, 255);
  }
  EXPECT_EQ(Atlases::pictureSize(*undrawn->atlas()).width, 4);
  EXPECT_NE(Atlases::load("Atlases/Undrawn"), undrawn->atlas()) << "the library itself forgot it";
}

TEST_F(AtlasTest, AnAtlasPictureIsDecodedWhenFirstDrawnAndBrokenPixelsDrawAsBoxesOnce) {
  Texture red(30, 20);
  // Row 19 is the top one of 20, so a picture decoded upside down would have this pixel in row 0.
  red.setPixel(3, 19, Color32{255, 0, 0, 255});
  write("Atlases/App.json", R"({"sprites": {"bar": {"x": 0, "y": 0, "w": 10, "h": 10}}})");
  write("Atlases/App.png", red.encodeToPNG());
  // A header that reads 30 x 20, with its pixel data cut off.
  write("Atlases/Torn.json", R"({"sprites": {"cup": {"x": 0, "y": 0, "w": 10, "h": 10}}})");
  // A PNG's signature and header chunk take its first 33 bytes, so a cut at 60 leaves the size
  // readable and breaks what follows.
  write("Atlases/Torn.png", red.encodeToPNG().substr(0, 60));
  Atlases::setShared({"Atlases/App", "Atlases/Torn"});
  Handle<Sprite> bar = sprite("bar", 10, 10), cup = sprite("cup", 10, 10);
  bar->setSpriteName("bar");
  cup->setSpriteName("cup");
  ASSERT_NE(bar->frame(), nullptr);
  ASSERT_NE(cup->frame(), nullptr) << "a picture's size is its header's";
  for (const char* path : {"Atlases/App", "Atlases/Torn"}) {
    const auto atlas = Atlases::load(path);
    ASSERT_NE(atlas, nullptr) << path;
    // While this object is in scope, picture() answers null for an undecoded atlas and does not
    // decode it. The sizes are still known, as they come from the header.
    Atlases::KeepUndecoded look;
    EXPECT_EQ(Atlases::picture(*atlas), nullptr) << path << ": nothing drew, nothing was decoded";
    EXPECT_EQ(Atlases::pictureSize(*atlas).width, 30) << path;
    EXPECT_EQ(Atlases::pictureSize(*atlas).height, 20) << path;
  }
  {
    Atlases::KeepUndecoded namesOnly;
    const DrawList list = buildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].spriteName, "bar");
    EXPECT_EQ(list.items[0].texture, nullptr) << "a list built to be read decodes nothing";
    EXPECT_EQ(Atlases::picture(*Atlases::load("Atlases/App")), nullptr);
  }
  // The guard's scope has ended, so the first pass decodes. The second pass shows that a failed
  // decode is remembered: the list comes out the same, and the error count after the loop is still
  // 1.
  for (int frame = 0; frame < 2; ++frame) {
    const DrawList list = buildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    ASSERT_NE(list.items[0].texture, nullptr);
    EXPECT_EQ(list.items[0].texture, Atlases::picture(*Atlases::load("Atlases/App")));
    EXPECT_EQ(list.items[0].texture->name(), "App");
    EXPECT_EQ(list.items[0].texture->pixel(3, 19).r, 255) << "the picture's own pixels";
    EXPECT_EQ(list.items[1].texture, nullptr) << "the torn picture draws as the named box";
  }
  // This message names the atlas by the last part of its path, whereas a refusal gives the whole
  // path.
  EXPECT_EQ(errorsAbout("atlas \"Torn\": its picture does not decode"), 1) << "said once";
}

TEST_F(AtlasTest, AnAtlasThatCannotBeUsedIsRefusedOnceByNameAndTheOthersGoOn) {
  // The reason is a piece of text that has to occur in exactly one error of the whole run, so a
  // new row needs wording that no other row's error contains.
  struct Case {
    const char* path;
    int w, h;
    const char* sprites;
    const char* reason;
  };
  // Each row breaks one rule. Outside ends at 60 + 8 = 68 in a picture 64 wide; Huge is one pixel
  // over in width alone; Border has 5 + 5 = 10 across a sprite 8 wide, though each 5 would fit by
  // itself.
  const Case cases[] = {
      {"Atlases/Outside", 64, 64, R"("cup": {"x": 60, "y": 0, "w": 8, "h": 8})", "at 60, 0 size 8 x 8 reaches outside its 64 x 64 picture"},
      {"Atlases/Negative", 64, 64, R"("cup": {"x": -1, "y": 0, "w": 8, "h": 8})", "at -1, 0 size 8 x 8"},
      {"Atlases/Huge", 4097, 1, R"("cup": {"x": 0, "y": 0, "w": 1, "h": 1})", "4097 x 1, over 4096 x 4096"},
      {"Atlases/Fraction", 64, 64, R"("cup": {"x": 0.5, "y": 0, "w": 8, "h": 8})", "needs whole x, y"},
      {"Atlases/Border", 64, 64, R"("cup": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [5, 0, 5, 0]})",
       "border of four sizes that fit"},
  };
  for (const Case& c : cases) atlas(c.path, c.w, c.h, c.sprites);
  // The table is cut short but the picture is good, so the table alone is to blame. NoPicture is
  // the reverse, and Absent has neither file and is reported for its table.
  write("Atlases/Broken.json", "{\"sprites\": ");
  write("Atlases/Broken.png", Texture(4, 4).encodeToPNG());
  write("Atlases/NoPicture.json", R"({"sprites": {}})");
  atlas("Atlases/Good", 64, 64, R"("coin": {"x": 0, "y": 0, "w": 8, "h": 8})");
  // Good goes last, so the coin is found only if the search passes every refused atlas before it.
  std::vector<std::string> shared;
  for (const Case& c : cases) shared.push_back(c.path);
  for (const char* more : {"Atlases/Broken", "Atlases/NoPicture", "Atlases/Absent", "Atlases/Good"})
    shared.push_back(more);
  Atlases::setShared(shared);

  Handle<Sprite> coin = sprite("coin", 8, 8);
  coin->setSpriteName("coin");
  // Repeated lookups and lists would repeat the errors if a refusal were not remembered; the
  // counts below all expect 1.
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_NE(coin->frame(), nullptr) << "a refused atlas takes nothing from the others";
    buildDrawList();
  }
  for (const Case& c : cases) {
    EXPECT_EQ(errorsAbout(std::string("atlas \"") + c.path + "\" refused"), 1) << c.path;
    EXPECT_EQ(errorsAbout(c.reason), 1) << c.path;
  }
  EXPECT_EQ(errorsAbout("atlas \"Atlases/Broken\" refused: its frame table is not an object"), 1);
  EXPECT_EQ(errorsAbout("atlas \"Atlases/NoPicture\" refused: its picture is missing"), 1);
  EXPECT_EQ(errorsAbout("atlas \"Atlases/Absent\" refused: its frame table is missing"), 1);
  EXPECT_EQ(Atlases::load("Atlases/Outside"), nullptr);
}

TEST_F(AtlasTest, AMissingPictureIsAnErrorOncePerNameOnlyWhileReportingIsOn) {
  Handle<Sprite> a = sprite("a", 8, 8), b = sprite("b", 8, 8);
  a->setSpriteName("heart");
  b->setSpriteName("heart");
  buildDrawList();
  EXPECT_EQ(errorsAbout("no picture"), 0) << "tests draw named boxes quietly";
  // The quiet build above must not use up the one report for "heart": the error still has to come
  // once reporting is on. Two sprites over three frames then give a single line.
  Atlases::setReportMissing(true);
  for (int frame = 0; frame < 3; ++frame) buildDrawList();
  EXPECT_EQ(errorsAbout("no picture \"heart\" in the atlases of scene \"Untitled\""), 1);
  // Sprite a still misses "heart", which has been reported, so only the new name adds an error and
  // the total is 2.
  b->setSpriteName("bomb");
  buildDrawList();
  EXPECT_EQ(errorsAbout("no picture \"bomb\""), 1);
  EXPECT_EQ(errorsAbout("no picture"), 2);
}

}  // namespace
}  // namespace engine::ui
