#pragma once
// The two notices of the update and maintenance checks, as plain values copied from the
// wire: an update notice (a minimum app version per game and device, forced or soft) and a
// maintenance notice (its times are carried, never compared with a clock).
//
// Plain values; any thread.
#include <cstdint>
#include <string>

#include "backend/proto/Protos/maintenance.pb.h"

namespace quenbrook {

// Numbered like the wire's DeviceType.
enum class QBDeviceType { ANDROID = 0, IOS = 1 };

namespace core {

enum class QBUpdateType { FORCED = 0, SOFT = 1, NONE = 10 };

namespace models {

struct QBUpdateInfo {
  explicit QBUpdateInfo(const api::UpdateInfo& info)
      : gameId(info.gameid()), message(info.message()), dataAsJson(info.dataasjson()), minVersion(info.minversion()),
        updateType(info.type() == api::SOFT ? QBUpdateType::SOFT : QBUpdateType::FORCED), deviceType(static_cast<QBDeviceType>(info.device())) {}

  std::string gameId;
  std::string message;
  std::string dataAsJson;
  std::string minVersion;
  QBUpdateType updateType;
  QBDeviceType deviceType;
};

struct QBMaintenanceInfo {
  explicit QBMaintenanceInfo(const api::MaintenanceActivity& activity)
      : gameId(activity.gameid()), startTime(activity.starttime()), endTime(activity.endtime()),
        quitGame(activity.quitgame()), message(activity.message()), dataAsJson(activity.dataasjson()) {}

  std::string gameId;
  int64_t startTime;
  int64_t endTime;
  bool quitGame;
  std::string message;
  std::string dataAsJson;
};

}  // namespace models
}  // namespace core
}  // namespace quenbrook
