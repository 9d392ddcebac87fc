// A frame of the shipped app's screens, wired as the binary wires them over the shipped
// resources, at 1080 x 1920:
// - home (under a new player's first card: the phone card), each other onboarding card in its
//   place over home, a mini-game (Twinpeek's start) and home signed in, drawn offscreen, each
//   iteration the draw list built and drawn, against the bare SDL work of the same pixels: the SDL calls that frame
//   made (plain fills, 1:1 copies, blending only where alpha is below 1), recorded once and
//   run again alone, with nothing walked, sorted, looked up or decided. The two alternate
//   within each iteration, so both see the same machine; `over_bare` is their ratio, and
//   `same_pixels` is 1 when the bare calls left the very pixels the frame did; `list_ms` is the
//   share of the frame that built the list, and `first_ms` the first frame a new renderer drew
//   (its textures made from the pictures then, and the calls recorded).
// - a frame with nothing changing in a window (SDL's offscreen video driver) against the same
//   frame headless, alternating likewise, on home, each onboarding card, the mini-game,
//   Pennyvault's board (canvas images) and home signed in; `over_headless` is their ratio,
//   `built` the window frames that built the draw list and `drawn` those that drew anything
//   (the password card's resend countdown changes once a second, so it draws then).
// Home signed in is a registered player's start-up against the backend stand-in in this
// process, over loopback TLS; so are the big games' busiest screens after it: the board
// game's match (four seats, three of them bots) and the lane battle's match once its
// countdown is over, each entered from there as the game's menu enters it; and, with the
// content host and the zone-and-room game server beside the backend, the quiz's online round
// on its first question and the card game's quick play on its first turn's hand, each opened
// by a link to its catalogue item and played up to there by taps.
// Each benchmark's label is the screen that settled last. Without the stand-in the backend's
// calls fail.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AppSettings.h"
#include "app/StartUpScene.h"
#include "app/Wiring.h"
#include "app/bench/frame_stand_in.h"
#include "backend/clients/QBPlayerClient.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "base/ui/ScreenType.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/testing/Driver.h"
#include "framework/Etcetera.h"
#include "framework/LocalStorage.h"
#include "framework/UtilDevice.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/InGameScene.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/JollivoOnboarding.h"
#include "ui/startup/SplashScript.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60;

struct App {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::testing::TempFolder folder;
  std::unique_ptr<BenchStandIn> standIn;
  std::optional<Wiring> wiring;

  std::string settled;  // the screen that settled last

  enum class Backend { None, StandIn, StandInWithGames };
  explicit App(Backend backend = Backend::None) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});  // the log would swamp the report
    engine::ApplicationSettings folders;
    folders.dataPath = folder.path / "data";
    folders.cachePath = folder.path / "cache";
    folders.resourcesPath = engine::shippedResources();
    folders.version = kAppVersion;
    if (backend != Backend::None) folders.advertisingId = BenchStandIn::kDevice;
    engine::Application::configure(folders);
    vintor::Util::ForgetAdvertisingId();
    engine::Application::setScreenSize(kWidth, kHeight);
    vintor::LocalStorage::Configure({});
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::ScriptedAndroid>());
    engine::ui::Atlases::reset();
    AppSettings settings;
    settings.pingHost = "127.0.0.1";
    settings.pingPort = engine::testing::closedLoopbackPort();
    settings.popupAnswer = AppSettings::PopupAnswer::None;
    if (backend != Backend::None) {
      standIn = std::make_unique<BenchStandIn>(folder.path / "certs", backend == Backend::StandInWithGames);
      standIn->registerPlayer();
      // As the binary reads its flags, so every service the backend's host serves is its.
      const std::string port = std::to_string(standIn->port()), ca = standIn->caFile().string();
      const std::string ping = "127.0.0.1:" + port;  // reachable
      std::vector<const char*> args = {"jollivo", "--backend-host", "127.0.0.1", "--backend-port", port.c_str(), "--ca-file",
                                       ca.c_str(), "--ping-host", ping.c_str(), "--popup-answer", "none"};
      std::string games, content;
      if (standIn->withGames()) {
        games = standIn->gamesAddress();
        content = standIn->contentUrl();
        args.insert(args.end(), {"--zoneroom-host", games.c_str(), "--content-host", content.c_str()});
      }
      ParsedSettings parsed = parseSettings(args, [](const std::string&) { return std::optional<std::string>(); },
                                            engine::shippedResources());
      if (!parsed.settings) throw std::runtime_error("the settings: " + parsed.error);
      settings = *parsed.settings;
      if (std::string error = configureBackend(settings); !error.empty()) throw std::runtime_error(error);
    }
    wiring.emplace(settings);
    engine::ui::ScreenChanges::get().onSettled.add(
        [this](const engine::ui::ScreenChanges::Settled& screen) { settled = screen.name; });
  }
  ~App() {
    wiring.reset();
    if (standIn) {
      engine.runFrames(1);  // the calls' teardown, before the stand-in goes
      standIn.reset();
      quenbrook::QBConstants::Configure({});
      quenbrook::QBPlayerClient::SetToken("");
      quenbrook::PlayerProfile::ResetForTests();
    }
    engine::setLogSink(nullptr);
  }
  void run(double seconds) { engine.runFor(seconds, kFrame); }

  // The main scene with home shown and settled.
  void home() {
    engine::SceneManager::loadScene(quenbrook::startup::kMainSceneName);
    run(1);
    quenbrook::ScreenManager::Instance().ShowScreen(quenbrook::ScreenType::Home, false, {}, true, false);
    run(3);
  }
  // Home with one onboarding card up in place of the phone card, as a player who reached it
  // sees it.
  void card(quenbrook::OnboardFormState state) {
    home();
    auto onboarding = engine::GameObject::findObjectOfType<quenbrook::JollivoOnboarding>();
    for (const auto& form : {onboarding->m_phoneEntryForm, onboarding->m_otpEntryForm, onboarding->m_createProfileForm,
                             onboarding->m_gameOnboardingForm, onboarding->m_profileRequestForm})
      if (form) form->gameObject().setActive(false);
    onboarding->ShowForm(state, false);
    run(3);
    settled = CardName(state);
  }
  static const char* CardName(quenbrook::OnboardFormState state) {
    switch (state) {
      case quenbrook::OnboardFormState::PhoneEntry: return "phone card";
      case quenbrook::OnboardFormState::OTPEntry: return "password card";
      case quenbrook::OnboardFormState::ProfileUpdate: return "create-profile card";
      case quenbrook::OnboardFormState::GameOnboardingStart: return "game-first card";
      case quenbrook::OnboardFormState::GameOnboardingEnd: return "profile-request card";
    }
    return "";
  }
  // Frames for `seconds` of virtual time, each also giving the stand-in's replies a little
  // real time to land.
  void runWithReplies(double seconds) {
    for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
      engine.step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A registered player's start-up, signed in, to home.
  void signedInHome() {
    engine::SceneManager::loadScene(kStartUpSceneName);
    runWithReplies(10);
  }
  void scene(const char* name) {
    engine::SceneManager::loadScene(name);
    run(3);
  }
  // A game's scene after a signed-in start-up, its replies let in; the frame's screen is named
  // `shown`.
  void gameScene(const char* name, const char* shown, double seconds) {
    engine::SceneManager::loadScene(name);
    runWithReplies(seconds);
    settled = shown;
  }
  // A link to catalogue item `item` opened on the device, as a tapped one is.
  void openItem(const std::string& item) {
    const std::string code = standIn->createLink({{"view", "game"}, {"item", item}});
    if (std::string error = wiring->social().OpenLink("https://link.quenbrook.com/" + code); !error.empty())
      throw std::runtime_error("the link to " + item + ": " + error);
  }
  // Frames at the display's pace, each lasting its 1/60 s of real time: the game server's
  // phases run on its own clock, and the app's timers must not run ahead of them.
  void runInRealTime(double seconds) {
    for (int frame = 0; frame < int(seconds / kFrame); ++frame) realTimeFrame();
  }
  void realTimeFrame() {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    engine.step(kFrame);
    std::this_thread::sleep_until(due);
  }
  // Frames in real time until `path` is visible, for at most `seconds`; whether it showed.
  bool runUntilVisible(const std::string& path, double seconds) {
    return runWhile([&] { return !engine::ui::testing::Driver::visible(std::string_view(path)); }, seconds);
  }
  // Frames in real time while `holds`, for at most `seconds`; whether it stopped holding.
  bool runWhile(const std::function<bool()>& holds, double seconds) {
    for (int frame = 0; holds(); ++frame) {
      if (frame >= int(seconds / kFrame)) return false;
      realTimeFrame();
    }
    return true;
  }
  // A tap on `path` once it shows and its screen has moved in, as the player's finger gives it.
  void tapWhenVisible(const std::string& path, double seconds) {
    if (!runUntilVisible(path, seconds)) throw std::runtime_error(path + " did not show");
    runInRealTime(0.5);
    engine::ui::testing::Driver(engine).click(std::string_view(path));
  }
};

// A benchmark whose set-up fails (a stand-in that does not start, a screen that never shows)
// is marked failed with the reason, and the rest of the binary's benchmarks still run.
template <void (*Bench)(benchmark::State&)>
void FailedIfSetUpThrows(benchmark::State& state) {
  try {
    Bench(state);
  } catch (const std::exception& failed) {
    state.SkipWithError(failed.what());
  }
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void frameAgainstBareCalls(benchmark::State& state, const App& app) {
  state.SetLabel(app.settled);
  engine::render::Renderer renderer(engine::render::Renderer::Mode::Offscreen, kWidth, kHeight);
  renderer.recordCalls(true);
  const auto first = Clock::now();
  renderer.draw(engine::ui::buildDrawList());
  const Clock::duration firstFrame = Clock::now() - first;
  renderer.recordCalls(false);
  const std::string drawn = renderer.readPixels()->encodeToPNG();
  renderer.drawAgain();
  const bool same = renderer.readPixels()->encodeToPNG() == drawn;
  Clock::duration frame{}, bare{}, building{};
  engine::ui::DrawList list;  // built again into its storage, as a window's display does
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::ui::buildDrawList(list);
    const auto built = Clock::now();
    renderer.draw(list);
    const auto t1 = Clock::now();
    renderer.drawAgain();
    const auto t2 = Clock::now();
    frame += t1 - t0;
    building += built - t0;
    bare += t2 - t1;
  }
  const double runs = double(state.iterations());
  state.counters["frame_ms"] = milliseconds(frame) / runs;
  state.counters["first_ms"] = milliseconds(firstFrame);
  state.counters["list_ms"] = milliseconds(building) / runs;
  state.counters["bare_ms"] = milliseconds(bare) / runs;
  state.counters["over_bare"] = milliseconds(frame) / milliseconds(bare);
  state.counters["same_pixels"] = same ? 1 : 0;
  state.counters["items"] = double(engine::ui::buildDrawList().items.size());
}

void HomeFrameDrawnOffscreen(benchmark::State& state) {
  App app;
  app.home();
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<HomeFrameDrawnOffscreen>)->Name("HomeFrameDrawnOffscreen")->Unit(benchmark::kMillisecond);

// The onboarding cards other than the phone card (drawn above, over home), by their form.
void CardFrameDrawnOffscreen(benchmark::State& state) {
  App app;
  app.card(quenbrook::OnboardFormState(state.range(0)));
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<CardFrameDrawnOffscreen>)
    ->Name("CardFrameDrawnOffscreen")
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond);

void MiniGameFrameDrawnOffscreen(benchmark::State& state) {
  App app;
  app.scene("Twinpeek_Game");
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<MiniGameFrameDrawnOffscreen>)
    ->Name("MiniGameFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

void unchangedWindowFrameAgainstHeadless(benchmark::State& state, App& app) {
  state.SetLabel(app.settled);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::render::Renderer renderer(engine::render::Renderer::Mode::Window, kWidth, kHeight, kWidth / 4, kHeight / 4);
  std::optional<engine::render::Display> display;
  Clock::duration window{}, headless{};
  int built = 0, drawn = 0;
  for (auto _ : state) {
    display.emplace(app.engine, renderer);
    app.engine.step(kFrame);  // the first frame of a display draws
    const int builtBefore = display->listsBuilt(), drawnBefore = display->framesDrawn();
    const auto t0 = Clock::now();
    for (int i = 0; i < 60; ++i) app.engine.step(kFrame);
    const auto t1 = Clock::now();
    built += display->listsBuilt() - builtBefore;
    drawn += display->framesDrawn() - drawnBefore;
    display.reset();
    const auto t2 = Clock::now();
    for (int i = 0; i < 60; ++i) app.engine.step(kFrame);
    const auto t3 = Clock::now();
    window += t1 - t0;
    headless += t3 - t2;
  }
  const double frames = double(state.iterations()) * 60;
  state.counters["window_us"] = milliseconds(window) * 1000 / frames;
  state.counters["headless_us"] = milliseconds(headless) * 1000 / frames;
  state.counters["over_headless"] = milliseconds(window) / milliseconds(headless);
  state.counters["built"] = built;
  state.counters["drawn"] = drawn;
}

void HomeUnchangedWindowFrameAgainstHeadless(benchmark::State& state) {
  App app;
  app.home();
  unchangedWindowFrameAgainstHeadless(state, app);
}
BENCHMARK(FailedIfSetUpThrows<HomeUnchangedWindowFrameAgainstHeadless>)
    ->Name("HomeUnchangedWindowFrameAgainstHeadless")
    ->Unit(benchmark::kMillisecond);

void CardUnchangedWindowFrameAgainstHeadless(benchmark::State& state) {
  App app;
  app.card(quenbrook::OnboardFormState(state.range(0)));
  unchangedWindowFrameAgainstHeadless(state, app);
}
BENCHMARK(FailedIfSetUpThrows<CardUnchangedWindowFrameAgainstHeadless>)
    ->Name("CardUnchangedWindowFrameAgainstHeadless")
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond);

void MiniGameUnchangedWindowFrameAgainstHeadless(benchmark::State& state) {
  App app;
  app.scene("Twinpeek_Game");
  unchangedWindowFrameAgainstHeadless(state, app);
}
BENCHMARK(FailedIfSetUpThrows<MiniGameUnchangedWindowFrameAgainstHeadless>)
    ->Name("MiniGameUnchangedWindowFrameAgainstHeadless")
    ->Unit(benchmark::kMillisecond);

// A board of coins drawn as canvas images.
void CanvasGameUnchangedWindowFrameAgainstHeadless(benchmark::State& state) {
  App app;
  app.scene("JV_Pennyvault");
  unchangedWindowFrameAgainstHeadless(state, app);
}
BENCHMARK(FailedIfSetUpThrows<CanvasGameUnchangedWindowFrameAgainstHeadless>)
    ->Name("CanvasGameUnchangedWindowFrameAgainstHeadless")
    ->Unit(benchmark::kMillisecond);

// Home signed in, last: what a registered player's start-up leaves in the process's statics
// (the onboarding test's variation drawn, the player's profile) would change the screens of the
// runs above.
void SignedInHomeFrameDrawnOffscreen(benchmark::State& state) {
  App app(App::Backend::StandIn);
  app.signedInHome();
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<SignedInHomeFrameDrawnOffscreen>)
    ->Name("SignedInHomeFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

void SignedInHomeUnchangedWindowFrameAgainstHeadless(benchmark::State& state) {
  App app(App::Backend::StandIn);
  app.signedInHome();
  unchangedWindowFrameAgainstHeadless(state, app);
}
BENCHMARK(FailedIfSetUpThrows<SignedInHomeUnchangedWindowFrameAgainstHeadless>)
    ->Name("SignedInHomeUnchangedWindowFrameAgainstHeadless")
    ->Unit(benchmark::kMillisecond);

// The board game's classic match of four seats, the player's and three bots', as the menu's
// computer match sets it up.
void BoardMatchFrameDrawnOffscreen(benchmark::State& state) {
  App app(App::Backend::StandIn);
  app.signedInHome();
  namespace board = jollivo::dicequest;
  board::PlayerProfile::ResetStatics();
  board::PlayerProfile::IsAiMode = true;
  board::PlayerProfile::iAiCounrt = 3;
  board::PlayerProfile::iGameMode = board::PlayerProfile::CLASSIC;
  board::PlayerProfile::iRotationIndex = 1;
  board::PlayerProfile::PlayerNameInAiMode = "BluePlayer";
  board::PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
  app.gameScene(board::DQ_GameManager::kMatchScene, "board match", 3);
  frameAgainstBareCalls(state, app);
  board::PlayerProfile::ResetStatics();
}
BENCHMARK(FailedIfSetUpThrows<BoardMatchFrameDrawnOffscreen>)
    ->Name("BoardMatchFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

// The lane battle against the computer, a few seconds after its countdown.
void LaneMatchFrameDrawnOffscreen(benchmark::State& state) {
  App app(App::Backend::StandIn);
  app.signedInHome();
  app.gameScene(jollivo::lane::kInGameSceneName, "lane match", 6);
  auto manager = jollivo::lane::HC_InGameManager::Instance();
  if (!manager || !manager->IsCountdownDone()) state.SkipWithError("the lane match did not start");
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<LaneMatchFrameDrawnOffscreen>)
    ->Name("LaneMatchFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

// The quiz's online round against the game server's bot, on its first question: the question
// on its board, the answer sides, the timer's bars and the players on the track. The content
// host's quiz settings start a new player on online play, where the shipped ones start the
// onboarding round.
void QuizRoundFrameDrawnOffscreen(benchmark::State& state) {
  App app(App::Backend::StandInWithGames);
  const std::optional<std::string> shipped = app.standIn->shippedContent("config/bkrsettings.json");
  const std::string onboarding = R"("FTUEMode": "OnBoarding")";
  std::string settings = shipped.value_or("");
  if (const std::size_t at = settings.find(onboarding); at != std::string::npos)
    settings.replace(at, onboarding.size(), R"("FTUEMode": "PlayOnline")");
  else
    return state.SkipWithError("the quiz's settings start no onboarding round");
  app.standIn->serveWrongBytes("/config/bkrsettings.json", settings);
  app.signedInHome();
  app.openItem("QB-001");
  // Once the process has played a round (an earlier run of this benchmark), the player lands
  // on the quiz's home and taps online play there.
  const std::string home = "BKR_Main/Screens/Home/PlayOnline", hud = "BKR_Main/Screens/InGame/HUD/";
  auto shown = [](const std::string& path) { return engine::ui::testing::Driver::visible(std::string_view(path)); };
  if (!app.runWhile([&] { return !shown(home) && !shown(hud + "Play/Yes"); }, 60))
    return state.SkipWithError("the quiz's round did not start");
  if (shown(home)) {
    app.tapWhenVisible(home, 1);
    if (!app.runUntilVisible(hud + "Play/Yes", 60)) return state.SkipWithError("the quiz's round did not start");
  }
  app.runInRealTime(1);  // the answers in, the question's time running
  if (!shown(hud + "Play/Yes") || !shown(hud + "Timer/Bar0")) return state.SkipWithError("the quiz's first question is not open");
  app.settled = "quiz round";
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<QuizRoundFrameDrawnOffscreen>)
    ->Name("QuizRoundFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

// The card game's quick play, matched with the game server's bots once its lobby's time is
// out, on its first turn: the meme on the table, the hand of cards, the players and the clock.
void CardRoundFrameDrawnOffscreen(benchmark::State& state) {
  App app(App::Backend::StandInWithGames);
  app.signedInHome();
  app.openItem("QB-004");
  const std::string screens = "TL_Main/Screens/";
  app.tapWhenVisible(screens + "ModeSelection/QuickPlay", 30);
  for (int page = 0; page < 4; ++page) {  // the tutorial's three Nexts and its Start
    app.tapWhenVisible(screens + "QPTutorial/Container/Next", 10);
    app.runInRealTime(0.5);
  }
  const std::string question = screens + "QPQuestion/";
  if (!app.runUntilVisible(question + "Hand/AnswerCard_1", 60)) return state.SkipWithError("the cards were not handed over");
  if (!app.runWhile([&] { return engine::ui::testing::Driver::visible(std::string_view(question + "Question/Loading")); }, 20))
    return state.SkipWithError("the meme's picture did not come");
  app.runInRealTime(1);  // the hand dealt in
  app.settled = "card round";
  frameAgainstBareCalls(state, app);
}
BENCHMARK(FailedIfSetUpThrows<CardRoundFrameDrawnOffscreen>)
    ->Name("CardRoundFrameDrawnOffscreen")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app
