/*
 * Runs the deck editor: draws the stored deck and the owned cards outside it, opens card details
 * and swaps a collection card into the deck. PlayerProfile's MyDeck and AvailableCards are the
 * source for redraws, and one slot index addresses the same slot in the parallel lists of faces,
 * buttons and leaves. A swap runs from RemainingCardOnTap through UseButtonOnTap to CardChange,
 * with selectedCard holding the picked face's sprite name and isShakeActive keeping SwapAnimation
 * going. DisableOverlay ends a pick or a swap and returns the screen to rest.
 */
#include "games/lane/menu/HC_CardScreenScript.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/Random.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_CardInfoScreen.h"
#include "games/lane/menu/HC_NewCardsUnlockScreen.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

// How far a picked collection card rises above its slot.
constexpr Vector3 kRaised{0, 50, 0};

// `to` is a local position and the end point, not an offset; callers add to the current position
// themselves.
void Move(GameObject& object, float seconds, Vector3 to) {
  engine::ui::PositionTween::begin(object, seconds, to)->ignoreTimeScale = false;
}

// The type and name stay in the profile's statics after the event, holding the UI opened last.
void LogOpen(const char* type, const char* name) {
  PlayerProfile::ui_type = type;
  PlayerProfile::ui_name = name;
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
}

PlayerProfile::Names StoredDeck() { return PlayerProfile::MyDeck().value_or(PlayerProfile::Names{}); }

// Binds `act` as the button's only tap handler.
void Rebind(const Handle<engine::ui::Button>& button, std::function<void()> act) {
  if (!button) return;
  // Deck cards change between CardOnTap and CardChange, and redraws bind again. Without the clear,
  // one tap would run the old handlers too.
  button->onClick.clear();
  button->onClick.add(std::move(act));
}

}  // namespace

// --- the deck's drawing ---

std::vector<std::string> HC_Deck::RemainingCards() {
  // Keeps the order of AvailableCards, which gives collection slots their meaning. Owned CDID_1 to
  // CDID_4 with CDID_2 and CDID_4 in the deck leaves CDID_1 in slot 0 and CDID_3 in slot 1.
  const PlayerProfile::Names deck = StoredDeck();
  std::vector<std::string> rest;
  for (const std::string& id : PlayerProfile::AvailableCards().value_or(PlayerProfile::Names{}))
    if (std::find(deck.begin(), deck.end(), id) == deck.end()) rest.push_back(id);
  return rest;
}

void HC_Deck::Start() {
  UpdateDeck();
  UpdateLockedCards();
}

namespace {

// Draws `ids` on the faces and their costs on the badges (a label's parent); past the ids a
// face shows `rest` (none: hidden) and its badge goes.
void DrawCards(const std::vector<std::string>& ids, const std::vector<Handle<engine::ui::Sprite>>& faces,
               const std::vector<Handle<engine::ui::Label>>& mana, const char* rest) {
  for (size_t i = 0; i < faces.size(); ++i) {
    // Null both past the end of `ids` and for an id that yields no card; either way the slot is
    // drawn as empty.
    const auto card = i < ids.size() ? CardManager::GetCardById(ids[i]) : nullptr;
    // The badge is found through its label, so a label must stay a direct child of its badge.
    GameObject* badge = i < mana.size() && mana[i] && mana[i]->transform().parent()
                            ? &mana[i]->transform().parent()->gameObject()
                            : nullptr;
    if (badge) badge->setActive(card != nullptr);
    if (card && mana[i]) mana[i]->setText(std::to_string(card->Mana()));
    if (!faces[i]) continue;
    if (card) {
      faces[i]->setSpriteName(HC_CardScreenScript::FaceOf(ids[i]));
      faces[i]->gameObject().setActive(true);
    } else if (rest) {
      // Deck slots pass a sprite here and remain visible when empty; collection slots pass null
      // and are hidden.
      faces[i]->setSpriteName(rest);
    } else {
      faces[i]->gameObject().setActive(false);
    }
  }
}

}  // namespace

void HC_Deck::UpdateDeck() { DrawCards(StoredDeck(), Deck, manaLabelDeckCards, kLockedFace); }

void HC_Deck::UpdateLockedCards() { DrawCards(RemainingCards(), lockedCards, manaLabelBottomCards, nullptr); }

// --- the screen ---

std::string HC_CardScreenScript::FaceOf(const std::string& cardId) {
  // A six-character id has a one-digit number and gets a zero: "CDID_7" becomes "Card_Blue_07".
  // Longer ids give their last two characters: "CDID_12" becomes "Card_Blue_12".
  if (cardId.size() == 6) return "Card_Blue_0" + cardId.substr(5);
  return "Card_Blue_" + (cardId.size() >= 2 ? cardId.substr(cardId.size() - 2) : cardId);
}

// The way back from FaceOf: "Card_Blue_07" ends in "07", read as 7, giving "CDID_7". A name
// without two final digits gives nullopt, which callers take as a slot without a card.
std::optional<std::string> HC_CardScreenScript::GetCardNameWithoutZero(const std::string& face) {
  if (face.size() < 2) return std::nullopt;
  const std::string digits = face.substr(face.size() - 2);
  // Checked before std::stoi, which throws on text that does not start with a number.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return "CDID_" + std::to_string(std::stoi(digits));
}

std::string HC_CardScreenScript::AverageManaText(const std::vector<std::string>& deckIds) {
  // An id without a card adds nothing but still counts in the divisor. Costs 3, 4 and 4 give 11 /
  // 3 and read "AVERAGE MANA : 3.7".
  int total = 0;
  for (const std::string& id : deckIds)
    if (auto card = CardManager::GetCardById(id)) total += card->Mana();
  // An empty deck has no mean; it reads 0.0.
  const float mean = deckIds.empty() ? 0 : float(total) / float(deckIds.size());
  char text[48];
  std::snprintf(text, sizeof text, "AVERAGE MANA : %.1f", double(mean));
  return text;
}

void HC_CardScreenScript::Awake() {
  // ResetPosition tweens the collection back here, so it has to be read before a swap moves the
  // table.
  if (CardUnlockTable) cardUnlockPosition_ = CardUnlockTable->transform().localPosition();
}

void HC_CardScreenScript::Start() {
  InitializeDeckCards();
  InitializeRemainingCards();
  TakeRestRotations();
}

// Runs at each opening, so a pick or swap left over from last time is ended. The tap sound on
// opening comes from DisableOverlay.
void HC_CardScreenScript::OnEnable() {
  ResetPosition();
  DisableOverlay();
  ShowObject(blueDot, false);
  LogOpen("screen", "scr_deck");
}

void HC_CardScreenScript::Update() {
  // Read from the stored deck each frame, so a change to the deck needs no separate call to
  // refresh the text.
  if (lbl_averageMana) lbl_averageMana->setText(AverageManaText(StoredDeck()));
}

// SwapAnimation adds its wobble to these rotations and restores them at the end, so they must be
// taken while the cards are still. A missing slot gets a default value to keep the indices
// matched.
void HC_CardScreenScript::TakeRestRotations() {
  startingRotation_.clear();
  for (const auto& slot : m_CardImae) startingRotation_.push_back(slot ? slot->transform().localRotation() : engine::Quaternion{});
}

// Redraws from the profile whatever the argument says; the bottom bar calls it when the reveal of
// new cards closes.
void HC_CardScreenScript::UpdateDeck_OnCallBack(bool) {
  if (deck) {
    deck->UpdateDeck();
    deck->UpdateLockedCards();
  }
  InitializeDeckCards();
  InitializeRemainingCards();
  // A redraw in the middle of a swap (the menu's grants come a moment after it opens) keeps
  // the swap going, the wobbling cards' rest as it was: a deck card's tap still takes the
  // picked card.
  if (isShakeActive && !selectedCard.empty()) {
    // InitializeDeckCards has just bound the deck cards to CardOnTap, so the swap's handlers must
    // go back on after it.
    BindDeckCardsToSwap();
    // The picked card stays out of the collection, as the swap took it.
    if (swapSlot_ < cardBgs.size()) ShowObject(cardBgs[swapSlot_], false);
    if (swapSlot_ < leaves.size()) ShowObject(leaves[swapSlot_], false);
  } else {
    TakeRestRotations();
  }
}

// Covers slots past the stored deck as well. Their locked face names no card, so a tap there ends
// the swap and leaves the profile as it was.
void HC_CardScreenScript::BindDeckCardsToSwap() {
  for (size_t i = 0; i < m_CardImae.size(); ++i)
    Rebind(m_CardImae[i], [this, i, alive = alive_.Watch()] {
      if (!alive.Gone()) CardChange(int(i));
    });
}

// Slots past the stored deck are not bound here, having no details to open.
void HC_CardScreenScript::InitializeDeckCards() {
  const size_t length = StoredDeck().size();
  for (size_t i = 0; i < m_CardImae.size() && i < length; ++i)
    Rebind(m_CardImae[i], [this, i, alive = alive_.Watch()] {
      if (!alive.Gone()) CardOnTap(int(i));
    });
}

// Handlers capture the slot index and not a card id. The card is read from the face at tap time,
// so a redraw may change what a slot shows without making its handler stale.
void HC_CardScreenScript::InitializeRemainingCards() {
  const size_t remaining = HC_Deck::RemainingCards().size();
  for (size_t i = 0; i < lockedCards.size() && i < remaining; ++i) {
    const auto alive = alive_.Watch();
    Rebind(lockedCards[i], [this, i, alive] {
      if (!alive.Gone()) RemainingCardOnTap(int(i));
    });
    if (i < useButtons.size())
      Rebind(useButtons[i], [this, i, alive] {
        if (!alive.Gone()) UseButtonOnTap(int(i));
      });
    if (i < infoButtons.size())
      Rebind(infoButtons[i], [this, i, alive] {
        if (!alive.Gone()) InfoButtonOnTap(int(i));
      });
  }
}

// Restores layout and visibility but leaves selectedCard, isShakeActive and the overlay alone;
// DisableOverlay resets those. That lets a new pick lower the previous card first.
void HC_CardScreenScript::ResetPosition() {
  if (lbl_averageMana) lbl_averageMana->setText(AverageManaText(StoredDeck()));
  if (CardUnlockTable) {
    Move(*CardUnlockTable, 0.5f, cardUnlockPosition_);
    engine::ui::ScaleTween::begin(*CardUnlockTable, 0.5f, {1, 1, 1})->ignoreTimeScale = false;
  }
  ShowObject(middleExtraCard, false);
  const size_t remaining = HC_Deck::RemainingCards().size();
  // This pass covers the whole row and hides what may be left on; the next one turns on the leaves
  // of slots that have a card.
  for (size_t i = 0; i < lockedCards.size(); ++i) {
    // A slot past the collection has no card to show.
    if (i < cardBgs.size()) ShowObject(cardBgs[i], i < remaining);
    if (i < leaves.size()) ShowObject(leaves[i], false);
    // A slot's buttons show only while its card is picked.
    if (i < useButtons.size() && useButtons[i]) useButtons[i]->gameObject().setActive(false);
    if (i < infoButtons.size() && infoButtons[i]) infoButtons[i]->gameObject().setActive(false);
  }
  // A face away from its slot's origin was lifted and glides back in 0.25 s; the others get no
  // tween.
  for (size_t i = 0; i < lockedCards.size() && i < remaining; ++i) {
    if (i < leaves.size()) ShowObject(leaves[i], true);
    if (i < cardBgs.size() && cardBgs[i] && cardBgs[i]->transform().localPosition() != Vector3{})
      Move(*cardBgs[i], 0.25f, {});
  }
}

void HC_CardScreenScript::DisableOverlay() {
  MyGameManager::PlayButtonTap();
  // Ends SwapAnimation's loop at its next check; the routine then restores the rotations and hides
  // the middle card itself.
  isShakeActive = false;
  ShowObject(BottomCardsOverlayShade, false);
  if (BottomCardsOverlay) {
    BottomCardsOverlay->onClick.clear();
    BottomCardsOverlay->gameObject().setActive(false);
  }
  // With no pick, UseButtonOnTap does nothing. CardChange must therefore read the name before it
  // calls DisableOverlay.
  selectedCard.clear();
  MakeInitialConditions();
}

// Rebinding the deck cards to CardOnTap is what undoes BindDeckCardsToSwap.
void HC_CardScreenScript::MakeInitialConditions() {
  ResetPosition();
  InitializeDeckCards();
}

namespace {

// The sprite name is how a collection slot tells which card it holds. A missing face or sprite
// gives an empty name, which yields no card id.
std::string FaceName(const Handle<GameObject>& face) {
  if (!face) return {};
  auto sprite = face->getComponent<engine::ui::Sprite>();
  return sprite ? sprite->spriteName() : std::string();
}

}  // namespace

void HC_CardScreenScript::RemainingCardOnTap(int slot) {
  MyGameManager::PlayButtonTap();
  // Lowers a card picked earlier and hides its buttons, so one slot at a time offers Use and Info.
  ResetPosition();
  if (size_t(slot) >= cardBgs.size() || !cardBgs[size_t(slot)]) return;
  GameObject& face = *cardBgs[size_t(slot)];
  Move(face, 0.5f, face.transform().localPosition() + kRaised);
  if (size_t(slot) < useButtons.size() && useButtons[size_t(slot)]) useButtons[size_t(slot)]->gameObject().setActive(true);
  if (size_t(slot) < infoButtons.size() && infoButtons[size_t(slot)]) infoButtons[size_t(slot)]->gameObject().setActive(true);
  // Stores a sprite name such as "Card_Blue_07", which serves both as the middle card's picture
  // and, through GetCardNameWithoutZero, as the id.
  selectedCard = FaceName(cardBgs[size_t(slot)]);
  if (BottomCardsOverlay) {
    // While a card is picked, a tap on the overlay cancels the pick.
    BottomCardsOverlay->gameObject().setActive(true);
    Rebind(BottomCardsOverlay, [this, alive = alive_.Watch()] {
      if (!alive.Gone()) DisableOverlay();
    });
  }
}

void HC_CardScreenScript::UseButtonOnTap(int slot) {
  if (selectedCard.empty()) return;
  MyGameManager::PlayButtonTap();
  if (size_t(slot) < useButtons.size() && useButtons[size_t(slot)]) useButtons[size_t(slot)]->gameObject().setActive(false);
  isShakeActive = true;
  // Remembered so that a redraw during the swap can hide the same slot again.
  swapSlot_ = size_t(slot);
  // The picked card now appears as the middle card, so its slot is emptied to avoid showing it
  // twice.
  if (size_t(slot) < cardBgs.size()) ShowObject(cardBgs[size_t(slot)], false);
  if (size_t(slot) < leaves.size()) ShowObject(leaves[size_t(slot)], false);
  if (size_t(slot) < infoButtons.size() && infoButtons[size_t(slot)]) infoButtons[size_t(slot)]->gameObject().setActive(false);
  startRoutine(SwapAnimation(slot), "SwapAnimation");
  ShowObject(BottomCardsOverlayShade, true);
  if (BottomCardsOverlay) {
    BottomCardsOverlay->gameObject().setActive(true);
    Rebind(BottomCardsOverlay, [this, alive = alive_.Watch()] {
      if (!alive.Gone()) DisableOverlay();
    });
  }
  // From here until DisableOverlay, a tap on a deck card means "replace this one" instead of "show
  // details".
  BindDeckCardsToSwap();
}

// Makes room by lowering and shrinking the collection, brings the picked card to the middle, then
// wobbles the deck cards until isShakeActive is cleared.
engine::Routine HC_CardScreenScript::SwapAnimation(int slot) {
  if (CardUnlockTable) {
    Move(*CardUnlockTable, 0.5f, CardUnlockTable->transform().localPosition() + Vector3{0, -moveDistance, 0});
    engine::ui::ScaleTween::begin(*CardUnlockTable, 0.5f, {0.8f, 0.8f, 1})->ignoreTimeScale = false;
  }
  if (middleExtraCard && middleExtraCardBg) {
    middleExtraCardBg->setSpriteName(selectedCard);
    middleExtraCard->setActive(true);
    // Taken before the card is moved onto the slot, as it is the end point of the flight.
    const Vector3 home = middleExtraCard->transform().localPosition();
    if (size_t(slot) < lockedCards.size() && lockedCards[size_t(slot)] && middleExtraCard->transform().parent()) {
      // Converts the slot's world position into the middle card's parent space, so the flight
      // begins exactly over the picked slot although the two have different parents.
      const Vector3 from = middleExtraCard->transform().parent()->inverseTransformPoint(
          lockedCards[size_t(slot)]->transform().position());
      middleExtraCard->transform().setLocalPosition(from);
    }
    Move(*middleExtraCard, 0.5f, home);
  }
  // The moves last 0.5 s, so the wobble sets in shortly before they end. A cancel during the wait
  // skips the loop and goes straight to the clean-up.
  co_await engine::waitSeconds(0.4f);
  while (isShakeActive) {
    for (size_t i = 0; i < m_CardImae.size() && i < startingRotation_.size(); ++i) {
      if (!m_CardImae[i]) continue;
      // Starts from the stored rest each frame, so the offsets do not build up. Each component
      // strays by at most a fifth of shakeAmount.
      engine::Quaternion wobble = startingRotation_[i];
      for (float* part : {&wobble.x, &wobble.y, &wobble.z, &wobble.w})
        *part += engine::Random::range(-shakeAmount, shakeAmount) * 0.2f;
      m_CardImae[i]->transform().setLocalRotation(wobble);
    }
    // Hands control back once per frame; without it the loop would block the main thread, and no
    // tap could clear the flag.
    co_await engine::nextFrame();
  }
  for (size_t i = 0; i < m_CardImae.size() && i < startingRotation_.size(); ++i)
    if (m_CardImae[i]) m_CardImae[i]->transform().setLocalRotation(startingRotation_[i]);
  ShowObject(middleExtraCard, false);
  co_await engine::nextFrame();
}

// Finishes a swap: stores the new deck, ends the swap state, redraws, then flies the new face in
// from the middle.
void HC_CardScreenScript::CardChange(int slot) {
  ResetPosition();
  MyGameManager::PlayButtonTap();
  if (!deck || size_t(slot) >= deck->Deck.size() || !deck->Deck[size_t(slot)]) return;
  // Both ids come from sprite names and must be read now: DisableOverlay clears selectedCard, and
  // UpdateDeck repaints the face.
  const auto oldId = GetCardNameWithoutZero(deck->Deck[size_t(slot)]->spriteName());
  const auto newId = GetCardNameWithoutZero(selectedCard);
  if (oldId && newId) {
    PlayerProfile::Names cards = StoredDeck();
    // Replaces the entry in place, so the other deck cards keep their slots.
    if (auto at = std::find(cards.begin(), cards.end(), *oldId); at != cards.end()) *at = *newId;
    PlayerProfile::MyDeck(cards);
    PlayerProfile::Names owned = PlayerProfile::AvailableCards().value_or(PlayerProfile::Names{});
    // Exchanges the two ids so the card leaving the deck takes the picked card's collection slot.
    // Owned 1, 2, 3, 4 with deck 1, 2 shows 3, 4; swapping 4 for 1 gives owned 4, 2, 3, 1 and deck
    // 4, 2, so the collection shows 3, 1. The `else` matters: without it an id just changed to the
    // new one would be changed straight back.
    for (std::string& id : owned) {
      if (id == *oldId)
        id = *newId;
      else if (id == *newId)
        id = *oldId;
    }
    PlayerProfile::AvailableCards(owned);
  }
  // Runs even when no ids were found, so a tap on a deck slot that has a face ends the swap.
  DisableOverlay();
  // Must follow the two profile writes, because both redraws read the stored lists.
  deck->UpdateDeck();
  deck->UpdateLockedCards();
  MakeInitialConditions();
  GameObject& face = deck->Deck[size_t(slot)]->gameObject();
  if (middleExtraCard && face.transform().parent()) {
    // The face already shows the new card; it is set on the middle card's place and glides home.
    // The middle card being hidden does not matter, as its transform is still there to read.
    const Vector3 home = face.transform().localPosition();
    face.transform().setLocalPosition(face.transform().parent()->inverseTransformPoint(middleExtraCard->transform().position()));
    Move(face, 0.5f, home);
  }
}

// Drops any pick before opening the details, so the popup closes onto a screen at rest.
void HC_CardScreenScript::CardOnTap(int slot) {
  MyGameManager::PlayButtonTap();
  ResetPosition();
  DisableOverlay();
  if (!deck || size_t(slot) >= deck->Deck.size() || !deck->Deck[size_t(slot)]) return;
  ShowCardPopup(deck->Deck[size_t(slot)]->spriteName(), engine::handleOf(m_CardImae[size_t(slot)]->gameObject()));
}

// Does not reset the screen, so the card stays picked and raised behind the popup. The tap sound
// comes from ShowCardPopup.
void HC_CardScreenScript::InfoButtonOnTap(int slot) {
  if (size_t(slot) >= cardBgs.size() || size_t(slot) >= infoButtons.size() || !infoButtons[size_t(slot)]) return;
  ShowCardPopup(FaceName(cardBgs[size_t(slot)]), engine::handleOf(infoButtons[size_t(slot)]->gameObject()));
}

void HC_CardScreenScript::ShowCardPopup(const std::string& face, Handle<GameObject> from) {
  // A face that names no card number (a locked slot) has no details to open.
  const auto id = GetCardNameWithoutZero(face);
  if (!id) return;
  LogOpen("popup", "scr_card_details");
  MyGameManager::PlayButtonTap();
  auto card = CardManager::GetCardById(*id);
  if (!card || !m_CardInfoPopup) return;
  // Activated here because Show fills and places the popup without turning it on.
  m_CardInfoPopup->gameObject().setActive(true);
  m_CardInfoPopup->Show(card, from);
}

// --- the layout ---

Handle<HC_CardScreenScript> BuildCardScreen(GameObject& parent, int depth) {
  // The nesting of control, slot, row and screen matters: HC_CardInfoScreen::Show adds up the
  // offsets of exactly four levels to find where a control sits.
  auto object = LaneObject("CardScreen", parent);
  LaneSprite("Bg", *object, "HC_SplashBg", 720, 1280, true, {}, depth);
  auto deckView = object->addComponent<HC_Deck>();
  LaneLabel("Title", *object, "BATTLE DECK", {0, 470, 0}, depth + 1, 36);
  auto screen = object->addComponent<HC_CardScreenScript>();
  screen->deck = deckView;
  screen->lbl_averageMana = LaneLabel("AverageMana", *object, "", {0, 420, 0}, depth + 1, 26);
  auto deckRow = LaneObject("Deck", *object, {0, 230, 0});
  for (int i = 0; i < HC_Deck::kDeckSlots; ++i) {
    // Four to a row, 150 apart and centred: slot 0 is at (-225, 80), slot 3 at (225, 80) and slot
    // 5 at (-75, -80).
    const Vector3 at{(float(i % 4) - 1.5f) * 150, i < 4 ? 80.0f : -80.0f, 0};
    auto slot = LaneObject("Slot-" + std::to_string(i), *deckRow, at);
    auto face = LaneSprite("Face", *slot, HC_Deck::kLockedFace, 120, 140, true, {}, depth + 2);
    // The button and the sprite of one face go to two lists at the same index; CardOnTap relies on
    // the two matching.
    screen->m_CardImae.push_back(ObjectOf(face)->addComponent<engine::ui::Button>());
    deckView->Deck.push_back(face);
    auto badge = LaneSprite("Badge", *ObjectOf(face), "HC_Leaf", 40, 40, false, {45, -55, 0}, depth + 3);
    deckView->manaLabelDeckCards.push_back(LaneLabel("Mana", *ObjectOf(badge), "", {}, depth + 4, 24));
  }
  screen->CardUnlockTable = LaneObject("Collection", *object, {0, -220, 0});
  LaneLabel("Title", *screen->CardUnlockTable, "COLLECTION", {0, 150, 0}, depth + 1, 30);
  // The collection has as many slots as the deck. Owned cards beyond that are not drawn, as the
  // loops over them stop at the slot count.
  for (int i = 0; i < HC_Deck::kDeckSlots; ++i) {
    const Vector3 at{(float(i % 4) - 1.5f) * 150, i < 4 ? 40.0f : -150.0f, 0};
    auto slot = LaneObject("Slot-" + std::to_string(i), *screen->CardUnlockTable, at);
    auto face = LaneSprite("CardBg", *slot, "HC_Card", 110, 128, true, {}, depth + 2);
    screen->lockedCards.push_back(ObjectOf(face)->addComponent<engine::ui::Button>());
    screen->cardBgs.push_back(ObjectOf(face));
    deckView->lockedCards.push_back(face);
    auto leaf = LaneSprite("Leaf", *ObjectOf(face), "HC_Leaf", 36, 36, false, {40, -50, 0}, depth + 3);
    screen->leaves.push_back(ObjectOf(leaf));
    deckView->manaLabelBottomCards.push_back(LaneLabel("Mana", *ObjectOf(leaf), "", {}, depth + 4, 22));
    // The buttons hang on the slot and not on the face, so they stay put when the face rises and
    // remain when it is hidden.
    screen->useButtons.push_back(LaneButton("UseButton", *slot, "HC_Button", "Use", 110, 44, {0, 115, 0}, depth + 5, 24));
    screen->infoButtons.push_back(
        LaneButton("InfoButton", *slot, "Blue_Button_Full", "Info", 110, 44, {0, -95, 0}, depth + 5, 24));
    screen->useButtons.back()->gameObject().setActive(false);
    screen->infoButtons.back()->gameObject().setActive(false);
  }
  // Takes depth + 1, above the background and below the cards at depth + 2, so the cards lie over
  // it while it is on.
  auto overlay = LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth + 1);
  overlay->setAlpha(0.01f);
  screen->BottomCardsOverlay = ObjectOf(overlay)->addComponent<engine::ui::Button>();
  screen->BottomCardsOverlayShade = ObjectOf(LaneLabel("Hint", *ObjectOf(overlay), "Tap a deck card to swap", {0, 20, 0},
                                                       depth + 6, 28));
  // This position is the middle card's home, which SwapAnimation reads and flies back to.
  screen->middleExtraCard = LaneObject("MiddleCard", *object, {0, 40, 0});
  screen->middleExtraCardBg = LaneSprite("CardBg", *screen->middleExtraCard, "HC_Card", 120, 140, false, {}, depth + 7);
  // The popup uses depths up to 23 above this screen's, which keeps it over the cards and under
  // the reveal screen, starting at 30.
  screen->m_CardInfoPopup = BuildCardInfoScreen(*object, depth + 20);
  screen->newCardsUnlockScreen = BuildNewCardsUnlockScreen(*object, depth + 30);
  // Stays hidden until the bottom bar's cards tab activates it.
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
