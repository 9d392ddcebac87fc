#pragma once
// The statuses the jollivo process ends with, as `jollivo --help` lists them.
//
//   engine::quitWithStatus(ExitCodes::StartUpFailed);
namespace quenbrook {

struct ExitCodes {
  // The run ended: quit by the player, a signal, or its --seconds were up.
  static constexpr int Ran = 0;
  // The settings could not be read, or the renderer or the backend channel could not be set up.
  static constexpr int BadSettings = 2;
  // Start-up failed (the backend could not be reached or the sign-in failed) and the player chose Quit.
  static constexpr int StartUpFailed = 3;
};

}  // namespace quenbrook
