#pragma once
// Device identity, colours from hex codes, the UI's virtual screen size, and the small
// arithmetic some screens use. Main thread (the advertising id's answer comes there too);
// the colour and arithmetic functions keep no state and run anywhere.
//
//   request["did"] = Util::DeviceId();
//   engine::Color tint = Util::GetColorByCode(item.colour);   // white when it is no colour
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/OnceCallback.h"

namespace vintor::Util {

// What the engine reports (stable across runs), the model, the user-visible name, and the
// English name of the system language ("English").
std::string DeviceId();
std::string DeviceModel();
std::string DeviceName();
std::string DeviceLanguage();
// None until GetAdvertisingId has had an answer (which may be the empty text).
std::optional<std::string> AdvertisingId();
// Answers with the kept id at once when there is one; otherwise asks the platform and
// answers, in a later frame, with what it said (kept from then on). Two calls before the
// first answer ask twice. The callback may be empty.
void GetAdvertisingId(OnceCallback<void(const std::string&)> callback);
// Tests: no kept id, as at a fresh start.
void ForgetAdvertisingId();
inline bool IsIPhoneX() { return false; }
inline bool IsIpad() { return false; }
// Whether an app with that package id can be launched; false off Android and on any failure.
bool IsAppInstalled(std::string_view packageId);

// Hex digits without "#": RGB, RGBA, RRGGBB or RRGGBBAA, in either case; alpha 1 when not
// given. Anything else (a "#" of its own included) is white.
engine::Color GetColor(std::string_view hex);
// White for the empty text too.
engine::Color GetColorByCode(std::string_view hex);
// An HTML colour: "#" and hex digits as GetColor takes them; none for anything else.
std::optional<engine::Color> ParseHtmlColor(std::string_view code);
// Eight upper-case hex digits RRGGBBAA (each component x 255, rounded half to even, clamped).
std::string GetRGBAColorString(engine::Color colour);

// The UI's virtual height, and the width that gives at the screen's aspect.
inline float uiScreenHeight() { return 720.0f; }
float uiScreenWidth();
// The virtual width less the panel's width, truncated.
std::int32_t GetActualPanelWidth(std::int32_t width);
engine::Vector2 GetScale(std::int32_t panelWidth);

// Launch arithmetic of the coin arcs: horizontal and vertical launch speeds, gravity.
float AngleOfProjectile(float vox, float voy);
engine::Vector2 GetTrajectoryCoordinate(float x, float vox, float voy, float g);
std::int32_t GetNumCoins(float vox);
std::int32_t GetIntervalLength(float vox, float voy, float g);
// A new vector from the components; the first argument is not read.
inline engine::Vector3 UpdateVector3(engine::Vector3, float x, float y, float z) { return {x, y, z}; }
inline engine::Vector4 UpdateVector4(engine::Vector4, float x, float y, float z, float w) { return {x, y, z, w}; }

}  // namespace vintor::Util
