#pragma once
// An Android layer for tests of the Android paths: isAndroid() is true, the Java side is a
// small object graph the test builds (classes by name, objects with fields and methods), and
// the dialogs are recorded as lines of text instead of shown. It counts the references it
// hands out that are still held, so a test can see that an operation released them all.
//
// Every use of the Java side is recorded too, in order: "findClass" with the class's name, a
// field read under the field's name and a call under the method's, each with the name of the
// object it was made on first (a class's name, "activity", or the name the test gave) and then
// its arguments (objects by name). The graph starts with what the app's own code reaches on
// every phone: the player class's current activity with its "getApplicationContext" and
// "runOnUiThread" (which runs the runnable at once), "java.lang.String" (whose constructor
// gives the text), the toast ("makeText" of "android.widget.Toast" with "LENGTH_SHORT" or
// "LENGTH_LONG", and "show" on what it makes), and the SMS reader class, whose two static
// methods start and stop this platform's reader (RecordingPlatform.h).
//
//   ScriptedAndroid android;
//   auto version = android.defineClass("android.os.Build$VERSION");
//   version->fields["SDK_INT"] = std::int32_t(33);
//   version->methods["fail"] = [](auto&) -> JavaValue { throw JavaError("IllegalStateException"); };
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/android/RecordingPlatform.h"

namespace sdk::android {

class ScriptedObject final : public JavaObject {
 public:
  using Method = std::function<JavaValue(const std::vector<JavaValue>&)>;
  std::string name = "object";  // how records name it
  std::map<std::string, JavaValue, std::less<>> fields;
  std::map<std::string, Method, std::less<>> methods;

  JavaValue call(std::string_view method, const std::vector<JavaValue>& arguments) override;
  JavaValue get(std::string_view field) override;
};

class ScriptedAndroid final : public RecordingPlatform {
 public:
  ScriptedAndroid();
  ~ScriptedAndroid() override;

  // A class findClass will give (defined again: the same one).
  std::shared_ptr<ScriptedObject> defineClass(const std::string& name);
  static std::shared_ptr<ScriptedObject> object(std::string name = "object");
  // References given to the code under test and not yet released.
  int liveReferences() const;
  // The player class's current activity, until a test puts another in its place.
  std::shared_ptr<ScriptedObject> activity;

  // Each dialog call as "operation(argument|argument...)", in order.
  std::vector<std::string> dialogs;
  bool smsAvailable = true;
  // What the share plug-in and the permission service answer; requests are recorded with
  // the dialogs and change nothing.
  std::set<std::string, std::less<>> installedPackages, grantedPermissions;

  bool isAndroid() const override { return true; }
  JavaRef findClass(std::string_view name) override;
  JavaRef runnable(std::function<void()> run) override;

  void setAlertTheme(int theme) override;
  void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton) override;
  void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                 const std::string& negativeButton) override;
  void showProgressDialog(const std::string& title, const std::string& message) override;
  void hideProgressDialog() override;
  bool isSMSAvailable() override { return smsAvailable; }
  void showSMSComposer(const std::string& body) override;
  void showEmailComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                         bool isHTML) override;
  void showWebView(const std::string& url) override;
  void showInlineWebView(const std::string& url, int x, int y, int width, int height) override;
  void closeInlineWebView() override;
  void playMovie(const std::string& pathOrUrl, engine::Color background, bool showControls, MovieScaling scaling,
                 bool closeOnTouch) override;
  void share(const std::string& text, const std::string& subject, const std::string& chooserTitle,
             const std::string& imagePath) override;
  void promptToTakePhoto(const std::string& fileName, int width, int height) override;
  void enableImmersiveMode() override;
  void shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                      const std::string& filePath) override;
  bool isPackageInstalled(const std::string& package) override { return installedPackages.contains(package); }
  void copyToClipboard(const std::string& text) override;
  bool isPermissionGranted(const std::string& permission) override { return grantedPermissions.contains(permission); }
  void requestPermission(const std::string& permission) override;

  struct Bridge;  // what the references handed out share with it

 private:
  void dialog(std::string operation, std::vector<std::string> arguments);
  void defineAppClasses();

  std::map<std::string, std::shared_ptr<ScriptedObject>, std::less<>> classes_;
  std::shared_ptr<Bridge> bridge_;
};

}  // namespace sdk::android
