/*
 * Keeps one scene component that survives scene loads and holds the advertising id, plus three
 * lists of handlers. Init, AddListeners and RemoveListeners are static and reach the component
 * through Instance(), so a caller needs no object of its own. This code fills and empties the
 * lists but runs no handler.
 */
#include "shell/analytics/AdjustManager.h"

#include <algorithm>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/QBDebug.h"

namespace quenbrook::core {

namespace {

// Drops a null handler and a repeat. Handlers are shared pointers, so equality is by pointer: two
// separately made handlers with the same body are both kept.
template <class Handler>
void addOnce(std::vector<Handler>& handlers, Handler handler) {
  if (handler && std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
    handlers.push_back(std::move(handler));
}

// Matches by pointer too, so a caller must keep the pointer it added; a new one around the same
// function removes nothing.
template <class Handler>
void removeFrom(std::vector<Handler>& handlers, const Handler& handler) {
  if (handler) std::erase(handlers, handler);
}

}  // namespace

const std::string& AdjustManager::APP_TOKEN() { return QBConstants::Current().ADJUST_APP_TOKEN; }
const std::string& AdjustManager::ROUND_END_TOKEN() { return QBConstants::Current().ADJUST_ROUND_END_TOKEN; }

void AdjustManager::Awake() {
  gameObject().keepAcrossLoads();
  // The answer can come after the component is destroyed, so the callback holds a Handle and tests
  // it instead of using this.
  engine::Application::requestAdvertisingIdentifierAsync(
      [self = engine::Handle<AdjustManager>(this)](const std::string& id, bool, const std::string&) {
        // The other two arguments are ignored and the id is stored as it comes, an empty one
        // included.
        if (self) self->AdvertisingId = id;
      });
}

void AdjustManager::Init(AttrChangedHandler onAdjAttrChanged, EvtLoggedHandler onEvtLogged,
                         RevEvtLoggedHandler onRevEvtLogged) {
  Instance()->IsInitialized = true;
  AddListeners(std::move(onAdjAttrChanged), std::move(onEvtLogged), std::move(onRevEvtLogged));
}

void AdjustManager::AddListeners(AttrChangedHandler onAdjAttrChanged, EvtLoggedHandler onEvtLogged,
                                 RevEvtLoggedHandler onRevEvtLogged) {
  auto manager = Instance();
  addOnce(manager->OnAdjustAttrChanged, std::move(onAdjAttrChanged));
  addOnce(manager->OnAdjustEvtLogged, std::move(onEvtLogged));
  addOnce(manager->OnAdjustRevEvtLogged, std::move(onRevEvtLogged));
}

void AdjustManager::RemoveListeners(const AttrChangedHandler& onAdjAttrChanged, const EvtLoggedHandler& onEvtLogged,
                                    const RevEvtLoggedHandler& onRevEvtLogged) {
  // Instance() makes the component if there is none, so even a removal can create it.
  auto manager = Instance();
  removeFrom(manager->OnAdjustAttrChanged, onAdjAttrChanged);
  removeFrom(manager->OnAdjustEvtLogged, onEvtLogged);
  removeFrom(manager->OnAdjustRevEvtLogged, onRevEvtLogged);
}

void AdjustManager::Log(const std::string& message) { vintor::QBDebug::Log(message); }

std::string AdjustManager::AdjParameter(const std::string& baseParam) { return std::string(GAME_CODE) + "_" + baseParam; }

bool AdjustManager::Contains(const std::vector<std::string>* data, const std::string& value) {
  return data && std::find(data->begin(), data->end(), value) != data->end();
}

}  // namespace quenbrook::core
