/*
 * Joins the push client to the app: PushPump passes frames and pauses in, and the callbacks set in
 * Start bring tokens, messages and tray taps out. Attach must come before Start, which answers an
 * error without a client. On arrival only a foreground call is routed to the deep-link manager; a
 * tray tap is routed whatever its view.
 */
#include "social/SocialFirebaseManager.h"

#include <optional>

#include "base/util/QBConstants.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/social/PushnotificationManager.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook {
namespace {

using vintor::QBDebug;

// JSON escaping keeps quotes and line breaks in a push from breaking up the log line.
std::string Quoted(const std::string& text) { return vintor::WriteJson(vintor::JsonValue(text)); }

// The push client's turn each frame, and the app's pause, while its manager lives.
class PushPump : public engine::Behaviour {
 public:
  void Attach(sdk::push::PushClient* push, vintor::WeakReceiver::Probe alive) {
    push_ = push;
    alive_ = std::move(alive);
  }

 protected:
  void Update() override {
    if (Live()) push_->update(engine::utcMillis());
  }
  void OnApplicationPause(bool paused) override {
    if (Live()) push_->setPaused(paused);
  }

 private:
  // False before Attach and once the manager's destructor has revoked alive_. The pump's object is
  // kept across scene loads and may outlive the manager, so each turn asks again.
  bool Live() const { return push_ && alive_ && !alive_->Gone(); }

  sdk::push::PushClient* push_ = nullptr;
  std::optional<vintor::WeakReceiver::Probe> alive_;
};

// Null data or a view that is not text answers false, so callers may set members on the data after
// a true answer.
bool IsCallSignal(const vintor::JsonObjectPtr& data) {
  const vintor::JsonValue* view = data ? data->find("view") : nullptr;
  return view && view->isString() && view->asString() == "audio";
}

vintor::JsonObjectPtr DataObject(const std::string& dataJson) {
  std::optional<vintor::JsonValue> data = vintor::TryParseJson(dataJson);
  return data && data->isObject() ? data->object() : nullptr;
}

}  // namespace

void SocialFirebaseManager::Attach(sdk::push::PushClient* push) {
  push_ = push;
  auto pump = engine::GameObject::create("QBFirebaseManager");
  pump->addComponent<PushPump>()->Attach(push, alive_.Watch());
  pump->keepAcrossLoads();
}

std::string SocialFirebaseManager::Start() { return Start(QBConstants::Current().ONESIGNAL_APPID); }

std::string SocialFirebaseManager::Start(const std::string& appId) {
  if (!push_) return "push: no push client";
  // Set only past the client check, so a Start before Attach does not use up the single
  // initialisation.
  if (std::exchange(initialised_, true)) return ready_ ? "" : "push: not available";
  // Both handlers are in place before init runs, so a token or message that arrives during it is
  // not lost.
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
    // A call rings in the app at once, saying it came in the foreground; other pushes wait
    // for their notice's tap.
    if (!isForeground) return;
    if (vintor::JsonObjectPtr data = DataObject(push.dataJson); IsCallSignal(data)) {
      data->set("isforeground", "True");
      DeeplinkManager::Instance().HandleDeeplinkJson(data);
    }
  });
  std::string error = push_->init(appId, [](const std::string& dataJson) {
    QBDebug::Log("push: opened from the tray with data " + dataJson);
    OnNotificationOpened.raise(dataJson);
    vintor::JsonObjectPtr data = DataObject(dataJson);
    if (IsCallSignal(data)) data->set("isforeground", "False");
    DeeplinkManager::Instance().HandleDeeplinkJson(data);
  });
  // Success alone is not enough: the client must also hold a token at this point.
  ready_ = error.empty() && !push_->token().empty();
  if (!error.empty()) vintor::QBDebug::LogWarning(error);
  return error;
}

}  // namespace quenbrook
