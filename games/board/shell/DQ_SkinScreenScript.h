#pragma once
// The board game's character dressing and the skin picker.
//
// SetSkinAndAnim dresses one skeletal view: its skeleton made again from its data, the skin by
// name, the animation looping on track 0 at time scale 1, the set-up pose with the animation
// applied once. DressFourPreviews loads the current pack's skeleton and dresses four views with
// the pack's skins in order, each with its colour's idle ("idle_blue", "idle_red", "idle_green",
// "idle_yellow"); a current pack naming no pack, data that never comes or a pack of fewer than
// four skins leaves the views as they were (logged once per pack).
//
// DQ_SkinScreenScript, each time it shows, dresses its four previews and ticks the current skin
// (`CurrentSkinId`, 1 to 4). Picking skin n stores n, calls back true and hides the picker;
// closing hides it and stores nothing.
//
//   picker->CallBack = [this](bool picked) { PackUpdateCallBack(picked); };
// Main thread only.
#include <array>
#include <functional>
#include <string>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"

namespace jollivo::dicequest {

using Previews = std::array<engine::Handle<engine::anim::SkeletonAnimation>, 4>;

void SetSkinAndAnim(engine::anim::SkeletonAnimation& mySkeleton, const std::string& mySkin, const std::string& myAni);
engine::Routine DressFourPreviews(Previews previews);
// Any number of views, dressed in the pack's colours in turn (blue, red, green, yellow, blue...).
engine::Routine DressPreviews(std::vector<engine::Handle<engine::anim::SkeletonAnimation>> previews);

class DQ_SkinScreenScript : public engine::Behaviour {
 public:
  std::array<engine::Handle<engine::ui::Button>, 4> m_SkinButtons;
  Previews previews;
  std::array<engine::Handle<engine::GameObject>, 4> arrTickMark;
  engine::Handle<engine::ui::Button> m_ClosedButton;
  std::function<void(bool)> CallBack;

  // n from 1 to 4.
  void SkinButtonOnTap(int n);
  void ClosedButtonOnTap();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace jollivo::dicequest
