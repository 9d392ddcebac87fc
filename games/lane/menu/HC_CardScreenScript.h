#pragma once
// The cards tab: the deck (eight slots; the ones past the deck's length locked), the cards
// owned beyond it, and the deck's average mana. A collection card is picked, its Use starts a
// swap (the deck wobbles and the collection drops) and the deck card tapped next changes place
// with it, in the stored deck and collection alike, their lengths kept. A card tapped alone
// opens its details. The overlay cancels a pick or a swap.
// Main thread.
//
//   cards->UpdateDeck_OnCallBack(true);   // after cards were granted elsewhere
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_CardInfoScreen;
class HC_NewCardsUnlockScreen;

// Draws the deck's and the collection's faces and mana badges from the profile.
class HC_Deck : public engine::Behaviour {
 public:
  static constexpr int kDeckSlots = 8;
  static constexpr const char* kLockedFace = "Locked_Card";
  std::vector<engine::Handle<engine::ui::Sprite>> Deck, lockedCards;
  std::vector<engine::Handle<engine::ui::Label>> manaLabelDeckCards, manaLabelBottomCards;

  void UpdateDeck();
  void UpdateLockedCards();
  // The owned cards that are not in the deck, in the order they were got.
  static std::vector<std::string> RemainingCards();

 protected:
  void Start() override;
};

class HC_CardScreenScript : public engine::Behaviour {
 public:
  static constexpr float shakeAmount = 0.07f;
  static constexpr float moveDistance = 150;

  // The deck slots (their buttons; the face is the slot's Deck sprite) and the collection's.
  std::vector<engine::Handle<engine::ui::Button>> m_CardImae, lockedCards;
  // Per collection slot: its face, its cost leaf, its Use and Info buttons.
  std::vector<engine::Handle<engine::GameObject>> cardBgs, leaves;
  std::vector<engine::Handle<engine::ui::Button>> useButtons, infoButtons;
  engine::Handle<engine::GameObject> CardUnlockTable, middleExtraCard, blueDot;
  engine::Handle<engine::ui::Sprite> middleExtraCardBg;
  engine::Handle<engine::ui::Button> BottomCardsOverlay;
  engine::Handle<engine::GameObject> BottomCardsOverlayShade;
  engine::Handle<engine::ui::Label> lbl_averageMana;
  engine::Handle<HC_CardInfoScreen> m_CardInfoPopup;
  engine::Handle<HC_Deck> deck;
  engine::Handle<HC_NewCardsUnlockScreen> newCardsUnlockScreen;
  std::string selectedCard;
  bool isShakeActive = false;

  void UpdateDeck_OnCallBack(bool);
  void CardOnTap(int slot);
  void RemainingCardOnTap(int slot);
  void UseButtonOnTap(int slot);
  void InfoButtonOnTap(int slot);
  void CardChange(int slot);
  void DisableOverlay();
  // "AVERAGE MANA : " and the deck's mean cost with one decimal; an empty deck reads 0.0.
  static std::string AverageManaText(const std::vector<std::string>& deckIds);
  // The face of a card id ("CDID_5" → "Card_Blue_05") and back ("Card_Blue_05" → "CDID_5"); a
  // face without a card number gives none.
  static std::string FaceOf(const std::string& cardId);
  static std::optional<std::string> GetCardNameWithoutZero(const std::string& face);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ResetPosition();
  void MakeInitialConditions();
  void InitializeDeckCards();
  // The deck cards' taps take the picked collection card (CardChange).
  void BindDeckCardsToSwap();
  void InitializeRemainingCards();
  void TakeRestRotations();
  void ShowCardPopup(const std::string& face, engine::Handle<engine::GameObject> from);
  engine::Routine SwapAnimation(int slot);

  engine::Vector3 cardUnlockPosition_{};
  // The collection slot whose card the swap in progress takes.
  size_t swapSlot_ = 0;
  std::vector<engine::Quaternion> startingRotation_;
  vintor::WeakReceiver alive_;
};

// The cards tab, hidden, under `parent`, drawn from `depth` up; it holds the details popup
// and the reveal.
engine::Handle<HC_CardScreenScript> BuildCardScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
