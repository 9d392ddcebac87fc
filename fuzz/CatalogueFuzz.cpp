// A synced catalogue document: every array of objects read as rewards and offers, and the
// fields the screens read taken from each.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/JsonText.h"
#include "framework/api/GameCatalogues.h"
#include "fuzz/TypedRead.h"

namespace {

// The same array is read twice, once as rewards and once as offers, whichever it was meant to
// hold.
void readItems(const vintor::JsonArrayPtr& array) {
  // The reward list can be absent and is tested first; the offers are walked directly.
  if (auto rewards = vintor::api::RewardItem::GetRewardItemFromDoc(array))
    for (const auto& reward : *rewards) {
      TypedRead([&] { return reward->Id(); });
      TypedRead([&] { return reward->GetInt("count"); });
      TypedRead([&] { return reward->GetString("type"); });
    }
  for (const auto& offer : vintor::api::SpecialOfferItem::GetOffer(array)) {
    TypedRead([&] { return offer->GetLong("endTime"); });
    TypedRead([&] { return offer->GetDouble("price"); });
    TypedRead([&] { return offer->GetBool("isActive"); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto document = vintor::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  // A top-level array is read as it is. For an object, only its direct members are tried: in {"a":
  // [], "b": {"c": []}} the array under "a" is read and the one under "c" is not.
  if (vintor::JsonArrayPtr array = document->array()) readItems(array);
  if (vintor::JsonObjectPtr object = document->object())
    for (const auto& [key, value] : *object)
      if (vintor::JsonArrayPtr array = value.array()) readItems(array);
  return 0;
}
