#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {
namespace {

std::function<bool(const QString&)>& writeCheck() {
  static std::function<bool(const QString&)> check;
  return check;
}

}  // namespace

void setWriteCheck(std::function<bool(const QString& path)> fails) { writeCheck() = std::move(fails); }

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error) {
  if (writeCheck() && writeCheck()(path)) {
    if (error)
      *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: Auf dem Datenträger ist kein Platz.")
                   .arg(QDir::toNativeSeparators(path));
    return false;
  }
  const QFileInfo info(path);
  QDir().mkpath(info.absolutePath());
  QSaveFile file(path);
  // QSaveFile writes to a temporary file in the same folder, fsyncs and renames on commit.
  file.setDirectWriteFallback(false);
  // Unbuffered: a write that the disk cut short (disk full, size limit) is seen here. Through
  // the buffer the short write got lost at the commit, which then put a truncated file in
  // place of the old one.
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (ok) ok = file.write(data) == data.size();
  if (ok) ok = file.commit();
  else file.cancelWriting();
  if (!ok && error)
    *error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString());
  return ok;
}

bool readFile(const QString& path, QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  data = file.readAll();
  return file.error() == QFileDevice::NoError;
}

}  // namespace platform
