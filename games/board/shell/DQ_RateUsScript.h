#pragma once
// The board game's rating popup, held by the podium. It is never shown: ShowRateUs does
// nothing, as the podium's request after a first place has no effect. Its parts stand ready:
// Rate stores the rating flag false, opens the store page and hides the panel; Close hides it
// and stores nothing; the character routine dresses option 0 to 3's character (any other index,
// such as the -1 it is made with, does nothing); the coin flight sends ten coins 0.18 s apart,
// whatever the amount, and then shows the held coins.
//
//   podium->rateUs = object->addComponent<DQ_RateUsScript>();   // its widgets set first
// Main thread only.
#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

class DQ_RateUsScript : public engine::Behaviour {
 public:
  static constexpr int kCoins = 10;
  static constexpr float kFirstWait = 0.5f, kCoinGap = 0.18f;
  static constexpr std::array<const char*, 4> listMsg = {"Gabbar Khush Hoga, Sabashi Dega with a 5 Star Review",
                                                         "Mogambo Khush Hoga with a 5 Star Review",
                                                         "Ankhen nikaal ke LUDO kheltaa hu", "Ready Steady! Po ! Rate Karo Ji!"};
  static constexpr std::array<const char*, 4> listSkeletonData = {"villain_pack_SkeletonData", "villain_pack_SkeletonData",
                                                                  "andaz_apna_apna_SkeletonData", "lady_pack_SkeletonData"};
  static constexpr std::array<int, 4> listCharSkin = {2, 4, 2, 2};

  engine::Handle<engine::ui::Label> lbl_CoinsCount, lbl_GemsCount, lbl_Msg;
  // The podium's coin label, which shows the held coins after the flight too.
  engine::Handle<engine::ui::Label> podiumCoins;
  engine::Handle<engine::GameObject> prfb_CoinGemIcon, m_CoinToIcon, m_RateUsScreenContainer;
  engine::Handle<engine::ui::Button> m_RateUmButton, m_ClosedButton;
  engine::Handle<engine::anim::SkeletonAnimation> Skel_Char;
  int iOptionIndex = -1;
  int coinsFlown = 0;  // for whoever watches

  void ShowRateUs() {}
  void UpdateCoinsGems();
  engine::Routine UpdateSkelAnim();
  void RateUsButtonOnTap();
  void CloseButtonOnTap();
  engine::Routine PlayCoinAnimation(engine::Handle<engine::GameObject> gofrom, int iAddCount);

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
