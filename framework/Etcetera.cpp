/*
 * Carries the app's calls to the Android platform layer and turns the answers into plain values.
 * One main-thread State holds the platform, the kept alert callback, the dialog flag and the facts
 * read so far; Platform() fills it on first use, and UsePlatform resets it and connects the
 * plug-in's events to the two handlers here. Many facts are read by building a list of steps, such
 * as class, activity, package manager, and letting ExecuteNative walk it; others call the bridge
 * directly, some inside their own try block. The settings stand apart behind a mutex and are
 * copied out before use.
 */
#include "framework/Etcetera.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/CompositeFormat.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/Utf16.h"
#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"
#include "framework/UtilTime.h"
#include "sdk/android/DesktopPlatform.h"
#include "framework/QBDebug.h"

namespace vintor {

using sdk::android::AndroidPlatform;
using sdk::android::JavaRef;
using sdk::android::JavaValue;

namespace {

constexpr const char* kBuiltInVersion = "1.05.0.1";
constexpr std::int32_t kBuiltInVersionCode = 22;

struct State {
  std::shared_ptr<AndroidPlatform> platform;
  engine::Event<const std::string&>::Id alertHandler = 0, photoHandler = 0;
  Etcetera::AlertCallback alertCallback;
  bool progressDialogVisible = false;
  std::string bundleVersion = kBuiltInVersion;
  std::int32_t bundleVersionCode = kBuiltInVersionCode;
  // Also the value GetAndroidDeviceSDKCode tests to decide whether to ask the bridge.
  std::int32_t sdkCode = -1;  // not read yet
};

State state;  // main thread
// Guards settings alone; state has no lock and relies on staying on the main thread.
std::mutex settingsMutex;
EtceteraSettings settings;

// Returns a copy, so no caller holds the lock while it uses the values or runs the phoneNumber
// function.
EtceteraSettings currentSettings() {
  std::lock_guard lock(settingsMutex);
  return settings;
}

// One step of a Java call chain: from the handle before it to the next.
using Step = std::function<JavaRef(const JavaRef&)>;

// Runs the steps from the start handle and reads the result off the last handle. Every
// handle of the chain lives in `handles` and goes with it; a failure is logged and gives
// the default, as does a chain that runs out of handles.
template <class T>
T ExecuteNative(JavaRef start, const std::vector<Step>& steps, const std::function<T(const JavaRef&)>& result) {
  // Without this, an empty list would hand the start handle itself to result.
  if (steps.empty()) return T{};
  try {
    std::vector<JavaRef> handles{std::move(start)};
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // The start handle may be null, as it is for the chains built here, because findClass
      // ignores its argument. From the second step on, a null handle ends the chain. In
      // toPackageInfo, handles[1] is the class and handles[2] the activity; without an activity
      // the loop stops at i = 2, before getPackageManager is called on nothing.
      if (i > 0 && !handles[i]) return T{};
      handles.push_back(steps[i](handles[i]));
    }
    return handles.back() ? result(handles.back()) : T{};
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("[Etcetra] ExecuteNative ERROR: ") + failure.what());
    return T{};
  }
}

// The steps use state.platform directly, so Platform() must have run before a chain does. The
// isAndroid() check at the head of the public methods that build chains sees to that. The name is
// captured by value because the step runs after this function has returned.
Step findClass(std::string name) {
  return [name](const JavaRef&) { return state.platform->findClass(name); };
}
Step staticField(std::string name) {
  return [name](const JavaRef& owner) { return asObject(owner->get(name)); };
}
// Works on a class handle as well as an object, which is how GetDefaultLanguage reaches the static
// getDefault.
Step method(std::string name, std::vector<JavaValue> arguments = {}) {
  return [name, arguments](const JavaRef& target) { return asObject(target->call(name, arguments)); };
}

std::vector<Step> toActivity() {
  return {findClass(AndroidPlatform::kPlayerClass), staticField(AndroidPlatform::kCurrentActivityField)};
}

std::vector<Step> withSteps(std::vector<Step> steps, std::initializer_list<Step> more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// The direct counterpart of toActivity: a Java failure is thrown, not logged here, so its callers
// run it inside their own try block.
JavaRef currentActivity() {
  return asObject(state.platform->findClass(AndroidPlatform::kPlayerClass)->get(AndroidPlatform::kCurrentActivityField));
}

// Four steps in all, ending at the package info object. The package id is read from the settings
// when the list is built, so a later Configure counts from the next call.
std::vector<Step> toPackageInfo() {
  return withSteps(toActivity(), {method("getPackageManager"),
                                  method("getPackageInfo", {currentSettings().packageId, std::int32_t(0)})});
}

// The activity's telephony service's text of that name; "" without one.
std::string telephonyText(const char* getter, const char* what) {
  if (!Etcetera::Platform().isAndroid()) return {};
  try {
    JavaRef activity = currentActivity();
    // With no activity, or no telephony service, the handle stays null and the next line gives ""
    // without logging.
    JavaRef telephony = activity ? asObject(activity->call("getSystemService", {std::string("phone")})) : nullptr;
    return telephony ? asString(telephony->call(getter, {})) : std::string();
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("[Etcetera] ") + what + " ERROR: " + failure.what());
    return {};
  }
}

// Makes a new object per call, so a caller may change its copy without affecting later answers.
JsonObjectPtr noAttribution() {
  auto params = JsonObject::make();
  params->set("pid", JsonValue("NA"));
  return params;
}

// Expects 32 hex digits without hyphens and cuts them 8-4-4-4-12:
// "00112233445566778899aabbccddeeff" becomes "00112233-4455-6677-8899-aabbccddeeff".
std::string guidWithHyphens() {
  std::string hex = Util::NewGuid();
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

void onAlertButtonClicked(const std::string& pressed) {
  Etcetera::EnableImmersiveMode();
  if (state.alertCallback) {
    // Calling through the copy matters because ShowAlert assigns state.alertCallback, which would
    // destroy the function while it is still running.
    Etcetera::AlertCallback callback = state.alertCallback;  // it may show the next alert
    callback(pressed);
  }
}

void onPhotoChosen(const std::string& path) {
  std::error_code missing;
  // The error_code overload reports a missing or unreadable path as false instead of throwing into
  // the plug-in's event. With no listener, the file is not read or decoded.
  if (!std::filesystem::is_regular_file(path, missing) || Etcetera::OnPhotoTaken.size() == 0) return;
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Etcetera::OnPhotoTaken.raise(engine::Texture::fromImageBytes(bytes));
}

}  // namespace

void Etcetera::Configure(EtceteraSettings s) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(s);
}

// The old handlers must go before the state is reset, since their ids are lost with it and the old
// platform may live on in another owner's hands. Installing the current platform again also works:
// the parameter keeps it alive across the reset, and its handlers are removed and then added once.
void Etcetera::UsePlatform(std::shared_ptr<AndroidPlatform> platform) {
  if (state.platform) {
    state.platform->alertButtonClicked.remove(state.alertHandler);
    state.platform->photoChosen.remove(state.photoHandler);
  }
  state = State{};
  state.platform = platform ? std::move(platform) : std::make_shared<sdk::android::DesktopPlatform>();
  state.alertHandler = state.platform->alertButtonClicked.add(onAlertButtonClicked);
  state.photoHandler = state.platform->photoChosen.add(onPhotoChosen);
}

// The first use without an installed platform sets up the desktop one. The reference may dangle
// after a later UsePlatform, so fetch it anew rather than keeping it.
AndroidPlatform& Etcetera::Platform() {
  if (!state.platform) UsePlatform(nullptr);
  return *state.platform;
}

void Etcetera::ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton) {
  ShowAlert(title, message, positiveButton, AlertCallback());
}

void Etcetera::ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                         AlertCallback callback) {
  // Must come before the callback is stored: on first use Platform() resets the whole state and
  // would wipe it.
  AndroidPlatform& platform = Platform();
  // Stored before the alert is shown, so a press reported during showAlert already finds it.
  state.alertCallback = std::move(callback);
  platform.setAlertTheme(kAlertThemeResource);
  platform.showAlert(title, message, positiveButton);
}

void Etcetera::ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                         const std::string& negativeButton, AlertCallback callback) {
  AndroidPlatform& platform = Platform();
  state.alertCallback = std::move(callback);
  platform.setAlertTheme(kAlertThemeResource);
  platform.showAlert(title, message, positiveButton, negativeButton);
}

// Does nothing off Android, so callers need no check of their own.
void Etcetera::EnableImmersiveMode() {
  if (Platform().isAndroid()) Platform().enableImmersiveMode();
}

void Etcetera::ShowProgressDialog(const std::string& title, const std::string& message) {
  Platform().showProgressDialog(title, message);
  // Set after the Platform() call, whose first use would reset it to false.
  state.progressDialogVisible = true;
}

void Etcetera::HideProgressDialog() {
  state.progressDialogVisible = false;
  Platform().hideProgressDialog();
  EnableImmersiveMode();
}

bool Etcetera::ProgressDialogVisible() { return state.progressDialogVisible; }

// The texts and the callback are taken by value because the routine outlives the caller's
// arguments while it waits.
engine::Routine Etcetera::ShowProgressDialog(std::string title, std::string message, int timeoutInSeconds,
                                             std::function<void()> timeoutCallback) {
  ShowProgressDialog(title, message);
  co_await engine::waitSeconds(timeoutInSeconds);
  // When the dialog was hidden in the meantime, the timeout callback does not run.
  if (!state.progressDialogVisible) co_return;
  // Hidden before the callback runs, so a dialog that the callback opens is not closed again here.
  HideProgressDialog();
  if (timeoutCallback) timeoutCallback();
}

bool Etcetera::IsSMSAvailable() { return Platform().isSMSAvailable(); }
void Etcetera::ShowSMSComposer(const std::string& body) { Platform().showSMSComposer(body); }

void Etcetera::ShowEmailCompose(const std::string& toAddress, const std::string& subject, const std::string& text,
                                bool isHTML) {
  Platform().showEmailComposer(toAddress, subject, text, isHTML);
}

void Etcetera::SendSupportRequest() {
  EtceteraSettings s = currentSettings();
  // A configured function wins even when it returns ""; the stored "phone" is read only when no
  // function is set.
  std::string phone = s.phoneNumber ? s.phoneNumber() : LocalStorage::Instance()->GetStringOrDefault("phone");
  // The numbers index the argument list below, not the line order: "Game" is the fourth line but
  // uses {9}, the last argument. A new value goes at the end of that list, or the existing numbers
  // have to change with it.
  const std::vector<std::string> lines = {
      "The following is some diagnostic information for us to better assist you.",
      "User Name: {0}",
      "UTC TIME : {1}",
      "Game : {9}",
      "Version : {2}",
      "ISFB : {3}",
      "Device Model : {4}",
      "Did : {5}",
      "Graphics Memory Size : {6}",
      "Operating System : {7}",
      "System Memory Size : {8}",
  };
  std::string format = "\n\n\n\n\n";
  // Puts a line break before each line but the first, so the text ends without one. The values are
  // filled in afterwards, so braces inside a phone number or model name are copied as they are and
  // not read as placeholders.
  for (std::size_t i = 0; i < lines.size(); ++i) format += (i ? "\n" : "") + std::string("\t\t") + lines[i];
  std::string body = CompositeFormat(
      format, {phone, Util::DefaultDateTimeText(Util::FromUnixTimestamp(Util::CurrentUTCTimestamp())), "1.0", "False",
               Util::DeviceModel(), Util::DeviceId(), std::to_string(engine::Application::graphicsMemorySize()),
               engine::Application::operatingSystem(), std::to_string(engine::Application::systemMemorySize()),
               s.productName});
  ShowEmailCompose(s.supportAddress, CompositeFormat("[Android] {0} Support", {s.productName}), body, false);
}

void Etcetera::ShowWebView(const std::string& url) { Platform().showWebView(url); }

void Etcetera::ShowInlineWebView(const std::string& url, int x, int y, int width, int height) {
  Platform().showInlineWebView(url, x, y, width, height);
}

void Etcetera::CloseInlineWebView() { Platform().closeInlineWebView(); }

void Etcetera::playMovie(const std::string& pathOrUrl, engine::Color background, bool showControls, bool, bool,
                         bool closeOnTouch) {
  Platform().playMovie(pathOrUrl, background, showControls, sdk::android::MovieScaling::Fill, closeOnTouch);
}

void Etcetera::shareWithNativeShareIntent(const std::string& subject, const std::string& text,
                                          const std::string& chooserText, const std::string& pathToImage) {
  // The platform takes the text before the subject, the reverse of this method's order.
  Platform().share(text, subject, chooserText, pathToImage);
}

void Etcetera::ShowRateUs() {
  engine::Application::openURL(CompositeFormat("market://details?id={0}", {currentSettings().packageId}));
}

// Only starts the prompt; the picture comes back later through photoChosen to onPhotoChosen. The
// new GUID keeps one photo's file name from colliding with another's.
void Etcetera::TakePhoto() { Platform().promptToTakePhoto(guidWithHyphens() + ".jpg", 0, 0); }

std::string Etcetera::AppUrl() { return currentSettings().appUrl; }
std::string Etcetera::ShareURL() { return currentSettings().shareUrl; }
std::string Etcetera::AppImageURL() { return currentSettings().appImageUrl; }

// On Android the version is read afresh at each call and stored; elsewhere the stored one is
// returned, which is the built-in text until such a read has happened.
std::string Etcetera::GetBundleVersion() {
  if (Platform().isAndroid())
    state.bundleVersion = ExecuteNative<std::string>(
        nullptr, toPackageInfo(), [](const JavaRef& info) { return asString(info->get("versionName")); });
  return state.bundleVersion;
}

std::int32_t Etcetera::GetBundleVersionCode() {
  if (Platform().isAndroid())
    state.bundleVersionCode = ExecuteNative<std::int32_t>(
        nullptr, toPackageInfo(), [](const JavaRef& info) { return asInt(info->get("versionCode")); });
  return state.bundleVersionCode;
}

std::int32_t Etcetera::GetAndroidDeviceSDKCode() {
  // One successful read serves until UsePlatform resets the state. If the read throws, -1 stays in
  // place and the next call tries again.
  if (state.sdkCode != -1) return state.sdkCode;
  state.sdkCode = asInt(Platform().findClass("android.os.Build$VERSION")->get("SDK_INT"));
  return state.sdkCode;
}

std::string Etcetera::GetOsVersion() {
  if (!Platform().isAndroid()) return {};
  return asString(Platform().findClass("android.os.Build$VERSION")->get("RELEASE"));
}

// On a device with manufacturer "Acme", model "One" and device "one1" this gives "Acme,One,one1".
// A comma inside a value is not escaped, so the result cannot be split reliably.
std::string Etcetera::GetDeviceName() {
  const std::string format = "{0},{1},{2}";
  if (!Platform().isAndroid()) return format;
  JavaRef build = Platform().findClass("android.os.Build");
  return CompositeFormat(format, {asString(build->get("MANUFACTURER")), asString(build->get("MODEL")),
                                  asString(build->get("DEVICE"))});
}

std::string Etcetera::GetDeviceCarrier() { return telephonyText("getNetworkOperatorName", "GetDeviceCarrier"); }
std::string Etcetera::GetDeviceCountry() { return telephonyText("getNetworkCountryIso", "GetDeviceCountry"); }

std::string Etcetera::GetDefaultLanguage() {
  if (!Platform().isAndroid()) return {};
  return ExecuteNative<std::string>(nullptr, {findClass("java.util.Locale"), method("getDefault")},
                                    [](const JavaRef& locale) { return asString(locale->call("getLanguage", {})); });
}

// An intent without extras gives a null handle from getExtras, and ExecuteNative then returns ""
// without calling getString. Capturing key by reference is fine, since the chain has finished
// before this method returns.
std::string Etcetera::GetIntentExtraString(const std::string& key) {
  if (key.empty() || !Platform().isAndroid()) return {};
  return ExecuteNative<std::string>(nullptr, withSteps(toActivity(), {method("getIntent"), method("getExtras")}),
                                    [&key](const JavaRef& extras) { return asString(extras->call("getString", {key})); });
}

JavaRef Etcetera::GetAppLaunchIntent(const std::string& bundleID) {
  // Off Android the chain could only fail; its answer would be none all the same.
  if (!Platform().isAndroid()) return nullptr;
  // Android answers null for a package it cannot launch, which comes back as an empty handle. The
  // returned handle is a copy that outlives the others of the chain.
  return ExecuteNative<JavaRef>(
      nullptr,
      withSteps(toActivity(), {method("getPackageManager"), method("getLaunchIntentForPackage", {bundleID})}),
      [](const JavaRef& intent) { return intent; });
}

std::string Etcetera::AccountEmail() { return LocalStorage::Instance()->GetStringOrDefault("email"); }

// Stops at the first Google account with a name and stores that name under "email", where
// AccountEmail reads it. When none is found, or the bridge fails, an email stored earlier stays as
// it was.
bool Etcetera::CheckIfAccountPresent() {
  if (!Platform().isAndroid()) return false;
  bool found = false;
  try {
    JavaRef activity = currentActivity();
    JavaRef manager = asObject(Platform().findClass("android.accounts.AccountManager")->call("get", {activity}));
    std::vector<JavaRef> accounts = manager ? asArray(manager->call("getAccounts", {})) : std::vector<JavaRef>();
    if (accounts.empty()) {
      vintor::QBDebug::Log("[Etcetra] CheckIfAccountPresent, NO ACCOUNTS FOUND.");
      return false;
    }
    for (const JavaRef& account : accounts) {
      JavaValue nameValue = account ? account->get("name") : JavaValue();
      JavaValue typeValue = account ? account->get("type") : JavaValue();
      std::string name = asString(nameValue), type = asString(typeValue);
      // The type is compared in lower case, so "com.Google" matches too. A Google account with an
      // empty name is passed over and the search goes on.
      if (!name.empty() && !type.empty() && utf16::ToLower(type) == "com.google") {
        LocalStorage::Instance()->SetString("email", name);
        found = true;
        break;
      }
      // Another account's name is someone's address: only its type goes to the log.
      std::string shownType = std::holds_alternative<std::monostate>(typeValue) ? std::string("<NULL>") : type;
      vintor::QBDebug::Log("[Etcetra] CheckIfAccountPresent: " + shownType);
    }
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("[Etcetera] CheckIfAccountPresent ERROR: ") + failure.what());
  }
  return found;
}

// Each way out yields an object with "pid": an empty referrer, text that gives no object and a
// Java failure all give a new {"pid": "NA"}, while a parsed referrer such as {"c": "x"} keeps its
// own fields and gains "pid" as "NA". Callers can therefore read "pid" without testing for null.
JsonObjectPtr Etcetera::GetInstallAttributionParams() {
  if (!Platform().isAndroid()) return noAttribution();
  try {
    JavaRef activity = currentActivity();
    std::string referrer =
        asString(Platform().findClass(currentSettings().installTrackerClass)->call("getReferrer", {activity}));
    if (referrer.empty()) return noAttribution();
    JsonObjectPtr params = Util::DeSerializeJSON(referrer);
    if (!params) return noAttribution();
    if (!params->contains("pid")) params->set("pid", JsonValue("NA"));
    return params;
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("[Etcetera] GetInstallAttributionParams ERROR: ") + failure.what());
    return noAttribution();
  }
}

std::string Etcetera::GetInstallReferrerJson() { return WriteJson(GetInstallAttributionParams()); }

}  // namespace vintor
