/*
 * Checks how built-in defaults, environment variables and command-line flags combine into one
 * settings value, and how bad input is refused. Each case goes through parse, which puts a program
 * name in front of the arguments, passes a fixed resources folder and looks variables up in a
 * FakeEnvironment map instead of the process environment. The first test layers the sources: a
 * variable replaces a default and a flag replaces a variable. The second walks a table of bad
 * inputs, each of which must leave the settings empty and give one exact error text.
 */
#include "app/AppSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace app {
namespace {

// An unset name gives nullopt, while a name set to an empty string gives that empty string. The
// difference matters: an unset JOLLIVO_LINK_HOST falls back to the default, but an empty one is an
// error in the table below.
struct FakeEnvironment {
  std::map<std::string, std::string> values;
  Environment get() const {
    // The lambda holds a pointer to this struct, not a copy of the map. The struct must therefore
    // outlive the returned Environment, and entries added to values later are seen by it.
    return [this](const std::string& name) -> std::optional<std::string> {
      auto it = values.find(name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  }
};

// Takes args by value because it inserts into the vector; the caller's copy, such as a row of the
// error table, stays as it was.
ParsedSettings parse(std::vector<const char*> args, const FakeEnvironment& env) {
  // Stands where argv[0] would be, so parse({}, env) hands over one element rather than none, and
  // the first real flag sits at index 1.
  args.insert(args.begin(), "jollivo");
  return parseSettings(args, env.get(), "/opt/jollivo/resources");
}

TEST(AppSettings, DefaultsThenEnvironmentThenFlags) {
  FakeEnvironment env{{{"HOME", "/home/ana"}}};
  // value() throws when the input was refused, which ends the test here instead of comparing
  // fields that do not exist.
  auto defaults = parse({}, env).settings.value();
  EXPECT_EQ(defaults.dataDir, "/home/ana/.local/share/jollivo");
  // The cache folder is a sibling named after the data folder, not a child of it. With HOME as the
  // only variable, both paths are built from /home/ana.
  EXPECT_EQ(defaults.cacheDir, "/home/ana/.local/share/jollivo-cache");
  EXPECT_EQ(defaults.resourcesDir, "/opt/jollivo/resources");
  EXPECT_EQ(defaults.backendHost, "127.0.0.1");
  EXPECT_EQ(defaults.backendPort, 5001);
  EXPECT_TRUE(defaults.caFile.empty());
  EXPECT_EQ(defaults.contentHost, "https://cdn.quenbrook.com");
  EXPECT_EQ(defaults.seconds, 0);
  EXPECT_FALSE(defaults.window);
  EXPECT_TRUE(defaults.captureDir.empty());
  // The push hub and the link service live beside the backend unless told otherwise.
  EXPECT_EQ(std::pair(defaults.pushHost, defaults.pushPort), std::pair(std::string("127.0.0.1"), 5001));
  EXPECT_EQ(std::pair(defaults.linksHost, defaults.linksPort), std::pair(std::string("127.0.0.1"), 5001));
  // The zone room shares the backend's host by default but has its own port, 9933, so unlike the
  // services around it, it does not show the backend's 5001.
  EXPECT_EQ(std::pair(defaults.zoneRoomHost, defaults.zoneRoomPort), std::pair(std::string("127.0.0.1"), 9933));
  EXPECT_EQ(std::pair(defaults.voiceHost, defaults.voicePort), std::pair(std::string("127.0.0.1"), 5001));
  EXPECT_EQ(std::pair(defaults.realtimeHost, defaults.realtimePort), std::pair(std::string("127.0.0.1"), 5001));
  EXPECT_EQ(std::pair(defaults.chatHost, defaults.chatPort), std::pair(std::string("127.0.0.1"), 5001));
  EXPECT_EQ(std::pair(defaults.quizContentHost, defaults.quizContentPort), std::pair(std::string("127.0.0.1"), 5001));
  // Built from the content host plus a fixed path; the check with another --content-host further
  // down shows that the two move together.
  EXPECT_EQ(defaults.quizSettingsUrl, "https://cdn.quenbrook.com/config/bkrsettings.json");
  EXPECT_EQ(defaults.linkHost, "link.quenbrook.com");

  // Changing the map is enough, since each parse call asks for a fresh Environment. The defaults
  // value was computed earlier and keeps its old fields, so later lines can still compare against
  // it.
  env.values["JOLLIVO_BACKEND_PORT"] = "6001";
  env.values["JOLLIVO_CA_FILE"] = "/env/ca.pem";
  auto fromEnv = parse({}, env).settings.value();
  EXPECT_EQ(fromEnv.backendPort, 6001);
  EXPECT_EQ(fromEnv.caFile, "/env/ca.pem");

  // No --ca-file is given here, so that /env/ca.pem must still show through beneath the flags,
  // while the port is set by both sources and has to come out as the flag's 7001.
  auto fromFlags = parse({"--backend-port", "7001", "--seconds", "2.5", "--data-dir", "/d", "--content-host",
                          "https://127.0.0.1:8443"},
                         env)
                       .settings.value();
  EXPECT_EQ(fromFlags.backendPort, 7001);
  EXPECT_EQ(fromFlags.contentHost, "https://127.0.0.1:8443");
  EXPECT_EQ(defaults.contentCatalogue, "") << "the shipped catalogue";
  EXPECT_EQ(parse({"--content-catalogue", "/jollivo/tests/catalogue.json"}, env).settings->contentCatalogue,
            "/jollivo/tests/catalogue.json");
  EXPECT_EQ(fromFlags.caFile, "/env/ca.pem");
  EXPECT_EQ(fromFlags.seconds, 2.5);
  // Derived from the data folder after flags are applied: --data-dir /d gives /d-cache, not the
  // path under HOME.
  EXPECT_EQ(fromFlags.cacheDir, "/d-cache");
  // A service without an address of its own follows the backend port that finally won. That is
  // 7001 from the flag, neither 6001 from the variable nor the built-in 5001.
  EXPECT_EQ(fromFlags.pushPort, 7001);
  EXPECT_EQ(fromFlags.voicePort, 7001);
  EXPECT_EQ(fromFlags.realtimePort, 7001);
  EXPECT_EQ(fromFlags.chatPort, 7001);

  // One flag carries both host and port, split at the last colon: "::1:7444" becomes host "::1"
  // and port 7444. Note that --links-host and --link-host are separate settings; the first takes a
  // port, the second is a bare host name.
  auto services = parse({"--push-host", "push.example:7443", "--links-host", "::1:7444", "--link-host", "go.example",
                         "--voice-host", "voice.example:7445", "--realtime-host", "rooms.example:7446"},
                        env)
                      .settings.value();
  EXPECT_EQ(std::pair(services.voiceHost, services.voicePort), std::pair(std::string("voice.example"), 7445));
  EXPECT_EQ(std::pair(services.realtimeHost, services.realtimePort), std::pair(std::string("rooms.example"), 7446));
  EXPECT_EQ(std::pair(services.pushHost, services.pushPort), std::pair(std::string("push.example"), 7443));
  EXPECT_EQ(std::pair(services.linksHost, services.linksPort), std::pair(std::string("::1"), 7444));
  EXPECT_EQ(parse({"--zoneroom-host", "games.example:9443"}, env).settings->zoneRoomPort, 9443);
  EXPECT_EQ(services.linkHost, "go.example");
  EXPECT_EQ(defaults.callGroupCoverUrl, "");
  EXPECT_EQ(parse({"--call-cover-url", "https://cdn.example:8443/covers/call.png"}, env).settings->callGroupCoverUrl,
            "https://cdn.example:8443/covers/call.png");
  // This key is accepted in lower case with hyphens. The error table refuses the same key in upper
  // case, and also without its hyphens.
  EXPECT_EQ(parse({"--cards-push-key", "3f2b1c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d"}, env).settings->cardsPushKey,
            "3f2b1c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d");
  EXPECT_EQ(parse({}, env).settings->cardsPushKey, "") << "none by default";
  // The identifiers stay text even when they are all digits. The push app id is accepted here in
  // upper case, a form that --cards-push-key refuses.
  auto quizIds = parse({"--quiz-push-app-id", "3F2B1C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D", "--quiz-push-sender-id", "123456789012",
                     "--quiz-analytics-key", "0123456789abcdef0123456789abcdef", "--quiz-login-app-id", "123456789012345"},
                    env)
                  .settings.value();
  EXPECT_EQ(quizIds.quizPushAppId, "3F2B1C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D");
  EXPECT_EQ(quizIds.quizPushSenderId, "123456789012");
  EXPECT_EQ(quizIds.quizAnalyticsKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(quizIds.quizLoginAppId, "123456789012345");
  EXPECT_EQ(parse({}, env).settings->quizAnalyticsKey, "") << "none by default";
  auto upload = parse({"--cards-upload-url", "https://images.example", "--cards-upload-account", "tl-account",
                       "--cards-upload-preset", "tl_preset", "--cards-upload-key", "123456789012345",
                       "--cards-upload-secret", "abcdefghij_klmnopqrstu_vwxy", "--cards-picture-base",
                       "https://cdn.example/tl/", "--cards-invite-url", "https://play.example/join"},
                      env)
                    .settings.value();
  EXPECT_EQ(upload.cardsUploadKey, "123456789012345");
  EXPECT_EQ(upload.cardsUploadSecret, "abcdefghij_klmnopqrstu_vwxy");
  EXPECT_EQ(upload.cardsPictureBase, "https://cdn.example/tl/");
  EXPECT_EQ(upload.cardsInviteUrl, "https://play.example/join");
  EXPECT_EQ(defaults.cardsUploadKey, "") << "no built-in key";
  EXPECT_EQ(defaults.cardsUploadSecret, "");
  auto chat = parse({"--chat-host", "chat.example:7445"}, env).settings.value();
  EXPECT_EQ(std::pair(chat.chatHost, chat.chatPort), std::pair(std::string("chat.example"), 7445));
  auto quiz = parse({"--quiz-content-host", "quiz.example:7446"}, env).settings.value();
  EXPECT_EQ(std::pair(quiz.quizContentHost, quiz.quizContentPort), std::pair(std::string("quiz.example"), 7446));
  // Only the content host is given, so the settings address must be rebuilt on it, port 8443
  // included.
  EXPECT_EQ(parse({"--content-host", "https://127.0.0.1:8443"}, env).settings.value().quizSettingsUrl,
            "https://127.0.0.1:8443/config/bkrsettings.json");

  auto road = parse({"--ping-host", "::1:5001", "--popup-answer", "yes", "--advertising-id", "ad-1"}, env).settings.value();
  EXPECT_EQ(road.pingHost, "::1");
  EXPECT_EQ(road.pingPort, 5001);
  EXPECT_EQ(road.popupAnswer, AppSettings::PopupAnswer::Yes);
  EXPECT_EQ(road.advertisingId, "ad-1");

  // "0" is a valid way to leave the switch off in the environment, so the --window flag below has
  // something to override. A word such as "yes" is refused.
  env.values["JOLLIVO_WINDOW"] = "0";
  env.values["JOLLIVO_CAPTURE_DIR"] = "/env/shots";
  auto windowed = parse({"--window", "--capture", "/shots", "--seconds", "1"}, env).settings.value();
  EXPECT_TRUE(windowed.window);  // a switch takes no value: --seconds is still read
  EXPECT_EQ(windowed.seconds, 1);
  EXPECT_EQ(windowed.captureDir, "/shots");
  EXPECT_EQ(std::pair(windowed.windowWidth, windowed.windowHeight), std::pair(0, 0));  // fitted to the display
  auto sized = parse({"--window-size", "1280x800"}, env).settings.value();
  EXPECT_EQ(std::pair(sized.windowWidth, sized.windowHeight), std::pair(1280, 800));
  // The same environment without flags: the capture folder falls back from /shots to the
  // variable's /env/shots.
  EXPECT_EQ(parse({}, env).settings.value().captureDir, "/env/shots");
  // road was parsed before the seed variable is set on the next lines, so it shows the values
  // without either setting.
  EXPECT_FALSE(road.control);
  EXPECT_FALSE(road.seed);
  // This is 2^64 - 1, the largest unsigned 64-bit value. A parser going through a signed 64-bit
  // integer or a double could not return it exactly.
  env.values["JOLLIVO_SEED"] = "18446744073709551615";
  // The two clock settings are accepted only together with --control. The start time does not fit
  // in 32 bits, and the offset may be negative: -300 minutes is five hours behind UTC.
  auto control = parse({"--control", "--utc-start", "1700000000000", "--utc-offset-minutes", "-300"}, env).settings.value();
  EXPECT_TRUE(control.control);
  EXPECT_EQ(control.seed, UINT64_MAX);
  EXPECT_EQ(control.utcStartMillis, 1'700'000'000'000);
  EXPECT_EQ(control.utcOffsetMinutes, -300);
  // A fresh environment holding one variable shows that "1" alone turns the switch on, without the
  // flag.
  EXPECT_TRUE(parse({}, FakeEnvironment{{{"JOLLIVO_CONTROL", "1"}}}).settings->control);
}

TEST(AppSettings, BadInputIsAnErrorNamingTheSetting) {
  struct Case {
    std::vector<const char*> args;
    std::map<std::string, std::string> env;
    // Compared whole, not searched for. It names the source the value came from, so the same
    // setting reads --window-size or JOLLIVO_WINDOW_SIZE depending on where it was given.
    std::string error;
  };
  // Ports 0 and 70000 lie on either side of the valid 1 to 65535, and "50x" shows that leading
  // digits are not enough. A content host must be https with no path, and a catalogue must be a
  // plain path on it. "0x800" is refused for its zero width, "1280x" for its missing height. The
  // row with offset 1000 passes --control so that the value itself is what fails; the --utc-start
  // row leaves it out, and the error is then about the missing switch.
  const Case cases[] = {
      {{"--backend-port", "0"}, {}, "bad value for --backend-port: \"0\""},
      {{"--backend-port", "70000"}, {}, "bad value for --backend-port: \"70000\""},
      {{"--seconds", "-1"}, {}, "bad value for --seconds: \"-1\""},
      {{"--seconds"}, {}, "--seconds needs a value"},
      {{"--colour", "red"}, {}, "unknown flag --colour"},
      {{"--content-host", "http://127.0.0.1:8080"}, {}, "bad value for --content-host: \"http://127.0.0.1:8080\""},
      {{"--content-host", "https://cdn.example/bundles"}, {}, "bad value for --content-host: \"https://cdn.example/bundles\""},
      {{"--content-host", "https://cdn.example:0"}, {}, "bad value for --content-host: \"https://cdn.example:0\""},
      {{"--content-host", "https://"}, {}, "bad value for --content-host: \"https://\""},
      // The catalogue comes from the content host only.
      {{"--content-catalogue", "https://elsewhere.example/c.json"}, {}, "bad value for --content-catalogue: \"https://elsewhere.example/c.json\""},
      {{"--content-catalogue", "//elsewhere.example/c.json"}, {}, "bad value for --content-catalogue: \"//elsewhere.example/c.json\""},
      {{"--content-catalogue", "/jollivo/../c.json"}, {}, "bad value for --content-catalogue: \"/jollivo/../c.json\""},
      {{"--content-catalogue", "/c.json?x=1"}, {}, "bad value for --content-catalogue: \"/c.json?x=1\""},
      {{}, {{"JOLLIVO_BACKEND_PORT", "50x"}}, "bad value for JOLLIVO_BACKEND_PORT: \"50x\""},
      {{"--ping-host", "127.0.0.1"}, {}, "bad value for --ping-host: \"127.0.0.1\""},
      {{"--ping-host", ":53"}, {}, "bad value for --ping-host: \":53\""},
      {{"--popup-answer", "maybe"}, {}, "bad value for --popup-answer: \"maybe\""},
      {{"--push-host", "push.example"}, {}, "bad value for --push-host: \"push.example\""},
      {{"--voice-host", "voice.example:0"}, {}, "bad value for --voice-host: \"voice.example:0\""},
      {{"--link-host", "go.example/x"}, {}, "bad value for --link-host: \"go.example/x\""},
      {{}, {{"JOLLIVO_LINK_HOST", ""}}, "bad value for JOLLIVO_LINK_HOST: \"\""},
      {{"--call-cover-url", "http://cdn.example/c.png"}, {}, "bad value for --call-cover-url: \"http://cdn.example/c.png\""},
      {{"--call-cover-url", "https://cdn.example/a b.png"}, {}, "bad value for --call-cover-url: \"https://cdn.example/a b.png\""},
      {{"--quiz-settings-url", "http://cdn.example/config/bkrsettings.json"}, {}, "bad value for --quiz-settings-url: \"http://cdn.example/config/bkrsettings.json\""},
      {{"--quiz-settings-url", "https://cdn.example/other.json"}, {}, "bad value for --quiz-settings-url: \"https://cdn.example/other.json\""},

      // A key is refused without being repeated.
      {{"--cards-push-key", "3F2B1C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D"}, {}, "bad value for --cards-push-key: (not shown)"},
      {{}, {{"JOLLIVO_CARDS_PUSH_KEY", "3f2b1c4d5e6f4a7b8c9d0e1f2a3b4c5d"}}, "bad value for JOLLIVO_CARDS_PUSH_KEY: (not shown)"},
      {{"--cards-upload-key", "12345678901234x"}, {}, "bad value for --cards-upload-key: (not shown)"},
      {{"--quiz-push-app-id", "3f2b1c4d5e6f4a7b8c9d0e1f2a3b4c5d"}, {}, "bad value for --quiz-push-app-id: (not shown)"},
      {{"--quiz-push-sender-id", "12345678901"}, {}, "bad value for --quiz-push-sender-id: (not shown)"},
      {{"--quiz-analytics-key", "0123456789ABCDEF0123456789abcdef"}, {}, "bad value for --quiz-analytics-key: (not shown)"},
      {{}, {{"JOLLIVO_QUIZ_LOGIN_APP_ID", "12345678901234x"}}, "bad value for JOLLIVO_QUIZ_LOGIN_APP_ID: (not shown)"},
      {{"--cards-upload-secret", "short"}, {}, "bad value for --cards-upload-secret: (not shown)"},
      {{"--cards-upload-account", "../x"}, {}, "bad value for --cards-upload-account: \"../x\""},
      {{"--cards-picture-base", "https://cdn.example/tl"}, {}, "bad value for --cards-picture-base: \"https://cdn.example/tl\""},
      {{}, {{"JOLLIVO_WINDOW", "yes"}}, "bad value for JOLLIVO_WINDOW: \"yes\""},
      {{"--capture"}, {}, "--capture needs a value"},
      {{"--window-size", "1280"}, {}, "bad value for --window-size: \"1280\""},
      {{"--window-size", "0x800"}, {}, "bad value for --window-size: \"0x800\""},
      {{}, {{"JOLLIVO_WINDOW_SIZE", "1280x"}}, "bad value for JOLLIVO_WINDOW_SIZE: \"1280x\""},
      {{}, {{"JOLLIVO_CONTROL", "yes"}}, "bad value for JOLLIVO_CONTROL: \"yes\""},
      {{"--seed", "-1"}, {}, "bad value for --seed: \"-1\""},
      {{"--control", "--utc-offset-minutes", "1000"}, {}, "bad value for --utc-offset-minutes: \"1000\""},
      {{"--utc-start", "0"}, {}, "--utc-start and --utc-offset-minutes need --control (the injected clock)"},
  };
  for (const Case& c : cases) {
    // The temporary FakeEnvironment lives until the end of this full expression, so the pointer
    // held by its lambda is valid for as long as parse runs.
    auto parsed = parse(c.args, FakeEnvironment{c.env});
    // Both halves are checked: an error text beside usable settings would let a caller carry on
    // with a refused value.
    EXPECT_FALSE(parsed.settings);
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace app
