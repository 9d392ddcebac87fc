#pragma once
// A disk that is full for this process while the object lives: every write of a byte to a
// file fails with EFBIG (the file-size limit is 0), whoever the process runs as. Folders can
// still be made and files opened, as on a real full disk.
#include <sys/resource.h>

#include <csignal>

namespace vintor::testing {

class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace vintor::testing
