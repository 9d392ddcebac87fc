#pragma once
// One shared download per file name into a cache folder. Start-up asks it only for the
// signed-in player's avatar picture; the fetching itself (HTTP, the cache rules, merged
// requests, the kill guard) comes with the downloads of the app shell. Until then a
// request is not fetched and its callback, when given, hears failure once.
//
//   FileDownloader::Instance().DownloadFile("p-1.png", url, FileType::Image, nullptr, 0, "", root);
//
// Main thread only.
#include <any>
#include <functional>
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

enum class FileType { Image = 0, Audio = 1, Text = 2, Binary = 3 };

class FileDownloader : public vintor::Replaceable<FileDownloader> {
 public:
  // (success, file name, the decoded file or none)
  using Callback = std::function<void(bool, const std::string&, const std::any&)>;

  virtual ~FileDownloader() = default;

  // fileRoot: the cache folder, the temporary cache folder when empty; fileHash is unused.
  virtual void DownloadFile(const std::string& fileName, const std::string& /*fileURL*/, FileType /*fileType*/,
                            Callback callback, float /*delay*/, const std::string& /*fileHash*/,
                            const std::string& /*fileRoot*/) {
    if (callback) callback(false, fileName, {});
  }
};

}  // namespace quenbrook
