#pragma once
// The tooltip of an entry of the home screen's online strip: the friend's or the group's
// name with a call, a buzz and a chat button, placed at the entry's screen position. It
// closes on a tap of any of its buttons (the button's action runs after it closed), on its
// background, on a new tooltip, or when the strip it came from starts to scroll; onClose runs
// once each time it closes. What a call, a buzz or a chat does is the owner's (the actions
// are fields it sets; none does nothing).
//
//   tooltip->InitializeCallBuzzPopup(details, camera, screenPosition, strip, [] { resume(); });
//
// Main thread only; a scene component whose object is the tooltip.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "social/OnlineItemDisplayDetails.h"

namespace quenbrook {

class QBCallBuzzPopUp : public engine::Behaviour {
 public:
  using Action = std::function<void(const OnlineItemDisplayDetails&)>;

  engine::Handle<engine::GameObject> Bubble;  // placed at the entry
  engine::Handle<engine::ui::Label> NameLabel;
  engine::Handle<engine::GameObject> CallButton, BuzzButton, ChatButton, Background;
  Action OnCall, OnBuzz, OnChat;

  void InitializeCallBuzzPopup(const OnlineItemDisplayDetails& details, engine::Handle<engine::Camera> camera,
                               engine::Vector3 posInScreenCoordinates,
                               engine::Handle<engine::ui::ScrollView> parentScroll, std::function<void()> onClose);
  void Close();
  bool IsOpen() const { return open_; }
  const OnlineItemDisplayDetails& Details() const { return details_; }

 protected:
  void Start() override;

 private:
  void Tapped(const Action& action);

  bool open_ = false;
  OnlineItemDisplayDetails details_;
  std::function<void()> onClose_;
  engine::Handle<engine::ui::ScrollView> scroll_;
  uint64_t scrollHandler_ = 0;
};

}  // namespace quenbrook
