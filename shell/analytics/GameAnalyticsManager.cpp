/*
 * Turns static logging calls into slot raises, and answers those raises by completing each event
 * from stored configuration before the provider adapters see it. Two parallel sets of state, one
 * for the platform and one for a game, each hold a configuration and common parameters; the
 * product name alone decides which set a call uses. The logging, user id and session entry points
 * run Init first, so the providers get their start-up call before the first event. InitGame then
 * supplies the configuration, and an event logged before that still goes out, only without
 * configured values.
 */
#include "shell/analytics/GameAnalyticsManager.h"

#include <exception>

#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "shell/analytics/AnalyticsEventManager.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "framework/QBDebug.h"

namespace quenbrook::analytics {

using vintor::JsonObject;
using vintor::analytics::AnalyticsEventManager;
using vintor::analytics::AnalyticsSettingsManager;

namespace {

// An exact, case-sensitive comparison: any other name, even a misspelt one, is handled as a game.
bool IsPlatform(const std::string& product) { return product == QBConstants::PlatformAppName; }
bool HasEntries(const JsonObjectPtr& map) { return map && map->size() > 0; }

}  // namespace

void MergeInto(const JsonObjectPtr& target, const JsonObjectPtr& source) {
  if (!target || !source) return;
  for (const auto& [key, value] : *source) target->set(key, value);
}

GameAnalyticsEventListener::GameAnalyticsEventListener() { Subscribe(); }

void GameAnalyticsEventListener::Subscribe() {
  // The order here is a contract with RemoveListeners, which picks each id by its index. The
  // handlers capture this, so they must be removed before the listener dies; the destructor does
  // that.
  ids_ = {
      GameAnalyticEvents::OnLogEvent.add([this](bool isGame, const std::string& name, const JsonObjectPtr& params,
                                                const JsonObjectPtr& userParams) {
        TriggerLogEvent(isGame, name, params, userParams);
      }),
      GameAnalyticEvents::OnSetUserId.add([this](const std::string& id) { TriggerSetUserId(id); }),
      GameAnalyticEvents::OnInit.add([this] { TriggerInitProv(); }),
      GameAnalyticEvents::OnSessionStart.add([this] { TriggerSessionStart(); }),
      GameAnalyticEvents::OnSessionEnd.add([this] { TriggerSessionEnd(); }),
  };
}

void GameAnalyticsEventListener::RemoveListeners() {
  // Either all five ids are held or none, so a second removal, such as the destructor's after an
  // explicit one, ends here.
  if (ids_.size() != 5) return;
  GameAnalyticEvents::OnLogEvent.remove(ids_[0]);
  GameAnalyticEvents::OnSetUserId.remove(ids_[1]);
  GameAnalyticEvents::OnInit.remove(ids_[2]);
  GameAnalyticEvents::OnSessionStart.remove(ids_[3]);
  GameAnalyticEvents::OnSessionEnd.remove(ids_[4]);
  ids_.clear();
}

void GameAnalyticsEventListener::Reset() {
  EventConfig = GameEventConfig = nullptr;
  CommParams = CommGameParams = nullptr;
  _IsInitialized = false;
  // Subscribes again only after a removal; doing so while the handlers are still in place would
  // deliver each event twice.
  if (ids_.empty()) Subscribe();
}

void GameAnalyticsEventListener::AddListener(const std::string& appCode, const std::string& productName,
                                             JsonObjectPtr commonEvtParams, ParameterConverter paramConverter) {
  const bool game = !IsPlatform(productName);
  auto& slot = game ? GameEventConfig : EventConfig;
  // For a product that is already loaded, the existing model stays, along with the app code and
  // converter it was built with. The common parameters below are replaced on every call, whichever
  // way this test goes.
  if (!slot || slot->productName != productName) {
    if (JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromCacheOrResource(productName + "/Events")) {
      slot = std::make_shared<AnalyticsConfigModel>(std::move(document), std::move(paramConverter), productName, appCode);
    }
  }
  (game ? CommGameParams : CommParams) = std::move(commonEvtParams);
}

std::string GameAnalyticsEventListener::getAppCode(const std::string& productName) const {
  const auto& config = IsPlatform(productName) ? EventConfig : GameEventConfig;
  return config ? config->appCode : std::string();
}

JsonObjectPtr GameAnalyticsEventListener::GetBasicParameterDictionary(const std::string& productName,
                                                                     bool fetchUserParams) const {
  const bool game = !IsPlatform(productName);
  const auto& config = game ? GameEventConfig : EventConfig;
  const JsonObjectPtr& common = game ? CommGameParams : CommParams;
  auto roundEnd = config ? config->Event("round_end") : nullptr;
  // Without the event or a converter no codes can be turned into values, so only the common
  // parameters are left to offer, and those belong to the user side. The returned pointer is then
  // the stored map itself, so a caller must not write to it.
  if (!roundEnd || !config->ParameterConverter) return fetchUserParams ? common : nullptr;
  if (!fetchUserParams) return config->GetEventParameterDict(roundEnd->Parameters());
  JsonObjectPtr values = config->GetEventParameterDict(roundEnd->UserParameters());
  // Merged second, so a common parameter wins over a configured value of the same key.
  MergeInto(values, common);
  return values;
}

std::map<std::string, std::shared_ptr<AnalyticsEvent>> GameAnalyticsEventListener::Events() const {
  return GameEventConfig ? GameEventConfig->Events() : std::map<std::string, std::shared_ptr<AnalyticsEvent>>{};
}

// A null `configured` means no filter by event: the user id, session calls and events unknown to
// the configuration reach every active provider. Otherwise a provider must be both active and
// named by the event.
template <class Call>
void GameAnalyticsEventListener::EachActiveProvider(const Call& call, const AnalyticsEvent* configured) {
  for (const auto& [type, provider] : AnalyticsEventManager::Providers()) {
    if (!AnalyticsSettingsManager::IsProviderActive(type)) continue;
    if (configured && !std::ranges::count(configured->Providers(), type)) continue;
    // One failing adapter must not keep the event from the others.
    try {
      call(*provider);
    } catch (const std::exception& error) {
      vintor::QBDebug::LogError("analytics: the provider \"" + type + "\" failed: " + error.what());
    }
  }
}

// The two maps have opposite precedence. User values are layered configured, common, caller, the
// last one winning: lvl 1, 2 and 3 in that order give 3. Event values go the other way: a caller's
// {a:1} with configured {a:5, b:2} becomes {a:5, b:2}.
void GameAnalyticsEventListener::TriggerLogEvent(bool isGame, const std::string& eventName, JsonObjectPtr eventParameters,
                                                 const JsonObjectPtr& userParameters) {
  const auto& config = isGame ? GameEventConfig : EventConfig;
  const JsonObjectPtr& common = isGame ? CommGameParams : CommParams;
  // A configuration without a converter counts as not knowing the event, which then goes out with
  // an empty token, as non-revenue and without the provider filter.
  auto item = config && config->ParameterConverter ? config->Event(eventName) : nullptr;
  JsonObjectPtr users;
  std::string token;
  bool revenue = false;
  if (item) {
    users = config->GetEventParameterDict(item->UserParameters());
    MergeInto(users, common);
    MergeInto(users, userParameters);
    // A null map stays null and gets no configured values; callers that want them pass at least an
    // empty map.
    if (eventParameters) {
      JsonObjectPtr configured = config->GetEventParameterDict(item->Parameters());
      if (configured->size() > 0) {
        if (eventParameters->size() == 0) {
          // Only the local pointer changes here, so a caller's empty map stays empty.
          eventParameters = configured;
        } else {
          MergeInto(eventParameters, configured);
        }
      }
    }
    token = item->Token();
    revenue = item->IsRevenue();
  } else if (HasEntries(common)) {
    // A fresh object is needed because merging straight into the common map would leave this
    // event's user values in it for all later events.
    users = JsonObject::make();
    MergeInto(users, common);
    MergeInto(users, userParameters);
  } else {
    users = userParameters;
  }
  EachActiveProvider(
      [&](vintor::analytics::providers::IAnalyticsProvider& provider) {
        provider.LogEvent(eventName, revenue, token, eventParameters, users);
      },
      item.get());
}

void GameAnalyticsEventListener::TriggerSetUserId(const std::string& userId) {
  EachActiveProvider([&](auto& provider) { provider.SetUserId(userId); });
}

void GameAnalyticsEventListener::TriggerInitProv() { AnalyticsEventManager::InitProviders(); }

void GameAnalyticsEventListener::TriggerSessionStart() {
  EachActiveProvider([](auto& provider) { provider.LogCustom("startSession", nullptr, nullptr); });
}

void GameAnalyticsEventListener::TriggerSessionEnd() {
  EachActiveProvider([](auto& provider) { provider.LogCustom("endsession", nullptr, nullptr); });
}

void GameAnalyticsManager::Init() {
  if (IsInitialized) return;
  // Set before the raise, so that a logging call made while the providers start up returns from
  // Init at once instead of starting them again.
  IsInitialized = true;
  // Must come before the raise: the listener subscribes in its constructor, and OnInit raised
  // without a handler would be lost.
  GameAnalyticsEventListener::Initialize();
  GameAnalyticEvents::OnInit.raise();
}

void GameAnalyticsManager::Reset() {
  IsInitialized = false;
  GameAnalyticsEventListener::Instance().Reset();
}

void GameAnalyticsManager::InitGame(const std::string& appCode, const std::string& productName,
                                    ParameterConverter paramConverter, JsonObjectPtr commonEvtParams) {
  Init();
  GameAnalyticsEventListener::Instance().AddListener(appCode, productName, std::move(commonEvtParams),
                                                     std::move(paramConverter));
}

void GameAnalyticsManager::InitGame(const std::string& appCode, ParameterConverter paramConverter,
                                    JsonObjectPtr commonEvtParams) {
  InitGame(appCode, QBConstants::PlatformAppName, std::move(paramConverter), std::move(commonEvtParams));
}

void GameAnalyticsManager::LogEvent(const std::string& productName, const std::string& eventName) {
  // An empty map rather than null, so that the listener can put the event's configured values in
  // its place.
  LogEvent(productName, eventName, JsonObject::make(), nullptr);
}

void GameAnalyticsManager::LogEvent(const std::string& productName, const std::string& eventName,
                                    const JsonObjectPtr& eventParameters, const JsonObjectPtr& userParameters) {
  Init();
  // Only the kind of product travels on, not its name: any game's event is looked up in the game
  // configuration registered at that moment.
  GameAnalyticEvents::OnLogEvent.raise(!IsPlatform(productName), eventName, eventParameters, userParameters);
}

void GameAnalyticsManager::LogEvent(const std::string& productName, const std::string& eventName, const std::string& key,
                                    vintor::JsonValue value) {
  JsonObjectPtr parameters = JsonObject::make();
  parameters->set(key, std::move(value));
  LogEvent(productName, eventName, parameters, nullptr);
}

void GameAnalyticsManager::LogAnalyticsEvent(const std::string& eventName) {
  LogEvent(QBConstants::PlatformAppName, eventName);
}

void GameAnalyticsManager::LogAnalyticsEvent(const std::string& eventName, const JsonObjectPtr& eventParameters) {
  LogEvent(QBConstants::PlatformAppName, eventName, eventParameters, nullptr);
}

void GameAnalyticsManager::LogAnalyticsEvent(const std::string& eventName, const std::string& key,
                                             vintor::JsonValue value) {
  LogEvent(QBConstants::PlatformAppName, eventName, key, std::move(value));
}

void GameAnalyticsManager::LogEventWithBasicParameters(const std::string& productName, const std::string& eventName,
                                                       const JsonObjectPtr& eventParameters) {
  Init();
  auto& listener = GameAnalyticsEventListener::Instance();
  // Read from the "round_end" event whatever eventName is. The result may be null, and then a call
  // without parameters of its own logs with none.
  JsonObjectPtr basic = listener.GetBasicParameterDictionary(productName, false);
  JsonObjectPtr parameters = eventParameters;
  if (!HasEntries(parameters)) {
    parameters = basic;
  } else {
    // Basic values replace the caller's on equal keys, and the listener may then overwrite both
    // with the values configured for eventName.
    MergeInto(parameters, basic);
  }
  // Passed as the caller's user parameters, the basic ones win over the user values configured for
  // eventName itself.
  LogEvent(productName, eventName, parameters, listener.GetBasicParameterDictionary(productName, true));
}

void GameAnalyticsManager::SetUserId(const std::string& userId) {
  Init();
  GameAnalyticEvents::OnSetUserId.raise(userId);
}

void GameAnalyticsManager::TriggerAnalyticsSessionStart() {
  Init();
  GameAnalyticEvents::OnSessionStart.raise();
}

void GameAnalyticsManager::TriggerAnalyticsSessionEnd() {
  Init();
  GameAnalyticEvents::OnSessionEnd.raise();
}

std::map<std::string, std::shared_ptr<AnalyticsEvent>> GameAnalyticsManager::EVENTS() {
  // Does not run Init; the map is empty until a game configuration has been loaded.
  return GameAnalyticsEventListener::Instance().Events();
}

}  // namespace quenbrook::analytics
