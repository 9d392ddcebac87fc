/*
 * Builds the app's wiring over a few settings and checks what it puts into process-wide places:
 * the keyboard handler, the manager instances, the scene names, the card games' keys, the voice
 * engine factory and the realtime client. The wiring lives in an inner block, so its destructor
 * runs before the checks and clean-up that follow. The voice and realtime tests also start a
 * backend server and put its certificate and a player's session in place before the wiring is
 * built. State that would outlast a test is put back by hand at its end.
 */
#include "app/Wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "backend/clients/QBPlayerClient.h"
#include "base/util/QBConstants.h"
#include "ui/calls/QBAudioSDKWrapper.h"
#include "platform/chat/QBChatManager.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/voice/VoiceHub.h"
#include "platform/chat/QBChatManager.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/tests/StorePlayers.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/tests/foundation_support.h"
#include "framework/Etcetera.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/UIHandler.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"

namespace app {
namespace {

TEST(Wiring, AFocusedInputsKeyboardIsTheAndroidPlugInsForAsLongAsTheWiringLasts) {
  engine::Engine engine(engine::Engine::Mode::Test);
  auto android = std::make_shared<sdk::android::ScriptedAndroid>();
  // The test shares ownership of the scripted platform, so it can read the keyboard's state that
  // the wiring's handler sets through it.
  vintor::Etcetera::UsePlatform(android);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  {
    Wiring wiring(settings);
    // A height other than 0 is set before each request, so the 0 read afterwards must have been
    // written by the handler.
    engine::Application::setKeyboardHeight(300);
    engine::Application::requestKeyboard(true);
    EXPECT_TRUE(android->isKeyboardVisible());
    // The device's frame cannot be read here, so the height is the one a failed read gives.
    EXPECT_EQ(engine::Application::keyboardHeight(), 0);
    engine::Application::setKeyboardHeight(300);
    engine::Application::requestKeyboard(false);
    EXPECT_FALSE(android->isKeyboardVisible());
    EXPECT_EQ(engine::Application::keyboardHeight(), 0);
  }
  // Without a handler the request is still recorded by the application but no longer reaches the
  // platform.
  engine::Application::requestKeyboard(true);
  EXPECT_FALSE(android->isKeyboardVisible()) << "the handler goes with the wiring";
  EXPECT_TRUE(engine::Application::keyboardRequested());
  // Replaces the scripted platform, which would otherwise stay in use for later tests.
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  engine::Application::reset();
}

TEST(Wiring, TheReplaceableManagersAreTheWiringsOwnAndGoWithIt) {
  engine::Engine engine(engine::Engine::Mode::Test);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  // Taken before the wiring exists. The checks compare addresses, so they tell which object is
  // installed, not what it holds.
  quenbrook::QBChatManager& builtIn = quenbrook::QBChatManager::Instance();
  {
    Wiring wiring(settings);
    EXPECT_NE(&quenbrook::QBChatManager::Instance(), &builtIn);
  }
  EXPECT_EQ(&quenbrook::QBChatManager::Instance(), &builtIn);
  engine::Application::reset();
}

// The invite lobby's test game is a scene of the test build alone.
TEST(Wiring, TheLobbyTestGamesSceneIsRegisteredOnlyWhereTheBuildHasIt) {
  engine::Engine engine(engine::Engine::Mode::Test);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  {
    Wiring wiring(settings);
    // Read while the wiring is alive, since it is the wiring's registrations that are being
    // checked.
    const std::vector<std::string> names = engine::SceneManager::registeredNames();
    const bool registered = std::find(names.begin(), names.end(), "LobbyTest_Game") != names.end();
#ifdef JOLLIVO_LOBBY_TEST_GAME
    // The macro picks the expectation at compile time, so a build checks just one of the two.
    EXPECT_TRUE(registered);
#else
    EXPECT_FALSE(registered);
#endif
  }
  engine::Application::reset();
}

TEST(Wiring, TheCardGamesPushKeyIsTheSettingsOwn) {
  engine::Engine engine(engine::Engine::Mode::Test);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  // The three values differ, so one that landed in another's place would fail its comparison.
  settings.cardsPushKey = "3f2b1c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d";
  settings.cardsUploadKey = "123456789012345";
  settings.cardsInviteUrl = "https://play.example/join";
  {
    Wiring wiring(settings);
    EXPECT_EQ(jollivo::cards::Tullimo::GameConfig::OneSignalKey(), settings.cardsPushKey);
    EXPECT_EQ(jollivo::cards::UIHandler::Upload().ApiKey, settings.cardsUploadKey);
    EXPECT_EQ(jollivo::cards::UIHandler::InviteEndpoint, settings.cardsInviteUrl);
  }
  // These are statics of the card games. The invite endpoint is a separate one that has to be
  // cleared by itself.
  jollivo::cards::Tullimo::GameConfig::Configure({});
  jollivo::cards::UIHandler::Configure({});
  jollivo::cards::UIHandler::InviteEndpoint.clear();
  engine::Application::reset();
}

TEST(Wiring, TheVoiceWrappersEngineFactoryIsTheWiringsOwnOnTheVoiceHost) {
  engine::Engine engine(engine::Engine::Mode::Test);
  devserver::BackendServer server;
  devserver::BackendApi api = devserver::addBackendApi(server);
  ASSERT_EQ(server.start(), "");
  // A copy of the settings to put back at the end; only the certificate authority changes in
  // between, so that clients accept this server's certificate.
  const quenbrook::QBConstants::Settings before = quenbrook::QBConstants::Current();
  quenbrook::QBConstants::Settings trusted = before;
  trusted.CA_CERT_PEM = server.caCertPem();
  quenbrook::QBConstants::Configure(trusted);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  settings.voiceHost = "localhost";
  settings.voicePort = server.port();
  // The hub registers a player's account under the player's own session.
  const auto [player, session] = devserver::testing::registerDevice(*api.player, "device-1");
  quenbrook::QBPlayerClient::SetToken(session);
  {
    Wiring wiring(settings);
    // An ASSERT, because the next statement calls through the factory.
    ASSERT_TRUE(quenbrook::QBAudioSDKWrapper::EngineFactory());
    // Declared after the wiring, so the engine is destroyed before it when the block ends.
    std::unique_ptr<sdk::voice::IEngine> voice =
        quenbrook::QBAudioSDKWrapper::EngineFactory()->Make(quenbrook::QBConstants::Current().VOICE_APP_ID);
    // 0 means only that the request was accepted; the account becomes known later, through Poll.
    ASSERT_EQ(voice->RegisterAccount(quenbrook::QBConstants::Current().VOICE_APP_ID, player), 0);
    sdk::voice::UserInfo me;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // UserByAccount gives 0 once the account is known. The network runs in real time, so the wait
    // is bounded by the steady clock, and after ten seconds the uid check below decides.
    while (voice->UserByAccount(player, me) != 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      voice->Poll();
    }
    // The server was started for this test, so the first account registered with its hub gets the
    // first uid.
    EXPECT_EQ(me.uid, devserver::VoiceHub::kFirstUid) << "registered with the hub of --voice-host";
  }
  EXPECT_FALSE(quenbrook::QBAudioSDKWrapper::EngineFactory()) << "the factory goes with the wiring";
  quenbrook::QBPlayerClient::SetToken("");
  quenbrook::QBConstants::Configure(before);
  server.stop();
  engine::Application::reset();
}

TEST(Wiring, TheRealtimeRoomClientIsBuiltOnTheSettingsHostAndTakesItsEventsEachFrame) {
  devserver::BackendServer server;
  devserver::BackendApi api = devserver::addBackendApi(server);
  ASSERT_EQ(server.start(), "");
  const quenbrook::QBConstants::Settings shipped = quenbrook::QBConstants::Current();
  quenbrook::QBConstants::Settings trusting = shipped;
  trusting.CA_CERT_PEM = server.caCertPem();
  quenbrook::QBConstants::Configure(trusting);
  engine::Engine engine(engine::Engine::Mode::Test);
  AppSettings settings;
  settings.pingHost = "127.0.0.1";
  settings.pingPort = engine::testing::closedLoopbackPort();
  settings.realtimeHost = "localhost";
  settings.realtimePort = server.port();
  // The room service signs its clients in by the player's session.
  quenbrook::QBPlayerClient::SetToken(devserver::testing::newSession(*api.player, "device-1"));
  {
    Wiring wiring(settings);
    // A reference into the wiring, valid only inside this block.
    sdk::realtime::RoomClient& rooms = wiring.realtime().Client();
    int connected = 0;
    rooms.events().connectedToMaster.add([&] { ++connected; });
    rooms.SetAppId(quenbrook::QBConstants::Current().BOARD_REALTIME_APP_ID);
    // True says only that connecting has begun; success is reported by the connectedToMaster
    // event.
    ASSERT_TRUE(rooms.Connect("1.24"));
    // Nothing but the frames takes the client's events.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass runs one frame, which hands over the events, and sleeps a millisecond of real time
    // for the network to make progress.
    while (connected == 0 && std::chrono::steady_clock::now() < until) {
      engine.step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(connected, 1);
    // An ASSERT, because the first report is read next; its peer ties the connection to this very
    // client.
    ASSERT_EQ(api.realtime->ClientReports().size(), 1u);
    EXPECT_EQ(api.realtime->ClientReports()[0].peer, rooms.Peer());
  }
  quenbrook::QBPlayerClient::SetToken("");
  quenbrook::QBConstants::Configure(shipped);
  engine::Application::reset();
}

}  // namespace
}  // namespace app
