/*
 * Cuts the payload out of a token, turns it into JSON and copies five members into JWTDetails. The
 * helpers report trouble by throwing; DecodeToken catches that, logs it and passes the text to the
 * callback as the error.
 */
#include "shell/util/JWTTokenDecoder.h"

#include <exception>
#include <stdexcept>

#include "framework/JsonConvert.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/Utf16.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"

namespace quenbrook {

namespace {

// The middle part of the token, from Base64url to its text.
std::string payloadOf(const std::string& token) {
  std::size_t first = token.find('.');
  // With no first dot, second becomes npos too, so one test below covers tokens with no dot and
  // with one; its other half turns away a third dot.
  std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) {
    throw std::invalid_argument("the token is not three dot-separated parts");
  }
  std::string part = token.substr(first + 1, second - first - 1);
  // Base64url swaps two characters of plain Base64 and usually drops the padding. Both are put
  // back for the decoder: a part of 6 characters gets two '=', one of 8 none.
  for (char& c : part) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (part.size() % 4 != 0) part += '=';
  return vintor::Util::Base64Decode(part);
}

// The member of that name, in any case; null when there is none.
vintor::JsonValue member(const vintor::JsonObject& payload, const std::string& name) {
  // The exact spelling wins over one that differs in case; failing that, the first match in the
  // payload's own order is taken.
  if (const vintor::JsonValue* exact = payload.find(name)) return *exact;
  const std::string lower = vintor::utf16::ToLower(name);
  for (const auto& [key, value] : payload) {
    if (vintor::utf16::ToLower(key) == lower) return value;
  }
  return {};
}

std::string text(const vintor::JsonObject& payload, const std::string& name) {
  return vintor::ValueText(member(payload, name));
}

std::int64_t seconds(const vintor::JsonObject& payload, const std::string& name) {
  return vintor::JsonConvert::ToInteger<std::int64_t>(member(payload, name));
}

}  // namespace

void JWTTokenDecoder::DecodeToken(const std::string& token, const Callback& callback) {
  std::optional<JWTDetails> details;
  std::optional<std::string> error;
  try {
    const std::string json = payloadOf(token);
    vintor::JsonObjectPtr payload = json.empty() ? nullptr : vintor::Util::DeSerializeJSON(json);
    if (!payload) {
      error = "Decoded json is null (Parameter 'json')";
    } else {
      // The values are matched to the fields by position, so this order must follow JWTDetails;
      // two swapped strings would still compile.
      details = JWTDetails{text(*payload, "Issuer"), seconds(*payload, "ValidTillTimeStamp"),
                           seconds(*payload, "StartTimeStamp"), text(*payload, "Subject"),
                           text(*payload, "IssuedAt")};
    }
  } catch (const std::exception& failure) {
    vintor::QBDebug::RedLog(std::string("Exception while parsing token: ") + failure.what(), 20);
    details.reset();
    error = failure.what();
  }
  // Called outside the try block, so an exception from the callback reaches DecodeToken's caller
  // and is not reported as a parsing error.
  if (callback) callback(details, error);
}

}  // namespace quenbrook
