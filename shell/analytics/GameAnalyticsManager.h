#pragma once
// The bus between the event catalogue and the provider adapters. Callers log through
// GameAnalyticsManager; it raises the slots of GameAnalyticEvents, whose one handler is the
// GameAnalyticsEventListener: it holds the event configuration of the platform and of the
// last registered game product, fills each event from it and hands it to every active
// provider of the provider table that the configuration allows.
//
// Merges write into the caller's map itself: a caller that reuses one map for several events
// passes on what earlier events added.
//
//   GameAnalyticsManager::InitGame("jollivo", "Quenbrook", &EventParameterMapping::GetParameterValue, nullptr);
//   GameAnalyticsManager::LogEvent("Quenbrook", "jollivo_ui_open", params, nullptr);
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/Json.h"
#include "framework/Replaceable.h"
#include "shell/analytics/AnalyticsConfigModel.h"

namespace quenbrook::analytics {

using vintor::JsonObjectPtr;
using vintor::analytics::editor::AnalyticsConfigModel;
using vintor::analytics::editor::AnalyticsEvent;
using vintor::analytics::editor::ParameterConverter;

// Five handler slots; raising one with no handler does nothing.
struct GameAnalyticEvents {
  template <class... Args>
  using Slot = engine::Event<Args...>;

  static inline Slot<> OnInit;
  static inline Slot<bool, const std::string&, const JsonObjectPtr&, const JsonObjectPtr&> OnLogEvent;
  static inline Slot<const std::string&> OnSetUserId;
  static inline Slot<> OnSessionStart;
  static inline Slot<> OnSessionEnd;
};

class GameAnalyticsEventListener : public vintor::Replaceable<GameAnalyticsEventListener> {
 public:
  ~GameAnalyticsEventListener() { RemoveListeners(); }

  void RemoveListeners();
  static void UnRegisterGameEventListener() { Instance().RemoveListeners(); }
  void Init() { _IsInitialized = true; }
  static void Initialize() { Instance().Init(); }

  // Loads the product's "Events" document unless the slot of its kind already holds that
  // product's configuration; a missing document leaves the slot as it was.
  void AddListener(const std::string& appCode, const std::string& productName, JsonObjectPtr commonEvtParams,
                   ParameterConverter paramConverter);
  std::string getAppCode(const std::string& productName) const;
  // The values of the product's "round_end" event: its "params" codes, or with
  // fetchUserParams its "userpar" codes merged with the common parameters.
  JsonObjectPtr GetBasicParameterDictionary(const std::string& productName, bool fetchUserParams) const;
  // The events of the registered game configuration.
  std::map<std::string, std::shared_ptr<AnalyticsEvent>> Events() const;

  void TriggerLogEvent(bool isGame, const std::string& eventName, JsonObjectPtr eventParameters,
                       const JsonObjectPtr& userParameters);
  void TriggerSetUserId(const std::string& userId);
  void TriggerInitProv();
  void TriggerSessionStart();
  void TriggerSessionEnd();

  std::shared_ptr<AnalyticsConfigModel> EventConfig, GameEventConfig;
  JsonObjectPtr CommParams, CommGameParams;
  bool _IsInitialized = false;

  // Tests: forgets both configurations and the common parameters.
  void Reset();

 private:
  friend class vintor::Replaceable<GameAnalyticsEventListener>;
  GameAnalyticsEventListener();
  void Subscribe();
  template <class Call>
  void EachActiveProvider(const Call& call, const AnalyticsEvent* configured = nullptr);

  std::vector<std::uint64_t> ids_;
};

class GameAnalyticsManager {
 public:
  static inline bool IsInitialized = false;

  static void Init();
  static void InitGame(const std::string& appCode, const std::string& productName, ParameterConverter paramConverter,
                       JsonObjectPtr commonEvtParams);
  static void InitGame(const std::string& appCode, ParameterConverter paramConverter, JsonObjectPtr commonEvtParams);

  static void LogEvent(const std::string& productName, const std::string& eventName);
  static void LogEvent(const std::string& productName, const std::string& eventName, const JsonObjectPtr& eventParameters,
                       const JsonObjectPtr& userParameters);
  static void LogEvent(const std::string& productName, const std::string& eventName, const std::string& key,
                       vintor::JsonValue value);
  static void LogAnalyticsEvent(const std::string& eventName);
  static void LogAnalyticsEvent(const std::string& eventName, const JsonObjectPtr& eventParameters);
  static void LogAnalyticsEvent(const std::string& eventName, const std::string& key, vintor::JsonValue value);
  static void LogEventWithBasicParameters(const std::string& productName, const std::string& eventName,
                                          const JsonObjectPtr& eventParameters);
  static void SetUserId(const std::string& userId);
  static void TriggerAnalyticsSessionStart();
  static void TriggerAnalyticsSessionEnd();
  static std::map<std::string, std::shared_ptr<AnalyticsEvent>> EVENTS();

  // Tests: the next Init runs again.
  static void Reset();
};

// Copies every entry of `source` into `target`, replacing same keys; none adds nothing.
void MergeInto(const JsonObjectPtr& target, const JsonObjectPtr& source);

}  // namespace quenbrook::analytics
