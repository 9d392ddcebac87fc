#pragma once
// The zone-and-room client's settings file: one flat XML element whose children are the
// settings, each at most once; unknown children are ignored.
//
//   <zoneRoom>
//     <host>127.0.0.1</host>  <port>9933</port>  <zone>Quiz</zone>
//     <useEncryption>true</useEncryption>  <caFile>ca.pem</caFile>
//   </zoneRoom>
//
// host and port are needed; caFile (relative to the file's folder unless absolute) is
// needed with encryption and read at once. The five XML entities are decoded.
//
// Any thread.
#include <filesystem>
#include <string>

#include "sdk/zoneroom/ZoneRoomClient.h"

namespace sdk::zoneroom {

// Empty on success; otherwise why the file gives no settings.
std::string readConfigFile(const std::filesystem::path& file, ConnectionSettings& out);

}  // namespace sdk::zoneroom
