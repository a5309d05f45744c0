/*
 * Reads the currency table from its text file and writes it back. Loading decodes the bytes,
 * parses them line by line and puts a new table into the shared Currencies pointer; saving formats
 * that table and swaps the file in as a whole. Parser and writer mirror each other, so a change to
 * the line format has to be made in both.
 */
#include "tools/modCurrency.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/Win1252.h"
#include "tools/modConvert.h"

namespace tools {

namespace {
const QString FileName = QStringLiteral("Currency.ini");
}

QString FormatRelation(double Value) {
  // Independent of the user's locale: "." as decimal point, up to 15 significant digits.
  const QString text = QString::number(Value, 'G', 15);
  // The blank stands where a minus sign would be.
  return Value < 0 ? text : u' ' + text;
}

CUnitTable ParseCurrencies(const QString& Text) {
  CUnitTable table;
  for (QString line : Text.split(u'\n')) {
    // Splitting at the line feed leaves the carriage return behind; files with bare line feeds
    // work too.
    if (line.endsWith(u'\r')) line.chop(1);
    if (platform::Trim(line).isEmpty()) continue;
    CUnit unit;
    const qsizetype tab1 = line.indexOf(u'\t');
    if (tab1 < 0) {
      unit.Name = platform::Trim(line);
    } else {
      unit.Name = platform::Trim(line.left(tab1));
      // For "USD", Tab, "EUR", Tab, " 0.9" the Tabs are at 3 and 7: the base is the three
      // characters from 4, the relation all that follows 7.
      const qsizetype tab2 = line.indexOf(u'\t', tab1 + 1);
      if (tab2 < 0) {
        unit.BaseUnit = platform::Trim(line.mid(tab1 + 1));
      } else {
        unit.BaseUnit = platform::Trim(line.mid(tab1 + 1, tab2 - tab1 - 1));
        unit.Relation = platform::Val(line.mid(tab2 + 1));
      }
    }
    table.Add(unit, unit.Name);
  }
  return table;
}

// A base currency read from a line without Tabs is written with both, an empty base and its
// relation, and parses back to the same entry.
QByteArray CurrencyFileBytes(const CUnitTable& Table) {
  QString text;
  for (const CUnit& unit : Table)
    text += unit.Name + u'\t' + unit.BaseUnit + u'\t' + FormatRelation(unit.Relation) + QStringLiteral("\r\n");
  text += QStringLiteral("\r\n");
  return text.toUtf8();
}

void LoadCurrencies() {
  QByteArray bytes;
  const QString path = platform::programFileForRead(FileName);
  // An unreadable file counts as empty text, so Currencies still becomes a table and not null.
  if (!platform::readFile(path, bytes)) bytes.clear();
  Currencies = std::make_shared<CUnitTable>(ParseCurrencies(platform::decodeTextFile(bytes)));
}

bool SaveCurrencies() {
  const CUnitTable empty;
  // With no table loaded, the file gets just the closing empty line.
  const QByteArray bytes = CurrencyFileBytes(Currencies ? *Currencies : empty);
  const QString path = platform::programFileForWrite(FileName);
  // The new table goes to a temporary file that replaces the old one only when complete.
  QSaveFile file(path);
  // When no temporary file can be made, opening fails and the old file is not written to directly.
  file.setDirectWriteFallback(false);
  // Unbuffered, so that a write the disk cuts short is seen before the commit.
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  // A short count is a failure as well as -1; the commit is then skipped and the temporary file
  // dropped.
  if (ok) ok = file.write(bytes) == bytes.size();
  if (ok) ok = file.commit();
  else file.cancelWriting();
  if (ok) {
    platform::trace(QStringLiteral("saved"), path);
    return true;
  }
  // A short write can leave no error code, so the message falls back to the general write error.
  const int error = file.error() == QFileDevice::NoError ? int(QFileDevice::WriteError) : int(file.error());
  engine::engineHost().ShowMessage(
      {.Text = engine::GetApology() + QStringLiteral("die Datei \"") + QDir::toNativeSeparators(path) +
               QStringLiteral("\" konnte nicht gespeichert werden (Fehler ") + QString::number(error) + u')',
       .Title = QStringLiteral("|"),
       .Icon = engine::IconWarning,
       .Buttons = platform::MbOk,
       .Critical = true});
  return false;
}

}  // namespace tools
