#pragma once
// Profile pictures and other remote images, fetched by URL (or by a social-network user id)
// once and kept in the cache folder, so that afterwards they come from the device.
//
// Guarantees:
// - One download per key (the URL, or the user id) at a time: a second request while one is
//   pending takes it over, its completion replacing the first one's (which is then abandoned,
//   never called), and gets the same job.
// - A picture is cached only when its download answered 2xx with a whole body that decodes
//   as PNG or JPEG; the cache file is named by the SHA-1 of the URL, written to a temporary
//   file and renamed into place. A cached file that no longer decodes is deleted.
// - The current completion is answered once: with the picture, or with none when the device
//   is offline, the fetch failed, the reply was an error, the bytes are no picture, or the
//   download was killed (after 100 s) or failed on a file error. RemoveCallbackForKey is
//   how a requester that went away asks for no answer (its completion is abandoned).
// Main thread: requests, downloads (as jobs) and callbacks. Decoding runs on the worker pool.
//
//   FacebookPictureDownloader::DownloadPictureFromURL(url, [row](const auto& picture) {
//     if (picture) row->setTexture(picture);
//   });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Texture.h"
#include "framework/Job.h"
#include "framework/OnceCallback.h"

namespace vintor {

struct PictureDownloaderSettings {
  // The social network's picture service.
  std::string graphHost = "graph.facebook.com";
};

using PictureDone = OnceCallback<void(const std::shared_ptr<engine::Texture>&)>;

// One download: a job running LoadImage, abandoned after 100 seconds.
class PictureDownloaderJob : public std::enable_shared_from_this<PictureDownloaderJob> {
 public:
  static constexpr float kKillAfterSeconds = 100.0f;

  std::string m_FacebookID;  // downloads by user id
  std::string m_AvatarURL;   // downloads by URL
  PictureDone callback;  // replaced by a newer requester; used up once answered

  const std::shared_ptr<Job>& DownloaderJob() const { return m_Job; }
  void StartDownload();
  void OnDownloadComplete(bool killed);

  // "https://<graph host>/<id>/picture" (the id escaped); "" for an empty id.
  static std::string GetFacebookPictureURLFromID(std::string_view userId);

 private:
  static engine::Routine LoadImage(std::shared_ptr<PictureDownloaderJob> self);
  void Answer(const std::shared_ptr<engine::Texture>& picture);
  void Unregister();
  bool Abandoned() const;

  std::shared_ptr<Job> m_Job;
};

class FacebookPictureDownloader {
 public:
  // The folder of the cache inside the cache folder.
  static constexpr const char* kCacheFolder = "fbcache";

  static void Configure(PictureDownloaderSettings settings);
  static PictureDownloaderSettings Settings();

  // The job serving the URL, or none (an empty URL: no answer; offline: the completion gets
  // none at once).
  static std::shared_ptr<Job> DownloadPictureFromURL(const std::string& url, PictureDone callback);
  // The same, keyed by the social network's user id.
  static void DownloadPicture(const std::string& userId, PictureDone callback);
  // The packaged picture "UIFaces/<name>", or none; nothing at all for an empty name. A name
  // with a path in it is no packaged picture.
  static void GetLocalPicture(const std::string& pictureName, PictureDone callback);
  static bool IsPictureAlreadyDownloaded(const std::string& url);
  // Forgets the pending download (it goes on; a later request starts another).
  static void RemoveDownloadForKey(const std::string& key);
  // The pending download goes on and fills the cache, but answers no one.
  static void RemoveCallbackForKey(const std::string& key);
  // Notes the time in the device store ("fb_cache_cleared_timestamp"), then deletes the files
  // directly in that folder of the cache folder. Never raises.
  static void ClearFBCache(const std::string& folderName);

  // The cache file of a URL.
  static std::string CachePath(const std::string& url);

 private:
  friend class PictureDownloaderJob;
  static std::map<std::string, std::shared_ptr<PictureDownloaderJob>>& m_DownloadsInProgress();
  static std::shared_ptr<Job> Request(const std::string& key, bool byId, PictureDone callback);
};

}  // namespace vintor
