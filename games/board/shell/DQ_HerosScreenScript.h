#pragma once
// The heroes screen: the visible packs as tiles, the chosen pack's four characters (green, red,
// blue, yellow, still on their first frame), its name and detail, and either its price with Buy
// or Select ("Selected" for the worn pack); the player's coins and gems.
//
// Buy with enough coins (or gems) buys through the purchase handler; a bought pack shows again
// as owned and worn. Too few shows the not-enough alert. Select wears the pack at the backend.
// With a callback set (a set-up screen opened it) a buy or select goes back at once, calling it
// with true; Back calls it too. The tiles are made once, on the first showing, by `makeTile`.
//
//   heroes->CallBack = [this](bool) { StartPreviews(); };
//   heroes->gameObject().setActive(true);
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_PackItemScript.h"
#include "games/board/shell/DQ_PackManager.h"

namespace jollivo::dicequest {

class DQ_HerosScreenScript : public engine::Behaviour {
 public:
  static constexpr int kPriceIconSize = 80;

  std::vector<engine::Handle<DQ_PackItemScript>> listPacks;
  int iCurrentPackIndex = -1;
  std::shared_ptr<PackItem> selectedPack;
  std::function<void(bool)> CallBack;

  // Makes tile k (its object named k) in the table.
  std::function<engine::Handle<DQ_PackItemScript>(engine::GameObject& table, int k)> makeTile;
  engine::Handle<engine::GameObject> m_Table, PriceTapBg;
  // Green, red, blue, yellow: the pack's skins 0 to 3.
  std::array<engine::Handle<engine::anim::SkeletonAnimation>, 4> characters;
  engine::Handle<engine::ui::Button> m_SelectButton, m_BuyButton, m_BackButton;
  engine::Handle<engine::ui::Label> lbl_Select, lbl_PackPrice, lbl_PackName, lbl_PackDetail, lbl_CoinsCount, lbl_GemsCount;
  engine::Handle<engine::ui::Sprite> sprt_CoinGem;
  engine::Handle<DQ_InsufficientCoinGem> insufficientCoinGem;
  // Back marks its play tab again.
  engine::Handle<DQ_BottomHudScript> bottomHudScript;

  void UpdateCoinsGems();
  void OnTapCallBack(engine::GameObject& tile);
  void BuyButtonOnTap();
  void SelectButtonOnTap();
  void BackButtonOnTap();
  engine::Routine PopulatePack(std::shared_ptr<PackItem> pack);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void BuildPackList();
  void ShowDetails(const std::shared_ptr<PackItem>& pack);
  void ShowEquippedPack();
  void GoBack();
  void Bought(const std::shared_ptr<PackItem>& pack);

  bool started_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
