#pragma once
// One character pack's tile: its name, background, the price badge while the pack is neither
// owned nor free (its figure, the coin or gem picture fitted to 60 or 70), the selection shown
// for the current pack, and a
// preview of the pack's character in its icon skin and colour animation (kept as it was when
// the pack's skeleton does not load). A tap on the background reaches the callback, when set.
//
//   tile->UpdateUI(pack, [this](engine::GameObject& tapped) { PackTapped(tapped); });
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/board/shell/DQ_PackManager.h"

namespace jollivo::dicequest {

class DQ_PackItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kCoinIcon = "coin_icon";
  static constexpr const char* kGemIcon = "gems_icon";
  static constexpr int kCoinIconSize = 60, kGemIconSize = 70;

  engine::Handle<engine::ui::Sprite> spr_PackBg, sprt_CoinGem;
  std::vector<engine::Handle<engine::GameObject>> arrSelectedBg;
  engine::Handle<engine::anim::SkeletonAnimation> m_Skeleton;
  engine::Handle<engine::ui::Label> lbl_PackName, lbl_PackPrice;
  engine::Handle<engine::GameObject> m_PackPriceBg;
  std::shared_ptr<PackItem> packItem;
  std::function<void(engine::GameObject&)> _Callback;

  void UpdateUI(std::shared_ptr<PackItem> pack, std::function<void(engine::GameObject&)> callback);
  void SetSelectBg(bool bValue);
  engine::Routine PopulatePack();
  void PackBgOnTap(engine::GameObject& go);
};

}  // namespace jollivo::dicequest
