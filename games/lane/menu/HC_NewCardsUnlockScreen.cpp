/*
 * Reveals newly unlocked cards one tap at a time and grants them to the player. Init filters the
 * ids and resets the step counter; ShowMeOnTap compares that counter with the size of the list to
 * open the pack for the next card, list them all or close. The opening animation runs on as a
 * routine over many frames, while the grant is made at the tap itself. ClosedThatScreen ends the
 * reveal, reached from the last tap or from OnDestroy.
 */
#include "games/lane/menu/HC_NewCardsUnlockScreen.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// Yellow for a unit card's category text, cyan for a spell's.
constexpr engine::Color kUnitInk{1, 1, 0, 1};
constexpr engine::Color kSpellInk{0, 1, 1, 1};

// The animation of each use, by card kind: unit, spell.
struct Animations {
  // Played once on the pack as it opens.
  const char* unlock;
  // Looped on the pack once the opening is over.
  const char* packIdle;
  // Looped on the second figure, drawn over the pack.
  const char* overlayIdle;
};
constexpr Animations kUnitAnimations{"fire_rain_unlock", "fire_rain_unlock_idle", "fire_rain_top_layer_idle"};
constexpr Animations kSpellAnimations{"spell_card_unlock", "spell_card_unlock_idle", "spell_card_top_layer_idle"};
// Looped from Init until the first tap; a later card opens straight from the idle of the card
// before it.
constexpr const char* kClosedPack = "?_card";
constexpr int kPackSize = 320;

void Category(const Handle<engine::ui::Label>& label, bool unit) {
  if (!label) return;
  label->setText(unit ? "Unit Card" : "Spell Card");
  label->setColor(unit ? kUnitInk : kSpellInk);
}

const char* OuterGlow(bool unit) { return unit ? "outter_yellow_glow" : "outter_blue_glow"; }

// Track 0 is used throughout, so each animation replaces the one before it on that figure. A
// missing or invalid figure is skipped.
void Play(const Handle<engine::anim::SkeletonAnimation>& figure, const char* name, bool loop) {
  if (figure && figure->valid()) figure->setAnimation(0, name, loop);
}

}  // namespace

// Anything that is not a Bull, a card without a type included, is treated as a spell.
bool IsUnitCard(const Card& card) { return card.Type().value_or("") == CardType::Bull; }

void HC_NewCardUnlockInfo::SetCard(const Card& card) {
  const bool unit = IsUnitCard(card);
  // ShowAllCards sets the scale to 1 before it calls this, so a listed card ends at 0.9.
  transform().setLocalScale({0.9f, 0.9f, 1});
  if (spr_BullIcon) spr_BullIcon->setSpriteName(card.ImageGlow(true).value_or(""));
  if (lbl_CardName) lbl_CardName->setText(card.Name().value_or(""));
  Category(lbl_CardCategory, unit);
  if (sprt_SpellCardRay) sprt_SpellCardRay->setSpriteName(unit ? "UnitCardRay" : "SpellCardRay");
  if (spr_Bull_Icon_Outter) spr_Bull_Icon_Outter->setSpriteName(OuterGlow(unit));
}

// Resets everything a previous reveal left behind, but does not activate the screen. The ids must
// not be passed as this screen's own listCardsUnlock, which is cleared before they are read. A
// callback still waiting from an earlier Init is replaced without being called.
void HC_NewCardsUnlockScreen::Init(const std::vector<std::string>& listcardsUnlock, CloseCallback callBack) {
  ShowObject(skel_Overlay, false);
  ShowObject(m_ShowMeButton, true);
  for (const auto& label : {lbl_CardName, lbl_CardCategory, lbl_CardDetails}) ShowObject(label, false);
  if (skel_Cards_Unlock) {
    const engine::Vector3 at = skel_Cards_Unlock->transform().localPosition();
    skel_Cards_Unlock->transform().setLocalPosition({-25, at.y, at.z});
  }
  Play(skel_Cards_Unlock, kClosedPack, true);
  CallBack = std::move(callBack);
  listCardsUnlock.clear();
  for (const std::string& id : listcardsUnlock) {
    // Only ids with a card are kept, so the size of the list equals the number of opening taps. A
    // repeated id stays and gets a reveal of its own.
    if (CardManager::GetCardById(id))
      listCardsUnlock.push_back(id);
    else
      engine::logError("lane battle: the card to unlock \"" + id + "\" is not in the card catalogue; skipped");
  }
  ShowObject(spr_BullIcon, false);
  ShowObject(m_CradsContainer, true);
  iShowCardCount = 0;
  // Destroyed immediately, so that the reposition below lays out a table without the old items.
  for (const auto& item : listCardsItems)
    if (item) engine::destroyImmediate(*item);
  listCardsItems.clear();
  if (Table) Table->reposition();
}

// With two cards, taps at counts 0 and 1 open the pack, the tap at 2 shows the list and the one at
// 3 closes. With no cards the first tap shows an empty list and the second closes.
void HC_NewCardsUnlockScreen::ShowMeOnTap() {
  ShowObject(m_ShowMeButton, false);
  const int count = int(listCardsUnlock.size());
  if (iShowCardCount < count) {
    ShowObject(spr_BullIcon, false);
    ShowObject(Table, false);
    for (const auto& label : {lbl_CardName, lbl_CardCategory, lbl_CardDetails}) ShowObject(label, false);
    ShowObject(skel_Overlay, false);
    const std::string& id = listCardsUnlock[size_t(iShowCardCount)];
    if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->CardUnlock, false);
    startRoutine(PlayUnlockSkelAnim(CardManager::GetCardById(id)), "PlayUnlockSkelAnim");
    // Granted without waiting for the animation, so a reveal cut short still leaves the player
    // with the card.
    Hornclash::HC_Util::GiveCardToPlayer(id);
  } else if (iShowCardCount == count) {
    ShowObject(m_CradsContainer, false);
    ShowObject(spr_BullIcon, false);
    // The list names every card itself; the last one's texts would sit over it.
    for (const auto& label : {lbl_CardName, lbl_CardCategory, lbl_CardDetails}) ShowObject(label, false);
    ShowObject(Table, true);
    ShowAllCards();
  } else if (iShowCardCount == count + 1) {
    ClosedThatScreen();
  }
  // After the closing tap no branch matches any more, so further taps do nothing until Init starts
  // again.
  ++iShowCardCount;
}

// The card is taken as a shared pointer by value, so the routine keeps it alive across its waits.
// From the start of the opening, the icon appears at 0.35 s, the idle animations begin at 1 s and
// the texts show at 1.1 s.
engine::Routine HC_NewCardsUnlockScreen::PlayUnlockSkelAnim(std::shared_ptr<Card> card) {
  co_await engine::nextFrame();
  if (!card) co_return;
  const bool unit = IsUnitCard(*card);
  const Animations& names = unit ? kUnitAnimations : kSpellAnimations;
  if (skel_Cards_Unlock) {
    const engine::Vector3 at = skel_Cards_Unlock->transform().localPosition();
    skel_Cards_Unlock->transform().setLocalPosition({0, at.y, at.z});
  }
  Play(skel_Cards_Unlock, names.unlock, false);
  co_await engine::waitSeconds(0.35f);
  if (spr_BullIcon) {
    spr_BullIcon->setSpriteName(card->ImageGlow(true).value_or(""));
    Hornclash::HC_Util::SetObjectBySize(kIconSize, spr_BullIcon->gameObject());
    if (spr_Bull_Icon_Outter) spr_Bull_Icon_Outter->setSpriteName(OuterGlow(unit));
    ShowObject(spr_BullIcon, true);
    spr_BullIcon->transform().setLocalScale({0, 0, 1});
    // Grows from nothing between 0.35 and 0.95 s, just before the idle animations start. It
    // follows the game's time scale, as ignoreTimeScale is off.
    engine::ui::ScaleTween::begin(spr_BullIcon->gameObject(), 0.6f, {1, 1, 1})->ignoreTimeScale = false;
  }
  co_await engine::waitSeconds(kUnlockSeconds - 0.35f);
  if (skel_Overlay) {
    ShowObject(skel_Overlay, true);
    skel_Overlay->transform().setLocalScale({0.8f, 0.8f, 1});
  }
  Play(skel_Cards_Unlock, names.packIdle, true);
  Play(skel_Overlay, names.overlayIdle, true);
  co_await engine::waitSeconds(0.1f);
  for (const auto& label : {lbl_CardName, lbl_CardCategory, lbl_CardDetails}) ShowObject(label, true);
  if (lbl_CardName) lbl_CardName->setText(card->Name().value_or(""));
  if (lbl_CardDetails) lbl_CardDetails->setText(card->Details().value_or(""));
  Category(lbl_CardCategory, unit);
}

void HC_NewCardsUnlockScreen::ShowAllCards() {
  if (!Table || !prfb_NewCardUnlock) return;
  for (const std::string& id : listCardsUnlock) {
    auto card = CardManager::GetCardById(id);
    if (!card) continue;
    Handle<HC_NewCardUnlockInfo> item = prfb_NewCardUnlock(Table->gameObject());
    item->transform().setLocalPosition({});
    item->transform().setLocalScale({1, 1, 1});
    item->SetCard(*card);
    // Kept so that the next Init can destroy the items.
    listCardsItems.push_back(engine::handleOf(item->gameObject()));
    Table->reposition();
  }
}

// The grants and the emptied pending list come before the callback, so a redraw made there already
// sees the final state. Granting the whole list also covers cards whose tap never came.
void HC_NewCardsUnlockScreen::ClosedThatScreen() {
  for (const std::string& id : listCardsUnlock) Hornclash::HC_Util::GiveCardToPlayer(id);
  PlayerProfile::ReadyToUnLockedItems(PlayerProfile::Names{});
  // Answered once: a later close (or the screen's end) has nobody to tell.
  if (auto told = std::exchange(CallBack, nullptr)) told(true);
  gameObject().setActive(false);
}

// A set CallBack marks a reveal still open. It is empty before the first Init and after a close,
// and then nothing is granted here.
void HC_NewCardsUnlockScreen::OnDestroy() {
  // Leaving the menu mid-reveal still grants the cards and answers the tab.
  if (CallBack) ClosedThatScreen();
}

namespace {

Handle<HC_NewCardUnlockInfo> MakeListItem(GameObject& parent, int depth) {
  auto object = LaneObject("NewCard", parent);
  auto item = object->addComponent<HC_NewCardUnlockInfo>();
  item->sprt_SpellCardRay = LaneSprite("Ray", *object, "UnitCardRay", 180, 180, false, {}, depth);
  item->spr_Bull_Icon_Outter = LaneSprite("Glow", *object, "outter_yellow_glow", 170, 150, false, {}, depth + 1);
  item->spr_BullIcon = LaneSprite("Icon", *object, "HC_Card", 150, 126, false, {}, depth + 2);
  item->lbl_CardName = LaneLabel("Name", *object, "", {0, -95, 0}, depth + 3, 24);
  item->lbl_CardCategory = LaneLabel("Category", *object, "", {0, -125, 0}, depth + 3, 20);
  return item;
}

// A figure drawn in the screen's UI tree at `depth`, among the widgets around it.
engine::Handle<engine::anim::SkeletonAnimation> Figure(GameObject& parent, const char* name, const char* data, int depth) {
  return LaneFigure(name, parent, std::string("Hornclash/Pack_SkeletonData/") + data, kPackSize, kPackSize, {}, depth);
}

}  // namespace

Handle<HC_NewCardsUnlockScreen> BuildNewCardsUnlockScreen(GameObject& parent, int depth) {
  auto object = LaneObject("NewCardsUnlock", parent);
  auto screen = object->addComponent<HC_NewCardsUnlockScreen>();
  auto overlay = LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  screen->m_OverlayBg = ObjectOf(overlay);
  // The overlay takes the taps; m_ShowMeButton is only a label. The handle is checked because the
  // screen may be gone when the click arrives.
  screen->m_OverlayBg->addComponent<engine::ui::Button>()->onClick.add([screen] {
    if (screen) screen->ShowMeOnTap();
  });
  screen->m_CradsContainer = LaneObject("Cards", *object, {0, 80, 0});
  screen->skel_Cards_Unlock = Figure(*screen->m_CradsContainer, "Pack", "card_pack", depth + 1);
  screen->skel_Overlay = Figure(*screen->m_CradsContainer, "PackTop", "card_pack_top", depth + 2);
  // The glow sits under the picture, so it comes and goes with it.
  screen->spr_BullIcon = LaneSprite("Icon", *screen->m_CradsContainer, "HC_Card", 275, 232, false, {}, depth + 4);
  screen->spr_Bull_Icon_Outter = LaneSprite("Glow", *ObjectOf(screen->spr_BullIcon), "outter_yellow_glow", 320, 290,
                                            false, {}, depth + 3);
  screen->lbl_CardName = LaneLabel("Name", *object, "", {0, -200, 0}, depth + 5, 40);
  screen->lbl_CardCategory = LaneLabel("Category", *object, "", {0, -250, 0}, depth + 5, 28);
  screen->lbl_CardDetails = LaneLabel("Details", *object, "", {0, -320, 0}, depth + 5, 24);
  // The width is fixed at 560 and the height follows the text, so long details wrap and grow.
  screen->lbl_CardDetails->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  screen->lbl_CardDetails->setWidth(560);
  screen->m_ShowMeButton = ObjectOf(LaneLabel("ShowMe", *object, "Tap to open!", {0, -420, 0}, depth + 5, 36));
  auto table = LaneObject("List", *object, {-250, 300, 0});
  screen->Table = table->addComponent<engine::ui::Table>();
  screen->Table->columns = 3;
  screen->Table->padding = {20, 60};
  // List items use depth + 1 to depth + 4, the same range as the pack and its icon. ShowMeOnTap
  // hides one group before it shows the other.
  screen->prfb_NewCardUnlock = [depth](GameObject& under) { return MakeListItem(under, depth + 1); };
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
