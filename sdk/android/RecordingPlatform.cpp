/*
 * Answers the app's requests for contacts, SMS codes, vibration, keyboard and cameras on a machine
 * that has no phone behind it. What a phone would answer asynchronously, the contacts and the SMS
 * code, goes through later(), so the caller has returned before its handler runs. Contacts come
 * from the first source that is set, and the two file readers treat bad input differently: the
 * phone book drops single lines, the JSON file is refused as a whole. The SMS path hangs on one
 * listening flag, read when a message arrives and again when its code is delivered.
 */
#include "sdk/android/RecordingPlatform.h"

#include <simdjson.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"

namespace sdk::android {

namespace {

using recording::Value;

// Eight vertical bars, as a broadcast test card: whoever shows the picture can tell its sides
// and orientation apart.
void paintColourBars(engine::Texture& texture) {
  static constexpr std::array<engine::Color32, 8> bars = {{{255, 255, 255, 255}, {255, 255, 0, 255},
                                                           {0, 255, 255, 255}, {0, 255, 0, 255},
                                                           {255, 0, 255, 255}, {255, 0, 0, 255},
                                                           {0, 0, 255, 255}, {0, 0, 0, 255}}};
  // Scaling x to a bar keeps the index below 8 at any width. With width 640, x = 79 gives 632 /
  // 640 = 0, x = 80 gives 1 and the last column, 639, gives 5112 / 640 = 7.
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) texture.setPixel(x, y, bars[x * bars.size() / texture.width()]);
}

class ScriptedCameraTexture final : public CameraTexture {
 public:
  // The camera is copied, so later changes to scriptedCameras do not reach an open texture. The
  // size is the scripted one, not the one requested from openCamera.
  explicit ScriptedCameraTexture(const ScriptedCamera& camera)
      : camera_(camera), texture_(std::make_shared<engine::Texture>(camera.width, camera.height)) {}

  void play() override {
    // Paints only on the change from stopped to playing; stop() leaves the last picture in the
    // texture.
    if (!playing_) paintColourBars(*texture_);
    playing_ = true;
  }
  void stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  std::shared_ptr<engine::Texture> texture() const override { return texture_; }
  // Mirroring and rotation are only reported. The bars are painted the same way whatever these
  // say, so applying them is left to whoever shows the picture.
  bool videoVerticallyMirrored() const override { return camera_.verticallyMirrored; }
  int videoRotationAngle() const override { return camera_.rotationAngle; }

 private:
  ScriptedCamera camera_;
  std::shared_ptr<engine::Texture> texture_;
  bool playing_ = false;
};

std::vector<Contact> parseContacts(const std::string& path) {
  simdjson::dom::parser parser;
  simdjson::dom::element document;
  // A failed load is thrown here, and an entry of the wrong shape makes simdjson throw below; both
  // derive from std::exception, which is what deviceContacts catches.
  if (parser.load(path).get(document)) throw std::runtime_error("not JSON");
  std::vector<Contact> found;
  simdjson::dom::array entries = document.get_array();
  for (simdjson::dom::element entry : entries) {
    std::string_view name = entry["name"].get_string();
    simdjson::dom::array numbers = entry["numbers"].get_array();
    // The view points into memory the parser owns, which ends with this function, so the text is
    // copied.
    Contact contact{std::string(name), {}};
    for (simdjson::dom::element number : numbers) contact.numbers.emplace_back(std::string_view(number.get_string()));
    found.push_back(std::move(contact));
  }
  return found;
}

// The phone book's contacts, its lines in order; a person's name may hold commas.
std::vector<Contact> readPhoneBook(const std::filesystem::path& file) {
  constexpr size_t kMostContacts = 5000, kLongestLine = 1024;
  std::ifstream in(file);
  if (!in) {
    engine::logApp(engine::LogLevel::Warning, "contacts reader: the phone book file does not open");
    return {};
  }
  std::vector<Contact> found;
  std::string line;
  // The number counts blank and skipped lines too, so the one logged is the line's place in the
  // file. The limit counts contacts kept, not lines read.
  for (size_t number = 1; std::getline(in, line) && found.size() < kMostContacts; ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Splitting at the last comma turns "Rao, Asha,+919845012345" into the name "Rao, Asha" and
    // the number after it.
    const size_t comma = line.rfind(',');
    const std::string name = comma == std::string::npos ? "" : line.substr(0, comma);
    // An overlong line gets an empty number without being normalised, and so falls into the same
    // skip as a line with no comma.
    const std::string phone =
        line.size() > kLongestLine ? "" : normalisedPhoneNumber(comma == std::string::npos ? "" : line.substr(comma + 1));
    if (name.find_first_not_of(' ') == std::string::npos || phone.empty()) {
      engine::logApp(engine::LogLevel::Warning,
                     "contacts reader: phone book line " + std::to_string(number) + " is not name,+number; skipped");
      continue;
    }
    found.push_back({name, {phone}});
  }
  return found;
}

}  // namespace

std::string findOneTimePassword(std::string_view text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The loop header does not advance i: the body steps over one non-digit or a whole run. In
  // "9845012345 code 4821" the ten-digit run is jumped as one, so its tail cannot pass for a code,
  // and 4821 is returned.
  for (std::size_t i = 0; i < text.size();) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end - i >= 4 && end - i <= 8) return std::string(text.substr(i, end - i));
    i = end;
  }
  return {};
}

std::vector<Contact> RecordingPlatform::deviceContacts() const {
  // A list that is set but empty is an answer too, and keeps the files from being read.
  if (contacts) return *contacts;
  if (!phoneBook.empty()) return readPhoneBook(phoneBook);
  std::string path = engine::Application::persistentDataPath() + "/" + kContactsFile;
  // With no data folder the path would be "/contacts.json" at the root, hence the check for an
  // empty one.
  if (engine::Application::persistentDataPath().empty() || !std::filesystem::exists(path)) return {};
  try {
    return parseContacts(path);
  } catch (const std::exception&) {
    // A file that is not a list of {name, numbers} gives no contacts, as an empty phone book.
    engine::logApp(engine::LogLevel::Warning, std::string("contacts reader: ") + kContactsFile + " is not a list of contacts");
    return {};
  }
}

void RecordingPlatform::requestContacts(ContactsDone done) {
  bool allowed = isPermissionGranted(kContactsPermission);
  record("requestContacts", {Value(allowed)});
  // Permission is read at the time of the request, so a grant before the answer arrives changes
  // nothing. A refusal looks to the callback like an empty phone book.
  std::vector<Contact> answer = allowed ? deviceContacts() : std::vector<Contact>();
  later([answer = std::move(answer), done = std::move(done)]() mutable { std::move(done).Run(answer); });
}

void RecordingPlatform::startSmsReader() {
  record("startSmsReader");
  // A flag, not a count: however many starts came before, one stop ends listening.
  smsListening_ = true;
}

void RecordingPlatform::stopSmsReader() {
  record("stopSmsReader");
  smsListening_ = false;
}

void RecordingPlatform::receiveSms(const std::string& text) {
  if (!smsListening_) return;
  std::string code = findOneTimePassword(text);
  if (code.empty()) return;
  // Only the flag is looked at on delivery, so a reader stopped and started again in between still
  // gets this code.
  later([this, code = std::move(code)] {
    if (smsListening_) otpReceived.raise(code);
  });
}

void RecordingPlatform::vibrate(std::int64_t milliseconds) { record("vibrate", {Value(milliseconds)}); }

void RecordingPlatform::showKeyboard() {
  record("showKeyboard");
  keyboardVisible_ = true;
}

void RecordingPlatform::hideKeyboard() {
  record("hideKeyboard");
  keyboardVisible_ = false;
}

std::vector<CameraDevice> RecordingPlatform::cameras() {
  std::vector<CameraDevice> devices;
  for (const ScriptedCamera& camera : scriptedCameras) devices.push_back(camera.device);
  return devices;
}

std::unique_ptr<CameraTexture> RecordingPlatform::openCamera(const std::string& name, int requestedWidth,
                                                             int requestedHeight) {
  record("openCamera", {Value(name), Value(std::int64_t(requestedWidth)), Value(std::int64_t(requestedHeight))});
  // The first camera with exactly this name wins; an unknown name gives null, though the attempt
  // is already recorded.
  for (const ScriptedCamera& camera : scriptedCameras)
    if (camera.device.name == name) return std::make_unique<ScriptedCameraTexture>(camera);
  return nullptr;
}

}  // namespace sdk::android
