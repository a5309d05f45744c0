#pragma once
// A fresh notes store in a folder of its own, a host that records the figure's bubbles,
// a guard for FIFOs, and small file helpers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/EngineHost.h"
#include "notes/NotesStore.h"
#include "shell/modRegTools.h"

namespace notestest {

class RecordingHost : public engine::EngineHost {
 public:
  QStringList texts;
  int ShowMessage(const QString& Text, const QString&, int, int, bool, bool) override {
    texts << Text;
    return 1;
  }
  void ShowAlternatives(const QString&, int, const engine::AlternativesList&, const QString&, bool, int,
                        const QString&, bool) override {}
  void ShowWelcome() override {}
  void Minimize() override {}
  void ClockOn() override {}
  void ShowMenu() override {}
  void Quit() override {}
  void StopInput() override {}
  void ShowStopWatch() override {}
};

// Installs a recording host and starts an empty store (default categories only).
struct FreshStore {
  QTemporaryDir dir;
  RecordingHost host;
  QString path;
  FreshStore() {
    engine::setEngineHost(&host);
    shell::DeleteRegEntry(notes::NoteCategoriesKey(), QString());
    notes::InitNotesIn(dir.path() + QStringLiteral("/Notes"));
    path = notes::NotesPath();
  }
  ~FreshStore() { engine::setEngineHost(nullptr); }
};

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

inline QByteArray fromHex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace notestest
