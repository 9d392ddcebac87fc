#pragma once
// Files the app shows from URLs (pictures, short texts, audio, videos), fetched by a file
// name into a cache folder and read from there afterwards without the network; a path that
// is not a web URL is read from the app's resources instead.
//
// Guarantees:
// - One download per file name at a time: a request for a name that is being fetched joins
//   it (its own URL, type, delay and folder are ignored) and every caller is answered with
//   the same file; the same callback given twice is answered once.
// - A file is kept in the cache only from a complete 2xx reply (a picture only when it
//   decodes), written beside its place and renamed into it; an error body is never kept nor
//   answered as a success.
// - Every caller of a fetch is answered exactly once: with the file, or with a failure when
//   the fetch fails, the file does not decode or the fetch is stopped by its time limit
//   (its delay plus 100 seconds), unless it took its callback back first.
// - Offline, a cached file is still answered; without one the caller gets a failure at once.
// - A file name is used as it stands only when it is a bare name (no separator, not "." or
//   ".."); any other name is kept under its SHA-1, so no name leads outside the folder.
//
//   FileDownloader::DownloadFile(SHA1Encode(url), url, FileType::Image,
//       FileDownloader::Callback([](bool ok, const std::string&, const FileObject& file) { ... }));
//
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/Event.h"
#include "engine/Texture.h"

namespace quenbrook {

enum class FileType { Audio = 0, Video = 1, Image = 2, Text = 3 };

// Image: the texture; Text: the text; Audio: the clip's encoded bytes; Video: none (the
// answer's name is then the cached file's path).
using FileObject = std::variant<std::monostate, std::shared_ptr<engine::Texture>, std::string>;

class FileDownloaderJob;

class FileDownloader {
 public:
  using Function = std::function<void(bool success, const std::string& name, const FileObject& file)>;
  // A callback with an identity, so that it can be given twice or taken back.
  using FileCallback = std::shared_ptr<const Function>;
  static FileCallback Callback(Function function) { return std::make_shared<const Function>(std::move(function)); }

  // fileHash is not used. An empty fileRoot means the engine's cache folder.
  static void DownloadFile(const std::string& fileName, const std::string& fileURL, FileType fileType,
                           FileCallback callback, float delay = 0, const std::string& fileHash = "",
                           const std::string& fileRoot = "");

  // A resource path's object: a file in the data or cache folder is read from there, anything
  // else from the app's resources by the path without its extension.
  static FileObject GetObjectFromResources(const std::string& filePath, FileType fileType);
  // None for empty bytes or bytes that are no picture.
  static std::shared_ptr<engine::Texture> GetTextureFromBytes(const std::string& data);
  // The file: URL of a local path.
  static std::string GetFileURL(const std::string& path);
  // The path of a file name in a folder (the cache folder for an empty one).
  static std::string CachePath(const std::string& fileName, const std::string& fileRoot);
  // The folder downloaded pictures are kept in: "<temporary cache>/Quenbrook/Images".
  static std::string ImagesRootPath();

  // Takes the job of that name's callbacks away and forgets it (it still runs).
  static void RemoveDownloadForKey(const std::string& key);
  static void RemoveCallbackForKey(const std::string& key);
  static void RemoveCallbackForKey(const std::string& key, const FileCallback& callback);

  // Every finished file: (success, file name, file).
  static engine::Event<bool, std::string, FileObject>& OnFileDownloaded();

  // The fetches under way, by file name.
  static std::map<std::string, std::shared_ptr<FileDownloaderJob>>& DownloadsInProgress();
};

}  // namespace quenbrook
