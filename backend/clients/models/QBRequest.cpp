/*
 * Names request types, writes a request as short JSON and builds its signature. A signature joins
 * a key with the two ids, whose order comes from comparing them as UTF-16 text.
 */
#include "backend/clients/models/QBRequest.h"

#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/Utf16.h"
#include "framework/UtilHash.h"

namespace quenbrook::core::models {

namespace {
// The difference of the first differing UTF-16 units, else of the lengths.
int ordinalCompare(const std::string& a, const std::string& b) {
  // Units are compared, not UTF-8 bytes: a character above U+FFFF becomes surrogates and sorts
  // below U+E000, while its bytes would sort above. "p-1" against "p-3" gives 49 - 51 = -2; "ab"
  // against "a" gives 1.
  std::u16string x = vintor::utf16::FromUtf8(a), y = vintor::utf16::FromUtf8(b);
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
  return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

// A GUID in its usual 36-character form.
std::string newGuidText() {
  std::string hex = vintor::Util::NewGuid();
  // Expects 32 digits without dashes: groups of 8, 4, 4, 4 and 12 plus four dashes make 36. substr
  // throws when the text is shorter than 20.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}
}  // namespace

std::string_view RequestTypeName(QBRequestType type) {
  switch (type) {
    case QBRequestType::CUSTOM: return "CUSTOM";
    case QBRequestType::FRIEND: return "FRIEND";
    case QBRequestType::CONTACT: return "CONTACT";
    case QBRequestType::MATCH: return "MATCH";
    case QBRequestType::CONNECTION: return "CONNECTION";
  }
  // Reached by a number outside the enum, which a cast from the wire can produce.
  return "CUSTOM";
}

std::string QBRequest::ToString() const {
  auto object = vintor::JsonObject::make();
  if (!playerId.empty()) object->set("playerId", playerId);
  std::string type(RequestTypeName(data ? data->type() : QBRequestType::CUSTOM));
  object->set("type", vintor::utf16::ToLower(type));
  return vintor::WriteJson(object);
}

std::string QBRequest::GetSignature(const std::string& senderId, const std::string& receiverId, QBRequestType type,
                                    const std::optional<std::string>& matchId) {
  // A match without an id gets a new GUID per call, so that signature cannot be recomputed and has
  // to be kept.
  std::string key;
  if (type != QBRequestType::MATCH) key = RequestTypeName(type);
  else key = matchId && !matchId->empty() ? *matchId : newGuidText();
  // Exactly 1, not "greater than": the rule the server's stored signatures were made by.
  bool senderFirst = ordinalCompare(senderId, receiverId) == 1;
  // From "p-2" to "p-1" the difference is 1 and the sender leads; from "p-3" to "p-1" it is 2 and
  // the receiver leads.
  return key + "_" + (senderFirst ? senderId : receiverId) + "_" + (senderFirst ? receiverId : senderId);
}

}  // namespace quenbrook::core::models
