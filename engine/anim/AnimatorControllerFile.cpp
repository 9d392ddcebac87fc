/*
 * Reads a JSON document into a controller in one pass, states before transitions, so that names in
 * transitions can be checked against the finished list of states. The Reader helpers throw Refused
 * at the first fault, and parseAnimatorController turns that into an error result, dropping the
 * half-built controller. loadAnimatorController only fetches the text and passes it on.
 */
#include "engine/anim/AnimatorControllerFile.h"

#include <simdjson.h>

#include <cmath>
#include <vector>

#include "engine/Resources.h"

namespace engine::anim {
namespace {

namespace dom = simdjson::dom;

// Thrown by Reader and caught in parseAnimatorController, so it doesn't leave this file.
struct Refused {
  std::string message;
};

// One document's fields, each fault thrown as Refused with where it lies.
struct Reader {
  // Never returns, so code after a failed check can take the value as good.
  [[noreturn]] static void refuse(const std::string& where, std::string_view fault) {
    throw Refused{where + ": " + std::string(fault)};
  }
  static dom::object object(dom::element e, const std::string& where) {
    dom::object o;
    if (e.get(o) != simdjson::SUCCESS) refuse(where, "not an object");
    return o;
  }
  // Empty when absent.
  static std::vector<dom::element> list(dom::object o, std::string_view key, const std::string& where) {
    dom::element e;
    // Only a failed lookup counts as absent. A key that is present with null goes on to the type
    // check and is refused.
    if (o[key].get(e) != simdjson::SUCCESS) return {};
    dom::array a;
    if (e.get(a) != simdjson::SUCCESS) refuse(where, "\"" + std::string(key) + "\" is not a list");
    return {a.begin(), a.end()};
  }
  static double number(dom::object o, std::string_view key, double fallback, const std::string& where) {
    dom::element e;
    if (o[key].get(e) != simdjson::SUCCESS) return fallback;
    double d = 0;
    // Whole numbers such as 1 are accepted too, as simdjson converts them to double.
    if (e.get(d) != simdjson::SUCCESS || !std::isfinite(d)) refuse(where, "\"" + std::string(key) + "\" is not a number");
    return d;
  }
  static bool flag(dom::object o, std::string_view key, bool fallback, const std::string& where) {
    dom::element e;
    if (o[key].get(e) != simdjson::SUCCESS) return fallback;
    bool b = false;
    if (e.get(b) != simdjson::SUCCESS) refuse(where, "\"" + std::string(key) + "\" is not true or false");
    return b;
  }
  static std::string text(dom::object o, std::string_view key, const std::string& where, bool required) {
    dom::element e;
    // An optional text that is absent reads the same as one given as "", while a required one is
    // refused in both cases.
    if (o[key].get(e) != simdjson::SUCCESS) {
      if (required) refuse(where, "\"" + std::string(key) + "\" is missing");
      return {};
    }
    std::string_view s;
    if (e.get(s) != simdjson::SUCCESS) refuse(where, "\"" + std::string(key) + "\" is not text");
    if (required && s.empty()) refuse(where, "\"" + std::string(key) + "\" is empty");
    // Copied, because the view points into memory owned by the parser.
    return std::string(s);
  }
};

AnimatorState readState(dom::object o, const std::string& where) {
  AnimatorState state;
  state.name = Reader::text(o, "name", where, true);
  // With the name known, later messages can tell which state is at fault, as in: menu state
  // "Idle".
  const std::string at = where + " \"" + state.name + "\"";
  state.clip = Reader::text(o, "clip", at, true);
  state.length = float(Reader::number(o, "length", 1, at));
  // Tested after narrowing to float, so a tiny value such as 1e-60, which becomes 0, is refused as
  // well.
  if (!(state.length > 0)) Reader::refuse(at, "the length is not above 0");
  state.loop = Reader::flag(o, "loop", true, at);
  for (dom::element e : Reader::list(o, "events", at)) {
    dom::object event = Reader::object(e, at + " event");
    AnimatorEvent made;
    made.time = float(Reader::number(event, "time", 0, at));
    made.operation = Reader::text(event, "operation", at + " event", true);
    // The fraction is cut off: 2.7 becomes 2.
    made.intParameter = int(Reader::number(event, "int", 0, at));
    made.floatParameter = float(Reader::number(event, "float", 0, at));
    made.stringParameter = Reader::text(event, "string", at, false);
    // Both ends are allowed: with a length of 0.5, events at 0 and at 0.5 pass and one at 0.6 is
    // refused. Both numbers were narrowed to float the same way, so equal values in the text stay
    // equal here.
    if (made.time < 0 || made.time > state.length) Reader::refuse(at, "an event lies outside the clip");
    state.events.push_back(std::move(made));
  }
  return state;
}

}  // namespace

LoadedController parseAnimatorController(std::string_view json, const std::string& name) {
  // Owns the memory that all the elements below refer to, so it has to live until reading ends.
  dom::parser parser;
  dom::element root;
  if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS)
    return {nullptr, "animator controller \"" + name + "\" is not JSON"};
  try {
    auto made = std::make_shared<AnimatorController>();
    dom::object document = Reader::object(root, name);
    for (dom::element e : Reader::list(document, "states", name)) {
      AnimatorState state = readState(Reader::object(e, name + " state"), name + " state");
      // Checked before adding, or the state would find itself. findState returns the first match,
      // so a second state of that name could never be reached.
      if (made->findState(state.name)) Reader::refuse(name, "the state \"" + state.name + "\" is named twice");
      made->states.push_back(std::move(state));
    }
    if (made->states.empty()) Reader::refuse(name, "it has no state");
    for (dom::element e : Reader::list(document, "transitions", name)) {
      const std::string where = name + " transition";
      dom::object o = Reader::object(e, where);
      AnimatorTransition transition;
      transition.from = Reader::text(o, "from", where, false);
      transition.to = Reader::text(o, "to", where, true);
      // Only `from` can be empty here, since `to` was read as required. A transition may name any
      // state of the document, whatever their order.
      for (const std::string& state : {transition.from, transition.to})
        if (!state.empty() && !made->findState(state)) Reader::refuse(where, "no state \"" + state + "\"");
      transition.trigger = Reader::text(o, "trigger", where, false);
      for (dom::element b : Reader::list(o, "bools", where)) {
        dom::object condition = Reader::object(b, where + " bool");
        transition.bools.push_back(
            {Reader::text(condition, "parameter", where, true), Reader::flag(condition, "value", true, where)});
      }
      transition.hasExitTime = Reader::flag(o, "hasExitTime", false, where);
      transition.exitTime = float(Reader::number(o, "exitTime", 1, where));
      // There is no upper limit; values above 1 are accepted.
      if (transition.exitTime < 0) Reader::refuse(where, "the exit time is below 0");
      made->transitions.push_back(std::move(transition));
    }
    return {std::move(made), {}};
  } catch (const Refused& refused) {
    // The controller being built was local to the try block, so it is already freed here.
    return {nullptr, "animator controller refused: " + refused.message};
  }
}

LoadedController loadAnimatorController(std::string_view resourcePath) {
  std::optional<std::string> json = Resources::loadText(resourcePath);
  // A missing resource gets its own message instead of being reported as bad JSON.
  if (!json) return {nullptr, "no animator controller resource \"" + std::string(resourcePath) + "\""};
  return parseAnimatorController(*json, std::string(resourcePath));
}

}  // namespace engine::anim
