/*
 * Turns payloads into signed POSTs and addresses into GETs, and turns what comes back into
 * replies. A POST is written as JSON, escaped, hashed with the salt and sent as a job; its outcome
 * passes through FinishPost, which updates the shared failure count and reachability flag and
 * raises events before the callback runs. GETs skip the signing and FinishPost. Both object forms
 * wrap their callback around the text form, so parsing happens in GetObjectFromResponse alone.
 */
#include "framework/api/APIClientExtensions.h"

#include "framework/HttpRequest.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/UtilHttp.h"
#include "framework/api/API.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Schema.h"

namespace vintor::api {

namespace {

// Lower case is part of the signature: the hash is taken over the escaped text, and "%2f" and
// "%2F" hash differently.
constexpr char kHex[] = "0123456789abcdef";

bool isAsciiAlphaNumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The byte must be unsigned, or one above 0x7F could give a negative index. 0xC3 has the halves 12
// and 3 and comes out as "%c3".
void appendEscaped(std::string& out, unsigned char c, const char* hex) {
  out.push_back('%');
  out.push_back(hex[c >> 4]);
  out.push_back(hex[c & 0x0F]);
}

// Runs the command as a job of its own, so that a kill of the caller's job leaves the
// request to finish.
engine::Routine runAsJob(engine::Routine command) {
  // The job is started before the co_await, not inside it: GCC 12 destroys the temporaries
  // of a co_await expression twice.
  engine::Routine request = Job::CreateAsRoutine(std::move(command));
  co_await std::move(request);
}

// The command runs as its own job, so this routine ends after a frame however long the request
// takes.
engine::Routine startThenWaitAFrame(engine::Routine command) {
  Job::Create(std::move(command));
  co_await engine::nextFrame();
}

}  // namespace

engine::Routine APIClientExtensions::SendPOSTRequest(std::string address, const JsonObjectPtr& payload,
                                                     ApiDone callback) {
  TextDone parsed = [callback = std::move(callback)](const std::optional<std::string>& text) mutable {
    std::move(callback).Run(GetObjectFromResponse(text));
  };
  // The payload is written to text right here, during the call, so later changes to the object do
  // not reach the request.
  return SendPOSTRequest(std::move(address), GetPayloadFromDictionary(payload), std::move(parsed));
}

engine::Routine APIClientExtensions::SendPOSTRequest(std::string address, std::string payload, TextDone callback) {
  // The command holds the callback from here on, so a routine dropped before it ran drops it
  // the way a stopped command does.
  return runAsJob(Util::ExecutePostCommand(std::move(address), SignedBody(UrlEscape(payload)),
                                           [callback = std::move(callback)](const HttpRequest& reply) mutable {
                                             // FinishPost must come before the callback, so that a
                                             // callback which starts another request already meets
                                             // the updated reachability flag and count.
                                             std::optional<std::string> text = FinishPost(
                                                 {reply.isDone(), reply.error(), reply.responseHeader("STATUS"),
                                                  reply.data()});
                                             std::move(callback).Run(text);
                                           }));
}

engine::Routine APIClientExtensions::SendOfflineRequest(SilentIfStopped<void()> callback) {
  co_await engine::endOfFrame();
  std::move(callback).Run();
}

std::string APIClientExtensions::GetPayloadFromDictionary(const JsonObjectPtr& payload) { return WriteJson(payload); }

// Expects the text already escaped, exactly as it will be sent. Hashing the raw payload, or
// escaping it again afterwards, would give a key that does not belong to the body.
std::string APIClientExtensions::GetHashForPayload(std::string_view escapedPayload) {
  std::string signed_(escapedPayload);
  signed_ += '&';
  signed_ += ApiSettings::Settings().signingSalt;
  return Util::SHA1Encode(signed_);
}

std::string APIClientExtensions::SignedBody(std::string_view escapedPayload) {
  // The escaped payload is ASCII without quotes or backslashes, so it sits in the JSON text
  // as it is.
  std::string body = "{ \"key\":\"" + GetHashForPayload(escapedPayload) + "\", \"payload\":\"";
  body += escapedPayload;
  body += "\" }";
  return body;
}

// No text at all takes the same way as an unreadable one, so callers need no separate test for a
// missing reply.
APIResponse APIClientExtensions::GetObjectFromResponse(const std::optional<std::string>& text) {
  APIResponse reply = APIResponse::FromBody(text ? std::optional<std::string_view>(*text) : std::nullopt);
  // An error flag that is not a boolean leaves the reply unreadable; handlers never meet one.
  const JsonValue* flag = reply.GetRaw()->find(Schema::APIResponse::Error);
  if (flag && !flag->isBool()) return APIResponse(true, APIResponse::NOT_CONNECTED);
  return reply;
}

std::shared_ptr<Job> APIClientExtensions::SendGETRequest(std::string address, ApiDone callback) {
  return SendGETRequest(std::move(address),
                        TextDone([callback = std::move(callback)](const std::optional<std::string>& text) mutable {
                          std::move(callback).Run(GetObjectFromResponse(text));
                        }));
}

std::shared_ptr<Job> APIClientExtensions::SendGETRequest(std::string address, TextDone callback) {
  return Job::Create(
      Util::ExecuteGetCommand(std::move(address), [callback = std::move(callback)](const HttpRequest* request) mutable {
        std::optional<std::string> text;
        // Tests for a finished request, not a successful one, so a JSON error object sent with an
        // HTTP error still reaches the parser. A null request leaves the text empty.
        if (request && request->isDone()) text = request->data();
        std::move(callback).Run(text);
      }));
}

engine::Routine APIClientExtensions::SendGETRequestCustomUrl(std::string address, TextDone callback) {
  // Only a 2xx reply's body is the answer: an error page is no description of anything.
  return startThenWaitAFrame(Util::ExecuteGetCommand(EscapeUriString(address),
                                                     [callback = std::move(callback)](const HttpRequest* reply) mutable {
                                                       std::optional<std::string> text;
                                                       if (reply && reply->succeeded()) text = reply->data();
                                                       std::move(callback).Run(text);
                                                     }));
}

std::optional<std::string> APIClientExtensions::FinishPost(const PostOutcome& outcome) {
  std::optional<std::string> text;
  // An empty body is passed on as no text, although without an error the POST still counts as a
  // success below.
  if (outcome.done && outcome.error.empty() && !outcome.body.empty()) text = outcome.body;
  const std::string error = outcome.done ? outcome.error : std::string();
  // Each test stands alone: an error with "403" raises its event and is also counted as a failure
  // further down.
  if (error.find(ErrorCodes::FORBIDDEN) != std::string::npos || error.find("forbidden") != std::string::npos)
    API::RaiseSessionExpiredEvent();
  if (outcome.status.find(ErrorCodes::DEVICE_CONFLICT) != std::string::npos ||
      error.find(ErrorCodes::DEVICE_CONFLICT) != std::string::npos)
    API::RaiseOnSessionConflict();
  if (error.empty()) {
    Util::SetInternetReachable(true);
    SERVER_NOT_REACHABLE_COUNT = 0;
  } else {
    ++SERVER_NOT_REACHABLE_COUNT;
    Util::SetInternetReachable(false);
    if (SERVER_NOT_REACHABLE_COUNT > 5) API::RaiseServerUnavailable(SERVER_UNREACHABLE_MESSAGE);
  }
  return text;
}

// Works byte by byte, so a two-byte character such as 0xC3 0xA9 becomes "%c3%a9". The payload
// {"a":1} becomes "%7b%22a%22%3a1%7d". A literal plus turns into "%2b", which keeps it distinct
// from a blank.
std::string APIClientExtensions::UrlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (isAsciiAlphaNumeric(c) || c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      appendEscaped(out, c, kHex);
    }
  }
  return out;
}

std::string APIClientExtensions::EscapeUriString(std::string_view address) {
  // Keeping "%" leaves existing escapes intact: "a b%20c" becomes "a%20b%20c", not "a%20b%2520c".
  static constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=%";
  static constexpr char kUpperHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(address.size());
  for (unsigned char c : address) {
    if (isAsciiAlphaNumeric(c) || kKept.find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      appendEscaped(out, c, kUpperHex);
    }
  }
  return out;
}

}  // namespace vintor::api
