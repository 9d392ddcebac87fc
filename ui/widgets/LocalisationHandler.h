#pragma once
// The sliding language panel: ShowPanel activates it and plays its tween forward; HidePanel
// plays the tween back and deactivates the panel when that backward play ends. Only the
// hide that is still pending deactivates it: a show in between (or after) keeps the panel
// up. Without a tween a hide deactivates at once. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::widgets {

class LocalisationHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> popupPanel;
  engine::Handle<engine::ui::PositionTween> anim;

  void ShowPanel();
  void HidePanel();

 protected:
  void OnDestroy() override { cancelHide(); }

 private:
  void disablePanel();
  void cancelHide();

  engine::Event<>::Id pendingHide_ = 0;
};

}  // namespace quenbrook::widgets
