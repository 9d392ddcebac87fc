#pragma once
// The wait before each retry of something that keeps failing (a picture download, a stream
// that broke): half a second, then twice the wait before, never more than 30 s; Reset() after
// a success starts again from half a second. Plain value; the owner's thread.
//
//   RetryBackoff backoff;
//   backoff.Next();   // 0.5, then 1, 2, 4 ... 30, 30
namespace engine {

class RetryBackoff {
 public:
  static constexpr double First = 0.5;
  static constexpr double Longest = 30.0;

  double Next() {
    wait_ = wait_ == 0 ? First : (wait_ * 2 < Longest ? wait_ * 2 : Longest);
    return wait_;
  }
  void Reset() { wait_ = 0; }

 private:
  double wait_ = 0;
};

}  // namespace engine
