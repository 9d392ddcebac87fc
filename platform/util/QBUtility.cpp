/*
 * Works out widget sizes and positions, display texts and device facts from the arguments and from
 * engine, device and profile data, with no changing state kept between calls. The sizing helpers
 * first return the widget to its picture's own size, so repeated calls do not build on an earlier
 * result. Both date helpers choose their text through byDay, which compares local calendar days.
 * Calls into Java are confined to GetKeyboardHeight, which answers 0 when they throw.
 */
#include "platform/util/QBUtility.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/ui/Tweener.h"
#include "framework/CompositeFormat.h"
#include "framework/Etcetera.h"
#include "framework/UtilDevice.h"
#include "framework/UtilTime.h"

namespace quenbrook {

namespace {

using engine::ui::Widget;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

// The widget at its picture's size, then at the given sizes where they are above 0.
void sizeToPicture(Widget& widget, int texHeight, int texWidth) {
  widget.makePixelPerfect();
  if (texHeight > 0) widget.setHeight(texHeight);
  if (texWidth > 0) widget.setWidth(texWidth);
}

std::int64_t localDay(std::int64_t unixSeconds) {
  std::int64_t seconds = vintor::Util::LocalTime(unixSeconds).seconds;
  // Integer division truncates toward zero, so a negative time that is not a whole number of days
  // needs one less. For -1 second the quotient is 0 and the result -1, the day before day 0; for
  // -86,400 the quotient is already -1 and nothing is taken off.
  return seconds / 86'400 - (seconds % 86'400 < 0 ? 1 : 0);
}

// 0 for today, 1 for yesterday, anything else otherwise.
std::int64_t daysAgo(std::int64_t unixSeconds) {
  // Counts calendar days, not spans of 24 hours: 23:59 last night is 1 day ago at 00:01. A moment
  // dated tomorrow gives -1, which byDay treats like an earlier day and shows as a date.
  return localDay(vintor::Util::CurrentUTCTimestamp()) - localDay(unixSeconds);
}

// Today's text, "Yesterday", or an earlier day's text, of the moment's local time.
template <class Today, class Earlier>
std::string byDay(std::int64_t unixSeconds, Today today, Earlier earlier) {
  const vintor::DateTime local = vintor::Util::LocalTime(unixSeconds);
  switch (daysAgo(unixSeconds)) {
    case 0:
      return today(local);
    case 1:
      return "Yesterday";
    default:
      return earlier(local);
  }
}

// Turns a null reference into an exception, so GetKeyboardHeight can chain its calls without a
// test after each one.
sdk::android::JavaRef present(sdk::android::JavaRef ref) {
  if (!ref) throw sdk::android::JavaError("null reference");
  return ref;
}

}  // namespace

void QBUtility::ResizeToWidth(Widget& widget, int desiredWidth, int texHeight, int texWidth) {
  sizeToPicture(widget, texHeight, texWidth);
  const int width = widget.width(), height = widget.height();
  // Skips the division for an empty widget; only the desired width is then set. A 200 by 100
  // picture brought to width 50 has aspect 2 and gets height 25.
  if (width > 0 && height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    widget.setHeight(rounded(static_cast<float>(desiredWidth) / aspect));
  }
  widget.setWidth(desiredWidth);
}

void QBUtility::ResizeToHeight(Widget& widget, int desiredHeight, int texHeight, int texWidth) {
  sizeToPicture(widget, texHeight, texWidth);
  const int width = widget.width(), height = widget.height();
  if (width > 0 && height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The same 200 by 100 picture brought to height 50 gets width 100.
    widget.setWidth(rounded(static_cast<float>(desiredHeight) * aspect));
  }
  widget.setHeight(desiredHeight);
}

void QBUtility::ResizeTexture(Widget& texture, float desiredHeight, float desiredWidth, bool shoulScaleUp,
                              bool resizeHeightOnly) {
  texture.makePixelPerfect();
  auto wants = [shoulScaleUp](float desired, int current) {
    // An equal size wants no change, and a larger one is taken only when scaling up is allowed.
    return desired < static_cast<float>(current) || (desired > static_cast<float>(current) && shoulScaleUp);
  };
  if (texture.height() > 0 && wants(desiredHeight, texture.height())) {
    // The width is set first because its formula needs the height from before this step.
    texture.setWidth(rounded(static_cast<float>(texture.width()) * desiredHeight / static_cast<float>(texture.height())));
    texture.setHeight(rounded(desiredHeight));
  }
  // Starts from the size the height step left. A picture 400 wide and 200 high, with desired
  // height 100 and width 150, first becomes 200 by 100 and then 150 by 75. When scaling up, this
  // step may grow the height past the desired one, as the width is settled last.
  if (!resizeHeightOnly && texture.width() > 0 && wants(desiredWidth, texture.width())) {
    texture.setHeight(rounded(static_cast<float>(texture.height()) * desiredWidth / static_cast<float>(texture.width())));
    texture.setWidth(rounded(desiredWidth));
  }
}

void QBUtility::AspectResizeTexture(Widget& sprite, float desiredHeight, float desiredWidth, bool fitToHeight,
                                    bool scaleUp, int texHeight, int texWidth) {
  sprite.makePixelPerfect();
  if (texHeight == -1) texHeight = sprite.height();
  if (texWidth == -1) texWidth = sprite.width();
  // Guards the two divisions below; the widget then keeps its pixel-perfect size.
  if (texHeight <= 0 || texWidth <= 0) return;
  const float ratio = static_cast<float>(texWidth) / static_cast<float>(texHeight);
  const engine::Vector2 byHeight{ratio * desiredHeight, desiredHeight};
  const engine::Vector2 byWidth{desiredWidth, desiredWidth / ratio};
  engine::Vector2 size;
  // For a picture twice as wide as high and a 100 by 100 box, byHeight is 200 by 100 and byWidth
  // is 100 by 50. Fitting by height gives the first, or the second with scaleUp, since 200 exceeds
  // the box. Fitting by width gives the second, or the first with scaleUp, since 50 falls short of
  // it.
  if (fitToHeight) {
    size = scaleUp && byHeight.x > desiredWidth ? byWidth : byHeight;
  } else {
    size = scaleUp && byWidth.y < desiredHeight ? byHeight : byWidth;
  }
  sprite.setSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void QBUtility::FadeToolkitWidget(engine::GameObject& object, float duration, float alpha, float delay,
                                  std::function<void()> callback) {
  engine::Handle<engine::ui::AlphaTween> tween = engine::ui::AlphaTween::begin(object, duration, alpha);
  // Without a tween nothing fades and the callback is not called.
  if (!tween) return;
  if (!tween->enabled()) {
    // A fade of no duration is over inside begin, without running finished handlers.
    if (callback) callback();
    return;
  }
  tween->delay = delay;
  tween->method = engine::ease::Method::EaseInOut;
  if (callback) tween->onFinished.add(std::move(callback));
}

engine::Vector3 QBUtility::KeepVisible(engine::GameObject& child, const engine::Camera& camera, float width,
                                       float height) {
  engine::Transform& transform = child.transform();
  const engine::Transform* parent = transform.parent();
  auto toWorld = [parent](engine::Vector3 local) { return parent ? parent->transformPoint(local) : local; };
  const engine::Vector3 local = transform.localPosition();
  engine::Vector3 corner = camera.worldToViewportPoint(toWorld({local.x + width / 2, local.y + height / 2, local.z}));
  // Returns the shift that brings a coordinate back to the nearer edge: -0.2 gives 0.2, 1.3 gives
  // -0.3, and anything from 0 to 1 gives 0.
  auto overshoot = [](float v) { return v < 0 ? -v : v > 1 ? 1 - v : 0.0f; };
  // The shift is measured at the corner but applied to the child's own position, so the corner
  // lands on the edge. Only x and y change; z goes back through the camera as it came.
  engine::Vector3 viewport = camera.worldToViewportPoint(toWorld(local));
  viewport.x += overshoot(corner.x);
  viewport.y += overshoot(corner.y);
  const engine::Vector3 world = camera.viewportToWorldPoint(viewport);
  // setLocalPosition works in the parent's space, so the world point is converted back; without a
  // parent the two are the same.
  const engine::Vector3 moved = parent ? parent->inverseTransformPoint(world) : world;
  transform.setLocalPosition(moved);
  return moved;
}

int QBUtility::GetKeyboardHeight() {
  try {
    sdk::android::AndroidPlatform& platform = vintor::Etcetera::Platform();
    if (!platform.isAndroid()) return 0;
    using sdk::android::asObject;
    sdk::android::JavaRef activity = present(asObject(
        platform.findClass(sdk::android::AndroidPlatform::kPlayerClass)->get(
            sdk::android::AndroidPlatform::kCurrentActivityField)));
    sdk::android::JavaRef view =
        present(asObject(present(asObject(activity->call("getWindow", {})))->call("getDecorView", {})));
    // The bridge builds an object by calling the class's constructor, "<init>" as in JNI.
    sdk::android::JavaRef frame = present(asObject(platform.findClass("android.graphics.Rect")->call("<init>", {})));
    // Android writes the visible area into the Rect passed in, so the height is read from frame
    // afterwards. A screen 1920 high with a visible frame of 1200 gives 720.
    view->call("getWindowVisibleDisplayFrame", {frame});
    return engine::Application::screenHeight() - sdk::android::asInt(frame->call("height", {}));
  } catch (const std::exception&) {
    // A failed step looks the same to the caller as a hidden keyboard.
    return 0;
  }
}

std::string QBUtility::GetDateDisplayString(std::int64_t unixSeconds) {
  return byDay(unixSeconds, vintor::Util::ShortTimeText, vintor::Util::ShortDateText);
}

std::string QBUtility::GetLongDateDisplayString(std::int64_t unixSeconds) {
  return byDay(
      unixSeconds, [](const vintor::DateTime&) { return std::string("Today"); }, vintor::Util::LongDateText);
}

std::string QBUtility::GetModeString(GameMode mode, int numPlayersInTeam) {
  switch (mode) {
    case GameMode::Solo:
      return "Player vs Bot";
    case GameMode::Local:
      return "Player vs Player";
    case GameMode::Multi_Single:
      return "1 vs 1";
    case GameMode::Multi_Team: {
      // A team size of 0 gives "2 vs 2", and 3 gives "3 vs 3".
      std::string team = std::to_string(numPlayersInTeam == 0 ? 2 : numPlayersInTeam);
      return team + " vs " + team;
    }
    default:
      return "";
  }
}

void QBUtility::GetGamePlayeModeDesc(int playMode, std::string& desc, std::string& iconName) {
  switch (static_cast<QBGamePlayMode>(playMode)) {
    case QBGamePlayMode::ePlayWithFriends:
      desc = "Play with friends", iconName = "friends_icon";
      return;
    case QBGamePlayMode::eOnline:
      desc = "Online", iconName = "online_icon";
      return;
    case QBGamePlayMode::eSinglePlayer:
      desc = "Single Player", iconName = "single_player_icon";
      return;
    case QBGamePlayMode::eSingleDevice:
      desc = "Single Device", iconName = "local_mode_icon";
      return;
  }
  // Reached by codes that match no case. The label equals that of eSingleDevice but the icon
  // differs; both outputs are written on every path.
  desc = "Single Device", iconName = "icon_Friends_off";
}

bool QBUtility::IsValidImage(const std::string& filePath) {
  static const std::array<std::string_view, 7> signatures = {
      std::string_view("BM"),           std::string_view("GIF"),
      std::string_view("\x89PNG", 4),   std::string_view("II\x2A", 3),
      std::string_view("MM\x2A", 3),    std::string_view("\xFF\xD8\xFF\xE0", 4),
      std::string_view("\xFF\xD8\xFF\xE1", 4)};
  std::ifstream file(filePath, std::ios::binary);
  if (!file) return false;
  char head[10] = {};
  file.read(head, sizeof head);
  // Limits the view to the bytes really read, so the zero padding of a short file is never
  // compared.
  const std::string_view read(head, static_cast<std::size_t>(file.gcount()));
  for (std::string_view signature : signatures) {
    // substr stops at the end of a short read, so a file shorter than a signature, or an empty
    // one, cannot match it. Only the opening bytes count: a file damaged further on still passes.
    if (read.substr(0, signature.size()) == signature) return true;
  }
  return false;
}

engine::Vector3 QBUtility::GetPosRelativeTo(const Widget& childWidget, const Widget& parentWidget, const std::string& dir,
                                            engine::Vector2 offset) {
  const float pw = static_cast<float>(parentWidget.width()), ph = static_cast<float>(parentWidget.height());
  const float chw = static_cast<float>(childWidget.width());
  const float x = offset.x, y = offset.y;
  // These line the child's side edge up with the parent's, and the offset moves it inward on both
  // sides. With parent width 200, child width 80 and x 10, leftX is -50 and rightX is 50. The
  // plain "right" direction adds x instead and gives 70.
  const float leftX = x - pw / 2 + chw / 2, rightX = pw / 2 - chw / 2 - x;
  const float above = y + ph * 0.65f, below = -ph * 0.65f - y;
  if (dir == "left") return {leftX, 0, 0};
  if (dir == "right") return {x + pw / 2 - chw / 2, 0, 0};
  if (dir == "top") return {x, y + ph * 0.5f, 0};
  if (dir == "bottom") return {x, y - ph * 0.65f, 0};
  if (dir == "top_left" || dir == "left_top") return {leftX, above, 0};
  if (dir == "top_right" || dir == "right_top") return {rightX, above, 0};
  if (dir == "bottom_left" || dir == "left_bottom") return {leftX, below, 0};
  if (dir == "bottom_right" || dir == "right_bottom") return {rightX, below, 0};
  // Names are matched exactly, including case.
  return {0, 0, 0};
}

std::string QBUtility::SupportRequestBody() {
  const std::string playerId = PlayerProfile::Id().value_or("");
  const std::string version = engine::Application::version();
  // The values follow the placeholder numbers, so adding or moving one means renumbering the text.
  // The version fills both {7} and {8}, and a missing or empty player id is written as "NA".
  return vintor::CompositeFormat(
      "\n\nThe following is some diagnostic information for us to better assist you.\nUser Name: {0}\n"
      "UTC TIME : {1}\nGame : Pellmarsh\nDevice Model : {2}\nDid : {3}\nGraphics Memory Size : {4}\n"
      "Operating System : {5}\nSystem Memory Size : {6}\nApp version : {7}({8})\nPID : {9}\n)",
      {PlayerProfile::UserName().value_or(""), vintor::Util::DefaultDateTimeText(vintor::Util::FromUnixTimestamp(vintor::Util::CurrentUTCTimestamp())),
       vintor::Util::DeviceModel(), vintor::Util::DeviceId(), std::to_string(engine::Application::graphicsMemorySize()),
       engine::Application::operatingSystem(), std::to_string(engine::Application::systemMemorySize()), version,
       version, playerId.empty() ? "NA" : playerId});
}

void QBUtility::SendSupportRequest(const std::string& header) {
  // The body is built on each call, so the time and device figures are those of the moment the
  // composer opens.
  vintor::Etcetera::ShowEmailCompose(QBConstants::Current().SUPPORT_EMAIL, "[Android] Quenbrook Support - " + header + " ",
                                     SupportRequestBody(), false);
}

}  // namespace quenbrook
