#pragma once
// An app version as the update check compares it: only its first two "."-separated parts
// count (1.4.9 is 1.4), and they compare as numbers, so 1.10 is newer than 1.9.
//
//   QBVersion("1.9").CompareTo(QBVersion("1.10")) < 0
//
// A text without two numeric parts ("1", "1.x", "") is not a version: IsValid() is false
// and it compares with nothing (CompareTo gives nullopt). Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

namespace quenbrook::core::models {

class QBVersion {
 public:
  explicit QBVersion(std::string text);

  const std::string& Text() const { return text_; }
  // The first two parts joined by "." again; empty when the text is not a version.
  const std::string& MinVersion() const { return minVersion_; }
  bool IsValid() const { return valid_; }

  // Negative, 0 or positive as this version is older than, equal to or newer than the
  // other; nullopt when either is not a version.
  std::optional<int> CompareTo(const QBVersion& other) const;

 private:
  std::string text_;
  std::string minVersion_;
  bool valid_ = false;
  uint64_t major_ = 0, minor_ = 0;
};

}  // namespace quenbrook::core::models
