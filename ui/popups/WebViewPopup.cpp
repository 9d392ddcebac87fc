#include "ui/popups/WebViewPopup.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "framework/Etcetera.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::ui {

void WebViewPopup::Awake() {
  if (engine::ui::EventListener* close = m_CloseBtn.get())
    closeId_ = close->onClick.add([this](engine::GameObject& object) { CloseBtnTapped(object); });
}

void WebViewPopup::OnDestroy() {
  if (engine::ui::EventListener* close = m_CloseBtn.get()) close->onClick.remove(closeId_);
}

void WebViewPopup::ShowWebView(const std::string& url) {
  Show();
  engine::ui::Widget* container = m_WebViewContainer.get();
  engine::Handle<PopupManager> popups = PopupManager::Instance();
  if (!container || !popups) return;
  const float a = popups->pixelSizeAdjustment();
  const engine::Vector3 local = container->transform().localPosition();
  const float width = std::ceil(static_cast<float>(container->width()) / a);
  const float height = std::ceil(static_cast<float>(container->height()) / a);
  const float screenWidth = static_cast<float>(engine::Application::screenWidth());
  const float screenHeight = static_cast<float>(engine::Application::screenHeight());
  const float x = std::ceil(screenWidth * 0.5f - width * 0.5f - local.x / a);
  const float y = std::ceil(screenHeight * 0.5f - height * 0.5f - local.y / a);
  vintor::Etcetera::ShowInlineWebView(url, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                      static_cast<int>(height));
}

void WebViewPopup::CloseBtnTapped(engine::GameObject&) {
  vintor::Etcetera::CloseInlineWebView();
  Hide();
}

}  // namespace quenbrook::ui
