#pragma once
// The app's data folders as the quiz names them: the internal one is the engine's persistent
// data folder, asked once and kept; there is no external one, so it is the internal one too.
//
//   std::filesystem::path file = std::filesystem::path(PathHolder::SavePath()) / "share.png";
// Main thread only.
#include <string>

namespace jollivo::bekora {

class PathHolder {
 public:
  static const std::string& androidLocalDirPath();
  static const std::string& androidExternalDirPath();
  static const std::string& SavePath() { return androidLocalDirPath(); }
  // Asked again on the next use (a test's own data folder).
  static void Forget();

 private:
  static inline std::string local_, external_;
};

}  // namespace jollivo::bekora
