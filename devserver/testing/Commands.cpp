/*
 * Builds control commands as JSON text by plain concatenation, and turns replies and dump lines
 * back into values. The until forms all go through one builder, so they share its shape and frame
 * limit. A process is asked through AppProcess::command, so a refused request raises
 * AppProcessError instead of giving a default.
 */
#include "devserver/testing/Commands.h"

#include <cstdio>
#include <string_view>

namespace devserver::testing {

std::string until(const std::string& query, int maxFrames) {
  // `"log":"x"` with 5 frames becomes {"cmd":"until","query":{"log":"x"},"maxFrames":5}.
  return R"({"cmd":"until","query":{)" + query + R"(},"maxFrames":)" + std::to_string(maxFrames) + "}";
}

std::string untilLog(const std::string& line, int maxFrames) { return until(R"("log":")" + line + R"(")", maxFrames); }

std::string untilVisible(const std::string& path, int maxFrames) {
  return until(R"("visible":")" + path + R"(")", maxFrames);
}

std::string untilText(const std::string& path, const std::string& text, int maxFrames) {
  return until(R"("text":")" + path + R"(","equals":")" + text + R"(")", maxFrames);
}

std::string tap(const std::string& path) { return R"({"cmd":"tap","path":")" + path + R"("})"; }

std::string TextOf(AppProcess& app, const std::string& path) {
  // Copied into a string of its own, as the reply is a temporary that goes at the end of this
  // statement.
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
}

bool Visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

// Reads a line such as `A/B label 10,20 30x40 "Hi"`: path, kind, position, size, then the quoted
// text if there is one. A line for the path that does not parse gives nothing, and later lines are
// not tried.
std::optional<DrawnItem> DrawnAt(const std::vector<std::string>& dump, const std::string& path) {
  for (const std::string& line : dump) {
    // The space after the path keeps "A/B" from matching "A/B/C" or "A/Bc".
    if (line.size() <= path.size() || line.compare(0, path.size(), path) != 0 || line[path.size()] != ' ') continue;
    const size_t kindEnd = line.find(' ', path.size() + 1);
    if (kindEnd == std::string::npos) return std::nullopt;
    DrawnItem item;
    item.kind = line.substr(path.size() + 1, kindEnd - path.size() - 1);
    int read = 0;
    // %n stores how many characters were read and is not counted in the result, hence 4. In the
    // example kindEnd is 9 and read is 12, so the quote is at 9 + 12 + 1 = 22.
    if (std::sscanf(line.c_str() + kindEnd, " %f,%f %fx%f%n", &item.x, &item.y, &item.w, &item.h, &read) != 4)
      return std::nullopt;
    const size_t quote = kindEnd + static_cast<size_t>(read) + 1;
    // A picture widget's own picture follows its rectangle; one listed without it draws nothing.
    static constexpr std::string_view kPicture = "texture \"";
    // The size test comes first because compare throws when its start is past the line's end.
    if (item.kind == "texture" && (quote > line.size() || line.compare(quote, kPicture.size(), kPicture) != 0))
      return std::nullopt;
    if (quote < line.size() && line[quote] == '"') {
      for (size_t i = quote + 1; i < line.size() && line[i] != '"'; ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the text;
        // \n becomes a newline, any other character stands for itself.
        if (line[i] == '\\' && i + 1 < line.size()) {
          ++i;
          item.text += line[i] == 'n' ? '\n' : line[i];
        } else {
          item.text += line[i];
        }
      }
    }
    return item;
  }
  return std::nullopt;
}

std::vector<std::string> DumpOf(AppProcess& app) {
  const vintor::JsonObjectPtr reply = app.command(R"({"cmd":"dump"})");
  std::vector<std::string> lines;
  for (const vintor::JsonValue& line : *reply->at("lines").array()) lines.emplace_back(line.asString());
  return lines;
}

std::filesystem::path CaptureNamed(const std::filesystem::path& folder, const std::string& name) {
  // The dash keeps "home" from matching "0003-myhome.png". Directory order is unspecified, so when
  // two captures match, either may come back; a folder that does not exist throws.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().ends_with("-" + name + ".png")) return entry.path();
  return {};
}

}  // namespace devserver::testing
