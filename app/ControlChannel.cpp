/*
 * Turns each JSON line into one action on the engine and one JSON reply. run reads the lines and
 * passes them to handle, which picks a branch by "cmd" and fills the reply's fields; helpers
 * report failure by throwing CommandError, which handle turns into an error reply. Frames go
 * through step or the driver, and settle then waits for the network unless the command opted out.
 * Other threads may log meanwhile, so log_ is touched only under logMutex. Once quitting_ is set,
 * no further command is carried out.
 */
#include "app/ControlChannel.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/RunLog.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DebugConsole.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "engine/Random.h"
#include "engine/render/Contrast.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextRender.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/RecordingPlatform.h"
#include "sdk/recording/Recorder.h"

namespace app {
namespace {

// Compared with dt times n: a dt of 1 with n = 86400 passes, n = 86401 is refused. A step without
// dt is not held to it.
constexpr double kMaxStepSeconds = 24 * 60 * 60;

using vintor::JsonArray;
using vintor::JsonObject;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

// A command that cannot be carried out; its text is the reply's error.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The log lines of the run, filled from any thread.
std::mutex logMutex;

// Returns a copy, so callers may bind it to a const reference, which keeps it alive to the end of
// their scope. An empty text is accepted; a missing key and a value of another type give the same
// error.
std::string stringArg(const JsonObject& command, std::string_view key) {
  const JsonValue* value = command.find(key);
  if (!value || !value->isString()) throw CommandError("\"" + std::string(key) + "\" must be a text");
  return std::string(value->asString());
}

// The `index`-th (from 0), in tree order, of the active objects the path names when each of
// its parts may name any of the children so named: rows made from one template share names.
engine::Handle<engine::GameObject> nthOf(const std::string& path, int64_t index) {
  // A path without a slash gives npos here: substr then takes the whole path as the root's name
  // and the loop below is skipped.
  const size_t slash = path.find('/');
  const engine::Handle<engine::GameObject> root = engine::GameObject::find(std::string_view(path).substr(0, slash));
  // Holds every match at the current depth. For "List/Row/Button" with two rows it goes from one
  // List to two Rows to two Buttons, and index 1 is the second row's button.
  std::vector<engine::GameObject*> level;
  if (root && root->activeInHierarchy()) level.push_back(root.get());
  for (size_t from = slash; from != std::string::npos && !level.empty();) {
    const size_t next = path.find('/', from + 1);
    // The part between two slashes: in "A/BC/D" from = 1 and next = 4, so two characters from
    // position 2, "BC".
    const std::string_view name = std::string_view(path).substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
    std::vector<engine::GameObject*> below;
    for (engine::GameObject* object : level)
      for (int i = 0; i < object->transform().childCount(); ++i)
        if (engine::GameObject& child = object->transform().child(i)->gameObject(); child.activeInHierarchy() && child.name() == name)
          below.push_back(&child);
    // Parents are visited in order and their children in order, so the new level keeps tree order.
    level = std::move(below);
    from = next;
  }
  // A negative index would pass this test; the caller's intArg has already limited it to 0 or
  // more. A missing root ends here too, as 0 active objects.
  if (index >= int64_t(level.size()))
    throw CommandError(std::to_string(level.size()) + " active objects at " + path + ", none of index " + std::to_string(index));
  return engine::handleOf(*level[size_t(index)]);
}

// Both bounds are allowed values. Without a fallback a missing key is an error; with one, a key
// that is present but wrong is still an error and does not fall back.
int64_t intArg(const JsonObject& command, std::string_view key, std::optional<int64_t> fallback, int64_t low,
               int64_t high) {
  const JsonValue* value = command.find(key);
  if (!value && fallback) return *fallback;
  if (!value || !value->isInteger() || value->asInteger() < low || value->asInteger() > high)
    throw CommandError("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high));
  return value->asInteger();
}

// A contrast ratio, from 1 to 21.
float ratioArg(const JsonObject& command, std::string_view key, float fallback) {
  const JsonValue* value = command.find(key);
  if (!value) return fallback;
  // Anything that is not a number becomes 0, which the range check refuses. That check is written
  // negated so that a NaN, for which every comparison is false, is refused as well.
  const double ratio = !value->isNumber() ? 0 : value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble();
  if (!(ratio >= 1 && ratio <= 21)) throw CommandError("\"" + std::string(key) + "\" must be a contrast ratio from 1 to 21");
  return static_cast<float>(ratio);
}

// Whether the command's frames wait for this process's network; the lockstep harness says
// false and waits itself, judging the stand-ins too.
bool settleArg(const JsonObject& command) {
  const JsonValue* value = command.find("settle");
  if (value && !value->isBool()) throw CommandError("\"settle\" must be true or false");
  return !value || value->asBool();
}

// The text render's lines, without the empty one after its last newline.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty lines in the middle are kept: "a\n\nb\n" gives "a", "" and "b". After the last newline
  // start equals the size, so the loop ends without adding another.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// A from at or past the end gives an empty array, not an error.
JsonValue lines(const std::vector<std::string>& texts, size_t from = 0) {
  auto array = JsonArray::make();
  for (size_t i = from; i < texts.size(); ++i) array->push_back(texts[i]);
  return array;
}

// The names must match exactly. An unknown one throws before the caller has changed anything.
engine::Reachability reachabilityFrom(const std::string& state) {
  if (state == "none") return engine::Reachability::NotReachable;
  if (state == "carrier") return engine::Reachability::ViaCarrier;
  if (state == "local") return engine::Reachability::ViaLocalNetwork;
  throw CommandError("unknown reachability \"" + state + "\" (none, carrier or local)");
}

// The command's own fields follow "ok". A null pointer is accepted and gives a bare success.
std::string reply(const JsonObjectPtr& fields) {
  auto out = JsonObject::make();
  out->set("ok", true);
  if (fields)
    for (const auto& [key, value] : *fields) out->set(key, value);
  // Control characters are written escaped, so a newline inside a label or log line cannot split
  // the reply: the protocol is one object per line.
  return vintor::WriteJson(JsonValue(out), vintor::ControlChars::Escaped);
}

// The error text may quote the command's input, so it is escaped as in reply.
std::string errorReply(const std::string& error) {
  auto out = JsonObject::make();
  out->set("ok", false);
  out->set("error", error);
  return vintor::WriteJson(JsonValue(out), vintor::ControlChars::Escaped);
}

}  // namespace

void configureControl(engine::Engine& engine, const AppSettings& settings) {
  // Seeded before the clock is looked at, so a run without a manual clock still gets its seed.
  if (settings.seed) engine::Random::seed(*settings.seed);
  engine::ManualClock* clock = engine.manualClock();
  if (!clock) return;
  if (settings.utcStartMillis) clock->setUtcMillis(*settings.utcStartMillis);
  // The setting is in minutes, the clock takes seconds: 330 becomes 19800.
  if (settings.utcOffsetMinutes) clock->setUtcOffsetSeconds(*settings.utcOffsetMinutes * 60);
}

ControlChannel::ControlChannel(engine::Engine& engine, Hooks hooks)
    : engine_(engine), hooks_(std::move(hooks)), driver_(engine) {
  // The sink captures this and may be called from any thread, hence the lock around log_. It also
  // means the sink must be replaced before log_ is destroyed, which the destructor's body does,
  // since members are destroyed after it.
  engine::setLogSink(runLogSink([this](std::string line) {
    std::lock_guard lock(logMutex);
    log_.push_back(std::move(line));
  }));
}

// The run goes on logging in its format while it is torn down.
ControlChannel::~ControlChannel() { engine::setLogSink(runLogSink()); }

// With n = 0 nothing runs, not even the wait for the network. A quit during a frame stops the
// remaining ones.
void ControlChannel::step(int frames, std::optional<double> dt) {
  for (int i = 0; i < frames && !quitting_; ++i) {
    if (dt) engine_.step(*dt);
    else engine_.step();
    // Noted before settle, which may throw: the channel then still knows that the app has quit.
    if (engine_.hasQuit()) quitting_ = true;
    settle();
  }
}

// The driver's finger, down on the target's centre, moved evenly a step per frame and lifted
// where it ended; each frame settles as a step does. A scroll view's centre is its clip
// region's: its panel's own position moves with the content, so after a few drags it lies
// outside the view and the finger would come down on nothing.
void ControlChannel::drag(const std::string& path, engine::Vector2 delta, int frames, bool mouse) {
  using engine::ui::testing::Driver;
  // Looked up once, before any input is injected, so a wrong path fails without leaving a finger
  // down.
  engine::Handle<engine::GameObject> target = engine::GameObject::find(path);
  if (!target) throw CommandError("no active object at " + path);
  engine::Vector2 from = Driver::screenPoint(*target);
  if (engine::Handle<engine::ui::Panel> panel = target->getComponent<engine::ui::Panel>();
      panel && target->getComponent<engine::ui::ScrollView>()) {
    const engine::ui::Corners corners = panel->worldCorners();
    // The midpoint of two opposite corners, turned into screen pixels as the injected input needs.
    from = Driver::worldToScreen(*target, (corners[0] + corners[2]) * 0.5f);
  }
  // A window's mouse moves to the place, then presses (engine/render/WindowInput.cpp).
  if (mouse) {
    engine::Input::injectMouseMove(from);
    engine::Input::injectMouseButton(0, true);
  } else {
    engine::Input::injectPointerDown(Driver::kPointerId, from);
  }
  // The press gets a frame of its own before the first move, and the release one after the last,
  // so a drag of 10 frames runs 12.
  step(1, std::nullopt);
  engine::Vector2 at = from;
  for (int i = 1; i <= frames; ++i) {
    // Each position is worked out from the start, not from the previous one, so rounding does not
    // add up. With dx = 100 over 4 frames the finger is at 25, 50, 75 and 100; the last part is
    // exactly 1. The caller guarantees at least one frame, so there is no division by zero.
    const float part = static_cast<float>(i) / static_cast<float>(frames);
    at = {from.x + delta.x * part, from.y + delta.y * part};
    if (mouse)
      engine::Input::injectMouseMove(at);
    else
      engine::Input::injectPointerMove(Driver::kPointerId, at);
    step(1, std::nullopt);
  }
  if (mouse)
    engine::Input::injectMouseButton(0, false);
  else
    engine::Input::injectPointerUp(Driver::kPointerId, at);
  step(1, std::nullopt);
}

// The platform's order: focus goes before pause, and comes back after it.
void ControlChannel::setPaused(bool paused) {
  if (paused) engine_.setApplicationFocus(false);
  engine_.setApplicationPaused(paused);
  if (!paused) engine_.setApplicationFocus(true);
}

void ControlChannel::openLink(const JsonObject& command) {
  const std::string& url = stringArg(command, "url");
  // Calling an empty std::function throws bad_function_call, which handle does not catch, so each
  // hook is tested before use.
  if (!hooks_.openLink) throw CommandError("this device opens no links");
  if (std::string error = hooks_.openLink(url); !error.empty()) throw CommandError(error);
}

// A tap on a tray entry brings a paused app back, as the system does; a tap on nothing
// leaves it where it is.
void ControlChannel::tapNotification(const JsonObject& command, JsonObject& fields) {
  std::optional<std::string> id;
  // A key that is present but not a text is an error; it is not taken as a request for the newest
  // entry.
  if (command.contains("id")) id = stringArg(command, "id");
  if (!hooks_.tapNotification) throw CommandError("this device has no notification tray");
  std::optional<std::string> opened = hooks_.tapNotification(id);
  if (!opened) throw CommandError(id ? "no tray entry \"" + *id + "\"" : std::string("the tray is empty"));
  // Reached only when an entry was opened. An app that is not paused gets no extra focus or pause
  // events.
  if (engine_.applicationPaused()) setPaused(false);
  fields.set("id", *opened);
}

void ControlChannel::settle() {
  // Set afresh by each command, so one that opts out does not affect the next.
  if (!settles_) return;
  // The wait is in real time, while frames run on virtual time. An empty result means settled;
  // otherwise the text says what is still open and goes into the error.
  if (std::string stuck = engine::NetworkActivity::waitSettled(kSettleMillis); !stuck.empty())
    throw CommandError("the network did not settle within " + std::to_string(kSettleMillis) + " ms: " + stuck);
}

int ControlChannel::capture(const std::string& name) {
  engine::ui::ScreenChanges& changes = engine::ui::ScreenChanges::get();
  // Read before the change is announced, because the wait below recognises the settle by this
  // count moving on.
  const int before = changes.settledCount();
  changes.screenChanged(name);
  // It settles in a later frame once the tweens have stopped, or kMaxWait after the change.
  const int limit = kCaptureFrames;
  for (int frames = 0; changes.settledCount() == before; ++frames) {
    // Tested before the frame, so exactly 600 frames run before giving up. Once the app has quit
    // no frame would run, and without the second test the loop would only count on to the limit.
    if (frames == limit || quitting_)
      throw CommandError("the screen did not settle within " + std::to_string(limit) + " frames");
    step(1, std::nullopt);
  }
  return changes.settledCount();
}

// Beyond parsing, the failures expected here are CommandError and the driver's DriverError; any
// other exception leaves this method. Arguments are mostly checked as they are read, branch by
// branch, so a key that a command does not use is ignored.
std::string ControlChannel::handle(std::string_view line) {
  std::optional<JsonValue> parsed = vintor::TryParseJson(line);
  // At most 200 characters of the bad line are quoted, which keeps the error short whatever was
  // sent.
  if (!parsed || !parsed->isObject()) return errorReply("not a JSON object: " + std::string(line.substr(0, 200)));
  const JsonObject& command = *parsed->object();
  auto fields = JsonObject::make();
  try {
    const std::string& name = stringArg(command, "cmd");
    // Read before the command runs because step and settle consult it on every frame.
    settles_ = settleArg(command);
    if (quitting_) throw CommandError("the app has quit");
    if (name == "step") {
      std::optional<double> dt;
      if (const JsonValue* value = command.find("dt")) {
        if (!value->isNumber()) throw CommandError("\"dt\" must be a number of seconds");
        dt = value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble();
        // Negated so that NaN is refused too. Zero is allowed: a frame in which virtual time
        // stands still.
        if (!(*dt >= 0)) throw CommandError("\"dt\" must be a number of seconds");
      }
      // The limit of a million also makes the cast to int lossless.
      const int frames = static_cast<int>(intArg(command, "n", 1, 0, 1'000'000));
      // One command moves virtual time by a day at most, so no clock can be run past its range.
      if (dt && *dt * frames > kMaxStepSeconds) throw CommandError("a step covers at most a day of virtual time");
      step(frames, dt);
    } else if (name == "until") {
      const JsonValue* query = command.find("query");
      if (!query || !query->isObject()) throw CommandError("\"query\" must be an object");
      const JsonObject& q = *query->object();
      int maxFrames = static_cast<int>(intArg(command, "maxFrames", std::nullopt, 1, 1'000'000));
      // The condition is built once, with its arguments checked and copied into it, so a malformed
      // query fails before any frame has run.
      std::function<bool()> holds;
      if (q.contains("visible")) {
        holds = [path = stringArg(q, "visible")] { return engine::ui::testing::Driver::visible(std::string_view(path)); };
      } else if (q.contains("text")) {
        // A label that does not exist yet counts as not matching, so the query can wait for it to
        // appear instead of failing on the first look.
        holds = [path = stringArg(q, "text"), wanted = stringArg(q, "equals")] {
          try {
            return engine::ui::testing::Driver::text(std::string_view(path)) == wanted;
          } catch (const engine::ui::testing::DriverError&) {
            return false;
          }
        };
      } else if (q.contains("log")) {
        // Searches all lines captured since the channel was made, so one logged before this
        // command satisfies it at once. The lock is released on return; held during the next
        // frame, it would deadlock with the sink as soon as that frame logged.
        holds = [this, wanted = stringArg(q, "log")] {
          std::lock_guard lock(logMutex);
          for (const std::string& text : log_)
            if (text.find(wanted) != std::string::npos) return true;
          return false;
        };
      } else {
        throw CommandError("unknown query (visible, text or log)");
      }
      int frames = 0;
      // Checked before the first frame, so a condition that already holds replies 0 frames. With
      // maxFrames = 3 it is checked up to four times, the last after the third frame.
      while (!holds()) {
        if (frames == maxFrames || quitting_)
          throw CommandError("the query did not hold within " + std::to_string(maxFrames) + " frames");
        step(1, std::nullopt);
        ++frames;
      }
      fields->set("frames", frames);
    } else if (name == "tap") {
      // Only a tap with an index goes through nthOf; otherwise the driver resolves the path
      // itself.
      if (command.contains("index"))
        driver_.click(nthOf(stringArg(command, "path"), intArg(command, "index", std::nullopt, 0, 10'000)));
      else
        driver_.click(std::string_view(stringArg(command, "path")));
    } else if (name == "drag") {
      // Negative values are allowed here, as the sign gives the direction.
      auto delta = [&](std::string_view key) {
        const JsonValue* value = command.find(key);
        if (!value || !value->isNumber()) throw CommandError("\"" + std::string(key) + "\" must be a number of pixels");
        return static_cast<float>(value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble());
      };
      const JsonValue* mouse = command.find("mouse");
      if (mouse && !mouse->isBool()) throw CommandError("\"mouse\" must be true or false");
      drag(stringArg(command, "path"), {delta("dx"), delta("dy")},
           static_cast<int>(intArg(command, "frames", std::nullopt, 1, 10'000)), mouse && mouse->asBool());
    } else if (name == "type") {
      // Typing goes to whatever has the focus, so the field is focused first; submit does the
      // same.
      driver_.focus(std::string_view(stringArg(command, "path")));
      driver_.type(stringArg(command, "text"));
    } else if (name == "submit") {
      driver_.focus(std::string_view(stringArg(command, "path")));
      driver_.submit();
    } else if (name == "back") {
      driver_.back();
    } else if (name == "text") {
      fields->set("text", engine::ui::testing::Driver::text(std::string_view(stringArg(command, "path"))));
    } else if (name == "visible") {
      fields->set("visible", engine::ui::testing::Driver::visible(std::string_view(stringArg(command, "path"))));
    } else if (name == "capture") {
      fields->set("screen", capture(stringArg(command, "name")));
    } else if (name == "dump") {
      // Built from the draw list as it is now. No frame runs, so two dumps in a row see the same
      // frame.
      fields->set("lines", lines(splitLines(engine::ui::textRender(engine::ui::buildDrawList()))));
    } else if (name == "contrast") {
      // The screen drawn offscreen as it shows now, whatever the run's renderer.
      engine::render::Renderer renderer(engine::render::Renderer::Mode::Offscreen, engine::Application::screenWidth(),
                                        engine::Application::screenHeight());
      const float minimum = ratioArg(command, "minimum", kMinimumContrast);
      // Large text never defaults to a stricter limit than the rest: a minimum of 4.5 gives 3, a
      // minimum of 2 gives 2.
      const float large = ratioArg(command, "large", std::min(minimum, kMinimumContrast));
      std::vector<std::string> low;
      for (const engine::render::LabelContrast& label :
           engine::render::lowContrast(renderer, engine::ui::buildDrawList(), minimum, large)) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", label.ratio);
        low.push_back(label.path + " \"" + label.text + "\" " + ratio + " : 1");
      }
      fields->set("low", lines(low));
    } else if (name == "log") {
      size_t since = static_cast<size_t>(intArg(command, "since", 0, 0, INT64_MAX));
      // One lock covers both the lines and the next index. A line logged between the two would
      // otherwise be counted in "next" without having been returned, and a reader continuing from
      // there would miss it.
      std::lock_guard lock(logMutex);
      fields->set("lines", lines(log_, since));
      fields->set("next", static_cast<int64_t>(log_.size()));
    } else if (name == "plays") {
      const auto& played = engine::AudioSource::playLog();
      // An index past the end gives no plays, while "next" still reports the real count to
      // continue from.
      const size_t since = std::min(static_cast<size_t>(intArg(command, "since", 0, 0, INT64_MAX)), played.size());
      std::vector<std::string> texts;
      for (size_t i = since; i < played.size(); ++i) {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", played[i].volume);
        texts.push_back(played[i].object + " " + played[i].clip + " " + volume);
      }
      fields->set("plays", lines(texts));
      fields->set("next", static_cast<int64_t>(played.size()));
    } else if (name == "recorded") {
      const std::string& sdk = stringArg(command, "sdk");
      const sdk::recording::Recorder* recorder = sdk::recording::Recorder::find(sdk);
      // The name comes from the command, so an unknown one is an ordinary error and must be caught
      // before the pointer is used.
      if (!recorder) throw CommandError("no recording client named \"" + sdk + "\"");
      auto records = JsonArray::make();
      for (const auto& record : recorder->recorded()) records->push_back(sdk::recording::toText(record));
      fields->set("records", records);
    } else if (name == "sms") {
      // The pointer form of dynamic_cast gives null when the running platform layer is of another
      // class, which becomes an error reply. allow and install test for their class in the same
      // way.
      auto* device = dynamic_cast<sdk::android::RecordingPlatform*>(&vintor::Etcetera::Platform());
      if (!device) throw CommandError("the device's platform layer takes no SMS");
      device->receiveSms(stringArg(command, "text"));
    } else if (name == "allow") {
      auto* device = dynamic_cast<sdk::android::DesktopPlatform*>(&vintor::Etcetera::Platform());
      if (!device) throw CommandError("the device's platform layer takes no answer to a permission");
      device->grantedPermissions.insert(stringArg(command, "permission"));
    } else if (name == "install") {
      auto* device = dynamic_cast<sdk::android::DesktopPlatform*>(&vintor::Etcetera::Platform());
      if (!device) throw CommandError("the device's platform layer installs no app");
      device->installedPackages.insert(stringArg(command, "package"));
    } else if (name == "reachability") {
      engine::Reachability state = reachabilityFrom(stringArg(command, "state"));
      // When the hook is set it replaces the direct call, so the app can stop its own probe from
      // overwriting the pinned state.
      if (hooks_.setReachability) hooks_.setReachability(state);
      else engine::Application::setInternetReachability(state);
    } else if (name == "pause" || name == "resume") {
      // Both names share this branch; anything but "pause" here means resume.
      setPaused(name == "pause");
    } else if (name == "openLink") {
      openLink(command);
    } else if (name == "openChat") {
      const std::string& with = stringArg(command, "with");
      if (!hooks_.openChat) throw CommandError("this run opens no chats");
      if (std::string error = hooks_.openChat(with); !error.empty()) throw CommandError(error);
    } else if (name == "tapNotification") {
      tapNotification(command, *fields);
    } else if (name == "lobby") {
      if (!hooks_.lobby) throw CommandError("this device takes no lobby actions");
      if (std::string error = hooks_.lobby(command); !error.empty()) throw CommandError(error);
    } else if (name == "quit") {
      engine::Application::quit();
      // The quit request takes effect in a frame, so one is run for it.
      step(1, std::nullopt);
      // Set whatever the engine reports, so that run ends its loop once this reply is written.
      quitting_ = true;
    } else if (name == "console") {
      const std::string& entry = stringArg(command, "name");
      // Run gives false both for an unknown name and for a refused argument, so the message covers
      // the two.
      if (!engine::DebugConsole::Run(entry, stringArg(command, "arg")))
        throw CommandError("the console has no command \"" + entry + "\" taking that argument");
    } else if (name == "net") {
      // All numbers come from one snapshot, and this command neither runs a frame nor waits, so it
      // shows traffic still under way.
      engine::NetworkActivity::Snapshot snap = engine::NetworkActivity::snapshot();
      fields->set("unary", snap.unaryInFlight);
      fields->set("received", snap.receivedNotPosted);
      auto streams = JsonArray::make();
      for (const auto& stream : snap.streams) {
        auto entry = JsonObject::make();
        entry->set("name", stream.name);
        entry->set("sent", stream.sent);
        entry->set("received", stream.received);
        streams->push_back(entry);
      }
      fields->set("streams", streams);
    } else {
      throw CommandError("unknown command \"" + name + "\"");
    }
    // The driver's own frames run back to back; what they started (a tap's call, sent from
    // its last frame) settles before the answer.
    if (name == "tap" || name == "type" || name == "submit" || name == "back") settle();
  } catch (const CommandError& error) {
    // Nothing is rolled back: frames already run and changes already made before the failure
    // remain.
    return errorReply(error.what());
  } catch (const engine::ui::testing::DriverError& error) {
    // The driver's own failures get the same reply form, so the reader needs to handle only one.
    return errorReply(error.what());
  }
  return reply(fields);
}

void ControlChannel::run(std::istream& in, std::ostream& out) {
  // A stop signal interrupts the wait for the next line instead of being retried under it, so
  // Ctrl-C or SIGTERM ends a run that waits for commands.
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    // With a null new action sigaction only reads the current one. The default action already ends
    // the process and an ignored signal is meant to stay ignored, so only an installed handler is
    // changed.
    if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN)
      continue;
    // Without SA_RESTART the blocked read fails when the handler returns, getline fails with it
    // and the loop below ends.
    action.sa_flags &= ~SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
  std::string line;
  // quitting_ is tested first, so after a quit the channel does not block on another line.
  while (!quitting_ && std::getline(in, line)) {
    // An empty line gets no reply, so a reader should count replies against non-empty lines only.
    if (line.empty()) continue;
    // Flushed at once: the other side waits for this reply before it sends more, and a buffered
    // one would leave both waiting.
    out << handle(line) << '\n' << std::flush;
  }
  // The app has already quit in a frame of its own, so a second quit is not requested.
  if (quitting_) return;
  // The input ended or a stop signal came: the app quits as it would on its own.
  engine::Application::quit();
  // The engine is stepped directly, not through step: that one may throw CommandError from settle,
  // and nothing here would catch it.
  engine_.step();
}

}  // namespace app
