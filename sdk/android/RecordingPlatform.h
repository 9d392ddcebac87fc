#pragma once
// The app's own plug-ins of AndroidPlatform as a desktop run and a test have them: each call
// is recorded (sdk "android"), and each answers what the test or the person running the app
// set: the contacts below (when not set, the phone book file a person gave, else the JSON file
// kContactsFile in the data folder), the
// launch link, and the cameras (by default one front camera whose picture is a test pattern
// of colour bars, so the capture path runs). The keyboard only keeps whether it is shown.
//
// An SMS reaches the reader through receiveSms (the control channel's "sms <text>"): while the
// reader listens, the first run of 4 to 8 digits in the text is the code, raised as
// otpReceived in a later frame (and only if the reader still listens then); a text without
// one delivers nothing. A message's text is never recorded: it carries a one-time password.
//
// DesktopPlatform and ScriptedAndroid build on it. Main thread.
#include <filesystem>
#include <optional>

#include "sdk/android/AndroidPlatform.h"
#include "sdk/recording/Recorder.h"

namespace sdk::android {

struct ScriptedCamera {
  CameraDevice device;
  int width = 640, height = 480;
  bool verticallyMirrored = false;
  int rotationAngle = 0;
};

class RecordingPlatform : public AndroidPlatform, public recording::Recorder {
 public:
  // [{"name": "Asha Rao", "numbers": ["+91 98450 12345"]}, ...]
  static constexpr const char* kContactsFile = "contacts.json";

  std::optional<std::vector<Contact>> contacts;
  // A phone book as a person gives one, read at each request: a line "name,+number" per
  // contact (the name up to the line's last comma, the number normalised as the contact sync
  // sends it). The file is the person's and is read as untrusted: a line that is not one is
  // skipped with a log line naming only its place, and nothing of the file is logged.
  std::filesystem::path phoneBook;
  std::string launchData;
  std::vector<ScriptedCamera> scriptedCameras = {{{"Front camera", true}}};

  void requestContacts(ContactsDone done) override;
  void startSmsReader() override;
  void stopSmsReader() override;
  void receiveSms(const std::string& text);
  bool isSmsReaderListening() const { return smsListening_; }
  std::string launchIntentData() override { return launchData; }
  void vibrate(std::int64_t milliseconds) override;
  void showKeyboard() override;
  void hideKeyboard() override;
  bool isKeyboardVisible() const override { return keyboardVisible_; }
  std::vector<CameraDevice> cameras() override;
  std::unique_ptr<CameraTexture> openCamera(const std::string& name, int requestedWidth,
                                            int requestedHeight) override;

 protected:
  RecordingPlatform() : Recorder("android") {}

 private:
  std::vector<Contact> deviceContacts() const;

  bool smsListening_ = false, keyboardVisible_ = false;
};

// The code an SMS carries: its first run of 4 to 8 ASCII digits (longer runs, such as phone
// numbers, are not codes); empty when there is none.
std::string findOneTimePassword(std::string_view text);

}  // namespace sdk::android
