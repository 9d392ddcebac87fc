#pragma once
// The app's one gateway to the Android side: native alerts with one or two buttons, a
// progress dialog (optionally timed), composers, web views, movies, the share sheet, the
// photo prompt and immersive mode through the platform's native-dialogs plug-in; and facts
// of the app and the device read through the Java bridge: the version, the API level and
// release, the device name, the network operator and country, the language, launch-intent
// extras, installed apps, the device's Google account and install attribution.
//
// Off Android the facts are fixed defaults: version "1.05.0.1" and code 22 (until a read on
// Android stores others), the device name "{0},{1},{2}" unfilled, empty texts for the OS
// version, carrier, country, language and intent extras, no account, and attribution
// {"pid": "NA"}. The API level, OS version and device name pass a Java failure on to the
// caller; every other fact logs it and gives its default. Every Java reference an
// operation makes is released before it returns.
//
// The platform layer is sdk/android: DesktopPlatform unless UsePlatform installs another.
// Main thread; the plug-in's events arrive there.
//
//   Etcetera::ShowAlert(GameMessages::WARNING(), text, GameMessages::OK(), [](const std::string&) { retry(); });
//   request["vr"] = Etcetera::GetBundleVersion();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "framework/Json.h"
#include "sdk/android/AndroidPlatform.h"

namespace vintor {

// Values of the app's Android part and its store listing.
struct EtceteraSettings {
  std::string packageId = "com.quenbrook.play";
  std::string supportAddress = "support@quenbrook.com";
  std::string productName = "Quenbrook";
  std::string appUrl = "https://play.google.com/store/apps/details?id=com.quenbrook.play";
  std::string shareUrl =
      "https://play.google.com/store/apps/details?id=com.quenbrook.play&referrer=utm_source%3Dapp_share%26utm_medium%3Dshare";
  std::string appImageUrl = "https://www.quenbrook.com/images/jollivo_share.png";
  // The install tracker of the app's Android part, whose static getReferrer(activity) gives
  // the install referrer as JSON text.
  std::string installTrackerClass = "com.quenbrook.play.InstallTrackerReceiver";
  // The player's phone number for support mails; empty: the device store's "phone".
  std::function<std::string()> phoneNumber;
};

class Etcetera {
 public:
  static constexpr int THEME_TRADITIONAL = 1;
  static constexpr int THEME_HOLO_DARK = 2;
  static constexpr int THEME_HOLO_LIGHT = 3;
  static constexpr int THEME_DEVICE_DEFAULT_DARK = 4;
  static constexpr int THEME_DEVICE_DEFAULT_LIGHT = 5;
  // The Android theme resource the alerts use.
  static constexpr int kAlertThemeResource = 16974130;

  static void Configure(EtceteraSettings settings);
  // Installs the platform layer and starts afresh: no alert callback, no dialog shown, the
  // built-in version, API level unread. Handlers of OnPhotoTaken stay.
  static void UsePlatform(std::shared_ptr<sdk::android::AndroidPlatform> platform);
  static sdk::android::AndroidPlatform& Platform();

  using AlertCallback = std::function<void(const std::string& pressedButton)>;
  // Each alert replaces the kept callback (one without a callback clears it); the kept one
  // runs for every button press the plug-in reports, after immersive mode is turned on.
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton);
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                        AlertCallback callback);
  static void ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                        const std::string& negativeButton, AlertCallback callback);
  static void EnableImmersiveMode();

  static void ShowProgressDialog(const std::string& title, const std::string& message);
  static void HideProgressDialog();
  static bool ProgressDialogVisible();
  // A routine for the caller to run: shows the dialog, waits the whole seconds of game time,
  // and when the dialog is still up then, hides it and runs the callback.
  static engine::Routine ShowProgressDialog(std::string title, std::string message, int timeoutInSeconds,
                                            std::function<void()> timeoutCallback);

  static bool IsSMSAvailable();
  static void ShowSMSComposer(const std::string& body);
  static bool IsEmailAvailable() { return true; }
  static void ShowEmailCompose(const std::string& toAddress, const std::string& subject, const std::string& text,
                               bool isHTML);
  // A plain-text mail to the support address with the diagnostics of this device.
  static void SendSupportRequest();
  static void ShowWebView(const std::string& url);
  static void ShowInlineWebView(const std::string& url, int x, int y, int width, int height);
  static void CloseInlineWebView();
  // Filling the screen; the orientation flags are not the plug-in's to take.
  static void playMovie(const std::string& pathOrUrl, engine::Color background, bool showControls,
                        bool supportLandscape, bool supportPortrait, bool closeOnTouch);
  static void shareWithNativeShareIntent(const std::string& subject, const std::string& text,
                                         const std::string& chooserText, const std::string& pathToImage);
  // Opens the store page "market://details?id=" + the package id.
  static void ShowRateUs();
  // Asks the user for a photo into "<new GUID>.jpg"; OnPhotoTaken gets the picture.
  static void TakePhoto();
  static void setBadgeCount(int) {}
  static void ShareMessage(const std::string&) {}
  static std::string getInfoPlistValue(const std::string&) { return {}; }
  static std::string AppUrl();
  static std::string ShareURL();
  static std::string AppImageURL();
  // Raised with the photo the user took (none when its file does not decode).
  static inline engine::Event<const std::shared_ptr<engine::Texture>&> OnPhotoTaken;

  static std::string GetBundleVersion();
  static std::int32_t GetBundleVersionCode();
  static std::int32_t GetAndroidDeviceSDKCode();
  static std::string GetOsVersion();
  static std::string GetDeviceName();
  static std::string GetDeviceCarrier();
  static std::string GetDeviceCountry();
  static std::string GetDefaultLanguage();
  // A text extra of the intent that launched the app; "" when it has none under the key.
  static std::string GetIntentExtraString(const std::string& key);
  static std::string GetLaunchNotificationData() { return GetIntentExtraString("Notification_Data"); }
  // The launch intent of an installed package, or none.
  static sdk::android::JavaRef GetAppLaunchIntent(const std::string& bundleID);
  static bool IsAppInstalled(const std::string& bundleID) { return GetAppLaunchIntent(bundleID) != nullptr; }
  static bool IsFacebookAppInstalled() { return IsAppInstalled("com.facebook.katana"); }
  // The device store's "email", or "".
  static std::string AccountEmail();
  // Whether the device has a Google account; its address becomes AccountEmail.
  static bool CheckIfAccountPresent();
  // Always holds "pid".
  static JsonObjectPtr GetInstallAttributionParams();
  static std::string GetInstallReferrerJson();
};

}  // namespace vintor
