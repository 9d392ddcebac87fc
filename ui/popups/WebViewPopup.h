#pragma once
// A web page inside the app: the plug-in's inline web view placed, in screen pixels, over
// the container widget of this view; the close button closes the plug-in's view, then hides
// this one.
//
//   popups->ShowWebView("https://www.quenbrook.com/help");
//
// Main thread only; a scene component.
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "ui/screens/AbstractView.h"

namespace engine {
class GameObject;
namespace ui {
class EventListener;
class Widget;
}  // namespace ui
}  // namespace engine

namespace quenbrook::ui {

class WebViewPopup : public AbstractView {
 public:
  engine::Handle<engine::ui::EventListener> m_CloseBtn;
  engine::Handle<engine::ui::Widget> m_WebViewContainer;

  void ShowWebView(const std::string& url);
  void CloseBtnTapped(engine::GameObject& sceneObject);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t closeId_ = 0;
};

}  // namespace quenbrook::ui
