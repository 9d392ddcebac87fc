/*
 * Runs a loop that starts an image download, suspends until its callback reports, and then either
 * hands the picture over and ends or sleeps and asks again with the same arguments. Callback and
 * routine meet only in a shared answer, made anew for each attempt.
 */
#include "chat/screens/PictureRetry.h"

#include <variant>

#include "platform/downloads/FileDownloader.h"

namespace quenbrook {

engine::Routine FetchPictureUntilItArrives(std::string fileName, std::string url, std::string folder,
                                           std::function<void(std::shared_ptr<engine::Texture>)> onPicture) {
  for (;;) {
    // Shared with the downloader's callback, which may outlive this routine's frame.
    struct Answer {
      bool heard = false;
      std::shared_ptr<engine::Texture> picture;
    };
    auto answer = std::make_shared<Answer>();
    FileDownloader::DownloadFile(fileName, url, FileType::Image,
                                 FileDownloader::Callback([answer](bool ok, const std::string&, const FileObject& file) {
                                   const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
                                   if (ok && texture) answer->picture = *texture;
                                   // Set on failure too, and after the picture, so the wait ends
                                   // on either outcome with the result in place.
                                   answer->heard = true;
                                 }),
                                 0, "", folder);
    auto heard = engine::waitUntil([answer] { return answer->heard; });
    co_await heard;
    if (answer->picture) {
      onPicture(answer->picture);
      co_return;
    }
    co_await engine::waitSeconds(kPictureRetrySeconds);
  }
}

}  // namespace quenbrook
