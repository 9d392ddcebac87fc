#pragma once
// A deep link's record as a buzz push brings it: the view and type it routes to, the item
// and friend it names, and who made it. The links themselves come with the social subsystem.
//
// A plain value; main thread only.
#include <map>
#include <string>

namespace quenbrook {

class QBDeeplinkData {
 public:
  std::string View, Type, Item, FriendId;
  std::string CreatorId, CreatorName, CreatorUrl;

  // The keys creatorid, creatorName, creatorurl, item, frndid, view and tp, each only with
  // a non-empty value.
  static std::map<std::string, std::string> GetDictionaryFromDeeplinkData(const QBDeeplinkData& data) {
    std::map<std::string, std::string> dictionary;
    auto put = [&dictionary](const char* key, const std::string& value) {
      if (!value.empty()) dictionary[key] = value;
    };
    put("creatorid", data.CreatorId);
    put("creatorName", data.CreatorName);
    put("creatorurl", data.CreatorUrl);
    put("item", data.Item);
    put("frndid", data.FriendId);
    put("view", data.View);
    put("tp", data.Type);
    return dictionary;
  }
};

}  // namespace quenbrook
