// The control channel in this process: commands run frames and read the screen, every error
// is an answer naming what was wrong, and a step waits for the network to settle.
#include "app/ControlChannel.h"

#include <gtest/gtest.h>


#include <chrono>
#include <cmath>
#include <thread>

#include "app/LobbyActions.h"
#include "app/RunLog.h"
#include "engine/Audio.h"
#include "engine/DebugConsole.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextRender.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/JsonText.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::Handle;

// Members are built in the order they are declared, so the application state is reset, the engine
// starts, the run log takes its start and only then the channel exists. The constructor body adds
// the screen last, under a live engine. Destruction runs the other way, and the second reset comes
// after the engine is gone. Commands reach the objects by slash-joined names, here Screen/Title.
class ControlChannelTest : public ::testing::Test {
 protected:
  ControlChannelTest() {
    auto root = engine::GameObject::create("Screen");
    root->addComponent<engine::ui::Root>();
    auto label = engine::GameObject::create("Title", *root)->addComponent<engine::ui::Label>();
    label->setText("Hello");
  }
  // A quit of an earlier test is not this one's, nor is this one's a later test's.
  struct Fresh {
    Fresh() { engine::Application::reset(); }
    ~Fresh() { engine::Application::reset(); }
  } fresh;
  engine::Engine engine{engine::Engine::Mode::Test};
  // The log's second 0 is this engine's start, as a run's is.
  struct RunStart {
    RunStart() { startRunLog(); }
  } runStart;
  ControlChannel channel{engine, {}};
};

// For dt, the text and the negative number get the same answer, while 5e12 passes as a number of
// seconds and is refused for the time it would cover, far over a day's 86400 seconds.
TEST_F(ControlChannelTest, EachCommandAnswersOrNamesWhatWasWrong) {
  struct Case {
    std::string line, reply;
  };
  // The rows go to one channel in turn, so a row that steps or waits runs frames before the later
  // ones. Replies are compared as whole text, which pins the order of the fields too. A missing
  // object is an answer for visible but an error for text and tap. The reachability reply needs
  // the raw-string delimiter j, because its text holds a parenthesis followed by a quote, which
  // would end a plain raw string early.
  const Case cases[] = {
      {R"({"cmd":"text","path":"Screen/Title"})", R"({"ok":true,"text":"Hello"})"},
      {R"({"cmd":"visible","path":"Screen/Missing"})", R"({"ok":true,"visible":false})"},
      {R"({"cmd":"text","path":"Screen/Missing"})", R"({"ok":false,"error":"no active object at Screen/Missing"})"},
      {R"({"cmd":"tap","path":"Nowhere"})", R"({"ok":false,"error":"no active object at Nowhere"})"},
      {R"({"cmd":"fly"})", R"({"ok":false,"error":"unknown command \"fly\""})"},
      {R"({"path":"Screen/Title"})", R"({"ok":false,"error":"\"cmd\" must be a text"})"},
      {R"({"cmd":"step","n":-1})", R"({"ok":false,"error":"\"n\" must be a whole number from 0 to 1000000"})"},
      {R"({"cmd":"reachability","state":"wifi"})",
       R"j({"ok":false,"error":"unknown reachability \"wifi\" (none, carrier or local)"})j"},
      {R"({"cmd":"recorded","sdk":"nobody"})", R"({"ok":false,"error":"no recording client named \"nobody\""})"},
      {R"({"cmd":"until","query":{"visible":"Screen/Missing"},"maxFrames":3})",
       R"({"ok":false,"error":"the query did not hold within 3 frames"})"},
      {R"({"cmd":"step","n":1,"dt":"soon"})", R"({"ok":false,"error":"\"dt\" must be a number of seconds"})"},
      {R"({"cmd":"step","n":1,"dt":-1})", R"({"ok":false,"error":"\"dt\" must be a number of seconds"})"},
      {R"({"cmd":"step","n":1,"dt":1})", R"({"ok":true})"},  // a whole number of seconds is a number too
      {R"({"cmd":"step","settle":"no"})", R"({"ok":false,"error":"\"settle\" must be true or false"})"},
      {R"({"cmd":"step","n":3,"dt":5e12})", R"({"ok":false,"error":"a step covers at most a day of virtual time"})"},
      {R"({"cmd":"step"} trailing)", R"({"ok":false,"error":"not a JSON object: {\"cmd\":\"step\"} trailing"})"},
      {R"(["step"])", R"({"ok":false,"error":"not a JSON object: [\"step\"]"})"},
      {R"({"cmd":"net"})", R"({"ok":true,"unary":0,"received":0,"streams":[]})"},
      {R"({"cmd":"lobby","action":"start"})", R"({"ok":false,"error":"this device takes no lobby actions"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(channel.handle(c.line), c.reply) << c.line;
}

// What a lobby action refuses before it asks the chat anything.
TEST_F(ControlChannelTest, ALobbyActionWithoutWhatItNeedsOrWithoutALobbyToStartIsRefusedNamingWhy) {
  // One text answers each incomplete or out-of-range invite: the first row lacks the conversation,
  // the second has mode 1, below the lowest of 2, and the third has min 3 above max 2.
  const std::string invite = "an invite needs \"conversation\", \"game\", \"mode\" (2 to 4), \"duration\", \"min\" and \"max\"";
  struct Case {
    std::string command, error;
  };
  const Case cases[] = {
      {R"({"action":"invite","game":"QB-T01","mode":4,"duration":120,"min":2,"max":2})", invite},
      {R"({"action":"invite","conversation":"c","game":"QB-T01","mode":1,"duration":120,"min":2,"max":2})", invite},
      {R"({"action":"invite","conversation":"c","game":"QB-T01","mode":4,"duration":120,"min":3,"max":2})", invite},
      {R"({"action":"accept","conversation":"c"})", "an accept needs \"conversation\" and \"invite\""},
      {R"({"action":"team","conversation":"c","invite":"m","team":2})",
       "a team needs \"conversation\", \"invite\" and \"team\" (0 or 1)"},
      {R"({"action":"start"})", "no lobby of this player's with enough players to start"},
      {R"({"action":"dance"})", "unknown lobby action \"dance\" (invite, accept, team or start)"},
  };
  // Called directly, as the fixture's channel takes no lobby actions. The result of object() is
  // dereferenced, so each command in the table has to be a JSON object. The parsed value is a
  // temporary that lasts to the end of the full expression, long enough for the call.
  for (const Case& c : cases) EXPECT_EQ(runLobbyAction(*vintor::ParseJson(c.command).object()), c.error) << c.command;
}

TEST_F(ControlChannelTest, AConsoleCommandRunsWithItsArgumentAndAnUnknownOrRefusedOneAnswersAnError) {
  std::vector<std::string> heard;
  // Its address is what matters: it is the key under which the command is registered and later
  // taken out.
  const int owner = 0;
  // The handler's return value is its verdict on the argument. False for "loud" becomes the same
  // error as a name nobody registered, so the reply does not tell the two apart.
  engine::DebugConsole::Register(&owner, "level", "sets the level", [&](const std::string& argument) {
    heard.push_back(argument);
    return argument != "loud";
  });
  EXPECT_EQ(channel.handle(R"({"cmd":"console","name":"level","arg":"20"})"), R"({"ok":true})");
  EXPECT_EQ(channel.handle(R"({"cmd":"console","name":"level","arg":"loud"})"),
            R"({"ok":false,"error":"the console has no command \"level\" taking that argument"})");
  EXPECT_EQ(channel.handle(R"({"cmd":"console","name":"volume","arg":"1"})"),
            R"({"ok":false,"error":"the console has no command \"volume\" taking that argument"})");
  // The refused argument did reach the handler, and the unknown name reached nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"20", "loud"}));
  // The handler refers to the local list above, so it has to be taken out before the test returns.
  engine::DebugConsole::Unregister(&owner, "level");
}

TEST_F(ControlChannelTest, FramesRunOnlyOnCommandOnVirtualTime) {
  EXPECT_EQ(channel.handle(R"({"cmd":"step","n":3})"), R"({"ok":true})");
  EXPECT_EQ(engine::Time::frameCount(), 3);
  channel.handle("{not json");
  channel.handle(R"({"cmd":"step","n":"3"})");
  EXPECT_EQ(engine::Time::frameCount(), 3) << "a bad line changes nothing";
  // dt is the length of each frame, not of the whole step: 2 frames of 0.5 s add 1.0 s to the 3
  // default frames of 1/60 s, which makes 1.05 s.
  EXPECT_EQ(channel.handle(R"({"cmd":"step","n":2,"dt":0.5})"), R"({"ok":true})");
  EXPECT_NEAR(engine::Time::unscaledTime(), 3.0 / 60 + 1.0, 1e-6);

  engine::logInfo("the lobby is open");
  // The query is checked before a frame is run: it holds already, so 0 frames pass and the clock
  // stays at 1.05 s.
  EXPECT_EQ(channel.handle(R"({"cmd":"until","query":{"log":"lobby is open"},"maxFrames":5})"), R"({"ok":true,"frames":0})");
  // The stamp is virtual time, 0.05 + 1.0 written to three decimals. The next value is what to
  // pass as since the following time, so asking from 1 gives no lines and the same next.
  EXPECT_EQ(channel.handle(R"({"cmd":"log","since":0})"), R"({"ok":true,"lines":["1.050 info: the lobby is open"],"next":1})");
  EXPECT_EQ(channel.handle(R"({"cmd":"log","since":1})"), R"({"ok":true,"lines":[],"next":1})");

  EXPECT_EQ(channel.handle(R"({"cmd":"quit"})"), R"({"ok":true})");
  // The quit shows at once, without another frame, and the step after it is refused.
  EXPECT_TRUE(engine.hasQuit());
  EXPECT_EQ(channel.handle(R"({"cmd":"step"})"), R"({"ok":false,"error":"the app has quit"})");
}

// The sounds started since a mark: the object, the clip and its volume, in order.
TEST_F(ControlChannelTest, PlaysListsTheSoundsStartedSinceTheGivenIndex) {
  auto source = engine::GameObject::create("Speaker")->addComponent<engine::AudioSource>();
  source->setClip(std::make_shared<engine::AudioClip>("ding", 1.0));
  source->setVolume(0.5f);
  source->play();
  EXPECT_EQ(channel.handle(R"({"cmd":"plays"})"), R"({"ok":true,"plays":["Speaker ding 0.50"],"next":1})");
  // Raised between the two plays, so the second entry shows the volume at its own start.
  source->setVolume(1);
  source->play();
  EXPECT_EQ(channel.handle(R"({"cmd":"plays","since":1})"), R"({"ok":true,"plays":["Speaker ding 1.00"],"next":2})");
  // The index handed back is the count of sounds, 2, and not the 9 asked for, so a caller who
  // overshoots gets a usable mark again.
  EXPECT_EQ(channel.handle(R"({"cmd":"plays","since":9})"), R"({"ok":true,"plays":[],"next":2})") << "past the end: none";
}

// A reply still on its way holds the step until it has been posted, and it runs in the next
// frame; one that never comes fails the step after the bound, naming the counter.
TEST_F(ControlChannelTest, AStepWaitsForTheNetworkToSettleWithinItsBound) {
  bool replied = false;
  int64_t repliedIn = -1;
  // Counted before the thread starts; otherwise the step could find nothing in flight and return
  // without waiting.
  engine::NetworkActivity::unaryStarted();
  std::thread network([&] {
    std::this_thread::sleep_for(300ms);
    // Posted before the count goes down. The other way round, the step could take the network for
    // settled while the reply was not yet in the queue. The task runs within a frame, so the
    // thread that steps is also the one that writes and reads the two locals.
    engine::mainThreadQueue().post([&] {
      replied = true;
      repliedIn = engine::Time::frameCount();
    });
    engine::NetworkActivity::unaryPosted();
  });
  EXPECT_EQ(channel.handle(R"({"cmd":"step"})"), R"({"ok":true})");
  network.join();
  // The step's own frame ran before the reply was posted, so the reply is queued but has not run;
  // frame 2 runs it.
  EXPECT_FALSE(replied);
  channel.handle(R"({"cmd":"step"})");
  EXPECT_EQ(repliedIn, 2);

  // Nothing lowers this count until the end of the test, so the step has to run into its bound.
  engine::NetworkActivity::unaryStarted();
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(channel.handle(R"({"cmd":"step"})"), R"({"ok":false,"error":"the network did not settle within )" +
                                                      std::to_string(ControlChannel::kSettleMillis) +
                                                      R"( ms: unary calls in flight: 1"})");
  // Measured on the steady clock, which does not jump: the error has to come after the full bound,
  // not early.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(ControlChannel::kSettleMillis));
  // Left to the lockstep harness, the frames run without the wait and the count stays to be read.
  EXPECT_EQ(channel.handle(R"({"cmd":"step","settle":false})"), R"({"ok":true})");
  EXPECT_EQ(channel.handle(R"({"cmd":"back","settle":false})"), R"({"ok":true})");
  EXPECT_EQ(channel.handle(R"({"cmd":"net"})"), R"({"ok":true,"unary":1,"received":0,"streams":[]})");
  // Evens out the second start, as the count is not part of the fixture and would hold up the
  // steps of later tests in the process.
  engine::NetworkActivity::unaryPosted();
}

// A card dragged onto a slot through the channel, and the dump of what is on screen.
class ControlChannelUiTest : public engine::ui::testing::UiTest {
 protected:
  ControlChannel channel{engine, {}};
};

TEST_F(ControlChannelUiTest, ADragCarriesTheFingerAndTheDumpListsWhatIsVisible) {
  Handle<engine::ui::Sprite> card = tappable("Card", 100, 100, -200, 0);
  Handle<engine::ui::Sprite> slot = tappable("Slot", 100, 100, 200, 0);
  std::string dropped;
  engine::ui::EventListener::get(slot->gameObject()).onDrop.add([&](engine::GameObject&, engine::GameObject& what) {
    dropped = what.name();
  });
  const int64_t before = engine::Time::frameCount();
  using engine::ui::testing::Driver;
  // dx is in pixels, so the distance is measured on the screen rather than taken from the 400
  // between the two positions given above.
  const engine::Vector2 delta = Driver::screenPoint(slot->gameObject()) - Driver::screenPoint(card->gameObject());
  EXPECT_EQ(channel.handle(R"({"cmd":"drag","path":"UI Root/Card","dx":)" + std::to_string(delta.x) +
                           R"(,"dy":0,"frames":4})"),
            R"({"ok":true})");
  EXPECT_EQ(engine::Time::frameCount() - before, 6) << "down, four moves, up";
  EXPECT_EQ(dropped, "Card");
  // Emptied so that the second drag has to set the name itself.
  dropped.clear();
  EXPECT_EQ(channel.handle(R"({"cmd":"drag","path":"UI Root/Card","dx":)" + std::to_string(delta.x) +
                           R"(,"dy":0,"frames":4,"mouse":true})"),
            R"({"ok":true})");
  EXPECT_EQ(dropped, "Card") << "the mouse's left button drags as the finger does";
  EXPECT_EQ(engine::Input::pointerCount(), 0) << "no finger was put down";
  EXPECT_EQ(channel.handle(R"({"cmd":"drag","path":"UI Root/Card","dx":"far","dy":0,"frames":4})"),
            R"({"ok":false,"error":"\"dx\" must be a number of pixels"})");

  slot->gameObject().setActive(false);
  const std::string dump = channel.handle(R"({"cmd":"dump"})");
  // The renderer's text render of the screen, line by line: the card, and not the hidden slot.
  const std::string render = engine::ui::textRender(engine::ui::buildDrawList());
  // rfind from position 0 matches at the start only, so the card's line has to be the first.
  ASSERT_EQ(render.rfind("UI Root/Card sprite ", 0), 0u) << render;
  EXPECT_EQ(render.find("Slot"), std::string::npos);
  // One line of the render is expected, so this holds just when the dump has that line alone. It
  // is put in without JSON escaping, which works while the line has no quote or backslash.
  EXPECT_EQ(dump, R"({"ok":true,"lines":[")" + render.substr(0, render.find('\n')) + R"("]})");
}

TEST_F(ControlChannelUiTest, TheContrastCommandNamesEachLabelThatDoesNotReadOnTheScreen) {
  for (auto [name, ink] : {std::pair{"Pale", engine::Color::white()}, {"Dark", engine::Color{0.1f, 0.1f, 0.2f, 1}}}) {
    // The same card twice under different ink, Pale at y 200 and Dark at -200, so that neither
    // covers the other.
    Handle<engine::ui::Sprite> card = sprite(std::string(name) + "Card", 600, 100, 0, name[0] == 'P' ? 200 : -200);
    Handle<engine::ui::Label> label = engine::GameObject::create("Text", card->gameObject())->addComponent<engine::ui::Label>();
    label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
    label->setFontSize(40);
    label->setText("Play");
    label->setColor(ink);
    label->setDepth(1);
  }
  const std::string reply = channel.handle(R"({"cmd":"contrast"})");
  // 1.00 : 1 is the lowest contrast there is, ink and background equally bright. The list closes
  // right after this entry, which shows that the Dark label is not in it.
  EXPECT_EQ(reply.rfind(R"({"ok":true,"low":["UI Root/PaleCard/Text \"Play\" 1.00 : 1"]})", 0), 0u) << reply;
}

// The screen as it stands becomes a numbered screen change of the caller's name, settled before
// the answer, as the renderer writes its capture.
TEST_F(ControlChannelUiTest, ACaptureSettlesTheScreenUnderItsName) {
  tappable("Card", 100, 100, 0, 0);
  EXPECT_EQ(channel.handle(R"({"cmd":"capture","name":"before tap"})"), R"({"ok":true,"screen":1})");
  // The number goes up with each capture, whatever its name.
  EXPECT_EQ(channel.handle(R"({"cmd":"capture","name":"again"})"), R"({"ok":true,"screen":2})");
  const std::string log = channel.handle(R"({"cmd":"log"})");
  // In this raw string \n is a backslash and an n, as the reply is JSON and escapes the line
  // break. The header and the first line of the render are therefore one log entry.
  EXPECT_NE(log.find(R"(info: screen 2 again\nUI Root/Card sprite )"), std::string::npos) << log;
  EXPECT_EQ(channel.handle(R"({"cmd":"capture"})"), R"({"ok":false,"error":"\"name\" must be a text"})");
}

}  // namespace
}  // namespace app
