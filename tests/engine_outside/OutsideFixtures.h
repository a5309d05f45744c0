#pragma once
// Fixtures of the tests of the actions that reach outside: recording programs that stand
// in for the browser, the mail program and the opener, and desktop entries in the
// sandbox's data folder (the only one GIO is given).
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <ostream>

#include "TestSupport.h"
#include "platform/AtomicFile.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace outsidetest {

inline QString sandbox() { return testsupport::sandboxDir(); }

// A program that appends each of its arguments, each ended by a NUL, to Record.
inline QString makeRecorder(const QString& name, const QString& record) {
  const QString dir = sandbox() + QStringLiteral("/bin");
  QDir().mkpath(dir);
  const QString path = dir + u'/' + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '" + record.toUtf8() + "'\nprintf '\\n' >> '" +
          record.toUtf8() + ".done'\n");
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

// The arguments a recorder got on its first run; waits up to five seconds for it.
inline QStringList recorded(const QString& record) {
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(record + QStringLiteral(".done")) && t.elapsed() < 5000) QThread::msleep(20);
  QFile f(record);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<nicht gestartet>")};
  QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
  if (!args.isEmpty()) args.removeLast();
  return args;
}

// Points GIO at the sandbox only and makes its names German.
inline void isolateDesktop() {
  const QString share = sandbox() + QStringLiteral("/share");
  QDir().mkpath(share + QStringLiteral("/applications"));
  qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
  qputenv("LANGUAGE", "de");
  qputenv("LC_ALL", "de_DE.UTF-8");
  qunsetenv("XDG_CURRENT_DESKTOP");
}

inline void writeEntry(const QString& id, const QByteArray& body) {
  platform::writeFileAtomic(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/") + id,
                            "[Desktop Entry]\nType=Application\n" + body);
}

}  // namespace outsidetest
