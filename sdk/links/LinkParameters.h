#pragma once
// A link's parameters: the dictionary its maker put in (a referral's creator data, a game
// room's invite), a string for each plain key. Whoever opens the link did not write them,
// so they are size-capped, and a target in them is opened only when it is http(s).
//
//   sdk::links::LinkParameters parameters;
//   if (std::string error = sdk::links::parseLinkParameters(json, parameters); !error.empty()) { ... }
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::links {

using LinkParameters = std::map<std::string, std::string>;

inline constexpr size_t kMaxParameters = 32;
inline constexpr size_t kMaxKeyBytes = 64;
inline constexpr size_t kMaxValueBytes = 1024;
inline constexpr size_t kMaxParameterBytes = 8192;  // keys and values together
inline constexpr size_t kMaxCodeLength = 32;

// The parameter that carries what the attribution client's resolved-link handler gets.
inline constexpr std::string_view kPassthrough = "passthrough";

// Empty when the parameters are within the caps, otherwise what is wrong, naming the key.
std::string checkLinkParameters(const LinkParameters& parameters);

// Reads a JSON object of strings into `out` (empty on success) and checks it.
std::string parseLinkParameters(std::string_view json, LinkParameters& out);

// The code of a link made on `linkHost` ("https://<linkHost>/<code>", a query or fragment
// allowed after it); none for any other text.
std::optional<std::string> codeOfLink(std::string_view url, std::string_view linkHost);

// Whether a target read from a link's parameters may be opened: an http or https URL.
bool isOpenableTarget(std::string_view target);

}  // namespace sdk::links
