#include "devserver/testing/Onboarding.h"

#include "devserver/api/PlayerStore.h"

namespace devserver::testing {
namespace {

constexpr int kSlideFrames = 120;  // a card's start delay and slide-in, with room
constexpr int kMaxIntroductionPages = 10;

std::string step(int frames) { return R"({"cmd":"step","n":)" + std::to_string(frames) + "}"; }
std::string onCard(const std::string& action, const std::string& path, const std::string& text = "") {
  return R"({"cmd":")" + action + R"(","path":"QBMain/Onboarding/)" + path + '"' +
         (text.empty() ? "" : R"(,"text":")" + text + '"') + "}";
}

}  // namespace

void drawDefaultOnboarding(int, const std::filesystem::path& dataDir) { storeOnDevice(dataDir, {{"onboard", "a"}}); }

void passIntroduction(AppProcess& app) {
  const std::string next = R"({"cmd":"visible","path":"QBMain/Tutorial/InGameOnboarding/Next"})";
  for (int page = 0; page < kMaxIntroductionPages && app.command(next)->at("visible").asBool(); ++page) {
    app.command(R"({"cmd":"tap","path":"QBMain/Tutorial/InGameOnboarding/Next"})");
    app.command(step(kSlideFrames));
  }
}

void signUpByPhone(Party& party, int index, const PhoneSignUp& player) {
  // Each frame waits for this process's network, as a person's replies come before their next tap.
  AppProcess& app = party.player(index);
  auto card = [&](const std::string& id) {
    app.command(R"({"cmd":"until","query":{"log":"onboarding: card )" + id + R"("},"maxFrames":1200})");
    app.command(step(kSlideFrames));
  };
  card("phone");
  passIntroduction(app);
  app.command(onCard("type", "Phone/Number", player.digits));
  app.command(onCard("tap", "Phone/Continue"));
  card("otp");
  const std::string password = party.api().player->IssuedOtp("+91 " + player.digits).value_or("");
  app.command(onCard("type", "Password/Code", password));
  app.command(onCard("tap", "Password/Continue"));
  card("profile");
  app.command(onCard("type", "Profile/UserName", player.userName));
  app.command(onCard("type", "Profile/DisplayName", player.displayName));
  app.command(onCard("submit", "Profile/UserName"));
  app.command(step(30));
  app.command(onCard("tap", "Profile/Continue"));
  app.command(R"({"cmd":"until","query":{"log":"onboarding: done, to home"},"maxFrames":1200})");
  app.command(step(60));  // home's populate routine
}

}  // namespace devserver::testing
