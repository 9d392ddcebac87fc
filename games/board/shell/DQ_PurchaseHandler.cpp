/*
 * Buys packs and store bundles for in-game currency and has the bought pack worn. Both public
 * purchases go through one private method and differ in the callback it runs after a success. The
 * player's record held by DQ_MatchEndAPI is the shared state: purchase, equip and fetch replies
 * replace it, and the two queries read it afresh on each call. Within a purchase the order is
 * record, callback, answer, so the callback already works on the record that came with the reply.
 */
#include "games/board/shell/DQ_PurchaseHandler.h"

#include <algorithm>
#include <map>

#include "backend/clients/QBPurchaseClient.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "framework/GameMessages.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

// A missing profile id goes out as an empty string; it does not stop the request.
std::string Me() { return quenbrook::PlayerProfile::Id().value_or(""); }

const DQ_MatchEndAPI::Record& Held() { return DQ_MatchEndAPI::Instance().PlayerGame(); }

}  // namespace

void DQ_PurchaseHandler::PurchaseCharacterPack(const std::shared_ptr<PackItem>& selectedPack, PurchaseDone isPurchaseSucess) {
  Purchase(
      selectedPack->PackID(),
      [selectedPack] {
        // Runs after the reply's record was stored, so the equip below is made on the record that
        // came with the purchase.
        selectedPack->isPurchased(true);
        Instance().EquipPlayerItem(selectedPack);
      },
      std::move(isPurchaseSucess));
}

void DQ_PurchaseHandler::PurchaseStoreItem(const std::string& itemId, PurchaseDone isPurchaseSucess) {
  // A bundle has no follow-up step: whatever it changed arrives in the reply's record.
  Purchase(itemId, [] {}, std::move(isPurchaseSucess));
}

void DQ_PurchaseHandler::Purchase(const std::string& itemId, std::function<void()> bought, PurchaseDone answer) {
  if (quenbrook::QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable)
    return ShowErrorAlert(quenbrook::ErrorMessages::NO_INTERNET(), std::move(answer));
  quenbrook::QBPurchaseRequestManager::Instance().MakePurchaseInGameCurrency(
      Me(), quenbrook::GameLoader::GameCode(), itemId, "", 1, "", "",
      // Not tied to this handler: a purchase answers even after an alert has dropped it.
      [bought = std::move(bought), answer = std::move(answer)](quenbrook::QBRewardClaim claim) mutable {
        // Goes through Instance(), not a captured this, because the handler that sent the request
        // may have been destroyed by then. The answer is moved into exactly one of the two paths.
        if (!claim.IsSuccess())
          return Instance().ShowErrorAlert(quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE(), std::move(answer));
        // Must come before bought(), which equips on the held record. A successful reply without a
        // record leaves the held one in place and still answers true.
        if (claim.PlayerGame()) DQ_MatchEndAPI::Instance().PlayerGame(claim.PlayerGame());
        bought();
        std::move(answer).Run(true);
      },
      "1");
}

void DQ_PurchaseHandler::ShowErrorAlert(const std::string& message, PurchaseDone answer) {
  auto popups = quenbrook::ui::PopupLayer::Instance();
  // No popup layer to show it on: nothing will be tapped, so the answer comes now.
  if (!popups) {
    // The caller is answered first and the instance destroyed last, as nothing here may use the
    // handler after that.
    std::move(answer).Run(false);
    return DestroyInstance();
  }
  // A later alert may replace this one unanswered.
  auto pending = std::make_shared<engine::SilentIfStopped<void(bool)>>(std::move(answer));
  popups->ShowDefaultAlert("", vintor::GameMessages::Error(), message, vintor::GameMessages::OK(), "",
                           [pending](bool) {
                             // The alert's own bool is ignored: however it closes, the purchase is
                             // answered false.
                             std::move(*pending).Run(false);
                             DestroyInstance();
                           },
                           true, false, nullptr, false);
}

void DQ_PurchaseHandler::EquipPlayerItem(const std::shared_ptr<PackItem>& selectedPack) {
  // Held as a copy of the handle, so this call keeps its record even if the game's one is replaced
  // meanwhile. Without a record or an SDK manager nothing is worn or sent, and a purchase that led
  // here still answers true.
  const DQ_MatchEndAPI::Record record = Held();
  if (!record || !quenbrook::core::QBSDKManager::HasInstance()) return;
  const std::map<std::string, std::string> slots{{kEquippedItemKey, selectedPack->PackID()}};
  quenbrook::core::QBSDKManager::Instance().EquipItems(
      Me(), quenbrook::GameLoader::GameCode(), record, slots,
      [](quenbrook::QBAPIResponse<quenbrook::QBPlayerGamePtr> reply) {
        // A refused save leaves the pack worn in the record held here.
        if (reply.IsSuccess() && reply.Response()) DQ_MatchEndAPI::Instance().PlayerGame(reply.Response());
      });
}

void DQ_PurchaseHandler::OnPlayerGameFetched(const std::shared_ptr<quenbrook::core::models::QBPlayerGame>& record) {
  DQ_MatchEndAPI::Instance().PlayerGame(record);
}

// No record, or a record without an owned list, counts as not purchased.
bool DQ_PurchaseHandler::IsCharacterPackPurchased(const std::string& packId) const {
  const auto& record = Held();
  if (!record) return false;
  const auto owned = record->OwnedItems();
  return owned && std::find(owned->begin(), owned->end(), packId) != owned->end();
}

// Tries the pack slot, then the first equipped item whatever its slot, then the first owned one.
// With the slot empty, equipped {x} and owned {a, b} give x; with nothing equipped they give a.
std::optional<std::string> DQ_PurchaseHandler::GetCurrentCharacterPackSelected() const {
  const auto& record = Held();
  if (!record) return std::nullopt;
  if (const api::EquippedItem* worn = record->GetEquippedItemWithSlot(kEquippedItemKey)) return worn->itemid();
  const auto equipped = record->EquippedItems();
  if (equipped && !equipped->empty()) return equipped->front().itemid();
  const auto owned = record->OwnedItems();
  if (!owned || owned->empty()) return std::nullopt;
  return owned->front();
}

}  // namespace jollivo::dicequest
