// Animator controllers read from their JSON documents.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerFile.h"

namespace engine::anim {
namespace {

// What this leaves out matters as much as what it gives: "Idle" has no length or loop, the first
// transition no exit time and the last no "from", so the test below can see the defaults. Adding
// those keys here would leave the defaults unchecked.
constexpr const char* kCountdown = R"({
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Count", "clip": "count", "length": 1.5, "loop": true,
     "events": [{"time": 0.3, "operation": "OnCount", "int": 7, "float": 0.5, "string": "go"}]},
    {"name": "Done", "clip": "done", "length": 0.5, "loop": false}
  ],
  "transitions": [
    {"from": "Idle", "to": "Count", "trigger": "count"},
    {"from": "Count", "to": "Done", "bools": [{"parameter": "Finish", "value": false}]},
    {"to": "Idle", "trigger": "reset", "hasExitTime": true, "exitTime": 0.5}
  ]
})";

TEST(AnimatorControllerFile, ADocumentGivesItsStatesEventsAndTransitionsWithTheirDefaults) {
  const LoadedController loaded = parseAnimatorController(kCountdown, "Countdown");
  ASSERT_TRUE(loaded) << loaded.error;
  const AnimatorController& c = *loaded.controller;
  // The size checks are ASSERTs because the lines after them index into the vectors, and a short
  // vector would be read past its end.
  ASSERT_EQ(c.states.size(), 3u);
  EXPECT_EQ(c.states[0].name, "Idle");
  EXPECT_FLOAT_EQ(c.states[0].length, 1);
  EXPECT_TRUE(c.states[0].loop);
  EXPECT_FALSE(c.states[2].loop);
  ASSERT_EQ(c.states[1].events.size(), 1u);
  const AnimatorEvent& event = c.states[1].events[0];
  EXPECT_FLOAT_EQ(event.time, 0.3f);
  EXPECT_EQ(event.operation, "OnCount");
  EXPECT_EQ(event.intParameter, 7);
  EXPECT_FLOAT_EQ(event.floatParameter, 0.5f);
  EXPECT_EQ(event.stringParameter, "go");
  ASSERT_EQ(c.transitions.size(), 3u);
  EXPECT_EQ(c.transitions[0].trigger, "count");
  EXPECT_FALSE(c.transitions[0].hasExitTime);
  ASSERT_EQ(c.transitions[1].bools.size(), 1u);
  EXPECT_EQ(c.transitions[1].bools[0].parameter, "Finish");
  EXPECT_FALSE(c.transitions[1].bools[0].value);
  EXPECT_EQ(c.transitions[2].from, "") << "from any state";
  EXPECT_TRUE(c.transitions[2].hasExitTime);
  EXPECT_FLOAT_EQ(c.transitions[2].exitTime, 0.5f);
}

TEST(AnimatorControllerFile, FaultyDocumentsAreRefusedNamingTheDocumentAndTheFault) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // Apart from the fault named beside it, a document here is kept sound, so that another check
  // can't answer first. The event at 2, for example, lies beyond a clip whose length is left out
  // and is therefore 1.
  for (Case c : {Case{"{states", "not JSON"}, Case{R"({"states": []})", "no state"},
                 Case{R"({"states": [{"name": "A", "clip": "a"}, {"name": "A", "clip": "b"}]})", "named twice"},
                 Case{R"({"states": [{"name": "A"}]})", "\"clip\" is missing"},
                 Case{R"({"states": [{"name": "A", "clip": "a", "length": 0}]})", "not above 0"},
                 Case{R"({"states": [{"name": "A", "clip": "a", "length": "long"}]})", "not a number"},
                 Case{R"({"states": [{"name": "A", "clip": "a", "events": [{"time": 2, "operation": "X"}]}]})",
                      "outside the clip"},
                 Case{R"({"states": [{"name": "A", "clip": "a"}], "transitions": [{"to": "B"}]})", "no state \"B\""},
                 Case{R"({"states": [{"name": "A", "clip": "a", "loop": 1}]})", "not true or false"}}) {
    const LoadedController loaded = parseAnimatorController(c.json, "Broken");
    EXPECT_FALSE(loaded) << c.json;
    // The error has to carry the name given to the parser as well as the fault. Only fragments are
    // compared, so the rest of the wording is free to change.
    EXPECT_NE(loaded.error.find("Broken"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.fault), std::string::npos) << loaded.error;
  }
  // A name with no document behind it gives a false result; a throw here would fail the test.
  EXPECT_FALSE(loadAnimatorController("No/Such/Controller"));
}

}  // namespace
}  // namespace engine::anim
