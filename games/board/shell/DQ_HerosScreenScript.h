#pragma once
// The heroes screen: the visible packs as tiles, the chosen pack's four characters (green, red,
// blue, yellow, still on their first frame), its name and detail, and either its price with Buy
// or Select ("Selected" for the worn pack); the player's coins and gems, whose buttons open the
// store on its coin or gem page (the counters follow what it sold when it closes).
//
// Buy with enough coins (or gems) buys through the purchase handler; a bought pack shows again
// as owned and worn. Too few shows the not-enough alert. Select wears the pack at the backend.
// With a callback set (a set-up screen opened it) a buy or select goes back at once, calling it
// with true; Back calls it too. The tiles are made once, on the first showing, by `makeTile`.
//
// While it shows, its characters take turns (red, yellow, green, blue, green, yellow), each
// playing alone for 1.8 s after 1 s with all still; each change of the details starts the turns
// again. A tap on a character (not while a taunt plays) says and voices its pack's preview line
// in its bubble (faded in over 1 s, out 2.5 s later), plays its animation twice over, and the
// turns start again 0.7 s later.
//
//   heroes->CallBack = [this](bool) { StartPreviews(); };
//   heroes->gameObject().setActive(true);
// The tiles sit in a sideways list that centres the worn pack's tile 0.3 s after the screen
// shows; a drag that ends centres the nearest tile and shows its pack as a tap would.
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_PackItemScript.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_StoreScreenScript.h"
#include "games/board/shell/DQ_TauntManager.h"

namespace jollivo::dicequest {

// A developer's panel under one character: its four buttons voice the character's get-out,
// home, cut and got-cut lines of the pack it was given, with no tap sound and whether or not
// another line plays.
class TauntTestingScripts : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_Get_out_Button, m_Home_Button, m_Cut_Button, m_Get_Cut_Button;
  std::string SkinsId;
  std::shared_ptr<PackItem> selectedPack;

  void SetValues(const std::string& skinId, std::shared_ptr<PackItem> pack);
  void Get_out_ButtonOnTap();
  void Home_ButtonOnTap();
  void Cut_ButtonOnTap();
  void Get_Cut_ButtonOnTap();

 protected:
  void Start() override;

 private:
  void Voice(std::string (SkinTaunt::*clip)() const);
};

class DQ_HerosScreenScript : public engine::Behaviour {
 public:
  static constexpr int kPriceIconSize = 80;
  static constexpr float kShowcaseHeld = 1.0f, kShowcasePlayed = 1.8f;

  DQ_HerosScreenScript();

  std::vector<engine::Handle<DQ_PackItemScript>> listPacks;
  int iCurrentPackIndex = -1;
  std::shared_ptr<PackItem> selectedPack;
  std::function<void(bool)> CallBack;

  // Makes tile k (its object named k) in the table.
  std::function<engine::Handle<DQ_PackItemScript>(engine::GameObject& table, int k)> makeTile;
  engine::Handle<engine::GameObject> m_Table, PriceTapBg;
  // The list the table scrolls in, and the table's centring.
  engine::Handle<engine::ui::ScrollView> m_ScrollView_l3;
  engine::Handle<engine::ui::CenterOnChild> m_Center;
  // Green, red, blue, yellow: the pack's skins 0 to 3.
  std::array<engine::Handle<engine::anim::SkeletonAnimation>, 4> characters;
  // Over each character, in the same order: its speech bubble, the bubble's line, its tap target.
  std::array<engine::Handle<engine::ui::Sprite>, 4> speechBubbles;
  std::array<engine::Handle<engine::ui::Label>, 4> lbl_MSG;
  std::array<engine::Handle<engine::ui::Button>, 4> avatarButtons;
  // Shown in place of the ribbon while the developer switch is on.
  std::array<engine::Handle<TauntTestingScripts>, 4> tauntTesting;
  engine::Handle<engine::GameObject> m_Ribbon;
  engine::Handle<engine::ui::Button> m_SelectButton, m_BuyButton, m_BackButton;
  engine::Handle<engine::ui::Label> lbl_Select, lbl_PackPrice, lbl_PackName, lbl_PackDetail, lbl_CoinsCount, lbl_GemsCount;
  engine::Handle<engine::ui::Sprite> sprt_CoinGem;
  engine::Handle<DQ_InsufficientCoinGem> insufficientCoinGem;
  engine::Handle<engine::ui::Button> m_CoinsButton, m_GemsButton;
  engine::Handle<DQ_StoreScreenScript> storeScreen;
  // Back marks its play tab again.
  engine::Handle<DQ_BottomHudScript> bottomHudScript;

  void UpdateCoinsGems();
  void OnTapCallBack(engine::GameObject& tile);
  void BuyButtonOnTap();
  void SelectButtonOnTap();
  void BackButtonOnTap();
  void CoinsButtonOnTap();
  void GemsButtonOnTap();
  // Character 0 to 3: green, red, blue, yellow.
  void AvatarButtonOnTap(int character);
  void HideSpeechBubble();
  void HideSpeechBubbleInZero();
  void CenterTheObject();
  void DragFinished();
  engine::Routine PopulatePack(std::shared_ptr<PackItem> pack);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void BuildPackList();
  void ShowDetails(const std::shared_ptr<PackItem>& pack);
  void ShowEquippedPack();
  void GoBack();
  void OpenStore(bool coins);
  void Bought(const std::shared_ptr<PackItem>& pack);
  engine::Routine ShowcaseLoop();
  engine::Routine TauntPreview(std::shared_ptr<SkinTaunt> line, int character);
  void StopAllViews();
  void RestartShowcase();

  bool started_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
