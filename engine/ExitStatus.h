#pragma once
// What the process reports when it ends. A run that simply stops (quit, a signal, its time
// up) ends with 0; a part of the app that quits because something failed says so with the
// status the process is to end with, and the app's main returns it.
//
//   engine::quitWithStatus(3);       // Application::quit(), and the process ends with 3
//   return engine::exitStatus();
//
// Any thread.
namespace engine {

// Application::quit(), remembering `status` for the end of the run (the last one asked wins).
void quitWithStatus(int status);
// 0 until quitWithStatus; Application::reset() puts it back to 0.
int exitStatus();
void resetExitStatus();

}  // namespace engine
