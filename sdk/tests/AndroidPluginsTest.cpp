#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"

namespace sdk::android {
namespace {

using recording::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs `act` once, from inside the Update phase of the next frame.
class InUpdate : public engine::Behaviour {
 public:
  std::function<void()> act;

 protected:
  void Update() override {
    // The member is emptied before the call, so later frames do nothing, and an action that
    // assigns a new one keeps it for the next frame.
    if (act) std::exchange(act, nullptr)();
  }
};

struct Plugins : ::testing::Test {
  // Declared before the platform, so the engine is there when the platform is built and still
  // there when it is destroyed.
  engine::Engine engine{engine::Engine::Mode::Test};
  ScriptedAndroid android;

  // Returns once that frame is over, so `act` may capture the test's locals by reference.
  void inNextUpdate(std::function<void()> act) {
    engine::GameObject::create("Caller")->addComponent<InUpdate>()->act = std::move(act);
    engine.step();  // the component starts and updates in this frame
  }
};

struct DataFolder : Plugins {
  // The process id keeps test processes that run side by side out of each other's files.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("jollivo-plugins-" + std::to_string(::getpid()));
  DataFolder() { engine::Application::configure({.dataPath = folder}); }
  ~DataFolder() override {
    // The application's settings are global: they are put back before the folder they point to is
    // deleted, and the next test starts from the defaults.
    engine::Application::reset();
    std::filesystem::remove_all(folder);
  }
  // Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
  // the text can be read as soon as this returns.
  void writeContacts(const std::string& text) {
    std::ofstream(folder / RecordingPlatform::kContactsFile) << text;
  }
};

TEST_F(Plugins, ContactsAnswerInALaterFrameThanTheRequestNeverInsideIt) {
  android.grantedPermissions.insert(AndroidPlatform::kContactsPermission);
  android.contacts = std::vector<Contact>{Contact{"Asha Rao", {"+91 98450 12345"}}};
  std::int64_t askedIn = -1, answeredIn = -1;
  std::vector<Contact> answer;
  inNextUpdate([&] {
    askedIn = engine::Time::frameCount();
    android.requestContacts([&](const std::vector<Contact>& contacts) {
      answeredIn = engine::Time::frameCount();
      answer = contacts;
    });
  });
  EXPECT_EQ(answeredIn, -1) << "the queue drained after Update in the asking frame";
  engine.step();
  // Asked in frame 7, for example, the answer must come in frame 8: neither in the asking frame
  // nor two frames on.
  EXPECT_EQ(answeredIn, askedIn + 1);
  EXPECT_THAT(answer, ElementsAre(Contact{"Asha Rao", {"+91 98450 12345"}}));
}

TEST_F(Plugins, WithoutThePermissionContactsAnswerEmptyAndTheRequestIsRecorded) {
  // Contacts are scripted although the permission is not granted, so the empty answer can only
  // come from the permission check.
  android.contacts = std::vector<Contact>{Contact{"Asha Rao", {"+91 98450 12345"}}};
  bool answered = false;
  android.requestContacts([&](const std::vector<Contact>& contacts) {
    answered = true;
    EXPECT_THAT(contacts, IsEmpty());
  });
  engine.step();
  EXPECT_TRUE(answered);
  EXPECT_EQ(toText(android.recorded().back()), "requestContacts(false)");
}

TEST_F(DataFolder, UnscriptedContactsComeFromTheDataFolderAndABrokenFileGivesNone) {
  DesktopPlatform desktop;
  desktop.grantedPermissions.insert(AndroidPlatform::kContactsPermission);
  std::vector<std::vector<Contact>> answers;
  auto keep = [&](const std::vector<Contact>& contacts) { answers.push_back(contacts); };

  desktop.requestContacts(keep);  // no file: an empty phone book
  writeContacts(R"([{"name": "Asha Rao", "numbers": ["+91 98450 12345", "080 2222 3333"]}, {"name": "Ravi", "numbers": []}])");
  desktop.requestContacts(keep);
  // Here `numbers` is a string where a list belongs, and the contact is not half read: the file
  // gives no contacts.
  writeContacts(R"([{"name": "Asha Rao", "numbers": "+91"}])");
  desktop.requestContacts(keep);
  // One step delivers all three answers, and they differ, so each request reads the file when it
  // is made, not when its answer is delivered.
  engine.step();

  ASSERT_EQ(answers.size(), 3u);
  EXPECT_THAT(answers[0], IsEmpty());
  EXPECT_THAT(answers[1], ElementsAre(Contact{"Asha Rao", {"+91 98450 12345", "080 2222 3333"}}, Contact{"Ravi", {}}));
  EXPECT_THAT(answers[2], IsEmpty());
}

TEST_F(DataFolder, APhoneBookFileGivesItsGoodLinesNormalisedAndNamesEachBadLineByItsPlaceOnly) {
  DesktopPlatform desktop;
  desktop.grantedPermissions.insert(AndroidPlatform::kContactsPermission);
  writeContacts(R"([{"name": "Asha Rao", "numbers": ["+91 98450 12345"]}])");  // the book comes first
  desktop.phoneBook = folder / "book.txt";
  std::ofstream(desktop.phoneBook) << "Ravi Kumar,+91 (98450) 123-45\r\n"
                                      "no comma at all\n"
                                      "\n"
                                      "Secret Name,98450 12345\n"
                                      "   ,+919845012345\n"
                                      "Rao, Asha,+15551234567\n";
  std::vector<std::string> logged;
  engine::setLogSink([&](engine::LogLevel, std::string_view line) {
    if (line.find("contacts reader") != std::string_view::npos) logged.emplace_back(line);
  });
  std::vector<Contact> answer;
  desktop.requestContacts([&](const std::vector<Contact>& contacts) { answer = contacts; });
  engine.step();
  // The sink writes to a local vector by reference, so it is taken out before that vector goes.
  engine::setLogSink(nullptr);

  EXPECT_THAT(answer, ElementsAre(Contact{"Ravi Kumar", {"+919845012345"}}, Contact{"Rao, Asha", {"+15551234567"}}));
  // The match is exact, so a log line that quoted a contact's name or number would fail here.
  EXPECT_THAT(logged, ElementsAre("contacts reader: phone book line 2 is not name,+number; skipped",
                                  "contacts reader: phone book line 4 is not name,+number; skipped",
                                  "contacts reader: phone book line 5 is not name,+number; skipped"));
}

TEST(PhoneNumbers, ANumberIsAPlusACountryCodeAndTheNumberWithItsSpacingDropped) {
  struct Case {
    const char* text;
    const char* number;
  };
  // Spaces, dots, hyphens and brackets are dropped, but a letter or a second plus refuses the
  // whole text. Six digits are too few and sixteen too many.
  for (const Case& c : {Case{"+91 98765 00011", "+919876500011"}, Case{"+1 (555) 123-4567", "+15551234567"},
                        Case{" +44.20.7946.0958", "+442079460958"}, Case{"9876500011", ""}, Case{"+91 98765x0011", ""},
                        Case{"+123456", ""}, Case{"+1234567890123456", ""}, Case{"+", ""}, Case{"", ""},
                        Case{"+91 98765 +00011", ""}})
    EXPECT_EQ(normalisedPhoneNumber(c.text), c.number) << c.text;
}

TEST(OneTimePassword, TheCodeIsTheFirstRunOfFourToEightDigits) {
  struct Case {
    const char* text;
    const char* code;
  };
  // A run counts as a whole: the ten digits of 9876543210 are passed over, not cut to their first
  // eight, so 554433 is found. The hyphen in 4829-77 ends the run at four digits.
  for (const Case& c : {Case{"Your code is 4829", "4829"}, Case{"<#> 12345678 is your Jollivo code", "12345678"},
                        Case{"Call 9876543210 or use 554433", "554433"}, Case{"Pin 123, code 4829-77", "4829"},
                        Case{"No digits at all", ""}, Case{"only 123 here", ""}, Case{"", ""}})
    EXPECT_EQ(findOneTimePassword(c.text), c.code) << c.text;
}

TEST_F(Plugins, AnSmsCodeReachesTheListenerOnceInALaterFrameWhileTheReaderListens) {
  std::vector<std::string> codes;
  android.otpReceived.add([&](const std::string& code) { codes.push_back(code); });

  android.receiveSms("Your code is 1111");  // not listening yet
  android.findClass(AndroidPlatform::kSmsReaderClass)->call("StartSMSRetriever", {JavaRef(android.activity)});
  EXPECT_TRUE(android.isSmsReaderListening());
  android.receiveSms("Your code is 4829");
  android.receiveSms("Nothing to see");
  EXPECT_THAT(codes, IsEmpty());
  // More frames than one delivery needs, so a code delivered twice would show.
  engine.runFrames(3);
  EXPECT_THAT(codes, ElementsAre("4829"));

  android.receiveSms("Your code is 5555");
  // Stopping also drops a code that was already received but not yet delivered, so 5555 never
  // reaches the listener.
  android.stopSmsReader();  // before the delivery's frame
  engine.runFrames(3);
  EXPECT_THAT(codes, ElementsAre("4829"));

  android.startSmsReader();
  android.receiveSms("Your code is 7777");
  engine.step();
  EXPECT_THAT(codes, ElementsAre("4829", "7777")) << "starting again after a stop is allowed";
}

// What a game's toast does through the bridge, as the shell's toast component makes it.
void showToast(AndroidPlatform& platform, const std::string& text) {
  // On a platform that is not Android this returns before the first bridge call; going on would
  // end in the JavaError that `runnable` throws there.
  if (!platform.isAndroid()) return;
  JavaRef activity = asObject(platform.findClass(AndroidPlatform::kPlayerClass)->get(AndroidPlatform::kCurrentActivityField));
  JavaRef context = asObject(activity->call("getApplicationContext", {}));
  // The runnable copies the context and the text but only refers to the platform, which must
  // therefore outlive its run.
  activity->call("runOnUiThread", {platform.runnable([&platform, context, text] {
                   JavaValue message = platform.findClass("java.lang.String")->call("<init>", {text});
                   JavaRef toastClass = platform.findClass("android.widget.Toast");
                   JavaValue length = toastClass->get("LENGTH_SHORT");
                   asObject(toastClass->call("makeText", {context, message, length}))->call("show", {});
                 })});
}

TEST_F(Plugins, TheToastsBridgeCallsAreAnsweredAndRecordedInOrder) {
  showToast(android, "Best played with sound");
  // No frame is stepped, so "run" straight after "runOnUiThread" means the scripted activity runs
  // the runnable inside that call.
  EXPECT_THAT(android.recordedCalls(),
              ElementsAre("findClass", "currentActivity", "getApplicationContext", "runOnUiThread", "run", "findClass",
                          "<init>", "findClass", "LENGTH_SHORT", "makeText", "show"));
  const auto& records = android.recorded();
  EXPECT_EQ(toText(records[0]), R"(findClass("com.quenbrook.engine.PlayerActivity"))");
  EXPECT_EQ(toText(records[9]), R"(makeText("android.widget.Toast", "applicationContext", "Best played with sound", 0))");
  EXPECT_EQ(toText(records[10]), R"(show("toast"))");
  // Every Java reference taken for the toast has been released by the time `showToast` returns.
  EXPECT_EQ(android.liveReferences(), 0);

  DesktopPlatform desktop;
  showToast(desktop, "Best played with sound");
  EXPECT_THROW(desktop.runnable([] {}), JavaError);
  EXPECT_THAT(desktop.recorded(), IsEmpty());
}

TEST_F(Plugins, AScriptedCameraGivesItsSizeMirrorAndRotationAndATestPatternOncePlayed) {
  android.scriptedCameras = {{{"Back camera", false}, 1280, 720},
                             {{"Front camera", true}, 320, 240, /*verticallyMirrored=*/true, 90}};
  std::vector<CameraDevice> cameras = android.cameras();
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_TRUE(cameras[1].isFrontFacing);

  // The size asked for is recorded but not obeyed: the texture has the camera's own 320 by 240.
  std::unique_ptr<CameraTexture> front = android.openCamera("Front camera", 1080, 1920);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->texture()->width(), 320);
  EXPECT_EQ(front->texture()->height(), 240);
  EXPECT_TRUE(front->videoVerticallyMirrored());
  EXPECT_EQ(front->videoRotationAngle(), 90);
  EXPECT_EQ(front->texture()->pixel(0, 0).a, 0) << "nothing before it plays";
  front->play();
  EXPECT_NE(front->texture()->pixel(0, 0), front->texture()->pixel(319, 0)) << "colour bars";
  front->stop();
  EXPECT_FALSE(front->isPlaying());

  EXPECT_EQ(android.openCamera("Side camera", 1, 1), nullptr);
  // Listing the cameras leaves no record, so the first record is the opening of the front one.
  EXPECT_EQ(toText(android.recorded()[0]), R"(openCamera("Front camera", 1080, 1920))");
  EXPECT_TRUE(DesktopPlatform().cameras().at(0).isFrontFacing) << "a desktop has one front camera";
}

}  // namespace
}  // namespace sdk::android
