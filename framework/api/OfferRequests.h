#pragma once
// The offers endpoints of the REST API as the offers catalogue calls them: the player's
// current offers, and the offers of one type. Each request answers once, on the main thread,
// with whether the reply succeeded and the reply's "offers" array (none when it had none).
// A request that is skipped (no registered player, no valid session) or fails answers
// (false, none).
//
// Until the REST client installs its requests every request answers (false, none) at once,
// as it does for a player who is not signed in.
//
//   OfferRequests::Configure({.OffersGet = [](auto answer) { postOffersRequest(std::move(answer)); }});
//
// Main thread.
#include <functional>
#include <string>
#include <utility>

#include "framework/Json.h"

namespace vintor::api {

struct OfferRequests {
  using Answer = std::function<void(bool ok, const JsonArrayPtr& offers)>;

  std::function<void(Answer)> OffersGet;
  std::function<void(const std::string& type, Answer)> GetOffersByType;

  // Members left empty answer (false, none).
  static void Configure(OfferRequests requests) { current() = withDefaults(std::move(requests)); }
  static const OfferRequests& Current() { return current(); }

 private:
  static OfferRequests withDefaults(OfferRequests requests) {
    if (!requests.OffersGet) requests.OffersGet = [](Answer answer) { answer(false, nullptr); };
    if (!requests.GetOffersByType) {
      requests.GetOffersByType = [](const std::string&, Answer answer) { answer(false, nullptr); };
    }
    return requests;
  }
  static OfferRequests& current() {
    static OfferRequests requests = withDefaults({});
    return requests;
  }
};

}  // namespace vintor::api
