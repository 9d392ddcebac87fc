#include "framework/api/InboxItem.h"

namespace vintor::api {

using Fields = InboxItemFields;

std::optional<std::string> InboxItem::Id() const { return GetString(Fields::Id); }
std::optional<std::string> InboxItem::Type() const { return GetString(Fields::Type); }
bool InboxItem::IsSticky() const { return GetBool(Fields::Sticky); }
bool InboxItem::IsDeleteOnView() const { return GetBool(Fields::DeleteOnView); }
std::optional<std::string> InboxItem::Sender() const { return GetString(Fields::Sender); }
std::optional<std::string> InboxItem::SenderId() const { return GetString(Fields::SenderId); }
std::optional<std::string> InboxItem::Title() const { return GetString(Fields::Title); }
std::optional<std::string> InboxItem::Body() const { return GetString(Fields::Body); }
std::optional<std::string> InboxItem::Url() const { return GetString(Fields::Url); }
std::optional<std::string> InboxItem::AtlasName() const { return GetString(Fields::AtlasName); }
std::optional<std::string> InboxItem::SpriteName() const { return GetString(Fields::SpriteName); }
JsonObjectPtr InboxItem::MessageData() const { return Get<JsonObjectPtr>(Fields::Data); }
bool InboxItem::IsTimer() const { return GetBool(Fields::IsTimer); }
std::int64_t InboxItem::ActiveTime() const { return GetLong(Fields::ActiveTime); }
std::int64_t InboxItem::Timestamp() const { return GetLong(Fields::Timestamp); }
std::string InboxItem::SummaryButton() const { return GetAsString(Fields::SummaryButton); }
std::string InboxItem::DetailsButton() const { return GetAsString(Fields::DetailsButton); }

JsonObjectPtr InboxItem::DeepLinkData() const {
  JsonObjectPtr link = Get<JsonObjectPtr>(Fields::DeepLinkingData);
  return link ? std::make_shared<JsonObject>(*link) : nullptr;
}

std::shared_ptr<Request> InboxItem::Data() const {
  if (_Data) return _Data;
  std::string type = Type().value_or("");
  if (type == InboxItemType::CLAN_INVITE || type == InboxItemType::CLAN) {
    _Data = std::make_shared<Request>(_Record, type);
  } else {
    _Data = std::make_shared<Request>(MessageData(), type == InboxItemType::Match ? Request::MATCH_REQUEST
                                                                                  : Request::FRIEND_REQUEST);
  }
  return _Data;
}

}  // namespace vintor::api
