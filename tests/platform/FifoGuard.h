#pragma once
// A FIFO where a reader looks for a file, and a guard that keeps a reader that would block
// on it from hanging the test.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

// Makes a FIFO and, while the guard lives, unblocks whoever opens it for reading after
// 5 s (it opens the FIFO as a writer and closes it again): a test that would block on it
// fails (Blocked()) instead of hanging.
class FifoGuard {
 public:
  explicit FifoGuard(const QString& path) : path_(QFile::encodeName(path)) {
    made_ = mkfifo(path_.constData(), 0600) == 0;
    watcher_ = std::thread([this] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!done_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      while (!done_) {
        blocked_ = true;
        const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~FifoGuard() {
    done_ = true;
    watcher_.join();
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;
  bool Made() const { return made_; }
  bool Blocked() const { return blocked_; }

 private:
  QByteArray path_;
  bool made_ = false;
  std::atomic<bool> done_{false};
  std::atomic<bool> blocked_{false};
  std::thread watcher_;
};

