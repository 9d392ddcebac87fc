/*
 * Plays animations on numbered tracks and turns them into bone transforms and drawable boxes. Each
 * step, advance() moves the time of every track's current entry, hands over to queued entries,
 * posts start, event and complete calls, then has apply() blend the tracks into per-bone offsets,
 * which updateWorld() combines with the set-up pose. Tracks own their entries, while handles and
 * posted calls hold weak references and check that the entry is still on its track. Entries and
 * skins point into the skeleton data, so they are dropped whenever the data changes.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/DrawChanges.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/World.h"

namespace engine::anim {

namespace detail {

struct Entry {
  const AnimationData* animation = nullptr;
  int track = 0;
  bool loop = false;
  bool onTrack = true;
  bool started = false;
  bool stepped = false;  // has had a step: events at time 0 have been raised
  int64_t madeInFrame = -1;  // its time runs from the frame after the one it was set in
  // Runs on without wrapping, loops included; pose() folds it into the animation's duration.
  double time = 0;
  float mixDuration = 0;
  double mixTime = 0;
  std::shared_ptr<Entry> from;  // the entry it mixes out of
  // Known only for the front of the queue, as it is measured on the current entry's clock; entries
  // further back keep -1 until they reach the front.
  double startAt = -1;  // queued: the track time of the entry before it at which it takes over
  float delay = 0;
  std::vector<std::function<void(TrackEntry)>> starts, completes;
  std::vector<std::function<void(TrackEntry, const EventData&)>> events;

  // Makes all handles read as none and silences calls already posted. The animation pointer is not
  // read here, so this works even after the data has been released. Dropping `from` keeps a mix
  // one entry deep.
  void leave() {
    onTrack = false;
    from.reset();
    starts.clear();
    completes.clear();
    events.clear();
  }
};

}  // namespace detail

using detail::Entry;

namespace {

// Linear between neighbouring keys and held outside them; the list must not be empty and must be
// in time order. With x 0 at 0 s and x 10 at 2 s, t = 0.5 gives u = 0.25 and x = 2.5. Two keys at
// the same time make a jump: the earlier one shows at that time, the later one just after.
Vector2 sample(const std::vector<BoneKey>& keys, double t) {
  if (t <= keys.front().time) return {keys.front().x, keys.front().y};
  for (size_t i = 1; i < keys.size(); ++i) {
    const BoneKey &a = keys[i - 1], &b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      const float u = span > 0 ? float((t - a.time) / span) : 1;
      return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
    }
  }
  return {keys.back().x, keys.back().y};
}

// Where a queued entry takes over: the end of the pass in progress of the one before it.
double endOfPass(const Entry& e) {
  const double d = e.animation->duration;
  if (d <= 0) return e.time;
  // A single pass that is already over and holding its last pose gives way at its present time,
  // not in the past.
  if (!e.loop) return std::max(d, e.time);
  // A 0.5 s loop at 0.7 s gives (floor(1.4) + 1) * 0.5 = 1.0. The epsilon makes a time a rounding
  // error short of a boundary count as past it, so the wait is then for the following pass.
  return (std::floor(e.time / d + kTimeEpsilon) + 1) * d;
}

std::string figureOf(const SkeletonAnimation& s) {
  return "\"" + s.gameObject().name() + "\"" + (s.skeletonData() ? " (" + s.skeletonData()->name() + ")" : "");
}

template <class Handlers, class... Args>
void runEach(const Object* who, const Handlers& handlers, Args&... args) {
  // The arguments reach every handler as the same lvalues, so none is moved away before the next
  // handler runs.
  for (auto& handler : handlers)
    engine::detail::World::get().guarded(who, "a skeleton event handler", [&] { handler(args...); });
}

}  // namespace

// --- track entries ---

struct SkeletonAnimation::Track {
  // Null when the track is empty. The queue is only filled behind a current entry.
  std::shared_ptr<Entry> current;
  std::vector<std::shared_ptr<Entry>> queue;
};

TrackEntry::operator bool() const {
  auto e = entry_.lock();
  return e && e->onTrack;
}

std::string TrackEntry::animationName() const { return *this ? entry_.lock()->animation->name : std::string(); }
bool TrackEntry::loop() const { return *this && entry_.lock()->loop; }
float TrackEntry::duration() const { return *this ? entry_.lock()->animation->duration : 0; }
float TrackEntry::trackTime() const { return *this ? float(entry_.lock()->time) : 0; }
int TrackEntry::trackIndex() const { return *this ? entry_.lock()->track : -1; }
float TrackEntry::mixDuration() const { return *this ? entry_.lock()->mixDuration : 0; }

// Works while the entry is queued as well, since the takeover in advance() leaves the duration as
// set.
void TrackEntry::setMixDuration(float seconds) {
  if (*this) entry_.lock()->mixDuration = std::max(0.0f, seconds);
}

// Starts are posted by advance(), not by setAnimation(), so a handler added to the handle just
// returned is still in time.
void TrackEntry::onStart(std::function<void(TrackEntry)> handler) const {
  if (*this) entry_.lock()->starts.push_back(std::move(handler));
}
void TrackEntry::onComplete(std::function<void(TrackEntry)> handler) const {
  if (*this) entry_.lock()->completes.push_back(std::move(handler));
}
void TrackEntry::onEvent(std::function<void(TrackEntry, const EventData&)> handler) const {
  if (*this) entry_.lock()->events.push_back(std::move(handler));
}

// --- the figure ---

SkeletonAnimation::SkeletonAnimation() = default;

// The tracks, their entries and the event handlers are not copied: the copy shows the same pose
// and slots but plays nothing until it is given an animation. The skin pointers stay valid because
// the copy shares the data they point into.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Animated(other),
      timeScale(other.timeScale),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      rendererEnabled(other.rendererEnabled),
      data_(other.data_),
      skin_(other.skin_),
      skinName_(other.skinName_),
      mixes_(other.mixes_),
      defaultMix_(other.defaultMix_),
      offsets_(other.offsets_),
      world_(other.world_),
      slots_(other.slots_) {}

// Posted calls capture `this` but test their entry first; taking the entries off their tracks here
// keeps those calls from touching a destroyed component.
SkeletonAnimation::~SkeletonAnimation() { dropEntries(); }

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // The old data may be released here while entries and skin_ still point into it, so initialize()
  // has to follow at once; it discards those pointers without following them.
  data_ = std::move(data);
  initialize();
}

void SkeletonAnimation::dropEntries() {
  for (auto& t : tracks_) {
    if (t->current) t->current->leave();
    for (auto& queued : t->queue) queued->leave();
  }
  tracks_.clear();
}

void SkeletonAnimation::initialize() {
  dropEntries();
  skin_.clear();
  skinName_.clear();
  const size_t bones = data_ ? data_->bones().size() : 0;
  // Sized before updateWorld(), which indexes offsets_ and world_ by bone.
  offsets_.assign(bones, {});
  scratchFrom_.assign(bones, {});
  scratchTo_.assign(bones, {});
  world_.assign(bones, {});
  slots_.clear();
  setSlotsToSetupPose();
  updateWorld();
  // Marked regardless, because without data both helpers above return before they could mark
  // anything.
  DrawChanges::mark();  // another figure, or none
}

bool SkeletonAnimation::setSkin(std::string_view name) {
  const std::string n(name);
  return setSkin(std::span<const std::string>(&n, 1));
}

bool SkeletonAnimation::setSkin(std::span<const std::string> parts) {
  if (!data_) {
    logWarning("no skeleton data on " + figureOf(*this) + "; the skin stays");
    return false;
  }
  std::vector<const SkinData*> found;
  std::string name;
  for (const std::string& part : parts) {
    const SkinData* skin = data_->findSkin(part);
    if (!skin) {
      logWarning("no skin \"" + part + "\" on " + figureOf(*this) + "; left out");
      continue;
    }
    // Only known parts reach the list and the name, so {"body", "nope", "hat"} is named
    // "body+hat".
    found.push_back(skin);
    name += (name.empty() ? "" : "+") + part;
  }
  if (found.empty()) return false;
  // attachmentOf() takes the first match, so reversing gives the last part priority.
  std::reverse(found.begin(), found.end());
  skin_ = std::move(found);
  skinName_ = std::move(name);
  DrawChanges::mark();
  return true;
}

// Needs data and a slot index in range. An empty name means the slot shows nothing, and that does
// not fall through to the default skin.
const AttachmentData* SkeletonAnimation::attachmentOf(int slot) const {
  const std::string& name = slots_[size_t(slot)].attachment;
  if (name.empty()) return nullptr;
  for (const SkinData* skin : skin_)
    if (const AttachmentData* a = skin->find(slot, name)) return a;
  if (const SkinData* fallback = data_->findSkin("default")) return fallback->find(slot, name);
  return nullptr;
}

// --- tracks ---

SkeletonAnimation::Track* SkeletonAnimation::track(int index, bool create) {
  // Growing fills the gap with empty tracks, so asking for track 3 first also makes 0 to 2. Each
  // Track is allocated on its own, so a reference to one survives the growth.
  if (index < 0) return nullptr;
  if (size_t(index) >= tracks_.size()) {
    if (!create) return nullptr;
    while (tracks_.size() <= size_t(index)) tracks_.push_back(std::make_unique<Track>());
  }
  return tracks_[size_t(index)].get();
}

std::shared_ptr<Entry> SkeletonAnimation::makeEntry(int trackIndex, const AnimationData& animation, bool loop) {
  auto e = std::make_shared<Entry>();
  // Points into the skeleton data and is not a copy, so the entry may be read only while that data
  // is held.
  e->animation = &animation;
  e->track = trackIndex;
  e->loop = loop;
  e->madeInFrame = frameOfCall();
  return e;
}

TrackEntry SkeletonAnimation::setAnimation(int trackIndex, std::string_view name, bool loop) {
  // Looked up before anything is touched, so an unknown name leaves the current entry and the
  // queue intact.
  const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (!animation || trackIndex < 0) {
    logWarning("no animation \"" + std::string(name) + "\" on track " + std::to_string(trackIndex) + " of " +
               figureOf(*this) + "; the current one goes on");
    return {};
  }
  Track& t = *track(trackIndex, true);
  for (auto& queued : t.queue) queued->leave();
  t.queue.clear();
  auto e = makeEntry(trackIndex, *animation, loop);
  if (std::shared_ptr<Entry> old = std::move(t.current)) {
    e->mixDuration = std::max(0.0f, mixFor(old->animation->name, animation->name));
    // Has to come before the old entry is stored as `from`: it cuts off the old entry's own mix
    // source, so repeated changes do not build a chain.
    old->leave();
    e->from = std::move(old);  // kept for a mix the caller may still give the entry
  }
  t.current = e;
  return TrackEntry(e);
}

// The lookup does not create the track; an empty or absent one goes to setAnimation(), which
// creates it and ignores the delay.
TrackEntry SkeletonAnimation::addAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
  Track* t = track(trackIndex, false);
  if (!t || !t->current) return setAnimation(trackIndex, name, loop);
  const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (!animation) {
    logWarning("no animation \"" + std::string(name) + "\" to queue on " + figureOf(*this) + "; nothing queued");
    return {};
  }
  const Entry& last = t->queue.empty() ? *t->current : *t->queue.back();
  auto e = makeEntry(trackIndex, *animation, loop);
  e->mixDuration = std::max(0.0f, mixFor(last.animation->name, animation->name));
  e->delay = std::max(0.0f, delay);
  // Behind a single 2 s pass, a delay of 0.25 gives 2.25. Entries queued behind another get their
  // time in advance(), once the one before them is current.
  if (t->queue.empty()) e->startAt = endOfPass(*t->current) + e->delay;
  t->queue.push_back(e);
  return TrackEntry(e);
}

void SkeletonAnimation::clearTrack(int trackIndex) {
  Track* t = track(trackIndex, false);
  if (!t) return;
  if (t->current) t->current->leave();
  for (auto& queued : t->queue) queued->leave();
  // The Track itself stays in place, so the indices of the others do not shift. With no current
  // entry, apply() passes it over.
  t->current.reset();
  t->queue.clear();
}

void SkeletonAnimation::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(int(i));
}

TrackEntry SkeletonAnimation::current(int trackIndex) const {
  if (trackIndex < 0 || size_t(trackIndex) >= tracks_.size()) return {};
  return TrackEntry(tracks_[size_t(trackIndex)]->current);
}

std::string SkeletonAnimation::currentAnimationName(int trackIndex) const { return current(trackIndex).animationName(); }

// Overwriting an existing pair keeps one record for each pair, which mixFor() relies on as it
// returns the first match.
void SkeletonAnimation::setMix(std::string_view from, std::string_view to, float seconds) {
  for (MixData& m : mixes_)
    if (m.from == from && m.to == to) {
      m.duration = seconds;
      return;
    }
  mixes_.push_back({std::string(from), std::string(to), seconds});
}

// The figure's own pair wins, then its default if not negative, then the data. A negative pair
// duration comes back as it is; the callers that make entries clamp it to 0.
float SkeletonAnimation::mixFor(std::string_view from, std::string_view to) const {
  for (const MixData& m : mixes_)
    if (m.from == from && m.to == to) return m.duration;
  if (defaultMix_ >= 0) return defaultMix_;
  return data_ ? data_->mix(from, to) : 0;
}

// --- time ---

void SkeletonAnimation::advance(float dt) {
  if (!data_) return;
  // A negative time scale holds the tracks and does not run them backwards.
  const double step = std::max(0.0, double(dt) * timeScale);
  const int64_t frame = Time::frameCount();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = *tracks_[i];
    // An entry set during this frame waits, so its time starts with the next frame's step.
    if (!t.current || t.current->madeInFrame == frame) continue;
    // The part of the step not yet used up. With a current entry at 0.9, a step of 0.3 and a
    // takeover at 1.0, the old entry uses 0.1 and the next one begins with 0.2, so no time is lost
    // at the change.
    double left = step;
    while (t.current) {
      std::shared_ptr<Entry> e = t.current;
      if (!e->started) {
        e->started = true;
        post([this, w = std::weak_ptr<Entry>(e)] {
          auto entry = w.lock();
          // Tested when the call runs, as the entry may have been replaced since it was posted.
          // This must precede any use of `this`.
          if (!entry || !entry->onTrack) return;
          TrackEntry handle(w);
          // Iterates over a copy because a handler may replace the entry, and leave() would clear
          // the list under the loop.
          runEach(this, std::vector(entry->starts), handle);
          runEach(this, onStart.handlers(), handle);
        });
      }
      if (e->from) {
        e->mixTime += left;
        // The outgoing entry keeps moving while it fades but is not passed to raise(), so it posts
        // nothing more. With a mix of 0, `from` is dropped on the first step.
        e->from->time += left;
        if (e->mixTime + kTimeEpsilon >= e->mixDuration) e->from.reset();
      }
      const double before = e->time;
      double after = before + left;
      std::shared_ptr<Entry> next = t.queue.empty() ? nullptr : t.queue.front();
      if (next && after + kTimeEpsilon >= next->startAt) {
        const double takeover = std::max(before, next->startAt);
        raise(e, before, takeover);
        e->time = takeover;
        left = after - takeover;
        t.queue.erase(t.queue.begin());
        // `next` is still at time 0, so this is the end of its first pass plus the delay: 0.5 s
        // and a delay of 0.1 give 0.6.
        if (!t.queue.empty()) t.queue.front()->startAt = endOfPass(*next) + t.queue.front()->delay;
        e->leave();
        next->from = e;
        // Lifts the wait for the next frame, which applies to entries set directly and not to
        // those taking over from the queue.
        next->madeInFrame = -1;
        t.current = next;
        // Goes round with the remaining time, so several short entries can pass in one step. Each
        // round removes one from the queue, so the loop ends.
        continue;
      }
      e->time = after;
      raise(e, before, after);
      break;
    }
  }
  apply();
}

// Posts the events and completes of the entry between two of its track times, in time order.
void SkeletonAnimation::raise(const std::shared_ptr<Entry>& entry, double before, double after) {
  const std::weak_ptr<Entry> w = entry;
  const bool first = !entry->stepped;
  // Set even by a step of zero length, so only the first step treats events at time 0 as due.
  entry->stepped = true;
  walkClip(
      before, after, first, entry->animation->duration, entry->loop, entry->animation->events,
      [](const EventData& e) { return e.time; },
      [&](const EventData& data) {
        // The event data is copied into the call, which therefore does not depend on the animation
        // still existing when it runs.
        post([this, w, data] {
          auto e = w.lock();
          if (!e || !e->onTrack) return;
          TrackEntry handle(w);
          runEach(this, std::vector(e->events), handle, data);
          runEach(this, onEvent.handlers(), handle, data);
        });
      },
      [&] {
        post([this, w] {
          auto e = w.lock();
          if (!e || !e->onTrack) return;
          TrackEntry handle(w);
          runEach(this, std::vector(e->completes), handle);
          runEach(this, onComplete.handlers(), handle);
        });
      });
}

// --- pose ---

void SkeletonAnimation::pose(const Entry& e, std::vector<Vector2>& offsets) const {
  const double d = e.animation->duration;
  double t = e.time;
  if (d <= 0)
    t = 0;
  else if (e.loop)
    t = std::fmod(t, d);
  else
    t = std::min(t, d);
  for (const AnimationData::BoneTimeline& timeline : e.animation->bones)
    offsets[size_t(timeline.bone)] = sample(timeline.keys, t);
}

void SkeletonAnimation::apply() {
  if (!data_) return;
  const bool any = std::any_of(tracks_.begin(), tracks_.end(), [](auto& t) { return t->current != nullptr; });
  if (!any) return updateWorld();  // an emptied track leaves the pose as it was
  // Offsets are relative to the set-up pose, so zero is that pose. Tracks are then laid over it in
  // index order, the higher ones replacing bones set by the lower.
  std::fill(offsets_.begin(), offsets_.end(), Vector2{});
  for (auto& t : tracks_) {
    const Entry* e = t->current.get();
    if (!e) continue;
    if (e->from && e->mixDuration > 0) {
      // Both sides start from the result of the lower tracks, so a bone moved by only one of the
      // two animations fades to or from that. If the old one has x 10, the new one leaves the bone
      // alone and the lower tracks give 0, then 0.1 s into a 0.4 s mix alpha is 0.25 and x is 7.5.
      scratchFrom_ = offsets_;
      scratchTo_ = offsets_;
      pose(*e->from, scratchFrom_);
      pose(*e, scratchTo_);
      // Capped because apply() can be called after the mix duration was shortened below the time
      // already mixed.
      const float alpha = float(std::min(1.0, e->mixTime / e->mixDuration));
      for (size_t i = 0; i < offsets_.size(); ++i)
        offsets_[i] = scratchFrom_[i] + (scratchTo_[i] - scratchFrom_[i]) * alpha;
    } else {
      pose(*e, offsets_);
    }
  }
  updateWorld();
}

// The tracks keep their entries, so while one is current the next apply() poses the bones again.
// Slots are not touched by animations and stay as set here.
void SkeletonAnimation::setToSetupPose() {
  std::fill(offsets_.begin(), offsets_.end(), Vector2{});
  setSlotsToSetupPose();
  updateWorld();
}

void SkeletonAnimation::setSlotsToSetupPose() {
  if (!data_) return;
  slots_.resize(data_->slots().size());
  bool changed = false;
  for (size_t i = 0; i < slots_.size(); ++i) {
    SlotState setup{data_->slots()[i].color, data_->slots()[i].attachment};
    if (slots_[i] == setup) continue;
    slots_[i] = std::move(setup);
    changed = true;
  }
  if (changed) DrawChanges::mark();
}

// Bones must be listed parents first, since a child reads its parent's transform from the same
// pass. Animation only shifts x and y; rotation and scale come from the data.
void SkeletonAnimation::updateWorld() {
  if (!data_) return;
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  const auto& bones = data_->bones();
  bool moved = false;
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = bones[i];
    const float x = b.x + offsets_[i].x, y = b.y + offsets_[i].y;
    const float cos = std::cos(b.rotation * kRadians), sin = std::sin(b.rotation * kRadians);
    const float la = cos * b.scaleX, lb = -sin * b.scaleY, lc = sin * b.scaleX, ld = cos * b.scaleY;
    BoneWorld w{la, lb, lc, ld, x, y};
    if (b.parent >= 0) {
      const BoneWorld& p = world_[size_t(b.parent)];
      // With a parent at (10, 0) turned by 90 degrees, a child at (5, 0) lands at (10, 5).
      w = {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc, p.c * lb + p.d * ld,
           p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
    }
    // Unchanged bones are skipped, so a held pose does not move the draw clock.
    if (world_[i] == w) continue;
    world_[i] = w;
    moved = true;
  }
  if (moved) DrawChanges::mark();
}

std::optional<Vector2> SkeletonAnimation::bonePosition(std::string_view bone) const {
  const int i = data_ ? data_->findBone(bone) : -1;
  if (i < 0) return std::nullopt;
  return Vector2{world_[size_t(i)].x, world_[size_t(i)].y};
}

std::optional<Vector3> SkeletonAnimation::boneWorldPosition(std::string_view bone) const {
  std::optional<Vector2> local = bonePosition(bone);
  if (!local) return std::nullopt;
  return transform().transformPoint({local->x, local->y, 0});
}

bool SkeletonAnimation::setSlotColor(std::string_view slot, Color color) {
  const int i = data_ ? data_->findSlot(slot) : -1;
  if (i < 0) {
    logWarning("no slot \"" + std::string(slot) + "\" on " + figureOf(*this) + "; no colour set");
    return false;
  }
  // Setting the colour it already has still succeeds but asks for no redraw.
  if (!(slots_[size_t(i)].color == color)) DrawChanges::mark();
  slots_[size_t(i)].color = color;
  return true;
}

std::optional<Color> SkeletonAnimation::slotColor(std::string_view slot) const {
  const int i = data_ ? data_->findSlot(slot) : -1;
  if (i < 0) return std::nullopt;
  return slots_[size_t(i)].color;
}

void SkeletonAnimation::appendDrawItems(std::vector<WorldItem>& out) const {
  if (!rendererEnabled || !data_) return;
  constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const float turn = t.rotation().eulerAngles().z;
  const Handle<GameObject> owner = handleOf(gameObject());
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A slot without an attachment adds no item, so positions in `out` do not match slot indices.
    const AttachmentData* attachment = attachmentOf(int(i));
    if (!attachment) continue;
    const BoneWorld& w = world_[size_t(data_->slots()[i].bone)];
    WorldItem item;
    item.kind = WorldItem::Kind::Box;
    item.position = t.transformPoint({w.x, w.y, 0});
    // (a, c) and (b, d) are the bone's axes, so their lengths are its scale whatever its rotation:
    // an axis of (0, 2) makes a width of 30 into 60. Mirroring is lost here, as lengths and
    // absolute values have no sign.
    item.size = {attachment->width * std::hypot(w.a, w.c) * std::abs(scale.x),
                 attachment->height * std::hypot(w.b, w.d) * std::abs(scale.y)};
    item.rotation = std::atan2(w.c, w.a) * kDegrees + turn;
    item.color = slots_[i].color;
    item.sprite = attachment->sprite;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.owner = owner;
    out.push_back(std::move(item));
  }
}

// --- followers ---

bool BoneFollower::valid() const {
  SkeletonAnimation* s = skeleton_.get();
  return s && s->bonePosition(bone_).has_value();
}

void BoneFollower::follow() {
  SkeletonAnimation* s = skeleton_.get();
  if (!s) return;
  // Sets the world position only; the object keeps its own rotation and scale.
  if (std::optional<Vector3> at = s->boneWorldPosition(bone_)) transform().setPosition(*at);
}

}  // namespace engine::anim
