#pragma once
// The base of every client that stands in for an outside SDK or device plug-in: it keeps each
// call it was asked, in order, as {frame, call, arguments}, so tests read them in process and
// the control channel can list them for another process. Secrets (keys, app ids, tokens)
// never enter a record: they are passed through secret(), which keeps only "set" or "not set".
//
// Guarantees: records come in call order and carry the engine's frame count at the call (0
// without an engine); at most kMaxRecords are kept, the oldest dropped first and counted, so a
// long desktop run stays bounded. Answers a client gives through later() run on the main
// thread in a frame after the one that asked, never inside the call, and are dropped when the
// client is gone. Main thread.
//
//   record("logEvent", {name, properties});
//   record("init", {secret(apiKey)});    // kept as "set"
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/OnceCallback.h"
#include "engine/WeakReceiver.h"

namespace sdk::recording {

// The scalar values SDK calls carry (event parameters, attributes, amounts).
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using Properties = std::map<std::string, Value, std::less<>>;
// One argument of a recorded call: a value, a list of values, or a dictionary.
using Argument = std::variant<Value, std::vector<Value>, Properties>;

struct Record {
  std::int64_t frame = 0;
  std::string call;
  std::vector<Argument> arguments;
};

// "set" for a non-empty secret, "not set" for an empty one.
Value secret(std::string_view value);

// "call(argument, ...)" with texts quoted, lists in [] and dictionaries in {key: value}:
// for logs and test messages.
std::string toText(const Value& value);
std::string toText(const Record& record);

class Recorder {
 public:
  static constexpr std::size_t kMaxRecords = 10'000;

  // `sdk` names the client in listings ("social-login", "android").
  explicit Recorder(std::string sdk);
  virtual ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  const std::string& sdk() const { return sdk_; }
  // The live client named `sdk` (the first made, when several are), else nullptr: how the
  // control channel lists another process's calls.
  static const Recorder* find(std::string_view sdk);
  const std::deque<Record>& recorded() const { return records_; }
  // The calls alone, in order: what most tests compare.
  std::vector<std::string> recordedCalls() const;
  std::int64_t droppedRecords() const { return dropped_; }
  // Each later record is also written to the engine's log as "[sdk] call(arguments)", as a
  // desktop run shows what the services would have received.
  void echoToLog(bool on) { echo_ = on; }

 protected:
  void record(std::string call, std::vector<Argument> arguments = {});
  // Runs `answer` on the main thread in a later frame than this one, unless this client has
  // been destroyed by then: a client gone takes its answers along, unanswered.
  void later(engine::OnceCallback<void()> answer);

 private:
  std::string sdk_;
  std::deque<Record> records_;
  std::int64_t dropped_ = 0;
  bool echo_ = false;
  engine::WeakReceiver alive_;
};

}  // namespace sdk::recording
