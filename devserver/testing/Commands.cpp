#include "devserver/testing/Commands.h"

namespace devserver::testing {

std::string until(const std::string& query, int maxFrames) {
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
  return app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
}

bool Visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

}  // namespace devserver::testing
