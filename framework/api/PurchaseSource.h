#pragma once
// Where in the interface the current purchase flow started; every purchase sends it along
// by its member's name ("NONE", "Inbox", ...). The first SetSource of a flow wins and holds
// until it is reset by the same member or unconditionally. Main thread.
//
//   PurchaseSource::SetSource(PurchaseSources::Inbox);
//   ...
//   PurchaseSource::ResetSource(PurchaseSources::Inbox);
#include <string>

namespace vintor::api {

enum class PurchaseSources {
  HomeScreen_OfferButton = 0,
  HomeScreen_OfferPopup,
  Arsenal_OfferButton,
  Arsenal_OutOfGoldPopup,
  Arsenal_OutOfDiamondPopup,
  Arsenal_OutOfDiamondPopupForSkins,
  Nade_OutOfDiamondPopup,
  Medkit_OutOfDiamondPopup,
  HomeScreen_DiamondStore,
  HomeScreen_GoldStore,
  HomeScreen_OfferStore,
  Inbox,
  PushNotification,
  PlayerProfile,
  LootCase,
  BattleCaseSpeedups,
  IngameLoadout_OfferButton,
  IngameLoadout_OutOfGoldPopup,
  IngameLoadout_OutOfDiamondPopup,
  IngameLoadout_OutOfDiamondPopupForSkins,
  IngameLoadout_DiamondStore,
  IngameLoadout_GoldStore,
  IngameLoadout_OfferStore,
  IngameLoadoutNade_OutOfDiamondPopup,
  IngameLoadoutMedkit_OutOfDiamondPopup,
  BattlePass,
  NONE,
};

const char* ToString(PurchaseSources source);

class PurchaseSource {
 public:
  static PurchaseSources GetSource();
  // Only while the source is NONE.
  static void SetSource(PurchaseSources source);
  // NONE, only when the source is that one.
  static void ResetSource(PurchaseSources source);
  static void ResetSource();
};

}  // namespace vintor::api
