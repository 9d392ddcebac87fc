#pragma once
// The wrapper of the second attribution service, whose SDK this build does not call: a kept
// scene component that holds the device's advertising id once the platform answers, an
// attribution map and three handler lists. Its logging operations send nothing; the
// parameter resolver reads its install fields and advertising id, the tracker listens for
// attribution changes, and the service's analytics adapter initialises it.
//
//   AdjustManager::Init(onAttributionChanged, nullptr, nullptr);
//   std::optional<std::string> id = AdjustManager::Instance()->AdvertisingId;
//
// Main thread; the advertising id arrives in a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"

namespace quenbrook::core {

class AdjustManager : public engine::Behaviour, public vintor::SceneSingleton<AdjustManager> {
 public:
  static constexpr const char* GAME_CODE = "jollivo";
  static constexpr const char* TYPE_FIELD = "TYPE";
  static constexpr const char* CURRVAL_FIELD = "CURRVALUE";
  // The service's app token and round-end event token (settings; no call uses them).
  static const std::string& APP_TOKEN();
  static const std::string& ROUND_END_TOKEN();

  // Handlers are held by identity: the same handler added twice is held once.
  using AttrChangedHandler = std::shared_ptr<const std::function<void(const vintor::JsonObjectPtr& attribution)>>;
  using EvtLoggedHandler =
      std::shared_ptr<const std::function<void(const std::string& eventName, const vintor::JsonObjectPtr& parameters)>>;
  using RevEvtLoggedHandler = std::shared_ptr<const std::function<void(const vintor::JsonObjectPtr& parameters)>>;

  // Instance(): the one in the loaded scenes, else a new one on a new kept object of this name.
  static constexpr const char* kObjectName = "AdjustManager";
  // Marks the manager initialised and adds the handlers (each may be none).
  static void Init(AttrChangedHandler onAdjAttrChanged, EvtLoggedHandler onEvtLogged, RevEvtLoggedHandler onRevEvtLogged);
  static void AddListeners(AttrChangedHandler onAdjAttrChanged, EvtLoggedHandler onEvtLogged,
                           RevEvtLoggedHandler onRevEvtLogged);
  static void RemoveListeners(const AttrChangedHandler& onAdjAttrChanged, const EvtLoggedHandler& onEvtLogged,
                              const RevEvtLoggedHandler& onRevEvtLogged);

  // The service's SDK is not part of this build: these send nothing.
  void SetUpAdjust() {}
  void LogEvent(const std::string& /*evtToken*/) {}
  void LogRoundEndEvent() {}

  static void Log(const std::string& message);
  // "jollivo_<baseParam>".
  static std::string AdjParameter(const std::string& baseParam);
  // Whether the sequence holds the value; false for none.
  static bool Contains(const std::vector<std::string>* data, const std::string& value);

  bool IsInitialized = false;
  engine::Handle<engine::GameObject> adjustObject;  // not used
  std::vector<EvtLoggedHandler> OnAdjustEvtLogged;
  std::vector<RevEvtLoggedHandler> OnAdjustRevEvtLogged;
  std::vector<AttrChangedHandler> OnAdjustAttrChanged;
  // Nothing fills these in this build.
  vintor::JsonObjectPtr attrDict = vintor::JsonObject::make();
  std::optional<std::string> InstallType, InstallSource, InstallCampaign;
  // None until the platform has answered.
  std::optional<std::string> AdvertisingId;

 protected:
  void Awake() override;
};

}  // namespace quenbrook::core
