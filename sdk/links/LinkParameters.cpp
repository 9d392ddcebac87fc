/*
 * Checks and takes apart link text without keeping state between calls. JSON is first read into a
 * map, which then goes through the same caps as a map built by a caller. Results are handed over
 * only once every check has passed, and errors come back as text.
 */
#include "sdk/links/LinkParameters.h"

#include <simdjson.h>

#include <cctype>

namespace sdk::links {

namespace {

// Bytes are read as unsigned char because std::isalnum is undefined for negative values, which a
// plain char can hold for non-ASCII text.
bool isPlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

// Only `text` is lowered, so `prefix` must already be lower case.
bool startsWithLower(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string checkLinkParameters(const LinkParameters& parameters) {
  if (parameters.size() > kMaxParameters) return "parameters: more than " + std::to_string(kMaxParameters);
  size_t total = 0;
  for (const auto& [key, value] : parameters) {
    // Length is tested before the characters, and the key is cut in the message, so an oversized
    // key cannot make an oversized error.
    if (key.size() > kMaxKeyBytes) return "key " + key.substr(0, kMaxKeyBytes) + "...: longer than " + std::to_string(kMaxKeyBytes) + " bytes";
    if (!isPlainKey(key)) return "key \"" + key + "\": not a plain key";
    if (value.size() > kMaxValueBytes) return key + ": longer than " + std::to_string(kMaxValueBytes) + " bytes";
    total += key.size() + value.size();
  }
  // A cap of its own: eight values of 1024 bytes pass one by one, but make 8192 together and
  // exceed the cap once their keys are added.
  if (total > kMaxParameterBytes) return "parameters: larger than " + std::to_string(kMaxParameterBytes) + " bytes";
  return {};
}

std::string parseLinkParameters(std::string_view json, LinkParameters& out) {
  // Quotes and escapes take room too, so the raw text may be twice the cap; the exact limit is
  // applied to the decoded strings below.
  if (json.size() > 2 * kMaxParameterBytes) return "parameters: larger than " + std::to_string(kMaxParameterBytes) + " bytes";
  simdjson::dom::parser parser;
  simdjson::dom::element document;
  if (parser.parse(json.data(), json.size()).get(document)) return "parameters: not JSON";
  simdjson::dom::object object;
  if (document.get_object().get(object)) return "parameters: not a JSON object";
  LinkParameters parameters;
  for (auto [key, value] : object) {
    std::string_view text;
    if (value.get_string().get(text)) return std::string(key) + ": not a string";
    // Copied out of the parser's memory, which ends with this function. A repeated key keeps its
    // last value.
    parameters[std::string(key)] = text;
  }
  if (std::string error = checkLinkParameters(parameters); !error.empty()) return error;
  out = std::move(parameters);
  return {};
}

std::optional<std::string> codeOfLink(std::string_view url, std::string_view linkHost) {
  std::string prefix = "https://" + std::string(linkHost) + "/";
  if (linkHost.empty() || url.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = url.substr(prefix.size());
  // Without a query or fragment the search gives npos and the whole rest is the code. "abc?x=1"
  // gives "abc", while "abc/d" fails below on the slash.
  std::string_view code = rest.substr(0, rest.find_first_of("?#"));
  if (code.empty() || code.size() > kMaxCodeLength) return std::nullopt;
  for (unsigned char c : code)
    if (!std::isalnum(c)) return std::nullopt;
  return std::string(code);
}

bool isOpenableTarget(std::string_view target) {
  for (std::string_view scheme : {"https://", "http://"})
    if (startsWithLower(target, scheme) && target.size() > scheme.size()) return true;
  return false;
}

}  // namespace sdk::links
