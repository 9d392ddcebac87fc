#pragma once
// Buying and wearing the board game's character packs: a pack is bought with the game's coins
// or gems at the backend's price (cost option "1"), then worn in the record's slot "char_pack";
// which packs the record owns and which it wears. The store's coin and gem bundles are bought
// the same way (the reply's record holds the new balances).
//
// Guarantees: a purchase answers its caller exactly once. Offline nothing is sent; offline or
// refused, the error alert shows ("Error", the no-internet or the generic text, "OK") and the
// answer is false once it closes, after which the handler is dropped (the next use makes a new
// one). A bought pack's record becomes the game's, its device flag is set (only then: a later
// first record is seeded with packs paid for), it is worn at once, and the answer is true. A
// failed equip keeps the pack worn locally. The answer comes even when its screen has closed.
//
//   DQ_PurchaseHandler::Instance().PurchaseCharacterPack(pack, [](bool bought) { if (bought) Refresh(); });
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/models/QBPlayerGame.h"
#include "framework/OnceCallback.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::dicequest {

class DQ_PurchaseHandler : public common::GameSingleton<DQ_PurchaseHandler> {
 public:
  static constexpr const char* kEquippedItemKey = "char_pack";
  using PurchaseDone = vintor::OnceCallback<void(bool)>;

  void PurchaseCharacterPack(const std::shared_ptr<PackItem>& selectedPack, PurchaseDone isPurchaseSucess);
  // A store bundle, answered, alerted and dropped as a pack purchase.
  void PurchaseStoreItem(const std::string& itemId, PurchaseDone isPurchaseSucess);
  // Wears the pack in the held record at once and saves the record; nothing without a record.
  void EquipPlayerItem(const std::shared_ptr<PackItem>& selectedPack);
  // The record's reply to a fetch becomes the game's record.
  void OnPlayerGameFetched(const std::shared_ptr<quenbrook::core::models::QBPlayerGame>& record);

  bool IsCharacterPackPurchased(const std::string& packId) const;
  // The pack in slot "char_pack", else (nothing worn) the first owned one, else the first worn
  // item; none without a record or with nothing owned.
  std::optional<std::string> GetCurrentCharacterPackSelected() const;

 private:
  friend class common::GameSingleton<DQ_PurchaseHandler>;
  DQ_PurchaseHandler() = default;
  void ShowErrorAlert(const std::string& message, PurchaseDone answer);
  // Buys the item; a success takes the reply's record, runs `bought` and answers true.
  void Purchase(const std::string& itemId, std::function<void()> bought, PurchaseDone answer);
};

}  // namespace jollivo::dicequest
