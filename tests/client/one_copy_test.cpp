/*
 * Tests of OneCopyLock, where a thread stands in for the copy that is already running. OtherCopy's
 * thread takes the lock, records First(), sets ready_, and keeps the lock until end_ is set. The
 * constructor waits for ready_, so First() already holds the thread's answer when it returns. End
 * sets end_ and joins the thread, so the thread's lock has gone out of scope by the time End
 * returns.
 */
#include "client/one_copy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Another copy, played by a thread of its own: a lock is held by the thread that took it.
class OtherCopy {
 public:
  // thread_ is assigned in the body, after both events were made by their member initializers, so
  // the thread never sees a null event.
  OtherCopy() {
    thread_ = std::thread([this] {
      const OneCopyLock lock;
      first_ = lock.First();
      SetEvent(ready_);
      WaitForSingleObject(end_, INFINITE);
    });
    WaitForSingleObject(ready_, INFINITE);
  }
  // With manual-reset events and the joinable check, this second End after a test's own End sets
  // an event that is already set and joins nothing.
  ~OtherCopy() { End(); }
  void End() {
    SetEvent(end_);
    if (thread_.joinable()) thread_.join();
  }
  bool First() const { return first_; }

 private:
  HANDLE ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE end_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool first_ = false;
  std::thread thread_;
};

TEST(OneCopyTest, OnlyTheFirstCopyIsFirst) {
  OtherCopy running;
  ASSERT_TRUE(running.First());
  const OneCopyLock second;
  EXPECT_FALSE(second.First());
}

TEST(OneCopyTest, AStartWhileTheRunningCopyEndsTakesOverOnceItHasEnded) {
  auto running = std::make_unique<OtherCopy>();
  OneCopyLock second;
  ASSERT_FALSE(second.First());
  std::thread ending([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    running->End();
  });
  // Expected to return true once End releases the other lock, about 300 ms later.
  EXPECT_TRUE(second.WaitToBeFirst());
  EXPECT_TRUE(second.First());
  ending.join();
}

}  // namespace
