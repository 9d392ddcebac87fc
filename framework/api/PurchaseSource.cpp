/*
 * Keeps one process-wide value, the place the current purchase flow began, and turns such a value
 * into text. GetSource, SetSource and both resets go through current(), so they share one slot
 * with no lock. The slot starts as NONE, is filled by the first SetSource and stays filled until a
 * reset.
 */
#include "framework/api/PurchaseSource.h"

namespace vintor::api {

namespace {

PurchaseSources& current() {
  static PurchaseSources source = PurchaseSources::NONE;
  return source;
}

}  // namespace

const char* ToString(PurchaseSources source) {
  // Indexed by the enumerator's value, so the order here must match the enum exactly. A member
  // added in the middle of one list but not the other shifts the names after it.
  static constexpr const char* kNames[] = {"HomeScreen_OfferButton",
                                           "HomeScreen_OfferPopup",
                                           "Arsenal_OfferButton",
                                           "Arsenal_OutOfGoldPopup",
                                           "Arsenal_OutOfDiamondPopup",
                                           "Arsenal_OutOfDiamondPopupForSkins",
                                           "Nade_OutOfDiamondPopup",
                                           "Medkit_OutOfDiamondPopup",
                                           "HomeScreen_DiamondStore",
                                           "HomeScreen_GoldStore",
                                           "HomeScreen_OfferStore",
                                           "Inbox",
                                           "PushNotification",
                                           "PlayerProfile",
                                           "LootCase",
                                           "BattleCaseSpeedups",
                                           "IngameLoadout_OfferButton",
                                           "IngameLoadout_OutOfGoldPopup",
                                           "IngameLoadout_OutOfDiamondPopup",
                                           "IngameLoadout_OutOfDiamondPopupForSkins",
                                           "IngameLoadout_DiamondStore",
                                           "IngameLoadout_GoldStore",
                                           "IngameLoadout_OfferStore",
                                           "IngameLoadoutNade_OutOfDiamondPopup",
                                           "IngameLoadoutMedkit_OutOfDiamondPopup",
                                           "BattlePass",
                                           "NONE"};
  // NONE is 26, the last of 27 names. A value outside the enum, a negative one included, becomes
  // an index past the table and gives "".
  auto index = static_cast<std::size_t>(source);
  return index < std::size(kNames) ? kNames[index] : "";
}

PurchaseSources PurchaseSource::GetSource() { return current(); }

// After Inbox is set, a nested LootCase is ignored; ResetSource(LootCase) then changes nothing,
// and ResetSource(Inbox) clears the slot.
void PurchaseSource::SetSource(PurchaseSources source) {
  if (current() == PurchaseSources::NONE) current() = source;
}

void PurchaseSource::ResetSource(PurchaseSources source) {
  if (current() == source) current() = PurchaseSources::NONE;
}

void PurchaseSource::ResetSource() { current() = PurchaseSources::NONE; }

}  // namespace vintor::api
