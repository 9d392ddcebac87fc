#pragma once
// The cards tab's reveal of cards ready to unlock: every tap on the screen advances it. The
// first taps open the pack for one card each (the card is granted at its reveal), the next
// lists them all, the last closes: every card is granted again (an owned one adds nothing),
// the pending list is emptied and the close callback hears true. Leaving the screen before
// the end (its object destroyed) closes it the same way. Ids the card catalogue does not
// hold are skipped at the start, and logged.
// Main thread.
//
//   reveal->gameObject().setActive(true);
//   reveal->Init(PlayerProfile::ReadyToUnLockedItems().value_or({}), [](bool) { /* redraw */ });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class Card;

// One card of the reveal's closing list.
class HC_NewCardUnlockInfo : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> spr_BullIcon, spr_Bull_Icon_Outter, sprt_SpellCardRay;
  engine::Handle<engine::ui::Label> lbl_CardName, lbl_CardCategory;

  void SetCard(const Card& card);
};

class HC_NewCardsUnlockScreen : public engine::Behaviour {
 public:
  // Heard when the reveal closes; none once it has been told.
  using CloseCallback = std::function<void(bool)>;
  using ItemTemplate = std::function<engine::Handle<HC_NewCardUnlockInfo>(engine::GameObject& parent)>;
  static constexpr float kUnlockSeconds = 1;
  static constexpr int kIconSize = 275;

  engine::Handle<engine::anim::SkeletonAnimation> skel_Cards_Unlock, skel_Overlay;
  ItemTemplate prfb_NewCardUnlock;
  engine::Handle<engine::GameObject> m_OverlayBg, m_ShowMeButton, m_CradsContainer;
  engine::Handle<engine::ui::Sprite> spr_BullIcon, spr_Bull_Icon_Outter;
  engine::Handle<engine::ui::Label> lbl_CardName, lbl_CardCategory, lbl_CardDetails;
  std::vector<std::string> listCardsUnlock;
  int iShowCardCount = 0;
  engine::Handle<engine::ui::Table> Table;
  std::vector<engine::Handle<engine::GameObject>> listCardsItems;
  CloseCallback CallBack;

  void Init(const std::vector<std::string>& listcardsUnlock, CloseCallback callBack);
  void ShowMeOnTap();
  engine::Routine PlayUnlockSkelAnim(std::shared_ptr<Card> card);
  void ShowAllCards();
  void ClosedThatScreen();

 protected:
  void OnDestroy() override;

 private:
  vintor::WeakReceiver alive_;
};

// Unit and spell cards look and read differently: the category text and colour, the outer glow
// and the list's ray.
bool IsUnitCard(const Card& card);

// The reveal, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_NewCardsUnlockScreen> BuildNewCardsUnlockScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
