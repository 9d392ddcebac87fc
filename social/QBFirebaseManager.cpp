#include "social/QBFirebaseManager.h"

#include "base/util/QBConstants.h"
#include "engine/Clock.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "social/DeeplinkManager.h"
#include "social/PushnotificationManager.h"

namespace quenbrook {
namespace {

using vintor::QBDebug;

std::string Quoted(const std::string& text) { return vintor::WriteJson(vintor::JsonValue(text)); }

}  // namespace

void QBFirebaseManager::Awake() { instance_ = this; }

void QBFirebaseManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void QBFirebaseManager::Attach(sdk::push::PushClient* push, vintor::WeakReceiver::Probe alive) {
  push_ = push;
  alive_ = std::move(alive);
}

std::string QBFirebaseManager::Init() {
  if (!Live()) return "push: no push client";
  if (std::exchange(initialised_, true)) return ready_ ? "" : "push: not available";
  push_->onToken([](const std::string& token) {
    PushnotificationManager::Instance().OnPushToken(token);
    core::GameActionManager::SDKActions::OnPushTokenReceived.raise(token);
  });
  push_->onMessage([](const sdk::push::PushMessage& push, bool isForeground) {
    // Another player's text: logged and handed on as data, never as markup.
    QBDebug::Log("push: " + push.id + (isForeground ? " in the foreground: " : ": ") + Quoted(push.title) + ", " +
                 Quoted(push.body) + ", data " + push.dataJson + ", tag " + Quoted(push.tag) + ", sound " +
                 Quoted(push.sound));
    OnMessageReceived.raise(push);
  });
  std::string error = push_->init(QBConstants::Current().ONESIGNAL_APPID, [](const std::string& dataJson) {
    QBDebug::Log("push: opened from the tray with data " + dataJson);
    std::optional<vintor::JsonValue> data = vintor::TryParseJson(dataJson);
    DeeplinkManager::Instance().HandleDeeplinkJson(data && data->isObject() ? data->object() : nullptr);
  });
  ready_ = error.empty() && !push_->token().empty();
  return error;
}

void QBFirebaseManager::Update() {
  if (Live()) push_->update(engine::utcMillis());
}

void QBFirebaseManager::OnApplicationPause(bool paused) {
  if (Live()) push_->setPaused(paused);
}

}  // namespace quenbrook
