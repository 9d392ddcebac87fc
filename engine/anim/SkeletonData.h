#pragma once
// Skeleton data: the bones, slots, skins and animations of one 2D figure, read from one JSON
// file per figure and shared, unchanged, by every figure that shows it.
//
// Guarantees: a loaded SkeletonData is complete and consistent: every parent, bone, slot and
// skin it names exists, bones form a tree, durations and times are not negative, keys are in
// time order. Bad data is refused with a message naming what is wrong; nothing half-read is
// ever handed out. Any thread (the data is immutable once made).
//
// The format (every field but the names is optional; angles in degrees, colours "RRGGBBAA"):
//
//   {
//     "bones": [
//       {"name": "root"},
//       {"name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0, "scaleX": 1, "scaleY": 1},
//       {"name": "crown", "parent": "body", "y": 30}
//     ],
//     "slots": [                                  // in draw order, first drawn first
//       {"name": "body", "bone": "body", "attachment": "body", "color": "ffffffff"}
//     ],
//     "skins": {                                  // skin -> slot -> attachment name -> attachment
//       "default": {"body": {"body": {"width": 40, "height": 60}}},
//       "red": {"body": {"body": {"width": 40, "height": 60, "sprite": "bull_red"}}}
//     },
//     "animations": {
//       "run": {"duration": 0.5,
//               "events": [{"time": 0.25, "name": "step"}],
//               "bones": {"body": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 4}]}}
//     },
//     "mix": {"default": 0.2, "pairs": [{"from": "run", "to": "push", "duration": 0.1}]}
//   }
//
// Keyed bone values are offsets from the bone's set-up position, interpolated linearly between
// keys and held before the first and after the last. A slot shows the attachment its name
// selects in the current skin, else in the skin "default"; an attachment is a box of a size,
// drawn with its sprite when it names one. engine/anim/tests/fixtures/Figure.json is a
// complete example.
//
//   auto loaded = SkeletonData::load("Hornclash/Bull_SkeletonData/" + id);
//   if (!loaded) engine::logWarning(loaded.error); else bull->setSkeletonData(loaded.data);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::anim {

struct BoneData {
  std::string name;
  int parent = -1;  // index into bones, -1 for a root; parents come before their children
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // empty: the slot shows nothing in its set-up pose
  Color color = Color::white();
};

struct AttachmentData {
  std::string name;
  float width = 0, height = 0;
  std::string sprite;  // empty: a plain box
};

struct SkinData {
  struct Entry {
    int slot = 0;
    AttachmentData attachment;
  };
  std::string name;
  std::vector<Entry> entries;
  const AttachmentData* find(int slot, std::string_view attachment) const;
};

struct EventData {
  float time = 0;
  std::string name;
};

struct BoneKey {
  float time = 0, x = 0, y = 0;
};

struct AnimationData {
  struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> keys;  // in time order, at least one
  };
  std::string name;
  float duration = 0;
  std::vector<EventData> events;  // in time order
  std::vector<BoneTimeline> bones;
};

struct MixData {
  std::string from, to;
  float duration = 0;
};

class SkeletonData {
 public:
  struct Loaded {
    std::shared_ptr<const SkeletonData> data;  // none when refused
    std::string error;                         // why, naming the path and the fault
    explicit operator bool() const { return data != nullptr; }
  };

  // From the app's resources by path without extension (Resources.h). The path, which may come
  // from a catalogue, must be relative and free of ".." parts.
  static Loaded load(std::string_view resourcePath);
  // A copy kept under `folder` (the data folder's downloads), by the same kind of path.
  static Loaded loadFile(const std::filesystem::path& folder, std::string_view relativePath);
  // From JSON text; `name` names the figure in messages.
  static Loaded parse(std::string_view json, std::string name);

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  const std::vector<AnimationData>& animations() const { return animations_; }
  float defaultMix() const { return defaultMix_; }
  const std::vector<MixData>& mixes() const { return mixes_; }

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const SkinData* findSkin(std::string_view name) const;
  const AnimationData* findAnimation(std::string_view name) const;
  // The data's own mix from `from` to `to`: the pair's, else the default.
  float mix(std::string_view from, std::string_view to) const;

 private:
  friend class SkeletonDataReader;
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;
  std::vector<AnimationData> animations_;
  float defaultMix_ = 0;
  std::vector<MixData> mixes_;
};

// A path given from outside (a catalogue id joined to a folder): relative, no "..", no empty
// name; "\\" reads as "/". Empty when it is acceptable, else why not.
std::string checkResourcePath(std::string_view path);

}  // namespace engine::anim
