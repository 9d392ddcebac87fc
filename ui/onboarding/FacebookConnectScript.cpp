#include "ui/onboarding/FacebookConnectScript.h"

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "framework/BehaviourExtensions.h"
#include "social/FacebookSDK.h"

namespace quenbrook::ui {

using vintor::BehaviourExtensions;

namespace {

constexpr const char* kTimeout = "TimeoutFacebook";

engine::Handle<engine::ui::Button> ButtonOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<engine::ui::Button>() : engine::Handle<engine::ui::Button>();
}

}  // namespace

void FacebookConnectScript::Awake() {
  registerOperation(kTimeout, &FacebookConnectScript::TimeoutFacebook);
  if (auto button = ButtonOf(m_ConnectButton)) connectTap_ = button->onClick.add([this] { ConnectButtonOnTap(); });
  if (auto button = ButtonOf(m_ShareButton)) shareTap_ = button->onClick.add([this] { ShareButtonOnTap(); });
  FacebookSDK::Instance().Init();
  SetLoginLabel();
}

void FacebookConnectScript::OnDestroy() {
  if (auto button = ButtonOf(m_ConnectButton)) button->onClick.remove(connectTap_);
  if (auto button = ButtonOf(m_ShareButton)) button->onClick.remove(shareTap_);
}

void FacebookConnectScript::OnEnable() {
  Show(m_ConnectButton, true);
  SetLoginLabel();
  Show(m_ShareButton, true);
}

void FacebookConnectScript::OnDisable() {
  Show(m_ConnectButton, false);
  Show(m_ShareButton, false);
  cancelInvoke(kTimeout);
}

bool FacebookConnectScript::Offline() {
  return engine::Application::internetReachability() == engine::Reachability::NotReachable;
}

void FacebookConnectScript::Show(const engine::Handle<engine::GameObject>& button, bool shown) {
  if (button) button->setActive(shown);
}

void FacebookConnectScript::SetLoginLabel() {
  if (m_ConnectLabel) m_ConnectLabel->setText(FacebookSDK::Instance().IsLoggedIn() ? "Logout" : "Login");
}

void FacebookConnectScript::ConnectButtonOnTap() {
  if (Offline()) return;
  if (FacebookSDK::Instance().IsLoggedIn()) return LogoutButtonOnTap();
  if (OnConnectStarted) OnConnectStarted();
  invoke(kTimeout, kTimeoutSeconds);
  FacebookSDK::Instance().Login(BehaviourExtensions::VerifyCallback<bool>(*this, [this](bool ok) {
    if (OnConnectEnded) OnConnectEnded(ok);
    if (ok) cancelInvoke(kTimeout);
    else Show(m_ConnectButton, true);
    SetLoginLabel();
  }));
}

void FacebookConnectScript::LogoutButtonOnTap() {
  if (Offline()) return;
  FacebookSDK::Instance().Logout();
  SetLoginLabel();
  if (OnLoggedOut) OnLoggedOut();
}

void FacebookConnectScript::ShareButtonOnTap() {
  if (Offline()) return;
  Show(m_ShareButton, false);
  invoke(kTimeout, kTimeoutSeconds);
  if (FacebookSDK::Instance().IsLoggedIn()) return ShowShareDialog();
  FacebookSDK::Instance().Login(BehaviourExtensions::VerifyCallback<bool>(*this, [this](bool ok) {
    if (OnConnectEnded) OnConnectEnded(ok);
    if (!ok) return Show(m_ShareButton, true);
    cancelInvoke(kTimeout);
    invoke(kTimeout, kTimeoutSeconds);
    ShowShareDialog();
  }));
}

void FacebookConnectScript::ShowShareDialog() {
  FacebookSDK::Instance().ShowShareDialog(QBConstants::AppDisplayName, QBConstants::Current().COMPANY_URL, "", "",
                                          BehaviourExtensions::VerifyCallback<bool>(*this, [this](bool ok) {
                                            if (!ok) Show(m_ShareButton, true);
                                            if (OnSharedComplete) OnSharedComplete(ok);
                                          }));
}

void FacebookConnectScript::TimeoutFacebook() {
  cancelInvoke(kTimeout);
  Show(m_ConnectButton, true);
  SetLoginLabel();
  if (OnFbTimedOut) OnFbTimedOut();
}

}  // namespace quenbrook::ui
