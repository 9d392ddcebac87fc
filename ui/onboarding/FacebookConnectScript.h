#pragma once
// The two social-login buttons: connect (log in, or out when logged in; its label says
// which) and share (logs in when needed, then the service's share dialog). Each request is
// guarded by a 60-second time-out that brings the connect button back; a successful connect
// and disabling the component cancel it, a successful share leaves it running. Taps while
// offline do nothing. Answers of the service reach the component only while it exists.
//
// The share is a placeholder in the design: it shares QBConstants' COMPANY_URL under the
// app's name, without a picture or description.
//
// Main thread only.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace quenbrook::ui {

class FacebookConnectScript : public engine::Behaviour {
 public:
  static constexpr float kTimeoutSeconds = 60;

  engine::Handle<engine::GameObject> m_ConnectButton;
  engine::Handle<engine::ui::Label> m_ConnectLabel;
  engine::Handle<engine::GameObject> m_ShareButton;

  std::function<void()> OnFbTimedOut, OnConnectStarted, OnLoggedOut;
  std::function<void(bool)> OnConnectEnded, OnSharedComplete;

  void SetLoginLabel();
  void ConnectButtonOnTap();
  void LogoutButtonOnTap();
  void ShareButtonOnTap();
  void ShowShareDialog();
  void TimeoutFacebook();
  void Hide() { gameObject().setActive(false); }
  void ShowLoadingMessage(const std::string&) {}
  void HideLoading() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static bool Offline();
  void Show(const engine::Handle<engine::GameObject>& button, bool shown);

  uint64_t connectTap_ = 0, shareTap_ = 0;
};

}  // namespace quenbrook::ui
