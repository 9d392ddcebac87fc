/*
 * Runs SkeletonData's three ways in against good and bad input: load by resource id, parse of JSON
 * text under a given name, and loadFile with a folder and a path inside it. They share one
 * contract, a result that tests true and holds the data, or tests false and holds an error
 * message. The first two tests read bones, slots, skins, mixes and events back from loaded data.
 * The last two check refusals, by the wording of the message for bad JSON and by the form of the
 * path for ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "anim_support.h"
#include "engine/SourceTree.h"
#include "engine/anim/SkeletonData.h"

namespace engine::anim {
namespace {

using testing::AnimTest;

TEST_F(AnimTest, TheExampleFigureLoadsByResourcePathWithParentsBeforeChildren) {
  SkeletonData::Loaded loaded = SkeletonData::load("Figure");
  ASSERT_TRUE(loaded) << loaded.error;
  const SkeletonData& d = *loaded.data;
  ASSERT_EQ(d.bones().size(), 5u);
  // The cast keeps the comparison signed. Bone 0 passes just with a negative parent, so the first
  // bone has to be a root, and one forward pass over the list meets a parent before its children.
  for (size_t i = 0; i < d.bones().size(); ++i) EXPECT_LT(d.bones()[i].parent, int(i)) << d.bones()[i].name;
  EXPECT_EQ(d.bones()[size_t(d.findBone("crown"))].parent, d.findBone("head"));
  EXPECT_EQ(d.slots()[size_t(d.findSlot("arm"))].color.a, 128 / 255.0f);
  EXPECT_EQ(d.findSkin("party_hat")->find(d.findSlot("hat"), "hat")->sprite, "hat_party");
  EXPECT_FLOAT_EQ(d.mix("idle", "run"), 0.2f);
  // Mix times have a direction: 0.2 from idle to run does not carry over to run to idle, which
  // reads 0.
  EXPECT_FLOAT_EQ(d.mix("run", "idle"), 0);
  EXPECT_EQ(d.findAnimation("run")->events.at(0).name, "step");
}

TEST_F(AnimTest, BonesListedChildFirstAreOrderedParentsFirst) {
  auto loaded = SkeletonData::parse(R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm", "parent": "root"},
                                                 {"name": "root"}]})",
                                    "reversed");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.data->bones()[0].name, "root");
  EXPECT_EQ(loaded.data->bones()[2].name, "hand");
  // Parent indices refer to the sorted list: root, arm, hand, so hand's parent is 1, where arm
  // ended up.
  EXPECT_EQ(loaded.data->bones()[2].parent, 1);
}

TEST_F(AnimTest, BadDataIsRefusedWithAMessageNamingTheFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "torso"}]})",
       "bone \"arm\" names a missing parent \"torso\""},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", "cycle"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone \"a\" is listed twice"},
      {R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": -1}}})",
       "animation \"walk\" has a negative duration"},
      {R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "events": [{"time": 2, "name": "e"}]}}})",
       "outside the animation's duration"},
      {R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1,
           "bones": {"a": [{"time": 0.5}, {"time": 0.2}]}}}})",
       "not in time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "bones": {"leg": [{"time": 0}]}}}})",
       "missing bone \"leg\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "slot \"s\" names a missing bone"},
      {R"({"bones": [{"name": "a"}], "skins": {"red": {"nope": {}}}})", "skin \"red\" names a missing slot \"nope\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "not RRGGBBAA"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" is not a number"},
      {R"({"bones": []})", "no bones"},
      {R"({"bones": [{"name": "a"}], "mix": {"pairs": [{"from": "a", "to": "b", "duration": 1}]}})",
       "missing animation"},
      {R"({"bones": [)", "is not JSON"},
  };
  for (const Case& c : cases) {
    SkeletonData::Loaded loaded = SkeletonData::parse(c.json, "Bad");
    EXPECT_FALSE(loaded) << c.json;
    // The fragment may sit anywhere in the error, so the text around it can change freely. The
    // name given to parse has to appear in quotes too.
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("\"Bad\""), std::string::npos) << loaded.error;
  }
}

TEST_F(AnimTest, PathsFromOutsideMustStayInsideTheirFolder) {
  // A copy of the figure one level above the resources: reachable only by escaping them.
  const std::filesystem::path outside = std::filesystem::temp_directory_path() / ("jollivo-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(outside / "Skeletons");
  // The process id in the folder name keeps test processes running side by side apart, and
  // overwriting replaces a copy left by an earlier run, where copy_file would otherwise throw.
  std::filesystem::copy_file(engine::sourceRoot() / "engine/anim/tests/fixtures/Figure.json", outside / "Skeletons/Bull.json",
                             std::filesystem::copy_options::overwrite_existing);
  Resources::setRoot(outside / "Skeletons");

  EXPECT_TRUE(SkeletonData::load("Bull"));
  // The first two ids, with their dots folded, lead back to the file that has just loaded, so they
  // are refused for their form and not because nothing is there.
  for (const char* id : {"../Skeletons/Bull", "Skeletons/../../Skeletons/Bull", "/etc/passwd", "", "a//b", "..\\Bull"}) {
    SkeletonData::Loaded loaded = SkeletonData::load(id);
    EXPECT_FALSE(loaded) << id;
    EXPECT_NE(loaded.error.find("not loaded"), std::string::npos) << loaded.error;
  }
  // The boundary is the folder passed in: one level up the same file loads, while a path that
  // climbs out of its folder is refused.
  EXPECT_TRUE(SkeletonData::loadFile(outside, "Skeletons/Bull"));
  EXPECT_FALSE(SkeletonData::loadFile(outside / "Skeletons", "../Skeletons/Bull"));
  EXPECT_FALSE(SkeletonData::loadFile(outside, "Skeletons/Missing"));
  // The checks above are EXPECT, since a failed ASSERT would return before this removal.
  std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace engine::anim
