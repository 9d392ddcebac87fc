/*
 * Reads rewards from JSON documents and builds such documents for rewards made in the app. A
 * reward holds only ids, so its elements are looked up in the element catalogue at each call,
 * whereas the replaced item is built once and kept. Single rewards, lists and the RewardItems
 * collection all end in the same RewardItem constructor over a JSON object.
 */
#include "shell/catalogue/RewardItem.h"

#include "framework/ToText.h"
#include "shell/catalogue/GameElementManager.h"

namespace quenbrook {

namespace {

std::shared_ptr<GameElement> elementOf(const std::string& id) { return GameElementManager::GetGameElementById(id); }

}  // namespace

std::shared_ptr<GameElement> ReplaceItem::ItemGameElement() const { return elementOf(GameElementId()); }

std::string ReplaceItem::ToString() const {
  return "[ReplaceItem: GameElementId=" + GameElementId() + ", Quantity=" + std::to_string(Quantity()) + "]";
}

std::string RewardItem::RewardType() const {
  // The catalogue's type wins over the document's, which counts only for an element the catalogue
  // does not have.
  if (std::shared_ptr<GameElement> element = elementOf(GameElementId())) return element->Type();
  return text(schema::RewardItem::RewardType);
}

std::shared_ptr<GameElement> RewardItem::AppliedGameElement() const { return elementOf(AppliedTo()); }

std::shared_ptr<ReplaceItem> RewardItem::ReplacedItem() const {
  // Built on the first read and then shared by later callers. When the document has no replaced
  // item nothing is kept, so the next call looks again.
  if (!_ReplacedItem) {
    if (vintor::JsonObjectPtr replaced = Get<vintor::JsonObjectPtr>(schema::RewardItem::ReplacedItem)) {
      _ReplacedItem = std::make_shared<ReplaceItem>(replaced);
    }
  }
  return _ReplacedItem;
}

std::string RewardItem::ToString() const {
  using vintor::ToText;
  // Not a plain dump of the document: it looks elements up in the catalogue, and its
  // ReplacedItem() call may build and keep the replaced item.
  return "[RewardItem: RewardType=" + RewardType() + ", GameElementId=" + GameElementId() +
         ", Quantity=" + std::to_string(Quantity()) + ", IsConsumable=" + ToText(IsConsumable()) +
         ", CustomData=" + CustomData() + ", RewardDescription=" + RewardDescription() + ", AppliedTo=" + AppliedTo() +
         ", AppliedGameElement=" + ToText(AppliedGameElement()) + ", ReplacedItem=" + ToText(ReplacedItem()) + "]";
}

std::shared_ptr<RewardItem> RewardItem::GetRewardItemFromDoc(const vintor::JsonObjectPtr& reward) {
  return std::make_shared<RewardItem>(reward);
}

std::optional<std::vector<std::shared_ptr<RewardItem>>> RewardItem::GetRewardItemFromDoc(
    const vintor::JsonArrayPtr& rewards) {
  // No list and an empty list stay distinct: the first gives nullopt, the second an empty vector.
  if (!rewards) return std::nullopt;
  std::vector<std::shared_ptr<RewardItem>> out;
  for (const vintor::JsonValue& element : *rewards) {
    // Elements that are not objects are skipped, so a list of object, number, object gives two
    // rewards, and positions in the result need not match those in the array.
    if (vintor::JsonObjectPtr reward = element.object()) out.push_back(std::make_shared<RewardItem>(reward));
  }
  return out;
}

std::shared_ptr<RewardItem> RewardItem::GetRewardItem(const std::string& id, const std::string& rewardType,
                                                      const std::string& gameElementId, std::int32_t quantity,
                                                      bool isConsumable, const std::string& description) {
  // CustomData, AppliedTo and ReplacedItem are left out of this document, so ReplacedItem() gives
  // null for the new reward. The rewardType passed in shows only while the catalogue lacks
  // gameElementId.
  auto document = vintor::JsonObject::make();
  document->set(schema::RewardItem::RewardType, rewardType);
  document->set(schema::RewardItem::GameElementId, gameElementId);
  document->set(schema::RewardItem::Quantity, quantity);
  document->set(schema::RewardItem::IsConsumable, isConsumable);
  document->set(schema::RewardItem::RewardDescription, description);
  document->set(vintor::core::BaseSchema::Id, id);
  return std::make_shared<RewardItem>(document);
}

vintor::JsonObjectPtr RewardItem::GetEmptyRewardItemDocument() {
  // The nested object is present though blank, so a RewardItem over this document has a non-null
  // ReplacedItem() with an empty element id and quantity 0. Both objects are made anew on each
  // call, so a caller may fill them in without touching another's.
  auto replaced = vintor::JsonObject::make();
  replaced->set(schema::RewardItem::GameElementId, "");
  replaced->set(schema::RewardItem::Quantity, 0);
  auto document = vintor::JsonObject::make();
  document->set(schema::RewardItem::RewardType, "");
  document->set(schema::RewardItem::GameElementId, "");
  document->set(schema::RewardItem::Quantity, 0);
  document->set(schema::RewardItem::IsConsumable, false);
  document->set(schema::RewardItem::RewardDescription, "");
  document->set(schema::RewardItem::CustomData, "");
  document->set(schema::RewardItem::ReplacedItem, replaced);
  document->set(schema::RewardItem::AppliedTo, "");
  return document;
}

RewardItems::RewardItems(vintor::JsonArrayPtr rewards)
    : BaseCollection(std::move(rewards), [](const vintor::JsonObjectPtr& reward) {
        // GetRewardItemFromDoc is overloaded; the lambda's object parameter selects the version
        // for a single reward.
        return RewardItem::GetRewardItemFromDoc(reward);
      }) {}

}  // namespace quenbrook
