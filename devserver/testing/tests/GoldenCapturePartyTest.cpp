// The shipped jollivo's pixels, pinned: the captures of home and of two mini-games' start (a
// portrait one and the landscape one) are byte for byte the checked-in goldens, so a faster
// way of drawing can never change what a player sees. A capture that differs is kept beside
// the run's log for a look, under the name the failure gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expectGolden(AppProcess& app, const fs::path& shots, const std::string& name) {
  app.command(R"({"cmd":"capture","name":")" + name + R"("})");
  const fs::path written = CaptureNamed(shots, name);
  ASSERT_FALSE(written.empty()) << "no capture " << name;
  const fs::path golden = engine::sourceRoot() / "devserver/testing/tests/goldens" / (name + ".png");
  if (bytesOf(written) == bytesOf(golden)) return;
  const fs::path kept = fs::temp_directory_path() / ("jollivo-golden-" + name + ".png");
  fs::copy_file(written, kept, fs::copy_options::overwrite_existing);
  ADD_FAILURE() << name << " differs from " << golden << ": the run's capture is " << kept;
}

// From home into a game by its link, its start overlay up and the screen still.
void openGame(Party& party, AppProcess& app, const std::string& item, const std::string& overlay) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", item}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"PopupManager/)" + overlay + R"(/Buttons/Bot"},"maxFrames":1200})");
  app.command(R"({"cmd":"step","n":120})");
}

// A new player signed up by phone, on home with its list filled and still.
struct GoldenRun {
  fs::path shots;
  Party party;
  explicit GoldenRun(const fs::path& folder)
      : shots(folder),
        party(62, {.players = 1,
                   .args = [this](int) { return std::vector<std::string>{"--capture", shots.string()}; },
                   .prepare = drawDefaultOnboarding,
                   .content = true}) {
    signUpByPhone(party, 0, {.digits = "9876543213", .userName = "gil_gold", .displayName = "Gil Gold"});
    party.player(0).command(R"({"cmd":"step","n":180})");
  }
};

TEST(GoldenCaptures, HomeAndAPortraitMiniGameDrawTheirGoldensByteForByte) {
  engine::testing::TempFolder shots;
  GoldenRun run(shots.path);
  AppProcess& app = run.party.player(0);
  expectGolden(app, shots.path, "home");
  openGame(run.party, app, "QB-012", "GameStart");
  expectGolden(app, shots.path, "twinpeek");
}

TEST(GoldenCaptures, TheLandscapeMiniGameDrawsItsGoldenByteForByte) {
  engine::testing::TempFolder shots;
  GoldenRun run(shots.path);
  AppProcess& app = run.party.player(0);
  openGame(run.party, app, "QB-014", "GameStart_Landscape");
  expectGolden(app, shots.path, "halteron");
}

}  // namespace
}  // namespace devserver::testing
