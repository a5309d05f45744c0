#pragma once
// A fresh notes store in a folder of its own, a host that records the figure's bubbles,
// a guard for FIFOs, and small file helpers.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "engine/EngineHost.h"
#include "notes/NotesStore.h"
#include "shell/modRegTools.h"
#include "tests/platform/FifoGuard.h"

namespace notestest {

class RecordingHost : public engine::EngineHost {
 public:
  QStringList texts;
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    texts << Request.Text;
    return platform::IdOk;
  }
  void ShowAlternatives(const QString&, platform::AnswerIcon, const engine::AlternativesList&, const QString&, bool, int,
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

using ::FifoGuard;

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
