#pragma once
// The player's client-managed data of the game id "platform": one JSON object the app
// edits and saves back whole. It lives in memory only, so every run starts from the copy
// start-up fetched; until that fetch has answered there is nothing the app may save over
// the backend's copy (HasFetched).
//
// Only the hand-over from start-up is here; the edits and saves come with the rest of the
// client-managed data.
//
// Main thread only.
#include <string>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBClientManagedDataManager : public vintor::Replaceable<QBClientManagedDataManager> {
 public:
  virtual ~QBClientManagedDataManager() = default;

  // Replaces the whole object with the one the text holds; a text that is not a JSON
  // object raises vintor::JsonParseError and changes nothing.
  virtual void SetClientManagedDataJson(const std::string& dataAsJson) {
    vintor::JsonValue parsed = vintor::ParseJson(dataAsJson);
    if (!parsed.isObject()) throw vintor::JsonParseError();
    object_ = parsed.object();
    fetched_ = true;
  }

  // The object, empty until the first hand-over.
  const vintor::JsonObjectPtr& ClientManagedDataObject() {
    if (!object_) object_ = vintor::JsonObject::make();
    return object_;
  }
  bool HasFetched() const { return fetched_; }

 private:
  vintor::JsonObjectPtr object_;
  bool fetched_ = false;
};

}  // namespace quenbrook
