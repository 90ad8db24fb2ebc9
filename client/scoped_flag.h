// A flag that is set for as long as the object lives, and then has its earlier value again
// (so that scopes may nest).
//
//   const ScopedFlag busy(busy_);  // busy_ is true until the end of the block
#pragma once

class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), earlier_(flag) { flag_ = true; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = earlier_; }

 private:
  bool& flag_;
  bool earlier_;
};
