/*
 * Turns a request for a named file into either a cached download or an immediate read of a local
 * file or app resource. DownloadFile makes that choice: a web URL goes to a FileDownloaderJob,
 * which works on after the call returns, while any other path is answered before it returns. The
 * jobs share one map keyed by file name, which is how a second request finds a running fetch and
 * how callbacks are taken back later. CachePath gives the job and the offline check the same
 * location for a name.
 */
#include "platform/downloads/FileDownloader.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Threads.h"
#include "framework/FileText.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"
#include "framework/UtilPictures.h"
#include "platform/downloads/FileDownloaderJob.h"

namespace quenbrook {

namespace fs = std::filesystem;

namespace {

// Backslash counts as a separator on every platform, and a NUL byte is refused because it would
// cut the path short in system calls.
bool isBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing; a folder is not a regular file and also gives false.
bool fileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

// The map is built on first use, so code that runs during static initialisation elsewhere can
// already reach it.
std::map<std::string, std::shared_ptr<FileDownloaderJob>>& FileDownloader::DownloadsInProgress() {
  static std::map<std::string, std::shared_ptr<FileDownloaderJob>> jobs;
  return jobs;
}

engine::Event<bool, std::string, FileObject>& FileDownloader::OnFileDownloaded() {
  static engine::Event<bool, std::string, FileObject> event;
  return event;
}

// "cat.png" stays "cat.png" in the folder, whereas "pets/cat.png" contains a separator and is
// stored under the hash of that whole string.
std::string FileDownloader::CachePath(const std::string& fileName, const std::string& fileRoot) {
  const std::string folder = fileRoot.empty() ? engine::Application::temporaryCachePath() : fileRoot;
  const std::string name = isBareName(fileName) ? fileName : vintor::Util::SHA1Encode(fileName);
  return (fs::path(folder) / name).string();
}

std::string FileDownloader::ImagesRootPath() {
  // Read each time: the folder follows the app's cache folder should that be configured again.
  return (fs::path(engine::Application::temporaryCachePath()) / "Quenbrook" / "Images").string();
}

void FileDownloader::DownloadFile(const std::string& fileName, const std::string& fileURL, FileType fileType,
                                  FileCallback callback, float delay, const std::string& /*fileHash*/,
                                  const std::string& fileRoot) {
  engine::assertMainThread("FileDownloader::DownloadFile");
  if (fileName.empty()) return;
  auto& jobs = DownloadsInProgress();
  if (fileURL.starts_with("http")) {
    const bool offline = engine::Application::internetReachability() == engine::Reachability::NotReachable;
    // Offline with a cached file, the request carries on to a job, since the loaders look in the
    // cache before they touch the network.
    if (offline && !fileExists(CachePath(fileName, fileRoot))) {
      if (callback) (*callback)(false, "", FileObject{});
      OnFileDownloaded().raise(false, fileName, FileObject{});
      jobs.erase(fileName);
      return;
    }
    if (auto running = jobs.find(fileName); running != jobs.end()) {
      running->second->AddCallback(callback);
      return;
    }
    auto job = std::make_shared<FileDownloaderJob>(fileName, fileType, fileURL, fileRoot, delay);
    job->AddCallback(callback);
    // The job is registered before it starts, so that its entry is there to be removed when it
    // finishes. It must also already be owned by a shared_ptr, because StartDownload calls
    // shared_from_this.
    jobs[fileName] = job;
    job->StartDownload();
    return;
  }
  FileObject file = GetObjectFromResources(fileURL, fileType);
  // Success means that the variant holds something: an empty text file still counts as found,
  // since it yields an empty string and not the monostate.
  const bool exists = !std::holds_alternative<std::monostate>(file);
  if (callback) (*callback)(exists, "", file);
  OnFileDownloaded().raise(exists, fileName, file);
  jobs.erase(fileName);
}

FileObject FileDownloader::GetObjectFromResources(const std::string& filePath, FileType fileType) {
  const std::string resource = vintor::Util::StripExtensions(filePath);
  // A file counts as local only if it exists and lies inside the data or cache folder; any other
  // path is treated as a resource name, even when a file exists there.
  const bool local = fileExists(filePath) && (vintor::IsInsideFolder(filePath, engine::Application::persistentDataPath()) ||
                                              vintor::IsInsideFolder(filePath, engine::Application::temporaryCachePath()));
  try {
    switch (fileType) {
      case FileType::Image:
        if (local) {
          if (auto texture = GetTextureFromBytes(vintor::ReadTextFile(filePath).value_or(""))) return texture;
          return {};
        }
        if (auto texture = vintor::Util::GetTexture(resource)) return texture;
        return {};
      case FileType::Text: {
        std::optional<std::string> text = local ? vintor::ReadTextFile(filePath) : engine::Resources::loadText(resource);
        if (text) return *text;
        return {};
      }
      case FileType::Audio:
      case FileType::Video:
        if (auto bytes = engine::Resources::loadText(resource)) return *bytes;
        return {};
    }
  } catch (const std::exception&) {
    // A file that is there but cannot be read is no object.
  }
  // Reached after a caught exception, so the caller sees the same empty object as for a missing
  // file.
  return {};
}

std::shared_ptr<engine::Texture> FileDownloader::GetTextureFromBytes(const std::string& data) {
  if (data.empty()) return nullptr;
  return engine::Texture::fromImageBytes(data);
}

// A relative path is resolved against the working directory; if that fails, the path is used as
// given, because fs::absolute returns an empty one on error.
std::string FileDownloader::GetFileURL(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return "file://" + (error ? path : absolute.string());
}

// The callbacks are cleared first because the running routine keeps the job alive after its entry
// is gone, and would otherwise still answer them. A later request for the key starts a new job
// beside the old one.
void FileDownloader::RemoveDownloadForKey(const std::string& key) {
  auto& jobs = DownloadsInProgress();
  auto found = jobs.find(key);
  if (found == jobs.end()) return;
  found->second->ClearCallbacks();
  jobs.erase(found);
}

void FileDownloader::RemoveCallbackForKey(const std::string& key) {
  auto& jobs = DownloadsInProgress();
  if (auto found = jobs.find(key); found != jobs.end()) found->second->ClearCallbacks();
}

// Callbacks match by pointer, so the caller must pass the same FileCallback it gave; wrapping the
// same function again makes a different one.
void FileDownloader::RemoveCallbackForKey(const std::string& key, const FileCallback& callback) {
  auto& jobs = DownloadsInProgress();
  if (auto found = jobs.find(key); found != jobs.end()) found->second->RemoveCallback(callback);
}

}  // namespace quenbrook
