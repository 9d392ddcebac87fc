#pragma once
// The claims of a session token (a JSON Web Token), read from its payload without checking
// its signature: the app only looks at what the backend wrote, the backend checks the token.
//
//   JWTTokenDecoder::DecodeToken(token, [](auto details, auto error) {
//     if (details) scheduleRenewal(details->ValidTillTimeStamp);
//   });
//
// Main thread (the callback runs before DecodeToken returns).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quenbrook {

// Read from the payload's members of these names, in any case.
struct JWTDetails {
  std::string Issuer;
  std::int64_t ValidTillTimeStamp = 0;  // Unix seconds
  std::int64_t StartTimeStamp = 0;      // Unix seconds
  std::string Subject;
  std::string IssuedAt;
};

class JWTTokenDecoder {
 public:
  // Exactly one of the two is set.
  using Callback = std::function<void(const std::optional<JWTDetails>& details, const std::optional<std::string>& error)>;

  // A token that is not three dot-separated parts, a payload that is not Base64url JSON, or a
  // value of the wrong kind gives an error (logged); an empty payload the error
  // "Decoded json is null". The token itself is never logged.
  static void DecodeToken(const std::string& token, const Callback& callback);
};

}  // namespace quenbrook
