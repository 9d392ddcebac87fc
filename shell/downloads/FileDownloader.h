#pragma once
// Files the app shows from URLs, fetched by a file name into a cache folder. Only what
// start-up asks for is here: a download request, which until the downloads of the app shell
// come is not fetched and answers its caller once, with failure.
//
//   FileDownloader::DownloadFile(name, url, FileType::Image, FileDownloader::Callback([](bool ok, auto&, auto&) { ... }));
//
// Main thread.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/Event.h"
#include "engine/Texture.h"

namespace quenbrook {

enum class FileType { Audio = 0, Video = 1, Image = 2, Text = 3 };

// Image: the texture; Text: the text; Audio: the clip's encoded bytes; Video: none.
using FileObject = std::variant<std::monostate, std::shared_ptr<engine::Texture>, std::string>;

class FileDownloader {
 public:
  using Function = std::function<void(bool success, const std::string& name, const FileObject& file)>;
  using FileCallback = std::shared_ptr<const Function>;
  static FileCallback Callback(Function function) { return std::make_shared<const Function>(std::move(function)); }

  // fileHash is not used. An empty fileRoot means the engine's cache folder.
  static void DownloadFile(const std::string& fileName, const std::string& /*fileURL*/, FileType /*fileType*/,
                           FileCallback callback, float /*delay*/ = 0, const std::string& /*fileHash*/ = "",
                           const std::string& /*fileRoot*/ = "") {
    OnFileDownloaded().raise(false, fileName, {});
    if (callback && *callback) (*callback)(false, fileName, {});
  }

  // Every finished file: (success, file name, file).
  static engine::Event<bool, std::string, FileObject>& OnFileDownloaded() {
    static engine::Event<bool, std::string, FileObject> event;
    return event;
  }
};

}  // namespace quenbrook
