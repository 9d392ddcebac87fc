#include <gtest/gtest.h>

#include <regex>

#include "AppFolders.h"
#include "FrameworkEngineTest.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Etcetera.h"
#include "framework/Job.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/TestPhoneCamera.h"
#include "framework/UtilDevice.h"
#include "sdk/android/ScriptedAndroid.h"

namespace vintor {
namespace {

using sdk::android::JavaError;
using sdk::android::JavaRef;
using sdk::android::JavaValue;
using sdk::android::ScriptedAndroid;
using sdk::android::ScriptedObject;

using Arguments = std::vector<JavaValue>;

// A phone as the Java side shows it: the current activity with its package manager,
// launch intent, telephony service and accounts.
struct Phone {
  std::shared_ptr<ScriptedAndroid> android = std::make_shared<ScriptedAndroid>();
  std::shared_ptr<ScriptedObject> activity = ScriptedAndroid::object();
  std::shared_ptr<ScriptedObject> packageInfo = ScriptedAndroid::object();
  std::shared_ptr<ScriptedObject> extras = ScriptedAndroid::object();
  std::shared_ptr<ScriptedObject> telephony = ScriptedAndroid::object();
  std::vector<JavaRef> accounts;
  std::vector<std::string> installed = {"com.whatsapp"};

  Phone() {
    android->defineClass(sdk::android::AndroidPlatform::kPlayerClass)->fields["currentActivity"] = JavaRef(activity);
    packageInfo->fields["versionName"] = std::string("2.4.1");
    packageInfo->fields["versionCode"] = std::int32_t(241);
    auto manager = ScriptedAndroid::object();
    manager->methods["getPackageInfo"] = [this](const Arguments& a) -> JavaValue {
      if (std::get<std::string>(a.at(0)) != "com.quenbrook.play") throw JavaError("NameNotFoundException");
      return JavaRef(packageInfo);
    };
    manager->methods["getLaunchIntentForPackage"] = [this](const Arguments& a) -> JavaValue {
      for (auto& id : installed)
        if (id == std::get<std::string>(a.at(0))) return JavaRef(ScriptedAndroid::object());
      return {};
    };
    activity->methods["getPackageManager"] = [manager](const Arguments&) -> JavaValue { return JavaRef(manager); };
    auto intent = ScriptedAndroid::object();
    intent->methods["getExtras"] = [this](const Arguments&) -> JavaValue { return JavaRef(extras); };
    activity->methods["getIntent"] = [intent](const Arguments&) -> JavaValue { return JavaRef(intent); };
    extras->methods["getString"] = [](const Arguments& a) -> JavaValue {
      if (std::get<std::string>(a.at(0)) == "Notification_Data") return std::string(R"({"view":"chat"})");
      return {};
    };
    telephony->methods["getNetworkOperatorName"] = [](const Arguments&) -> JavaValue { return std::string("Jio 4G"); };
    telephony->methods["getNetworkCountryIso"] = [](const Arguments&) -> JavaValue { return std::string("in"); };
    activity->methods["getSystemService"] = [this](const Arguments&) -> JavaValue { return JavaRef(telephony); };
    auto version = android->defineClass("android.os.Build$VERSION");
    version->fields["SDK_INT"] = std::int32_t(33);
    version->fields["RELEASE"] = std::string("13");
    auto build = android->defineClass("android.os.Build");
    build->fields["MANUFACTURER"] = std::string("Maker");
    build->fields["MODEL"] = std::string("M1");
    build->fields["DEVICE"] = std::string("m1x");
    auto locale = ScriptedAndroid::object();
    locale->methods["getLanguage"] = [](const Arguments&) -> JavaValue { return std::string("hi"); };
    android->defineClass("java.util.Locale")->methods["getDefault"] = [locale](const Arguments&) -> JavaValue {
      return JavaRef(locale);
    };
    auto accountManager = ScriptedAndroid::object();
    accountManager->methods["getAccounts"] = [this](const Arguments&) -> JavaValue { return accounts; };
    android->defineClass("android.accounts.AccountManager")->methods["get"] = [accountManager](const Arguments&) -> JavaValue {
      return JavaRef(accountManager);
    };
  }

  static JavaRef account(JavaValue name, JavaValue type) {
    auto a = ScriptedAndroid::object();
    a->fields["name"] = std::move(name);
    a->fields["type"] = std::move(type);
    return a;
  }
  void referrer(std::string text) {
    android->defineClass("com.quenbrook.play.InstallTrackerReceiver")->methods["getReferrer"] =
        [text](const Arguments&) -> JavaValue { return text; };
  }
};

class EtceteraTest : public testing::FrameworkEngineTest {
 protected:
  EtceteraTest() { Etcetera::UsePlatform(nullptr); }
  ~EtceteraTest() override {
    Etcetera::UsePlatform(nullptr);
    Etcetera::Configure({});
  }
  testing::AppFolders folders;
};

TEST_F(EtceteraTest, OffAndroidTheFactsAreTheBuiltInDefaults) {
  EXPECT_FALSE(Etcetera::Platform().isAndroid());
  EXPECT_EQ(Etcetera::GetBundleVersion(), "1.05.0.1");
  EXPECT_EQ(Etcetera::GetBundleVersionCode(), 22);
  EXPECT_EQ(Etcetera::GetDeviceName(), "{0},{1},{2}");
  EXPECT_EQ(Etcetera::GetOsVersion(), "");
  EXPECT_EQ(Etcetera::GetDeviceCarrier(), "");
  EXPECT_EQ(Etcetera::GetDeviceCountry(), "");
  EXPECT_EQ(Etcetera::GetDefaultLanguage(), "");
  EXPECT_EQ(Etcetera::GetLaunchNotificationData(), "");
  EXPECT_FALSE(Etcetera::IsFacebookAppInstalled());
  EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
  EXPECT_EQ(Etcetera::AccountEmail(), "");
  EXPECT_EQ(Etcetera::GetInstallReferrerJson(), R"({"pid":"NA"})");
  EXPECT_FALSE(Etcetera::IsSMSAvailable());
  EXPECT_TRUE(Etcetera::IsEmailAvailable());
  EXPECT_EQ(Etcetera::getInfoPlistValue("CFBundleVersion"), "");
  EXPECT_THROW(Etcetera::GetAndroidDeviceSDKCode(), JavaError);  // passed on to the caller
  Etcetera::ShowRateUs();
  EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.quenbrook.play");
  EXPECT_FALSE(log.contains("ERROR"));
}

TEST_F(EtceteraTest, OnAndroidTheFactsComeThroughTheJavaBridgeAndEveryReferenceIsReleased) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  EXPECT_EQ(Etcetera::GetBundleVersion(), "2.4.1");
  EXPECT_EQ(Etcetera::GetBundleVersionCode(), 241);
  EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), 33);
  phone.android->defineClass("android.os.Build$VERSION")->fields["SDK_INT"] = std::int32_t(34);
  EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), 33);  // read once per run
  EXPECT_EQ(Etcetera::GetOsVersion(), "13");
  EXPECT_EQ(Etcetera::GetDeviceName(), "Maker,M1,m1x");
  EXPECT_EQ(Etcetera::GetDeviceCarrier(), "Jio 4G");
  EXPECT_EQ(Etcetera::GetDeviceCountry(), "in");
  EXPECT_EQ(Etcetera::GetDefaultLanguage(), "hi");
  EXPECT_EQ(Etcetera::GetLaunchNotificationData(), R"({"view":"chat"})");
  EXPECT_EQ(Etcetera::GetIntentExtraString("absent"), "");
  EXPECT_TRUE(Etcetera::IsAppInstalled("com.whatsapp"));
  EXPECT_FALSE(Etcetera::IsFacebookAppInstalled());
  EXPECT_TRUE(Util::IsAppInstalled("com.whatsapp"));
  EXPECT_EQ(phone.android->liveReferences(), 0);

  // An empty key never reaches Java.
  phone.extras->methods.clear();
  EXPECT_EQ(Etcetera::GetIntentExtraString(""), "");
  EXPECT_FALSE(log.contains("ERROR"));
}

TEST_F(EtceteraTest, AJavaFailureInTheVersionChainStoresNoVersionAndIsLogged) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  phone.packageInfo->fields.clear();
  EXPECT_EQ(Etcetera::GetBundleVersion(), "");
  EXPECT_EQ(Etcetera::GetBundleVersionCode(), 0);
  EXPECT_TRUE(log.contains("[Etcetra] ExecuteNative ERROR: NoSuchFieldError: versionName"));
  EXPECT_EQ(phone.android->liveReferences(), 0);

  // Without a telephony service the carrier is empty; a failing one is logged.
  phone.activity->methods["getSystemService"] = [](const Arguments&) -> JavaValue { return {}; };
  EXPECT_EQ(Etcetera::GetDeviceCarrier(), "");
  phone.activity->methods.erase("getSystemService");
  EXPECT_EQ(Etcetera::GetDeviceCountry(), "");
  EXPECT_TRUE(log.contains("[Etcetera] GetDeviceCountry ERROR: NoSuchMethodError: getSystemService"));
  // These three pass a failure on.
  phone.android->defineClass("android.os.Build")->fields.clear();
  EXPECT_THROW(Etcetera::GetDeviceName(), JavaError);
  EXPECT_EQ(phone.android->liveReferences(), 0);
}

TEST_F(EtceteraTest, TheGoogleAccountIsFoundWhateverTheCaseOfItsType) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
  EXPECT_TRUE(log.contains("[Etcetra] CheckIfAccountPresent, NO ACCOUNTS FOUND."));

  phone.accounts = {Phone::account(std::string("work@corp.example"), std::string("com.microsoft")),
                    Phone::account(JavaValue(), std::string("com.google")),
                    Phone::account(std::string("ana@gmail.com"), std::string("COM.GOOGLE"))};
  EXPECT_TRUE(Etcetera::CheckIfAccountPresent());
  EXPECT_EQ(Etcetera::AccountEmail(), "ana@gmail.com");
  EXPECT_TRUE(log.contains("[Etcetra] CheckIfAccountPresent: com.microsoft"));
  EXPECT_TRUE(log.contains("[Etcetra] CheckIfAccountPresent: com.google"));
  // No address of any account reaches the log.
  EXPECT_FALSE(log.contains("work@corp.example"));
  EXPECT_FALSE(log.contains("ana@gmail.com"));
  EXPECT_EQ(phone.android->liveReferences(), 0);
}

TEST_F(EtceteraTest, InstallAttributionAlwaysHasAPid) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  struct Case {
    std::string referrer, json;
  };
  for (const Case& c : std::vector<Case>{{R"({"pid":"ads","c":"spring"})", R"({"pid":"ads","c":"spring"})"},
                                         {R"({"c":"spring"})", R"({"c":"spring","pid":"NA"})"},
                                         {"", R"({"pid":"NA"})"},
                                         {"not json", R"({"pid":"NA"})"},
                                         {"[1]", R"({"pid":"NA"})"}}) {
    phone.referrer(c.referrer);
    EXPECT_EQ(Etcetera::GetInstallReferrerJson(), c.json) << c.referrer;
  }
  EXPECT_TRUE(log.contains("[Etcetera] GetInstallAttributionParams ERROR: "));
}

TEST_F(EtceteraTest, OnlyTheLastAlertsCallbackRunsForEachPress) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  std::vector<std::string> pressed;
  Etcetera::ShowAlert("Update", "A new version", "OK", [&](const std::string& b) { pressed.push_back("first " + b); });
  phone.android->alertButtonClicked.raise("OK");
  phone.android->alertButtonClicked.raise("OK");  // kept for every press
  Etcetera::ShowAlert("Note", "Saved", "OK");
  phone.android->alertButtonClicked.raise("OK");
  Etcetera::ShowAlert("Quit?", "Sure?", "Yes", "No", [&](const std::string& b) { pressed.push_back(b); });
  phone.android->alertButtonClicked.raise("No");
  EXPECT_EQ(pressed, (std::vector<std::string>{"first OK", "first OK", "No"}));
  EXPECT_EQ(phone.android->dialogs[0], "setAlertTheme(16974130)");
  EXPECT_EQ(phone.android->dialogs[1], "showAlert(Update|A new version|OK)");
  EXPECT_EQ(phone.android->dialogs[2], "enableImmersiveMode()");
  EXPECT_EQ(phone.android->dialogs.back(), "enableImmersiveMode()");
}

TEST_F(EtceteraTest, ATimedProgressDialogHidesItselfUnlessHiddenFirst) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  int timeouts = 0;
  Job::Create(Etcetera::ShowProgressDialog("Wait", "Connecting", 3, [&] { ++timeouts; }));
  engine.runFrames(2);
  EXPECT_TRUE(Etcetera::ProgressDialogVisible());
  engine.runFor(3.1);
  EXPECT_FALSE(Etcetera::ProgressDialogVisible());
  EXPECT_EQ(timeouts, 1);

  Job::Create(Etcetera::ShowProgressDialog("Wait", "Again", 3, [&] { ++timeouts; }));
  engine.runFor(1);
  Etcetera::HideProgressDialog();
  engine.runFor(3);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(EtceteraTest, DialogsAndTheSupportMailGoToThePlugIn) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  Etcetera::Configure({.supportAddress = "help@example.test", .phoneNumber = [] { return std::string("+91 98"); }});
  engine.manualClock()->setUtcMillis(1'704'112'496'000);  // 2024-01-01 12:34:56 UTC
  Etcetera::shareWithNativeShareIntent("Join me", "Play with me", "Share via", "");
  Etcetera::playMovie("intro.mp4", engine::Color::black(), false, true, false, true);
  Etcetera::ShowInlineWebView("https://example.test/terms", 1, 2, 300, 400);
  Etcetera::TakePhoto();
  Etcetera::SendSupportRequest();
  auto& d = phone.android->dialogs;
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0], "share(Play with me|Join me|Share via|)");
  EXPECT_EQ(d[1], "playMovie(intro.mp4|false|3|true)");
  EXPECT_EQ(d[2], "showInlineWebView(https://example.test/terms|1|2|300|400)");
  EXPECT_TRUE(std::regex_match(d[3], std::regex(R"(promptToTakePhoto\([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}\.jpg\|0\|0\))")))
      << d[3];
  std::string expected = "showEmailComposer(help@example.test|[Android] Quenbrook Support|\n\n\n\n\n"
                         "\t\tThe following is some diagnostic information for us to better assist you.\n"
                         "\t\tUser Name: +91 98\n"
                         "\t\tUTC TIME : 1/1/2024 12:34:56 PM\n"
                         "\t\tGame : Quenbrook\n"
                         "\t\tVersion : 1.0\n"
                         "\t\tISFB : False\n";
  EXPECT_EQ(d[4].substr(0, expected.size()), expected);
  EXPECT_NE(d[4].find("\t\tDid : " + engine::Application::deviceUniqueIdentifier() + "\n"), std::string::npos);
  EXPECT_TRUE(d[4].ends_with("|false)"));
}

TEST_F(EtceteraTest, APhotoTakenIsDecodedAndHandedOn) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  std::vector<int> widths;
  auto id = Etcetera::OnPhotoTaken.add([&](const std::shared_ptr<engine::Texture>& t) { widths.push_back(t ? t->width() : -1); });
  engine::Texture photo(6, 2);
  testing::AppFolders::write(folders.cache / "p.jpg", photo.encodeToPNG());
  phone.android->photoChosen.raise((folders.cache / "p.jpg").string());
  phone.android->photoChosen.raise((folders.cache / "absent.jpg").string());
  EXPECT_EQ(widths, std::vector<int>{6});
  Etcetera::OnPhotoTaken.remove(id);
}

TEST_F(EtceteraTest, ThePhoneCameraCheckAsksForAPhotoOnItsButtonAndShowsEachPhotoThatDecodes) {
  Phone phone;
  Etcetera::UsePlatform(phone.android);
  engine::Handle<engine::GameObject> object = engine::GameObject::create("PhoneCamera");
  engine::Handle<engine::GameObject> button = engine::GameObject::create("Photo", *object);
  engine::Handle<engine::ui::TextureWidget> preview =
      engine::GameObject::create("Preview", *object)->addComponent<engine::ui::TextureWidget>();
  engine::Handle<TestPhoneCamera> camera = object->addComponent<TestPhoneCamera>();
  camera->PhotoButton = button;
  camera->picTexture = preview;
  engine.runFrames(2);
  engine::ui::EventListener::get(*button).onClick.raise(*button);
  ASSERT_EQ(phone.android->dialogs.size(), 1u);
  EXPECT_TRUE(phone.android->dialogs[0].starts_with("promptToTakePhoto(")) << phone.android->dialogs[0];

  testing::AppFolders::write(folders.cache / "p.jpg", engine::Texture(6, 2).encodeToPNG());
  testing::AppFolders::write(folders.cache / "torn.jpg", "not a picture");
  phone.android->photoChosen.raise((folders.cache / "p.jpg").string());
  ASSERT_TRUE(preview->texture());
  EXPECT_EQ(preview->texture()->width(), 6);
  phone.android->photoChosen.raise((folders.cache / "torn.jpg").string());
  ASSERT_TRUE(preview->texture()) << "a photo that does not decode leaves the last one";
  EXPECT_EQ(preview->texture()->width(), 6);
  engine::destroyImmediate(*object);
  EXPECT_EQ(Etcetera::OnPhotoTaken.size(), 0u) << "taken off with the component";
}

}  // namespace
}  // namespace vintor
