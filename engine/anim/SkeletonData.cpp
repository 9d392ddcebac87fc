/*
 * Turns the JSON text of one figure into a shared, constant SkeletonData or an error message, and
 * answers lookups by name on the result. load() and loadFile() check the path, fetch the text and
 * hand it to parse(), which runs a SkeletonDataReader over the parsed document. The reader fills
 * the vectors section by section and resolves names against the sections filled before, so the
 * reading order matters. Helpers report a fault by throwing Refused, which parse() turns into a
 * Loaded without data. The find functions are linear searches used both by the reader and by later
 * callers.
 */
#include "engine/anim/SkeletonData.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"

namespace engine::anim {

namespace dom = simdjson::dom;

namespace {

// Not derived from std::exception, so a handler for that type does not catch it; parse() catches
// it by its own name.
struct Refused {
  std::string message;
};

[[noreturn]] void refuse(std::string message) { throw Refused{std::move(message)}; }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Falls back only when the key is absent: a key present with null, text or a list is refused.
// Whole numbers are accepted as well, since simdjson converts integers when asked for a double, so
// 40 and 40.0 give the same float.
float number(dom::object object, std::string_view key, float fallback, const std::string& where) {
  dom::element value;
  if (object[key].get(value) != simdjson::SUCCESS) return fallback;
  double d = 0;
  if (value.get(d) != simdjson::SUCCESS || !std::isfinite(d)) refuse(where + ": " + inQuotes(key) + " is not a number");
  return float(d);
}

// An optional key that is absent gives an empty string, the same result as a key holding "", so
// callers need to test only for empty. A value of another type is refused even when the key is
// optional.
std::string text(dom::object object, std::string_view key, const std::string& where, bool required) {
  dom::element value;
  if (object[key].get(value) != simdjson::SUCCESS) {
    if (required) refuse(where + ": " + inQuotes(key) + " is missing");
    return {};
  }
  std::string_view s;
  if (value.get(s) != simdjson::SUCCESS) refuse(where + ": " + inQuotes(key) + " is not text");
  if (required && s.empty()) refuse(where + ": " + inQuotes(key) + " is empty");
  return std::string(s);
}

dom::object objectOf(dom::element e, const std::string& where) {
  dom::object o;
  if (e.get(o) != simdjson::SUCCESS) refuse(where + " is not an object");
  return o;
}

dom::array arrayOf(dom::element e, const std::string& where) {
  dom::array a;
  if (e.get(a) != simdjson::SUCCESS) refuse(where + " is not a list");
  return a;
}

bool member(dom::object o, std::string_view key, dom::element& out) { return o[key].get(out) == simdjson::SUCCESS; }

Color parseColor(std::string_view hex, const std::string& where) {
  // Checked before any conversion because std::stoi would skip a leading space or take a sign, and
  // would throw an exception that parse() does not catch.
  if (hex.size() != 8 || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(unsigned(c)); }))
    refuse(where + ": colour " + inQuotes(hex) + " is not RRGGBBAA");
  // Digit pair i starts at character 2 * i, and 255 maps to 1. "ff8000ff" gives 1, 128 / 255
  // (about 0.502), 0 and 1.
  auto byte = [&](int i) { return std::stoi(std::string(hex.substr(size_t(i) * 2, 2)), nullptr, 16) / 255.0f; };
  return {byte(0), byte(1), byte(2), byte(3)};
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as no file instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // A stream that failed to open has its fail bit set without end of file, so it ends here. An
  // empty file passes as empty text, which parse() then reports as not JSON.
  if (!in && !in.eof()) return std::nullopt;
  return std::move(s).str();
}

}  // namespace

// Reads one document into a SkeletonData; every fault throws Refused, caught in parse().
class SkeletonDataReader {
 public:
  explicit SkeletonDataReader(SkeletonData& data) : d_(data) {}

  // Slots and bone timelines look up bones, skins look up slots, and mix pairs look up animations,
  // so each section must come after the ones it names. Only "bones" is required.
  void read(dom::object root) {
    dom::element e;
    if (!member(root, "bones", e)) refuse("no \"bones\"");
    readBones(arrayOf(e, "\"bones\""));
    if (member(root, "slots", e)) readSlots(arrayOf(e, "\"slots\""));
    if (member(root, "skins", e)) readSkins(objectOf(e, "\"skins\""));
    if (member(root, "animations", e)) readAnimations(objectOf(e, "\"animations\""));
    if (member(root, "mix", e)) readMix(objectOf(e, "\"mix\""));
  }

 private:
  void readBones(dom::array list) {
    // Parents stay names until the whole list is read, because a child may be listed before its
    // parent.
    std::vector<std::pair<BoneData, std::string>> read;  // bone, parent name
    for (dom::element item : list) {
      dom::object o = objectOf(item, "a bone");
      BoneData bone;
      bone.name = text(o, "name", "a bone", true);
      const std::string where = "bone " + inQuotes(bone.name);
      for (auto& [other, parent] : read)
        if (other.name == bone.name) refuse(where + " is listed twice");
      bone.x = number(o, "x", 0, where);
      bone.y = number(o, "y", 0, where);
      bone.rotation = number(o, "rotation", 0, where);
      bone.scaleX = number(o, "scaleX", 1, where);
      bone.scaleY = number(o, "scaleY", 1, where);
      read.emplace_back(std::move(bone), text(o, "parent", where, false));
    }
    if (read.empty()) refuse("no bones");
    auto indexOf = [&](const std::string& name) {
      for (size_t i = 0; i < read.size(); ++i)
        if (read[i].first.name == name) return int(i);
      return -1;
    };
    // Holds positions in the listed order; the final indices, which may differ, are in newIndex.
    std::vector<int> parent(read.size(), -1);
    for (size_t i = 0; i < read.size(); ++i) {
      if (read[i].second.empty()) continue;
      parent[i] = indexOf(read[i].second);
      if (parent[i] < 0)
        refuse("bone " + inQuotes(read[i].first.name) + " names a missing parent " + inQuotes(read[i].second));
    }
    // Parents before children, keeping the listed order otherwise; what is left over sits on
    // a cycle.
    std::vector<int> newIndex(read.size(), -1);
    // Each pass places the bones whose parent already has a final index, and the loop ends after a
    // pass that places none. Listed as crown (parent body), body (parent root), root: pass 1
    // places root as 0, pass 2 body as 1, pass 3 crown as 2, and pass 4 places nothing. A bone
    // that names itself as parent waits for itself and is never placed.
    for (bool placed = true; placed;) {
      placed = false;
      for (size_t i = 0; i < read.size(); ++i) {
        if (newIndex[i] >= 0 || (parent[i] >= 0 && newIndex[size_t(parent[i])] < 0)) continue;
        // Taken before the push_back, so it is the position the bone is about to get.
        newIndex[i] = int(d_.bones_.size());
        BoneData bone = read[i].first;
        bone.parent = parent[i] >= 0 ? newIndex[size_t(parent[i])] : -1;
        d_.bones_.push_back(std::move(bone));
        placed = true;
      }
    }
    for (size_t i = 0; i < read.size(); ++i)
      if (newIndex[i] < 0) refuse("bone " + inQuotes(read[i].first.name) + " is its own ancestor (a cycle of parents)");
  }

  // Gives the index in the reordered bones_, not the position in the JSON list, so it may be
  // called only after readBones().
  int bone(const std::string& name, const std::string& where) {
    int index = d_.findBone(name);
    if (index < 0) refuse(where + " names a missing bone " + inQuotes(name));
    return index;
  }

  void readSlots(dom::array list) {
    for (dom::element item : list) {
      dom::object o = objectOf(item, "a slot");
      SlotData slot;
      slot.name = text(o, "name", "a slot", true);
      const std::string where = "slot " + inQuotes(slot.name);
      // findSlot() sees only the slots stored so far, which makes a hit here a repeated name.
      if (d_.findSlot(slot.name) >= 0) refuse(where + " is listed twice");
      slot.bone = bone(text(o, "bone", where, true), where);
      // Stays a name rather than an index, since each skin can supply its own attachment under it.
      slot.attachment = text(o, "attachment", where, false);
      // An absent or empty colour leaves the white that SlotData starts with.
      if (std::string color = text(o, "color", where, false); !color.empty()) slot.color = parseColor(color, where);
      d_.slots_.push_back(std::move(slot));
    }
  }

  void readSkins(dom::object skins) {
    for (auto [skinName, skinValue] : skins) {
      SkinData skin;
      skin.name = std::string(skinName);
      const std::string where = "skin " + inQuotes(skin.name);
      // simdjson's DOM keeps repeated keys when an object is iterated, so the same skin name can
      // turn up twice in this loop.
      if (d_.findSkin(skin.name)) refuse(where + " is listed twice");
      for (auto [slotName, attachments] : objectOf(skinValue, where)) {
        const int slot = d_.findSlot(slotName);
        if (slot < 0) refuse(where + " names a missing slot " + inQuotes(slotName));
        for (auto [attachmentName, value] : objectOf(attachments, where + " slot " + inQuotes(slotName))) {
          const std::string at = where + " attachment " + inQuotes(attachmentName);
          dom::object o = objectOf(value, at);
          AttachmentData attachment{std::string(attachmentName), number(o, "width", 0, at), number(o, "height", 0, at),
                                    text(o, "sprite", at, false)};
          if (attachment.width < 0 || attachment.height < 0) refuse(at + " has a negative size");
          // Entries of all slots share one flat list, each tagged with its slot index;
          // SkinData::find() matches on both slot and name.
          skin.entries.push_back({slot, std::move(attachment)});
        }
      }
      d_.skins_.push_back(std::move(skin));
    }
  }

  void readAnimations(dom::object animations) {
    for (auto [animationName, value] : animations) {
      AnimationData animation;
      animation.name = std::string(animationName);
      const std::string where = "animation " + inQuotes(animation.name);
      dom::object o = objectOf(value, where);
      // Read before events and keys, because checkTime() compares their times with it.
      animation.duration = number(o, "duration", 0, where);
      if (animation.duration < 0) refuse(where + " has a negative duration");
      dom::element e;
      if (member(o, "events", e))
        for (dom::element item : arrayOf(e, where + " events")) {
          dom::object event = objectOf(item, where + " event");
          EventData data{number(event, "time", 0, where), text(event, "name", where + " event", true)};
          checkTime(data.time, animation, where + " event " + inQuotes(data.name));
          animation.events.push_back(std::move(data));
        }
      // Events may be listed in any order, unlike bone keys. The stable sort keeps events of equal
      // time in their listed order, so they also fire in that order.
      std::stable_sort(animation.events.begin(), animation.events.end(),
                       [](const EventData& a, const EventData& b) { return a.time < b.time; });
      if (member(o, "bones", e))
        for (auto [boneName, keys] : objectOf(e, where + " bones")) {
          const std::string at = where + " bone " + inQuotes(boneName);
          AnimationData::BoneTimeline timeline{bone(std::string(boneName), where), {}};
          for (dom::element item : arrayOf(keys, at)) {
            dom::object key = objectOf(item, at + " key");
            BoneKey k{number(key, "time", 0, at), number(key, "x", 0, at), number(key, "y", 0, at)};
            checkTime(k.time, animation, at + " key");
            // Equal times are accepted, which lets two neighbouring keys form a jump; only a step
            // back in time is refused.
            if (!timeline.keys.empty() && k.time < timeline.keys.back().time) refuse(at + ": keys are not in time order");
            timeline.keys.push_back(k);
          }
          if (timeline.keys.empty()) refuse(at + " has no keys");
          animation.bones.push_back(std::move(timeline));
        }
      d_.animations_.push_back(std::move(animation));
    }
  }

  // Both ends are included: with a duration of 0.5, times 0 and 0.5 pass and 0.6 is refused. With
  // a duration of 0, only time 0 passes.
  static void checkTime(float time, const AnimationData& animation, const std::string& where) {
    if (time < 0 || time > animation.duration) refuse(where + " lies outside the animation's duration");
  }

  void readMix(dom::object mix) {
    d_.defaultMix_ = number(mix, "default", 0, "\"mix\"");
    if (d_.defaultMix_ < 0) refuse("the default mix is negative");
    dom::element e;
    if (!member(mix, "pairs", e)) return;
    for (dom::element item : arrayOf(e, "mix pairs")) {
      dom::object o = objectOf(item, "a mix pair");
      // The duration starts at 0 and is read afterwards, because its error message needs both
      // names first.
      MixData pair{text(o, "from", "a mix pair", true), text(o, "to", "a mix pair", true), 0};
      const std::string where = "the mix from " + inQuotes(pair.from) + " to " + inQuotes(pair.to);
      pair.duration = number(o, "duration", 0, where);
      if (pair.duration < 0) refuse(where + " is negative");
      for (const std::string* name : {&pair.from, &pair.to})
        if (!d_.findAnimation(*name)) refuse(where + " names a missing animation " + inQuotes(*name));
      d_.mixes_.push_back(std::move(pair));
    }
  }

  SkeletonData& d_;
};

// The first match wins. The pointer leads into `entries`, so it is valid only while the
// SkeletonData lives and must not be kept beyond it.
const AttachmentData* SkinData::find(int slot, std::string_view attachment) const {
  for (const Entry& e : entries)
    if (e.slot == slot && e.attachment.name == attachment) return &e.attachment;
  return nullptr;
}

SkeletonData::Loaded SkeletonData::parse(std::string_view json, std::string name) {
  auto data = std::make_shared<SkeletonData>();
  data->name_ = name;
  // Owns the parsed document that every dom value and string_view in the reader points into, so it
  // has to outlive read(). The reader copies names into std::string, which is why the result can
  // outlive the parser.
  dom::parser parser;
  dom::element root;
  if (auto error = parser.parse(simdjson::padded_string(json)).get(root))
    return {nullptr, "skeleton data " + inQuotes(name) + " is not JSON: " + simdjson::error_message(error)};
  try {
    // A refusal may come when some vectors are already filled; the half-filled object is then
    // dropped with `data`, as the return in the handler passes on only the message.
    SkeletonDataReader(*data).read(objectOf(root, "the document"));
  } catch (const Refused& refused) {
    return {nullptr, "skeleton data " + inQuotes(name) + " refused: " + refused.message};
  }
  return {std::move(data), {}};
}

std::string checkResourcePath(std::string_view path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (s.empty()) return "the path is empty";
  // The second test catches drive prefixes such as "C:".
  if (s.front() == '/' || (s.size() > 1 && s[1] == ':')) return "the path " + inQuotes(path) + " is absolute";
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, equal to the
  // size, and finds an empty part. "a//b" fails in the same way.
  while (start <= s.size()) {
    size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    std::string_view part(s.data() + start, end - start);
    if (part.empty() || part == "." || part == "..")
      return "the path " + inQuotes(path) + " has a part that is empty, \".\" or \"..\"";
    start = end + 1;
  }
  return {};
}

SkeletonData::Loaded SkeletonData::load(std::string_view resourcePath) {
  if (std::string fault = checkResourcePath(resourcePath); !fault.empty())
    return {nullptr, "skeleton data not loaded: " + fault};
  std::optional<std::string> json = Resources::loadText(resourcePath);
  if (!json) return {nullptr, "no skeleton data resource " + inQuotes(resourcePath)};
  return parse(*json, std::string(resourcePath));
}

SkeletonData::Loaded SkeletonData::loadFile(const std::filesystem::path& folder, std::string_view relativePath) {
  if (std::string fault = checkResourcePath(relativePath); !fault.empty())
    return {nullptr, "skeleton data not loaded: " + fault};
  std::string s(relativePath);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::filesystem::path file = folder / s;
  std::optional<std::string> json = readFile(file);
  if (!json) {
    // Appended to the whole name rather than replacing an extension, so "figure.v2" becomes
    // "figure.v2.json". The exact name is tried first and wins when both files exist.
    file += ".json";
    json = readFile(file);
  }
  if (!json) return {nullptr, "no skeleton data file " + inQuotes(relativePath) + " in " + folder.string()};
  return parse(*json, std::string(relativePath));
}

int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

// Points into skins_, whose growth would invalidate it, so the reader uses the result only as a
// yes or no.
const SkinData* SkeletonData::findSkin(std::string_view name) const {
  for (const SkinData& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  for (const AnimationData& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

// Pairs have a direction. With default 0.2 and a pair run to push of 0.1, mix("run", "push") is
// 0.1 but mix("push", "run") is 0.2. If a pair is listed twice, the first counts.
float SkeletonData::mix(std::string_view from, std::string_view to) const {
  for (const MixData& m : mixes_)
    if (m.from == from && m.to == to) return m.duration;
  return defaultMix_;
}

}  // namespace engine::anim
