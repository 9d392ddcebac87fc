#include "sdk/recording/Recorder.h"

#include <cstdio>
#include <vector>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Time.h"

namespace sdk::recording {

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

struct ValueText {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(std::int64_t value) const { return std::to_string(value); }
  std::string operator()(double value) const { return number(value); }
  std::string operator()(const std::string& value) const { return '"' + value + '"'; }
};

struct ArgumentText {
  std::string operator()(const Value& value) const { return toText(value); }
  std::string operator()(const std::vector<Value>& values) const {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + toText(values[i]);
    return text + "]";
  }
  std::string operator()(const Properties& properties) const {
    std::string text = "{";
    for (const auto& [key, value] : properties) text += (text.size() > 1 ? ", " : "") + key + ": " + toText(value);
    return text + "}";
  }
};

// The answer goes back on the queue until the frame that asked is over: a drain in the
// asking frame's own queue phase would otherwise run it inside that frame.
// Held silent: the answer is dropped unanswered when its client is gone before it runs, or
// when the queue holding it goes with the process.
using PendingAnswer = std::shared_ptr<engine::SilentIfStopped<void()>>;

void postAfter(std::int64_t askedIn, engine::WeakReceiver::Probe alive, PendingAnswer answer) {
  engine::mainThreadQueue().post([askedIn, alive = std::move(alive), answer = std::move(answer)]() mutable {
    if (alive.Gone()) return;
    if (engine::Time::frameCount() <= askedIn) return postAfter(askedIn, std::move(alive), std::move(answer));
    std::move(*answer).Run();
  });
}

}  // namespace

Value secret(std::string_view value) { return std::string(value.empty() ? "not set" : "set"); }

std::string toText(const Value& value) { return std::visit(ValueText{}, value); }

std::string toText(const Record& record) {
  std::string text = record.call + "(";
  for (std::size_t i = 0; i < record.arguments.size(); ++i)
    text += (i ? ", " : "") + std::visit(ArgumentText{}, record.arguments[i]);
  return text + ")";
}

namespace {
// The live clients, in the order they were made. Main thread, as the clients are.
std::vector<const Recorder*>& liveRecorders() {
  static auto* live = new std::vector<const Recorder*>;  // never destroyed: static clients end after it
  return *live;
}
}  // namespace

Recorder::Recorder(std::string sdk) : sdk_(std::move(sdk)) { liveRecorders().push_back(this); }

Recorder::~Recorder() { std::erase(liveRecorders(), this); }

const Recorder* Recorder::find(std::string_view sdk) {
  for (const Recorder* recorder : liveRecorders())
    if (recorder->sdk() == sdk) return recorder;
  return nullptr;
}

std::vector<std::string> Recorder::recordedCalls() const {
  std::vector<std::string> calls;
  calls.reserve(records_.size());
  for (const Record& record : records_) calls.push_back(record.call);
  return calls;
}

void Recorder::record(std::string call, std::vector<Argument> arguments) {
  engine::assertMainThread("a recording SDK client");
  if (records_.size() == kMaxRecords) {
    records_.pop_front();
    ++dropped_;
  }
  records_.push_back({engine::Time::frameCount(), std::move(call), std::move(arguments)});
  if (echo_) engine::logApp(engine::LogLevel::Info, "[" + sdk_ + "] " + toText(records_.back()));
}

void Recorder::later(engine::OnceCallback<void()> answer) {
  postAfter(engine::Time::frameCount(), alive_.Watch(),
            std::make_shared<engine::SilentIfStopped<void()>>(std::move(answer)));
}

}  // namespace sdk::recording
