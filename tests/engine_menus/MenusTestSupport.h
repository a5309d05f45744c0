#pragma once
// A message host that records the figure's bubbles, and a fresh program folder per test.
#include <QDir>
#include <QFile>
#include <QStringList>

#include "TestSupport.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "platform/Paths.h"

namespace menustest {

class RecordingHost : public engine::QuietEngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << Request.Text;
    return platform::IdOk;
  }
  QStringList messages;
};

// A new empty program folder (and user data folder) for one test.
inline QString freshProgramFolder(const QString& name) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/") + name + QStringLiteral("/");
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  platform::setProgramFolder(folder);
  QDir(platform::userDataFolder()).removeRecursively();
  engine::CommandBlocks.clear();
  engine::CommandBlocks.push_back(engine::CommandBlock());
  return folder;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace menustest
