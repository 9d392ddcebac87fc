#pragma once
// The REST pipeline: every request of the client goes out and comes back through here.
//
// A POST carries the payload (a JSON object, written compact in member order) URL-escaped,
// signed with key = SHA-1 of "<escaped payload>&<salt>", in the body
//   { "key":"<40 hex digits>", "payload":"<escaped payload>" }
// sent as "application/x-www-form-urlencoded". Each POST's outcome is watched: a failure
// clears the shared reachability flag and counts, and from the sixth failure in a row on
// every further one raises the server-unavailable event ("Our servers are currently
// unreachable"); a success resets the count and sets the flag; "403" or "forbidden" in the
// error raises the session-expired event, "409" in the status line or the error the
// session-conflict event. GETs are plain, not signed, not counted, and while the flag is
// down answer at once with no reply.
//
// Every reply reaches its callback once, on the main thread (a request whose job is killed
// first never answers: its callback is abandoned), as an APIResponse: transport
// failures, HTTP errors and bodies that are not a JSON object arrive as the "Not connected"
// error reply. Nothing retries.
//
// The routines are not started here: the builders (APIClient) run them as jobs. A delayed
// kill of such a job does not stop the request: the reply is still handled when it comes.
// Main thread.
//
//   auto job = Job::Create(APIClientExtensions::SendPOSTRequest(url, payload, [](const APIResponse& reply) { ... }));
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/api/APIResponse.h"

namespace vintor::api {

using ApiDone = OnceCallback<void(const APIResponse&)>;
using TextDone = OnceCallback<void(const std::optional<std::string>&)>;

// What a finished POST left: whether it finished, its error text (empty for none), its
// status line and its body.
struct PostOutcome {
  bool done = false;
  std::string error;
  std::string status;
  std::string body;
};

class APIClientExtensions {
 public:
  // Consecutive POSTs that ended with an error.
  static inline std::int32_t SERVER_NOT_REACHABLE_COUNT = 0;
  static constexpr const char* SERVER_UNREACHABLE_MESSAGE = "Our servers are currently unreachable";

  static engine::Routine SendPOSTRequest(std::string address, const JsonObjectPtr& payload, ApiDone callback);
  // The callback gets the reply text, none after any error.
  static engine::Routine SendPOSTRequest(std::string address, std::string payload, TextDone callback);
  // The same as the first form.
  static engine::Routine SendPOSTRequestForSecureData(std::string address, const JsonObjectPtr& payload,
                                                      ApiDone callback) {
    return SendPOSTRequest(std::move(address), payload, std::move(callback));
  }
  // Sends nothing: calls back at the end of the frame; stopped first, it answers nobody.
  static engine::Routine SendOfflineRequest(SilentIfStopped<void()> callback);

  static std::string GetPayloadFromDictionary(const JsonObjectPtr& payload);
  static std::string GetHashForPayload(std::string_view escapedPayload);
  // The body of a signed POST for the escaped payload.
  static std::string SignedBody(std::string_view escapedPayload);
  // The reply of a text: its object, or the "Not connected" error reply.
  static APIResponse GetObjectFromResponse(const std::optional<std::string>& text);

  static std::shared_ptr<Job> SendGETRequest(std::string address, ApiDone callback);
  // The callback gets the body (also an HTTP error's page), none without a request.
  static std::shared_ptr<Job> SendGETRequest(std::string address, TextDone callback);
  // A GET of any address, escaped as a whole URI; the callback gets the body of a 2xx reply
  // and none for anything else. The routine ends a frame after it has started the request,
  // without waiting for it.
  static engine::Routine SendGETRequestCustomUrl(std::string address, TextDone callback);

  // Applies a finished POST's outcome (events, count, reachability) and gives the text its
  // callback gets.
  static std::optional<std::string> FinishPost(const PostOutcome& outcome);

  // URL form encoding: UTF-8 bytes; letters, digits and ( ) * - . _ ~ kept, the blank as
  // "+", every other byte as "%" and two lower-case hex digits.
  static std::string UrlEscape(std::string_view text);
  // Escapes what may not appear in a URI ("%" and the reserved characters are kept).
  static std::string EscapeUriString(std::string_view address);
};

}  // namespace vintor::api
