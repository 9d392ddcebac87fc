#pragma once
// Centre-on-child: sits on the content under a scroll view and snaps one of its active
// children to the middle of the clip region with a SpringPanel of springStrength (8).
//
// Guarantees:
// - recenter() picks the active child nearest to where the list is going: the clip centre
//   less the scroll view's predicted coast (ScrollView::predictedCoast), so a flick settles on
//   the page its momentum carries it to, not the one under the centre now. Ties keep the
//   earlier child. It runs when the component starts and whenever a drag of the scroll view
//   finishes; the coast is dropped and the spring takes over.
// - centerOn(child) springs to that child along the scroll view's axes, makes it the centred
//   object and raises onCenter(child) at once; onFinished is raised once the spring lands.
// - onFinished is one multicast event: setOnFinished replaces every handler with one (the
//   owner that wants the last word), onFinished.add joins the others.
// Main thread only.
//
//   auto pages = content->addComponent<engine::ui::CenterOnChild>();
//   pages->onCenter.add([](GameObject& page) { showDots(page); });
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine::ui {

class ScrollView;

// The sibling index of the active child of `container` nearest to where `view` settles: the
// centre of its clip region less its predicted coast, in the panel's space (so lists that page
// by other means, page dots, pick the page centre-on-child would). Ties keep the earlier
// child; inactive children keep their place in the numbering but are never chosen. -1 when no
// child is active or the view has no panel.
int settlingChildIndex(const ScrollView& view, const Transform& container);

class CenterOnChild : public Behaviour {
 public:
  float springStrength = 8;
  Event<GameObject&> onCenter;
  Event<> onFinished;

  void setOnFinished(std::function<void()> handler);
  GameObject* centeredObject() const { return centered_.get(); }
  void recenter();
  void centerOn(GameObject& child);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScrollView* scrollView() const;

  Handle<GameObject> centered_;
  Handle<ScrollView> subscribed_;
  Event<>::Id dragFinished_ = 0;
};

}  // namespace engine::ui
