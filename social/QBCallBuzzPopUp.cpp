#include "social/QBCallBuzzPopUp.h"

#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Markup.h"

namespace quenbrook {

void QBCallBuzzPopUp::Start() {
  auto wire = [this](const engine::Handle<engine::GameObject>& button, Action QBCallBuzzPopUp::*action) {
    if (!button) return;
    engine::ui::EventListener::get(*button).onClick.add([self = engine::handleOf(*this), action](engine::GameObject&) {
      if (self) self->Tapped(action ? (*self).*action : Action());
    });
  };
  wire(CallButton, &QBCallBuzzPopUp::OnCall);
  wire(BuzzButton, &QBCallBuzzPopUp::OnBuzz);
  wire(ChatButton, &QBCallBuzzPopUp::OnChat);
  wire(Background, nullptr);
}

void QBCallBuzzPopUp::InitializeCallBuzzPopup(const OnlineItemDisplayDetails& details,
                                              engine::Handle<engine::Camera> camera,
                                              engine::Vector3 posInScreenCoordinates,
                                              engine::Handle<engine::ui::ScrollView> parentScroll,
                                              std::function<void()> onClose) {
  if (open_) Close();
  open_ = true;
  details_ = details;
  onClose_ = std::move(onClose);
  gameObject().setActive(true);
  if (NameLabel) {
    if (details.Friend) engine::ui::SetPlainText(*NameLabel, details.Friend->displayName());
    else if (details.ChatGroup) engine::ui::SetPlainText(*NameLabel, details.ChatGroup->Title());
  }
  if (Bubble && camera) {
    const engine::Vector3 world = camera->screenToWorldPoint(posInScreenCoordinates);
    const engine::Vector3 at = Bubble->transform().position();
    Bubble->transform().setPosition({world.x, world.y, at.z});
  }
  scroll_ = parentScroll;
  if (engine::ui::ScrollView* scroll = scroll_.get())
    scrollHandler_ = scroll->onDragStarted.add([self = engine::handleOf(*this)] {
      if (self) self->Close();
    });
}

void QBCallBuzzPopUp::Close() {
  if (!open_) return;
  open_ = false;
  if (engine::ui::ScrollView* scroll = scroll_.get()) scroll->onDragStarted.remove(scrollHandler_);
  scroll_ = nullptr;
  gameObject().setActive(false);
  if (auto closed = std::exchange(onClose_, nullptr)) closed();
}

void QBCallBuzzPopUp::Tapped(const Action& action) {
  const OnlineItemDisplayDetails details = details_;
  Close();
  if (action) action(details);
}

}  // namespace quenbrook
