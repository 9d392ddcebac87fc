#pragma once
// Rewards: a quantity of an in-game element granted to the player, read from the reward
// objects of the REST client's replies, of special offers and of challenges; the item a
// reward replaces; and a list of rewards. Read-only views over the objects (which they share,
// never copy); nothing here talks to a server.
//
// A reward's type is that of the element it grants when the catalogue has the element, and
// its own "tp" otherwise.
//
//   for (const auto& reward : *RewardItem::GetRewardItemFromDoc(reply->at("rewards").array())) grant(reward);
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"

namespace quenbrook {

class GameElement;

namespace schema {
// The key names of a reward object.
struct RewardItem {
  static constexpr const char* RewardType = "tp";
  static constexpr const char* GameElementId = "ge";
  static constexpr const char* Quantity = "qt";
  static constexpr const char* IsConsumable = "ic";
  static constexpr const char* RewardDescription = "ti";
  static constexpr const char* CustomData = "cd";
  static constexpr const char* ReplacedItem = "ri";
  static constexpr const char* AppliedTo = "at";
};
}  // namespace schema

// The item a reward takes the place of.
class ReplaceItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string GameElementId() const { return GetString(schema::RewardItem::GameElementId).value_or(""); }
  std::int32_t Quantity() const { return GetInt(schema::RewardItem::Quantity); }
  // The element with that id, or none.
  std::shared_ptr<GameElement> ItemGameElement() const;
  std::string ToString() const override;
};

class RewardItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string RewardType() const;
  std::string GameElementId() const { return text(schema::RewardItem::GameElementId); }
  std::int32_t Quantity() const { return GetInt(schema::RewardItem::Quantity); }
  bool IsConsumable() const { return GetBool(schema::RewardItem::IsConsumable); }
  std::string RewardDescription() const { return text(schema::RewardItem::RewardDescription); }
  std::string CustomData() const { return text(schema::RewardItem::CustomData); }
  std::string AppliedTo() const { return text(schema::RewardItem::AppliedTo); }
  // The element the reward applies to, or none.
  std::shared_ptr<GameElement> AppliedGameElement() const;
  // Built on the first read that finds "ri" and kept; none while "ri" is absent.
  std::shared_ptr<ReplaceItem> ReplacedItem() const;
  std::string ToString() const override;

  static std::shared_ptr<RewardItem> GetRewardItemFromDoc(const vintor::JsonObjectPtr& reward);
  // One reward per object element, in order (other elements skipped); none for none.
  static std::optional<std::vector<std::shared_ptr<RewardItem>>> GetRewardItemFromDoc(const vintor::JsonArrayPtr& rewards);
  static std::shared_ptr<RewardItem> GetRewardItem(const std::string& id, const std::string& rewardType,
                                                   const std::string& gameElementId, std::int32_t quantity,
                                                   bool isConsumable, const std::string& description);
  // Every key with its empty value.
  static vintor::JsonObjectPtr GetEmptyRewardItemDocument();

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }

  mutable std::shared_ptr<ReplaceItem> _ReplacedItem;
};

// The rewards of one JSON array, in order. Claiming them is the server's business: Claim
// changes nothing here.
class RewardItems : public vintor::core::BaseCollection<RewardItem> {
 public:
  // An element of the array that is neither an object nor null raises InvalidCastError.
  explicit RewardItems(vintor::JsonArrayPtr rewards);
  RewardItems(vintor::JsonArrayPtr rewards, ItemCtor converter) : BaseCollection(std::move(rewards), std::move(converter)) {}
  void Claim() {}
};

}  // namespace quenbrook
