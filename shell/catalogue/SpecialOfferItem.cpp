/*
 * Builds typed models over the JSON of special offers. Lists of offers come from a JSON array or
 * from the REST client's own offer objects, and entries that are no object are left out. Each
 * offer then builds its attribute, contents and packages on demand and keeps them in mutable
 * members, so repeated reads return the same objects.
 */
#include "shell/catalogue/SpecialOfferItem.h"

#include "framework/UtilLists.h"

namespace quenbrook {

namespace {

template <class T>
std::vector<std::shared_ptr<T>> modelsUnder(const vintor::core::BaseModel& model, const char* key) {
  // An absent key becomes an empty list, not none, so the callers' optional is filled after the
  // first read and the key is not looked up again.
  return model.GetModelListFromArray(key, [](const vintor::JsonObjectPtr& entry) { return std::make_shared<T>(entry); })
      .value_or(std::vector<std::shared_ptr<T>>{});
}

}  // namespace

bool OfferAttribute::HasTag(const std::string& tag) const { return !tag.empty() && vintor::Util::Contains(Tags(), tag); }

std::int32_t OfferAttribute::OfferTier() const {
  if (_tier < 0) {
    static constexpr std::pair<const char*, std::int32_t> tiers[] = {
        {"tier1", 1}, {"tier2", 2}, {"tier3", 3}, {"tier100", 100}};
    // Set before the search so that "no tier tag" is kept as 0 and the -1 mark for "not worked
    // out" is gone. The table's order decides, not the offer's: tags "tier3", "tier1" give 1.
    _tier = 0;
    for (const auto& [tag, tier] : tiers) {
      if (HasTag(tag)) {
        _tier = tier;
        break;
      }
    }
  }
  return _tier;
}

const std::vector<std::shared_ptr<RewardItem>>& OfferContentItem::Items() const {
  if (!_Items) _Items = modelsUnder<RewardItem>(*this, Fields::Items);
  return *_Items;
}

const std::shared_ptr<OfferAttribute>& SpecialOfferItem::Attribute() const {
  if (!_Attribute) _Attribute = std::make_shared<OfferAttribute>(Get<vintor::JsonObjectPtr>(Fields::Attribute));
  return _Attribute;
}

const std::vector<std::shared_ptr<OfferContentItem>>& SpecialOfferItem::Contents() const {
  if (!_Contents) _Contents = modelsUnder<OfferContentItem>(*this, Fields::Contents);
  return *_Contents;
}

const std::vector<std::shared_ptr<OfferPackageItem>>& SpecialOfferItem::Packages() const {
  if (!_Packages) _Packages = modelsUnder<OfferPackageItem>(*this, Fields::Packages);
  return *_Packages;
}

std::int32_t SpecialOfferItem::RewardCountByType(const std::string& rewardType) const {
  // Later contents of the same type are not added: quantities 5 and 3 give 5.
  auto content = vintor::Util::FirstOrDefault(Contents(), [&](const auto& c) { return c->Type() == rewardType; });
  return content ? content->Quantity() : 0;
}

SpecialOfferItem::List SpecialOfferItem::GetOffer(const vintor::JsonArrayPtr& offers) {
  List out;
  if (!offers) return out;
  for (const vintor::JsonValue& element : *offers) {
    if (vintor::JsonObjectPtr offer = element.object()) out.push_back(std::make_shared<SpecialOfferItem>(offer));
  }
  return out;
}

SpecialOfferItem::List SpecialOfferItem::FromClient(
    const std::vector<std::shared_ptr<vintor::api::SpecialOfferItem>>& offers) {
  List out;
  for (const auto& offer : offers) {
    // The new model shares the raw object but starts with nothing built.
    if (offer) out.push_back(std::make_shared<SpecialOfferItem>(offer->GetRaw()));
  }
  return out;
}

const std::shared_ptr<RewardItems>& OfferRewards::operator[](std::int32_t slNo) {
  // Creates a null slot for a new number, filled on the next line from the key of the same digits
  // (2 reads "2"). Map nodes do not move, so the returned reference outlives later insertions. If
  // building the rewards throws, the slot stays null and the next ask tries again.
  std::shared_ptr<RewardItems>& rewards = _Data[slNo];
  if (!rewards) rewards = std::make_shared<RewardItems>(Get<vintor::JsonArrayPtr>(std::to_string(slNo)));
  return rewards;
}

}  // namespace quenbrook
