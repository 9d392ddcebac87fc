#pragma once
// The file names of the quiz's share images, which hold a deck's name and, on the challenge's
// result, a name from another player's link: a name of letters, digits, '_', '-' and '.' (no
// "..", no separator, at most kMaxLength characters) stays as it is; any other becomes the
// SHA-1 of its text with ".png", so the image capture (social/ImageCaptureManager.h) keeps it
// in the device's data folder.
//
//   ShareImageName("BKR_Challenge_Animals_2026-12-29-14-20-00.png");   // as it stands
//   ShareImageName("BKR_Challenge_Result_../../x_1.png");              // "3f7a....png"
//
// Any thread.
#include <string>
#include <string_view>

namespace jollivo::bekora {

inline constexpr size_t kMaxShareImageNameLength = 120;

std::string ShareImageName(std::string_view wanted);
// The local time as the share images carry it: "yyyy-MM-dd-HH-mm-ss", or "yyyy-MM-dd" for a date.
std::string ShareImageTime(bool withTime = true);

}  // namespace jollivo::bekora
