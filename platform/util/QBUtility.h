#pragma once
// Stateless helpers the screens share: widget sizing and fading, the keyboard's height, date
// and game-mode texts, link markup for chat text, the picture-file test, tooltip placement
// and the support e-mail.
//
// Sizes are whole UI pixels: a size worked out as a fraction is rounded to the nearest
// (halves to even) where the helper says so, truncated elsewhere.
//
//   label->setText(QBUtility::Linkify(message.Message));   // outside text is escaped
//   QBUtility::AspectResizeTexture(*picture, 100, 100, false, false);
//
// Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/catalogue/GameModes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Widget.h"

namespace quenbrook {

class QBUtility {
 public:
  // The link colour of chat text.
  static constexpr const char* LinkColor = "1B4EE3FF";

  // The widget at its picture's size (then texHeight and texWidth where above 0), scaled to
  // the desired width with its aspect kept; the height is rounded.
  static void ResizeToWidth(engine::ui::Widget& widget, int desiredWidth, int texHeight, int texWidth);
  // The same to the desired height; the width is rounded.
  static void ResizeToHeight(engine::ui::Widget& widget, int desiredHeight, int texHeight, int texWidth);
  // The widget at its picture's size, brought down to the desired height (up to it too with
  // shoulScaleUp), then unless resizeHeightOnly likewise to the desired width, its aspect
  // kept; each size rounded.
  static void ResizeTexture(engine::ui::Widget& texture, float desiredHeight, float desiredWidth, bool shoulScaleUp,
                            bool resizeHeightOnly);
  // The picture (of texHeight x texWidth, -1 for the widget's own size after it was made
  // pixel-perfect) fitted into the box by height or by width, its aspect kept; with scaleUp a
  // fit that would leave the box's other side overflowing (by height) or short (by width)
  // fits the other side instead. Sizes truncated.
  static void AspectResizeTexture(engine::ui::Widget& sprite, float desiredHeight, float desiredWidth, bool fitToHeight,
                                  bool scaleUp, int texHeight = -1, int texWidth = -1);
  // Tweens the alpha of the object's widget to `alpha` over `duration` after `delay`, easing
  // in and out, then
  // calls the callback (when given); with no duration the alpha is set and the callback
  // called at once.
  static void FadeToolkitWidget(engine::GameObject& object, float duration, float alpha, float delay,
                                std::function<void()> callback);
  // The screen height less the height of the app's visible display frame on Android; 0 off
  // Android and whenever a step fails.
  static int GetKeyboardHeight();

  // The local short time on today's local date, "Yesterday" on yesterday's, else the local
  // short date.
  static std::string GetDateDisplayString(std::int64_t unixSeconds);
  // "Today", "Yesterday", else the local long date.
  static std::string GetLongDateDisplayString(std::int64_t unixSeconds);
  // "Player vs Bot", "Player vs Player", "1 vs 1", "N vs N" (2 for no team size); empty for
  // other modes.
  static std::string GetModeString(GameMode mode, int numPlayersInTeam);
  // A game's play-mode code to its label and icon sprite.
  static void GetGamePlayeModeDesc(int playMode, std::string& desc, std::string& iconName);

  // Chat text as label markup, its links tappable, underlined and blue: when the text starts
  // with "http://" or "https://", every web address; else, when it holds an e-mail address,
  // every address (as "mailto:"); else every web address ("http://" put before those
  // without a scheme). All the text is escaped, so it cannot open or close tags of its own.
  static std::string Linkify(std::string_view text);

  // Whether the file begins like a BMP, GIF, PNG, TIFF or JPEG picture; false when it cannot
  // be read.
  static bool IsValidImage(const std::string& filePath);

  // A tooltip's offset from its parent's centre for a direction ("left", "top_right", ...);
  // (0, 0, 0) for an unknown one.
  static engine::Vector3 GetPosRelativeTo(const engine::ui::Widget& childWidget, const engine::ui::Widget& parentWidget,
                                          const std::string& dir, engine::Vector2 offset);

  // Moves the child so that its upper-right corner (local position plus half of width and
  // height) stays inside the camera's viewport: the corner's overshoot past 0 or 1 on each
  // axis shifts the child's viewport position back; the result is set as the child's local
  // position and returned.
  static engine::Vector3 KeepVisible(engine::GameObject& child, const engine::Camera& camera, float width,
                                     float height);

  // Opens the e-mail composer for a plain-text mail to the support address with the local
  // player's name and id and this device's diagnostics.
  static void SendSupportRequest(const std::string& header);
  // The mail's body as SendSupportRequest writes it.
  static std::string SupportRequestBody();
};

}  // namespace quenbrook
