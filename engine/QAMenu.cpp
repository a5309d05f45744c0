/*
 * Keeps the quick-access entries in a 1-based list and carries them to and from a tab-separated
 * text file. The count is held apart from the vector, which has spare elements, so SetQAMenuCount
 * must make room before a new entry is written. Loading appends line by line, while saving
 * rewrites the file from the list. A new entry goes to an open editor through the installed link,
 * otherwise into list and file.
 */
#include "engine/QAMenu.h"

#include <QFile>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/Win1252.h"

namespace engine {

QVector<QAMenuItem> QAMenuItems{QAMenuItem()};

namespace {

int count = 0;

void tellFileFailure(const QString& path, const QString& what) {
  ShowApologyWarning(QStringLiteral("die Datei\r\n") + path + QStringLiteral("\r\n") + what);
}

QString storable(QString field) {
  field.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return field;
}

}  // namespace

int QAMenuCount() { return count; }

int QAMenuCapacity() { return int(QAMenuItems.size()) - 1; }

// Eleven entries give (11 + 9) / 10 * 10 = 20 places, so 21 elements with the unused 0.
void SetQAMenuCount(int n) {
  if (n < 0) n = 0;
  const int capacity = (n + 9) / 10 * 10;
  if (capacity != QAMenuCapacity()) QAMenuItems.resize(capacity + 1);
  // Going from 12 to 9 entries, the resize drops 11 and 12 and this loop blanks 10, so a later
  // growth finds no old text there.
  for (int i = n + 1; i <= count && i <= capacity; ++i) QAMenuItems[i] = QAMenuItem();
  count = n;
}

// Missing Tabs leave the later fields empty; on false, item is untouched.
bool ParseQAMenuLine(const QString& line, QAMenuItem& item) {
  const QString trimmed = platform::Trim(line);
  if (trimmed.isEmpty()) return false;
  const qsizetype tab1 = trimmed.indexOf(u'\t');
  item.Text = platform::Trim(tab1 < 0 ? trimmed : trimmed.left(tab1));
  const QString rest = tab1 < 0 ? QString() : trimmed.mid(tab1 + 1);
  const qsizetype tab2 = rest.indexOf(u'\t');
  item.Command = platform::Trim(tab2 < 0 ? rest : rest.left(tab2));
  item.Icon = platform::Trim(tab2 < 0 ? QString() : rest.mid(tab2 + 1));
  return true;
}

QString QAMenuLine(const QAMenuItem& item) {
  return storable(item.Text) + u'\t' + storable(item.Command) + u'\t' + storable(item.Icon);
}

// The list is not emptied first, so a second call doubles the entries.
bool LoadQAMenu() {
  const QString path = platform::programFileForRead(QString::fromLatin1(QAMenuFile));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    tellFileFailure(path, QStringLiteral("konnte nicht geladen werden."));
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Asked before close(), which can reset the error. Lines read before a failure still enter the
  // list.
  const bool failed = file.error() != QFileDevice::NoError;
  file.close();
  const QString text = platform::decodeTextFile(bytes);
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    QAMenuItem item;
    if (!ParseQAMenuLine(line, item)) continue;
    SetQAMenuCount(count + 1);
    QAMenuItems[count] = item;
  }
  if (failed) {
    tellFileFailure(path, QStringLiteral("konnte nicht geladen werden."));
    return false;
  }
  return true;
}

bool SaveQAMenu() {
  QString text;
  for (int i = 1; i <= count; ++i) text += QAMenuLine(QAMenuItems[i]) + QStringLiteral("\r\n");
  const QString path = platform::programFileForWrite(QString::fromLatin1(QAMenuFile));
  if (!platform::writeFileAtomic(path, text.toUtf8())) {
    tellFileFailure(path, QStringLiteral("konnte nicht gespeichert werden."));
    return false;
  }
  platform::trace(QStringLiteral("saved"), path);
  return true;
}

void AddQAMenuItem(const QString& Command, const QString& Text, const QString& Icon) {
  if (qaMenuEditorLink().EditorOpen()) {
    qaMenuEditorLink().AddItem(Command, Text, Icon);
    return;
  }
  SetQAMenuCount(count + 1);
  QAMenuItems[count] = QAMenuItem{Text, Command, Icon};
  SaveQAMenu();
}

QAMenuEditorLink::~QAMenuEditorLink() = default;
void QAMenuEditorLink::AddItem(const QString&, const QString&, const QString&) {}

namespace {
QAMenuEditorLink* installedLink = nullptr;
}

QAMenuEditorLink& qaMenuEditorLink() {
  static QAMenuEditorLink quiet;
  return installedLink ? *installedLink : quiet;
}

// The link must outlive its installation, as only the pointer is held.
void setQAMenuEditorLink(QAMenuEditorLink* link) { installedLink = link; }

}  // namespace engine
