#pragma once
// What the app reaches on the Android side: the Java bridge (classes by name, their static
// members, objects' fields and methods) and the native-dialogs plug-in (alerts, a progress
// dialog, composers, web views, movies, the share sheet, the photo prompt, immersive mode),
// with the plug-in's two events; the native-share plug-in (a share aimed at one app by its
// package, the test whether that app is installed, the clipboard); the runtime permissions;
// and the app's other plug-ins: the contacts reader, the SMS one-time-password reader, the
// launch intent's data, the vibrator, the on-screen keyboard and the device's cameras. One
// interface, three implementations: the device's (not in this build), DesktopPlatform for
// every other system, ScriptedAndroid for tests.
//
// Java values: null, booleans, 32- and 64-bit integers, strings, object references and
// arrays of references. A JavaRef is a local reference: it is released when its last copy
// goes, so an operation that keeps its references in locals releases them all on return.
// A Java exception, or a member that does not exist, is a JavaError.
//
// Main thread; the plug-in raises its events there.
//
//   JavaRef build = platform.findClass("android.os.Build$VERSION");
//   int level = std::get<std::int32_t>(build->get("SDK_INT"));
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Event.h"
#include "engine/OnceCallback.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"

namespace sdk::android {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaRef, std::vector<JavaRef>>;

struct JavaError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An object or, as found by findClass, a class (whose members are then the static ones).
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual JavaValue call(std::string_view method, const std::vector<JavaValue>& arguments) = 0;
  virtual JavaValue get(std::string_view field) = 0;
};

// The value as T; null as an absent reference or the empty text; anything else of another
// kind is a JavaError.
JavaRef asObject(const JavaValue& value);
std::string asString(const JavaValue& value);
std::int32_t asInt(const JavaValue& value);
std::vector<JavaRef> asArray(const JavaValue& value);

enum class MovieScaling { None, AspectFit, AspectFill, Fill };

struct Contact {
  std::string name;
  std::vector<std::string> numbers;
  bool operator==(const Contact&) const = default;
};

// A phone book's number as the contact sync sends it: spaces, dashes, dots and brackets
// dropped, leaving "+", a country code and the number, 7 to 15 digits in all
// ("+91 98765-00011" is "+919876500011"); empty when the text is no such number.
std::string normalisedPhoneNumber(std::string_view text);

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
};

// A device camera's live picture. It shows nothing until played; the picture may come
// mirrored top to bottom and turned by a multiple of 90 degrees, which whoever shows it undoes.
class CameraTexture {
 public:
  virtual ~CameraTexture() = default;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  virtual std::shared_ptr<engine::Texture> texture() const = 0;
  virtual bool videoVerticallyMirrored() const = 0;
  virtual int videoRotationAngle() const = 0;  // degrees, clockwise
};

class AndroidPlatform {
 public:
  // The engine's player class, whose static field holds the current activity.
  static constexpr const char* kPlayerClass = "com.quenbrook.engine.PlayerActivity";
  static constexpr const char* kCurrentActivityField = "currentActivity";
  // The app's SMS one-time-password reader, with its static "StartSMSRetriever" (given the
  // current activity) and "UnRegisterSMSListener".
  static constexpr const char* kSmsReaderClass = "com.quenbrook.SMSRetrieverInitializer";
  static constexpr const char* kContactsPermission = "android.permission.READ_CONTACTS";

  virtual ~AndroidPlatform() = default;

  virtual bool isAndroid() const = 0;

  // Java bridge. A class that does not exist is a JavaError.
  virtual JavaRef findClass(std::string_view name) = 0;
  // A java.lang.Runnable whose run() calls `run` (on whichever thread Java runs it).
  virtual JavaRef runnable(std::function<void()> run) = 0;

  // Native dialogs.
  virtual void setAlertTheme(int theme) = 0;
  virtual void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton) = 0;
  virtual void showAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                         const std::string& negativeButton) = 0;
  virtual void showProgressDialog(const std::string& title, const std::string& message) = 0;
  virtual void hideProgressDialog() = 0;
  virtual bool isSMSAvailable() = 0;
  virtual void showSMSComposer(const std::string& body) = 0;
  virtual void showEmailComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                                 bool isHTML) = 0;
  virtual void showWebView(const std::string& url) = 0;
  virtual void showInlineWebView(const std::string& url, int x, int y, int width, int height) = 0;
  virtual void closeInlineWebView() = 0;
  virtual void playMovie(const std::string& pathOrUrl, engine::Color background, bool showControls,
                         MovieScaling scaling, bool closeOnTouch) = 0;
  virtual void share(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                     const std::string& imagePath) = 0;
  virtual void promptToTakePhoto(const std::string& fileName, int width, int height) = 0;
  virtual void enableImmersiveMode() = 0;

  // Native share. An empty package opens the system's chooser; an empty file path shares
  // the text alone.
  virtual void shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                              const std::string& filePath) = 0;
  virtual bool isPackageInstalled(const std::string& package) = 0;
  virtual void copyToClipboard(const std::string& text) = 0;

  // Runtime permissions, by their Android names. A request shows the system's dialog and
  // answers nothing: the caller reads the state again when it next needs it.
  virtual bool isPermissionGranted(const std::string& permission) = 0;
  virtual void requestPermission(const std::string& permission) = 0;

  // Contacts reader: without kContactsPermission it answers no contacts. The answer comes on
  // the main thread in a later frame than the request, once per request.
  using ContactsDone = engine::OnceCallback<void(const std::vector<Contact>&)>;
  virtual void requestContacts(ContactsDone done) = 0;

  // SMS reader: between start and stop, the code of an SMS meant for the app is raised as
  // otpReceived, as digits, on the main thread. Starting again after a stop is allowed. The
  // two static methods of kSmsReaderClass are the same start and stop as the bridge sees them.
  virtual void startSmsReader() = 0;
  virtual void stopSmsReader() = 0;

  // The data string of the intent that started the current activity: a launch link; empty
  // when there is none.
  virtual std::string launchIntentData() = 0;
  virtual void vibrate(std::int64_t milliseconds) = 0;

  virtual void showKeyboard() = 0;
  virtual void hideKeyboard() = 0;
  virtual bool isKeyboardVisible() const = 0;

  // The device's cameras, and a live picture of one by its name (nullptr for a name no camera
  // has), asked for at the given size; the camera picks the size it can give.
  virtual std::vector<CameraDevice> cameras() = 0;
  virtual std::unique_ptr<CameraTexture> openCamera(const std::string& name, int requestedWidth,
                                                    int requestedHeight) = 0;

  // Raised by the plug-ins: the title of the button pressed on the shown alert; the file of
  // the photo the user took; the one-time password the SMS reader found.
  engine::Event<const std::string&> alertButtonClicked;
  engine::Event<const std::string&> photoChosen;
  engine::Event<const std::string&> otpReceived;
};

}  // namespace sdk::android
