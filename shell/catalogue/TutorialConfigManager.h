#pragma once
// The tutorial flow in use and its steps. Flow n is the document Quenbrook/jsons/ftue_{n}
// (shipped; a data-folder copy wins; never synced), whose "ftue" array lists the steps in the
// order the tutorial runs; the catalogue's own items are flow 1. The A/B test, a campaign and
// a game's forced onboarding choose the flow and may patch single steps in memory; while the
// game settings force a single onboarding, their flow is the one loaded.
//
// Choosing the flow already loaded reads nothing and keeps its steps (their done flags and
// earlier changes); another flow replaces the list with new steps. A flow whose document or
// "ftue" array is missing leaves no steps.
//
//   TutorialConfigManager::Instance()->SetFTUEOption(2, changes);   // step id -> key -> value
//   auto steps = TutorialConfigManager::TutorialConfigs();          // the runner keeps this list
//
// Main thread (the catalogue itself is made under the framework's lock).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/Json.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/TutorialConfig.h"

namespace quenbrook {

class TutorialConfigManager : public Catalogue<TutorialConfigManager, TutorialConfig> {
 public:
  static constexpr const char* ROOT_KEY = "ftue";
  // "Quenbrook/jsons/ftue"; flow n is named with "_n" after it.
  static std::string JSONFileName();

  // Flow 1.
  std::string ResourceName() const override { return FlowName(1); }
  std::string RootKey() const override { return ROOT_KEY; }

  // The steps in use, loaded on first read: the A/B test's flow, or flow 1 for a test group
  // of 0. None while the flow has no steps.
  static std::shared_ptr<ItemList> TutorialConfigs();
  // The flow loaded into TutorialConfigs; 0 until one is loaded.
  static std::int32_t CurrFtueOption() { return currFtueOption; }

  // Loads the flow unless it is loaded already, then applies the changes (a table from step
  // id to a table of key to value; none for no changes). While the settings force a single
  // onboarding, its flow replaces the one asked for, and asking again once it is loaded
  // changes nothing at all.
  void SetFTUEOption(std::int32_t ftueOption, const vintor::JsonObjectPtr& ftueChanges);
  // Sets each key of each step found by its id, in the table's order: arrays and objects as
  // copies of their own (an empty array leaves the key as it was), other values as they are.
  // Unknown steps are passed over. Changes live in memory only.
  static void UpdateFTUE(const vintor::JsonObjectPtr& ftueChanges);
  // The first step with that id; none without one.
  static std::shared_ptr<TutorialConfig> GetConfigForStep(const std::string& stepId);

  // The current value of a condition's or message's key, first rule that applies:
  // "per_<name>" whether that runtime permission is granted; with a game id of the game
  // catalogue ("QB-...") the value in that game's store; "IsRegistered" whether the player
  // is; else the value in the app's store. As stored (text, number, flag); null when not.
  static vintor::JsonValue GetCurrValueForKey(const std::string& key, const std::string& additionalField);

  // Compares by the operator "<", ">", "<=", ">=", "==" or "!="; any other raises
  // std::invalid_argument ("Invalid comparison operator: <op>"). Flags order false first.
  template <class T>
    requires(std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::int32_t>)
  static bool Compare(std::string_view op, T left, T right) {
    if (op == "<") return left < right;
    if (op == ">") return left > right;
    if (op == "<=") return left <= right;
    if (op == ">=") return left >= right;
    if (op == "==") return left == right;
    if (op == "!=") return left != right;
    throw std::invalid_argument("Invalid comparison operator: " + std::string(op));
  }

  // No flow loaded (tests, and a new data folder).
  static void Reset();

 private:
  static std::string FlowName(std::int32_t option);

  static inline std::shared_ptr<ItemList> _tutorialConfigs;
  static inline std::int32_t currFtueOption = 0;
};

}  // namespace quenbrook
