/*
 * Reports device identity, converts colours to and from hex text, and computes the UI's virtual
 * width and the coin arcs. The advertising id is the only state held here: GetAdvertisingId fills
 * it from the platform's answer, AdvertisingId reads it and ForgetAdvertisingId clears it.
 * GetColorByCode and GetColor both end in ParseHtmlColor and turn its failure into white.
 */
#include "framework/UtilDevice.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"

namespace vintor::Util {

namespace {

// Empty optional means no answer yet; an empty string inside it is an answer and is not asked for
// again.
std::optional<std::string> advertisingId;  // main thread

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view code) {
  if (code.empty() || code[0] != '#') return std::nullopt;
  std::string_view digits = code.substr(1);
  std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  bool shortForm = n <= 4;
  std::size_t components = shortForm ? n : n / 2;
  // Alpha keeps this 1 when the code has only three components.
  float values[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < components; ++i) {
    // In the short form both reads hit the same digit, which doubles it: "8" becomes 0x88, or 136.
    int high = hexValue(digits[shortForm ? i : 2 * i]);
    int low = hexValue(digits[shortForm ? i : 2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    values[i] = float(high * 16 + low) / 255.0f;
  }
  return engine::Color{values[0], values[1], values[2], values[3]};
}

namespace {

int colourByte(float component) {
  float scaled = std::nearbyint(component * 255.0f);  // the default rounding: half to even
  return scaled < 0 ? 0 : (scaled > 255 ? 255 : int(scaled));
}

// The screen's aspect ratio applied to a height of 720: a 1920 x 1080 screen gives 1280.
float virtualWidth() {
  return float(engine::Application::screenWidth()) * 720.0f / float(engine::Application::screenHeight());
}

}  // namespace

std::string DeviceId() { return engine::Application::deviceUniqueIdentifier(); }
std::string DeviceModel() { return engine::Application::deviceModel(); }
std::string DeviceName() { return engine::Application::deviceName(); }
std::string DeviceLanguage() { return engine::Application::systemLanguage(); }

std::optional<std::string> AdvertisingId() { return advertisingId; }

void GetAdvertisingId(OnceCallback<void(const std::string&)> callback) {
  if (advertisingId) return std::move(callback).Run(*advertisingId);
  // The platform answers every request, unless the engine goes first: then nobody is told.
  auto answer = std::make_shared<SilentIfStopped<void(const std::string&)>>(std::move(callback));
  engine::Application::requestAdvertisingIdentifierAsync([answer](const std::string& id, bool, const std::string&) {
    // Kept before the callback runs, so a callback that asks again is answered at once.
    advertisingId = id;
    std::move(*answer).Run(*advertisingId);
  });
}

void ForgetAdvertisingId() { advertisingId.reset(); }

bool IsAppInstalled(std::string_view packageId) {
  sdk::android::AndroidPlatform& platform = Etcetera::Platform();
  if (!platform.isAndroid()) return false;
  vintor::QBDebug::Log(" ********LaunchOtherApp ");
  try {
    sdk::android::JavaRef activity =
        asObject(platform.findClass(sdk::android::AndroidPlatform::kPlayerClass)->get(sdk::android::AndroidPlatform::kCurrentActivityField));
    if (!activity) return false;
    sdk::android::JavaRef manager = asObject(activity->call("getPackageManager", {}));
    if (!manager) return false;
    // The launch intent is null for a package without a launchable activity, so such an app counts
    // as not installed.
    return asObject(manager->call("getLaunchIntentForPackage", {std::string(packageId)})) != nullptr;
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("exception") + failure.what());
    return false;
  }
}

engine::Color GetColor(std::string_view hex) {
  // A "#" already in the input makes "##FFF", whose four remaining characters pass the length
  // check but fail as hex digits, hence white.
  return ParseHtmlColor("#" + std::string(hex)).value_or(engine::Color::white());
}

engine::Color GetColorByCode(std::string_view hex) { return hex.empty() ? engine::Color::white() : GetColor(hex); }

std::string GetRGBAColorString(engine::Color colour) {
  // Eight digits and the terminating null; colourByte's clamp to 0..255 keeps each component at
  // two digits.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", colourByte(colour.r), colourByte(colour.g),
                colourByte(colour.b), colourByte(colour.a));
  return text;
}

float uiScreenWidth() { return virtualWidth(); }

std::int32_t GetActualPanelWidth(std::int32_t width) { return std::int32_t(virtualWidth() - float(width)); }

// With a virtual width of 1280 and a panel of 300, 980 x 0.00305 gives about 2.99 on both axes.
engine::Vector2 GetScale(std::int32_t panelWidth) {
  float scale = float(GetActualPanelWidth(panelWidth)) * 0.00305f;
  return {scale, scale};
}

float AngleOfProjectile(float vox, float voy) { return std::atan(voy / vox); }

// Height at horizontal distance x, from launch at the origin: with both speeds and g at 10, x = 10
// gives 10 - 5 = 5.
engine::Vector2 GetTrajectoryCoordinate(float x, float vox, float voy, float g) {
  return {x, x * voy / vox + (g * -0.5f) * x * x / (vox * vox)};
}

std::int32_t GetNumCoins(float vox) {
  if (vox >= 24 && vox < 26) return 11;
  return vox >= 26 ? 13 : 9;
}

std::int32_t GetIntervalLength(float vox, float voy, float g) {
  // One less than GetNumCoins for the same speed, that is, the gaps between the coins; the speed
  // bands in both functions must change together. For vox 24, voy 10 and g 10 the range is 48, and
  // 48 / 10 floors to 4.
  float d = (vox >= 24 && vox < 26) ? 10.0f : (vox >= 26 ? 12.0f : 8.0f);
  return std::int32_t(std::floor(vox * voy * 2.0f / g / d));
}

}  // namespace vintor::Util
