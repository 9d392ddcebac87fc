#pragma once
// A skeletal figure on a game object: its data (SkeletonData.h), a skin, animation tracks and
// the boxes its slots draw; and BoneFollower, which keeps an object on one of its bones.
//
// Guarantees:
// - setAnimation puts the animation on the track at once: it is the current one from that
//   call on, shows its first pose after apply() (the old one while a mix has not begun), and
//   its time runs from the next animation
//   step (SkeletonRuntime.h), so it completes its own duration of game time after the call.
// - A track entry raises start at its first step, an event at each of its animation's event
//   times, and complete at the end of its duration; a looping entry raises complete at the end
//   of every loop, so a 0.5-s loop completes at 0.5, 1.0, 1.5 s. A single pass holds its last
//   pose. Handlers of the entry run before those of the component.
// - A change of what the figure draws (its pose, a slot's colour or attachment, its skin, data
//   or drawing fields) moves the draw clock (engine/DrawChanges.h); a held pose does not.
// - Time moves by the frame's scaled delta times the component's timeScale: either at 0
//   freezes the tracks and their events, which go on where they were.
// - Mixing: an animation set while another plays blends from the old pose to the new over the
//   entry's mix duration (the component's pair or default mix, else the data's; 0 for none),
//   linearly; the old one raises nothing more.
// - An unknown animation or skin name is logged and changes nothing; setAnimation then gives
//   an empty entry and the previous animation goes on.
// - Entries are handles: once an entry leaves its track (replaced, cleared, new data, the
//   component destroyed) it reads as none and none of its handlers runs again.
// Main thread only.
//
//   Handle<SkeletonAnimation> worm = object->addComponent<SkeletonAnimation>();
//   worm->setSkeletonData(SkeletonData::load("Scurrier/Worm").data);
//   worm->setAnimation(0, "bite", false).onComplete([](TrackEntry) { bitten(); });
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRuntime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::anim {

namespace detail {
struct Entry;
}

// One animation on a track. Reads as none (false, defaults) once it has left its track.
class TrackEntry {
 public:
  TrackEntry() = default;
  explicit operator bool() const;
  friend bool operator==(const TrackEntry& a, const TrackEntry& b) {
    return !a.entry_.owner_before(b.entry_) && !b.entry_.owner_before(a.entry_);
  }

  std::string animationName() const;
  bool loop() const;
  float duration() const;    // of the animation
  float trackTime() const;   // seconds it has run, loops included
  int trackIndex() const;
  float mixDuration() const;
  void setMixDuration(float seconds);  // negative counts as 0; acts when the entry first steps

  // Handlers of this entry; nothing is added to an entry that is gone.
  void onStart(std::function<void(TrackEntry)> handler) const;
  void onComplete(std::function<void(TrackEntry)> handler) const;
  void onEvent(std::function<void(TrackEntry, const EventData&)> handler) const;

 private:
  friend class SkeletonAnimation;
  explicit TrackEntry(std::weak_ptr<detail::Entry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<detail::Entry> entry_;
};

class SkeletonAnimation : public Animated {
 public:
  SkeletonAnimation();
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  // --- data and skin ---
  // Takes the data and re-initialises from it (none leaves the figure empty).
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
  // Rebuilds the figure from its data: set-up pose, the default skin, empty tracks. The old
  // entries leave their tracks without raising complete.
  void initialize();
  bool valid() const { return data_ != nullptr; }

  // By name; the skin "default" fills the slots a skin leaves out.
  bool setSkin(std::string_view name);
  // A skin made of parts (an outfit): for each slot, the last part that has its attachment.
  // Unknown parts are logged and left out; with no known part the skin stays.
  bool setSkin(std::span<const std::string> parts);
  const std::string& skinName() const { return skinName_; }

  // --- tracks ---
  TrackEntry setAnimation(int track, std::string_view name, bool loop);
  // After the entry last queued on the track: when it next completes, plus `delay` seconds;
  // on an empty track, as setAnimation.
  TrackEntry addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  // Empties the track at once, pose as it is; its entries raise nothing more.
  void clearTrack(int track);
  void clearTracks();
  TrackEntry current(int track = 0) const;
  std::string currentAnimationName(int track = 0) const;  // empty when the track is empty

  // Mix durations used by setAnimation and addAnimation when this figure changes animation.
  void setDefaultMix(float seconds) { defaultMix_ = seconds; }
  void setMix(std::string_view from, std::string_view to, float seconds);
  float mixFor(std::string_view from, std::string_view to) const;

  float timeScale = 1;

  // --- pose ---
  void setToSetupPose();       // bones and slots
  void setSlotsToSetupPose();  // slot colours and attachments
  // Poses the bones from the tracks as they stand, without moving time.
  void apply();

  // Where the bone is in the world (its object's transform applied), none for no such bone.
  std::optional<Vector3> boneWorldPosition(std::string_view bone) const;
  // In the figure's own space (its object's local space).
  std::optional<Vector2> bonePosition(std::string_view bone) const;
  bool setSlotColor(std::string_view slot, Color color);
  std::optional<Color> slotColor(std::string_view slot) const;

  // --- drawing ---
  Drawn<std::string> sortingLayer = std::string("Default");
  Drawn<int> sortingOrder = 0;
  Drawn<bool> rendererEnabled = true;
  // The boxes of the slots that show an attachment, in slot order, in world space.
  void appendDrawItems(std::vector<WorldItem>& out) const override;
  int drawLayer() const override { return sortingLayerIndex(sortingLayer); }
  int drawOrder() const override { return sortingOrder; }

  // Raised for every entry of every track, after the entry's own handlers.
  Event<TrackEntry> onStart;
  Event<TrackEntry> onComplete;
  Event<TrackEntry, const EventData&> onEvent;

 protected:
  void advance(float dt) override;

 private:
  struct Track;
  struct BoneWorld {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    bool operator==(const BoneWorld&) const = default;
  };
  struct SlotState {
    Color color;
    std::string attachment;
    bool operator==(const SlotState&) const = default;
  };

  std::shared_ptr<detail::Entry> makeEntry(int track, const AnimationData& animation, bool loop);
  Track* track(int index, bool create);
  void raise(const std::shared_ptr<detail::Entry>& entry, double before, double after);
  void pose(const detail::Entry& entry, std::vector<Vector2>& offsets) const;
  void updateWorld();
  const AttachmentData* attachmentOf(int slot) const;
  void dropEntries();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<const SkinData*> skin_;  // parts, later ones first in priority
  std::string skinName_;
  std::vector<std::unique_ptr<Track>> tracks_;
  std::vector<MixData> mixes_;
  float defaultMix_ = -1;  // below 0: the data's
  std::vector<Vector2> offsets_, scratchFrom_, scratchTo_;
  std::vector<BoneWorld> world_;
  std::vector<SlotState> slots_;
};

// Keeps its object on a bone of a skeleton, in the animation step after the skeletons move.
// Without a skeleton, or with a bone the skeleton lacks, it is not valid and stays put.
class BoneFollower : public Animated {
 public:
  void setSkeleton(Handle<SkeletonAnimation> skeleton) {
    skeleton_ = skeleton;
    follow();
  }
  void setBone(std::string bone) {
    bone_ = std::move(bone);
    follow();
  }
  Handle<SkeletonAnimation> skeleton() const { return skeleton_; }
  const std::string& bone() const { return bone_; }
  bool valid() const;
  // Moves onto the bone now.
  void follow();

 protected:
  void advance(float) override { follow(); }
  int pass() const override { return 1; }

 private:
  Handle<SkeletonAnimation> skeleton_;
  std::string bone_;
};

}  // namespace engine::anim
