#pragma once
// A picture fetched through the file downloader until it arrives: a failed answer (or one
// without a picture) is asked again 0.5 s later, with no limit. It runs as a routine of the
// component that shows the picture, so populating that component again (which stops its
// routines) or deactivating it ends the retries; an answer that comes after that finds
// nobody waiting.
//
//   startRoutine(FetchPictureUntilItArrives(url, url, folder, [this](auto t) { show(t); }), kPictureRoutine);
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/Texture.h"

namespace quenbrook {

inline constexpr double kPictureRetrySeconds = 0.5;

engine::Routine FetchPictureUntilItArrives(std::string fileName, std::string url, std::string folder,
                                           std::function<void(std::shared_ptr<engine::Texture>)> onPicture);

}  // namespace quenbrook
