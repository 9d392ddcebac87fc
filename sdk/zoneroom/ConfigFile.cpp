/*
 * Loads a settings file as one string, picks each known element out of it by plain text search,
 * checks the values and fills a ConnectionSettings. The private helpers load, trim and decode
 * text; the public function calls them and returns the first problem it meets as text naming the
 * path concerned. Values gather in a local object, so the caller's object changes only after the
 * last check has passed.
 */
#include "sdk/zoneroom/ConfigFile.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace sdk::zoneroom {
namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A single pass from left to right that does not scan its own output again, so "&amp;lt;" becomes
// "&lt;" and not "<". An ampersand that starts none of the five entities is copied as it stands.
std::string decodeEntities(const std::string& text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool decoded = false;
    for (const auto& [entity, character] : kEntities)
      if (text.compare(i, entity.size(), entity) == 0) {
        out.push_back(character);
        i += entity.size();
        decoded = true;
        break;
      }
    if (!decoded) out.push_back(text[i++]);
  }
  return out;
}

// The text of <name>...</name>; none when absent; `error` names a second one or a missing end.
std::optional<std::string> child(const std::string& text, const std::string& name, std::string& error) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  size_t start = text.find(open);
  if (start == std::string::npos) return std::nullopt;
  size_t end = text.find(close, start);
  if (end == std::string::npos) {
    error = "<" + name + "> is not closed";
    return std::nullopt;
  }
  if (text.find(open, end) != std::string::npos) {
    error = "<" + name + "> is given twice";
    return std::nullopt;
  }
  // For "<port> 9933 </port>", start is 0, the start tag is 6 long and end is 12, so the 6
  // characters " 9933 " are cut out and trimmed to "9933".
  return decodeEntities(trimmed(std::string_view(text).substr(start + open.size(), end - start - open.size())));
}

}  // namespace

std::string readConfigFile(const std::filesystem::path& file, ConnectionSettings& out) {
  std::optional<std::string> text = readWhole(file);
  if (!text) return "cannot read " + file.string();
  const std::string where = " in " + file.string();
  std::string error;
  ConnectionSettings settings;
  auto host = child(*text, "host", error);
  auto port = child(*text, "port", error);
  auto zone = child(*text, "zone", error);
  auto encryption = child(*text, "useEncryption", error);
  auto caFile = child(*text, "caFile", error);
  // child() returns none for a malformed element as well as for an absent one, so this test must
  // come before the checks that report a missing element.
  if (!error.empty()) return error + where;
  if (!host || host->empty()) return "no <host>" + where;
  settings.host = *host;
  if (!port) return "no <port>" + where;
  int number = 0;
  auto [end, failed] = std::from_chars(port->data(), port->data() + port->size(), number);
  // from_chars stops at the first character it cannot use, so end must be the end of the text:
  // "9933x" yields 9933 but is refused for the "x". Empty text and a number too big for int arrive
  // through failed.
  if (failed != std::errc() || end != port->data() + port->size() || number < 1 || number > 65535)
    return "the port \"" + *port + "\" is not a number from 1 to 65535" + where;
  settings.port = number;
  settings.zone = zone.value_or("");
  if (encryption && *encryption != "true" && *encryption != "false")
    return "<useEncryption> is \"" + *encryption + "\", not true or false" + where;
  // An absent element does not equal "true", so encryption is then off and caFile is not looked
  // at.
  settings.useEncryption = encryption == "true";
  if (settings.useEncryption) {
    if (!caFile || caFile->empty()) return "encryption needs a <caFile>" + where;
    std::filesystem::path ca = *caFile;
    // "ca.pem" named in "conf/room.xml" is read from "conf/ca.pem", whatever the working directory
    // is.
    if (ca.is_relative()) ca = file.parent_path() / ca;
    std::optional<std::string> pem = readWhole(ca);
    if (!pem) return "cannot read the certificate authority " + ca.string();
    settings.caPem = std::move(*pem);
  }
  out = std::move(settings);
  return {};
}

}  // namespace sdk::zoneroom
