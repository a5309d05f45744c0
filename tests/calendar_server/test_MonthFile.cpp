// Month files: every version is read, version 10003 is written with every field, the
// numbered backup, atomic replacement, and what happens to damaged files.
#include "CalendarFixture.h"
#include "calendar_server/BackupWrite.h"

#include <QFileInfo>

#include <functional>

#include <unistd.h>

using namespace caltest;

namespace {

// One month with a series record, a plain record and a link, in the layout of `version`.
// The written form (version 10003) is the same month with every field of the newer
// versions at its empty value, booleans as 255.
QByteArray monthBytes(int version, bool asWritten) {
  const bool flagsAndTags = version >= 10001, inMonth = version >= 10002, project = version >= 10003;
  const quint8 yes = asWritten ? 255 : 1;
  Bytes b;
  b.l(asWritten ? 10003 : version);
  // series record, ID 5
  b.by(1).l(5).s("Zahnarzt M\xfcller").s("Bohrer mitbringen").s("Gesundheit").by(yes).by(0).l(-900);
  if (flagsAndTags) b.l(6).l(2).s("PlannedEnd").s("TaskData").s("38353,5").s("").s("AppointmentPicture").s("/tmp/a.png");
  else if (asWritten) b.l(0).l(0);
  if (project) b.s("Praxis");
  else if (asWritten) b.s("");
  b.by(2).d(0.375).d(0.4375).d(at(2026, 5, 4)).d(at(2026, 5, 25)).by(asWritten ? 255 : 7).l(calWeekly).l(1).l(0).l(
      calMonday | calThursday);
  if (inMonth) b.l(3);
  else if (asWritten) b.l(0);
  // plain record with an empty title, ID 2
  b.by(1).l(2).l(0).s("").l(asWritten ? 0 : -4).by(0).by(yes).l(0);
  if (flagsAndTags) b.l(0).l(0);
  else if (asWritten) b.l(0).l(0);
  if (project) b.s("");
  else if (asWritten) b.s("");
  b.by(asWritten ? 1 : 9).d(at(2026, 5, 3, 10)).d(at(2026, 5, 3, 11));
  // link record, ID 3, standing for ID 12 of June
  b.by(2).l(3).l(202606).l(12);
  b.by(0);
  return b.b;
}

}  // namespace

class MonthFileTest : public CalendarTest {};

TEST_F(MonthFileTest, EveryVersionIsReadAndWrittenBackAsVersion10003) {
  for (const int version : {10000, 10001, 10002, 10003}) {
    SCOPED_TRACE(version);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(monthPath(202605), monthBytes(version, false));
    const CalendarPtr c = open();
    const FilePtr f = c->GetFileByNumber(202605, false);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->LoadFailed());
    ASSERT_EQ(f->Appointments()->Count(), 3);

    const AppointmentPtr s = f->Appointments()->Item(QStringLiteral("5"));
    EXPECT_EQ(s->AppointmentType(), 1);
    EXPECT_EQ(s->ID(), 5);
    EXPECT_EQ(s->File(), 202605);
    EXPECT_EQ(s->Title(), QStringLiteral("Zahnarzt Müller"));
    EXPECT_EQ(s->Notes(), QStringLiteral("Bohrer mitbringen"));
    EXPECT_EQ(s->Category(), QStringLiteral("Gesundheit"));
    EXPECT_TRUE(s->AllDay());
    EXPECT_FALSE(s->Remind());
    EXPECT_EQ(s->RemindAt(), -900);
    EXPECT_EQ(s->Flags(), version >= 10001 ? 6 : 0);
    EXPECT_EQ(s->TagsCount(), version >= 10001 ? 2 : 0);
    if (version >= 10001) {
      EXPECT_EQ(s->TagName(1), QStringLiteral("PlannedEnd"));
      EXPECT_EQ(s->TagData(1), QStringLiteral("38353,5"));
      EXPECT_EQ(s->TagName(2), QString());
      EXPECT_EQ(s->TagType(2), QStringLiteral("AppointmentPicture"));
    }
    EXPECT_EQ(s->Project(), version >= 10003 ? QStringLiteral("Praxis") : QString());
    const auto rule = std::dynamic_pointer_cast<DateTimeSerial>(s->DateTime());
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->StartDateTime(), 0.375);
    EXPECT_EQ(rule->EndDateTime(), 0.4375);
    EXPECT_EQ(rule->SeriesStartDateTime(), at(2026, 5, 4));
    EXPECT_EQ(rule->SeriesEndDateTime(), at(2026, 5, 25));
    EXPECT_TRUE(rule->Eternal());
    EXPECT_EQ(rule->RepetitionMode(), calWeekly);
    EXPECT_EQ(rule->n(), 1);
    EXPECT_EQ(rule->Weekdays(), calMonday | calThursday);
    EXPECT_EQ(rule->InMonth(), version >= 10002 ? 3 : 0);

    const AppointmentPtr p = f->Appointments()->Item(QStringLiteral("2"));
    EXPECT_EQ(p->Title(), QString());
    EXPECT_EQ(p->DateTime()->DateTimeType(), 1);
    EXPECT_EQ(p->DateTime()->StartDateTime(), at(2026, 5, 3, 10));

    const AppointmentPtr l = f->Appointments()->Item(3);
    EXPECT_EQ(l->AppointmentType(), 2);
    EXPECT_EQ(l->OutsideID(), 3);
    EXPECT_EQ(l->OutsideFile(), 202605);
    EXPECT_EQ(l->ID(), 12);
    EXPECT_EQ(l->File(), 202606);
    EXPECT_FALSE(l->Exists());

    f->setChanged(true);
    c->Save();
    EXPECT_EQ(readAll(monthPath(202605)), monthBytes(version, true));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(MonthFileTest, AFileWithOnlyTheVersionIsAnEmptyMonth) {
  writeAll(monthPath(202605), Bytes().l(10003).by(0).b);
  const CalendarPtr c = open();
  const FilePtr f = c->GetFileByNumber(202605, false);
  EXPECT_EQ(f->Appointments()->Count(), 0);
  EXPECT_FALSE(f->LoadFailed());
}

TEST_F(MonthFileTest, ADamagedFileKeepsWhatWasReadAndIsNeverWrittenBack) {
  // One good record, then a record type that does not exist.
  QByteArray bytes = Bytes().l(10003).by(1).l(1).s("Gut").s("").s("").by(0).by(0).l(0).l(0).l(0).s("").by(1).d(
                                at(2026, 5, 3, 10)).d(at(2026, 5, 3, 11)).b;
  bytes.append(char(7));
  writeAll(monthPath(202605), bytes);
  const CalendarPtr c = open();
  const FilePtr f = c->GetFileByNumber(202605, false);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Schwerwiegender Fehler:\r\nDie Monatsdatei \"%1\" konnte nicht geladen werden.")
                             .arg(monthPath(202605)));
  EXPECT_TRUE(f->LoadFailed());
  ASSERT_EQ(f->Appointments()->Count(), 1);
  EXPECT_EQ(f->Appointments()->Item(1)->Title(), QStringLiteral("Gut"));

  make(c, QStringLiteral("Neu"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();
  c->Save();
  EXPECT_EQ(readAll(monthPath(202605)), bytes) << "the damaged file must stay as it is on disk";
  EXPECT_EQ(messages.size(), 2) << "the refusal is reported once";
}

TEST_F(MonthFileTest, BackupTakesTheFirstFreeNumberAndIsDeletedAfterTheSave) {
  const QString path = monthPath(202605);
  EXPECT_EQ(BackupWrite::backupName(path), path + QStringLiteral(".1"));
  writeAll(path + QStringLiteral(".1"), "left over");
  EXPECT_EQ(BackupWrite::backupName(path), path + QStringLiteral(".2"));

  const CalendarPtr c = open();
  make(c, QStringLiteral("Eins"), at(2026, 5, 3, 10), at(2026, 5, 3, 11));
  c->Save();
  make(c, QStringLiteral("Zwei"), at(2026, 5, 4, 10), at(2026, 5, 4, 11));
  c->Save();
  EXPECT_EQ(readAll(path + QStringLiteral(".1")), QByteArray("left over"));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".2")));
  EXPECT_TRUE(messages.isEmpty());
}

// A save cut off by a kill leaves the old file's backup name beside the new file. When the
// month (or the task file) is next read whole, what such saves left goes; beside a file that
// could not be read, or in place of a missing one, it stays.
TEST_F(MonthFileTest, LeftoverBackupsBesideAFileReadWholeGoAtItsLoad) {
  const QString may = monthPath(202605), june = monthPath(202606), july = monthPath(202607);
  const QString tasks = dataPath + QStringLiteral("/tasks.ktf");
  {
    const CalendarPtr c = open();
    make(c, QStringLiteral("Mai"), at(2026, 5, 3, 10), at(2026, 5, 3, 11));
    auto task = c->Task();
    task->setTitle(QStringLiteral("Aufgabe"));
    task->NotifyChange();
    c->Save();
  }
  writeAll(may + QStringLiteral(".1"), "Stand davor");
  writeAll(may + QStringLiteral(".3"), "Stand noch davor");
  writeAll(may + QStringLiteral(".defekt.1"), "beiseitegelegt");
  writeAll(tasks + QStringLiteral(".1"), "Stand davor");
  const QByteArray damaged = Bytes().l(10003).by(7).b;
  writeAll(june, damaged);
  writeAll(june + QStringLiteral(".1"), "Stand davor");
  writeAll(july + QStringLiteral(".1"), "ohne Monatsdatei");

  const CalendarPtr c = open();
  for (const Long k : {202605, 202606, 202607}) c->GetFileByNumber(k, false);
  EXPECT_EQ(c->IncompleteTasks().Count(), 1);
  QStringList left = QDir(dataPath).entryList(QDir::Files);
  left.sort();
  EXPECT_EQ(left, (QStringList{QStringLiteral("202605.kmf"), QStringLiteral("202605.kmf.defekt.1"),
                               QStringLiteral("202606.kmf"), QStringLiteral("202606.kmf.1"),
                               QStringLiteral("202607.kmf.1"), QStringLiteral("tasks.ktf")}));
  EXPECT_EQ(readAll(july + QStringLiteral(".1")), QByteArray("ohne Monatsdatei"));
  EXPECT_EQ(messages.size(), 1) << "the damaged June is reported";
}

TEST_F(MonthFileTest, TheOldFileIsReplacedWholeNotOverwrittenInPlace) {
  const QString path = monthPath(202605);
  const CalendarPtr c = open();
  make(c, QStringLiteral("Eins"), at(2026, 5, 3, 10), at(2026, 5, 3, 11));
  c->Save();
  const QByteArray before = readAll(path);
  // A second name of the old file shows whether its bytes were touched.
  const QString observer = dataPath + QStringLiteral("/observer");
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(observer).constData()), 0);
  make(c, QStringLiteral("Zwei"), at(2026, 5, 4, 10), at(2026, 5, 4, 11));
  c->Save();
  EXPECT_EQ(readAll(observer), before);
  EXPECT_NE(readAll(path), before);
  const QStringList left = QDir(dataPath).entryList(QDir::Files);
  EXPECT_EQ(left, (QStringList{QStringLiteral("202605.kmf"), QStringLiteral("observer")}));
}

TEST_F(MonthFileTest, AFailedSaveKeepsTheChangeMarksSoTheNextSaveWritesAgain) {
  const CalendarPtr c = open();
  const AppointmentPtr a = make(c, QStringLiteral("Eins"), at(2026, 5, 3, 10), at(2026, 5, 3, 11));
  c->Save();
  a->setTitle(QStringLiteral("Geändert"));
  a->NotifyChange();
  // The data folder is gone and a plain file stands in its place: nothing can be written.
  const QString aside = dataPath + QStringLiteral(".aside");
  ASSERT_TRUE(QDir().rename(dataPath, aside));
  writeAll(dataPath, "kein Ordner");
  c->Save();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Die Monatsdatei \"%1\" konnte nicht gespeichert werden. Es besteht die Gefahr, "
                                        "dass Daten verloren gehen.")
                             .arg(monthPath(202605)));
  EXPECT_TRUE(a->Changed());
  QFile::remove(dataPath);
  ASSERT_TRUE(QDir().rename(aside, dataPath));
  c->Save();
  EXPECT_FALSE(a->Changed());
  const CalendarPtr again = open();
  EXPECT_EQ(again->GetAppointment(202605, 1)->Title(), QStringLiteral("Geändert"));
}

// Texts are stored one Windows-1252 byte per character: the codes 0x80 to 0x9F are the
// typographic characters of that code page, not Latin-1's control codes.
TEST_F(MonthFileTest, TextsAreReadAndWrittenAsWindows1252) {
  const auto month = [](const QByteArray& title) {
    return Bytes().l(10003).by(1).l(1).s(title).s("").s("").by(0).by(0).l(0).l(0).l(0).s("").by(1).d(
        at(2026, 5, 3, 10)).d(at(2026, 5, 3, 11)).by(0).b;
  };
  const struct {
    QByteArray stored;
    QString text;
  } cases[] = {
      {"Zahnarzt", QStringLiteral("Zahnarzt")},
      {"M\xfcller \xdf", QStringLiteral("Müller ß")},
      {"\x80 5", QStringLiteral("€ 5")},
      {"\x84Zitat\x93 \x96 \x9f", QStringLiteral("„Zitat“ – Ÿ")},
      {"a\x81z", QStringLiteral("a") + QChar(0x81) + QStringLiteral("z")},  // unassigned: kept as is
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stored.toHex().toStdString());
    File f;
    f.setFileLong(202605);
    ASSERT_NO_THROW(f.fromBytes(month(k.stored)));
    ASSERT_EQ(f.Appointments()->Count(), 1);
    EXPECT_EQ(f.Appointments()->Item(1)->Title(), k.text);
    EXPECT_EQ(f.toBytes(), month(k.stored));
  }
}

namespace {

// One record with a tag, its texts given as the bytes the file holds.
struct RecordTexts {
  QByteArray title = "Zahnarzt", notes = "Bohrer", category = "Gesundheit", tagData = "Bild.png",
             project = "Praxis";
};
QByteArray oneRecord(qint32 version, const RecordTexts& t) {
  return Bytes()
      .l(version)
      .by(1).l(1).s(t.title).s(t.notes).s(t.category).by(0).by(255).l(-900).l(2)
      .l(1).s("Bild").s("AppointmentPicture").s(t.tagData)
      .s(t.project)
      .by(1).d(at(2026, 5, 3, 10)).d(at(2026, 5, 3, 11))
      .by(2).l(2).l(202606).l(7)
      .by(0)
      .b;
}

}  // namespace

// A text with a character Windows-1252 lacks puts the whole month into version 10004 with
// UTF-8 texts, whichever field holds it; once no such text is left the month is written
// byte for byte as version 10003 again.
TEST_F(MonthFileTest, TextsOutsideWindows1252TurnTheMonthIntoUtf8) {
  const QByteArray plain = oneRecord(10003, RecordTexts());
  const RecordTexts plainUtf8;  // the same texts: plain ASCII is the same in UTF-8
  struct Case {
    const char* field;
    QString text;
    std::function<void(AppointmentReal&, const QString&)> set;
    std::function<QString(AppointmentReal&)> get;
    QByteArray RecordTexts::*bytes;
  };
  const Case cases[] = {
      {"Title", QStringLiteral("Treffen mit Łukasz Dvořák → Büro"), &AppointmentReal::setTitle,
       &AppointmentReal::Title, &RecordTexts::title},
      {"Notes", QStringLiteral("Geschenk für Zoë 🎁\r\nbis Freitag"), &AppointmentReal::setNotes,
       &AppointmentReal::Notes, &RecordTexts::notes},
      {"Category", QStringLiteral("Ağaç işleri"), &AppointmentReal::setCategory, &AppointmentReal::Category,
       &RecordTexts::category},
      {"TagData", QStringLiteral("/home/a/Łódź.png"),
       [](AppointmentReal& a, const QString& v) { a.setTagData(1, v); },
       [](AppointmentReal& a) { return a.TagData(1); }, &RecordTexts::tagData},
      {"Project", QStringLiteral("Ελληνικά 日本"), &AppointmentReal::setProject, &AppointmentReal::Project,
       &RecordTexts::project},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    File f;
    f.setFileLong(202605);
    ASSERT_NO_THROW(f.fromBytes(plain));
    auto& a = static_cast<AppointmentReal&>(*f.Appointments()->Item(1));
    k.set(a, k.text);
    RecordTexts utf8 = plainUtf8;
    utf8.*k.bytes = k.text.toUtf8();
    const QByteArray written = f.toBytes();
    EXPECT_EQ(written, oneRecord(10004, utf8));

    File again;
    again.setFileLong(202605);
    ASSERT_NO_THROW(again.fromBytes(written));
    ASSERT_EQ(again.Appointments()->Count(), 2);
    auto& b = static_cast<AppointmentReal&>(*again.Appointments()->Item(1));
    EXPECT_EQ(k.get(b), k.text);
    EXPECT_EQ(b.Title(), k.bytes == &RecordTexts::title ? k.text : QStringLiteral("Zahnarzt"));
    EXPECT_EQ(b.RemindAt(), -900);
    EXPECT_EQ(again.toBytes(), written);

    // Umlauts of the other texts are UTF-8 in such a month as well.
    b.setProject(QStringLiteral("Büro"));
    if (k.bytes != &RecordTexts::project) {
      utf8.project = "B\xc3\xbcro";
      EXPECT_EQ(again.toBytes(), oneRecord(10004, utf8));
    }

    // Back to texts of the code page: exactly the bytes of today's format.
    k.set(b, QString::fromLatin1(plainUtf8.*k.bytes));
    b.setProject(QStringLiteral("Praxis"));
    EXPECT_EQ(again.toBytes(), plain);
  }
  // The same month written in both forms: Windows-1252 where it fits.
  File f;
  f.setFileLong(202605);
  RecordTexts umlauts;
  umlauts.title = "M\xfcller \x80 5";
  ASSERT_NO_THROW(f.fromBytes(oneRecord(10003, umlauts)));
  EXPECT_EQ(f.Appointments()->Item(1)->Title(), QStringLiteral("Müller € 5"));
  EXPECT_EQ(f.toBytes(), oneRecord(10003, umlauts));
  f.Appointments()->Item(1)->setNotes(QStringLiteral("→"));
  umlauts.title = QStringLiteral("Müller € 5").toUtf8();
  umlauts.notes = QStringLiteral("→").toUtf8();
  EXPECT_EQ(f.toBytes(), oneRecord(10004, umlauts));
}

// Through the calendar: the month file on disk keeps the texts, and a version after the
// UTF-8 one is refused as unknown, as readers of 10003 refuse 10004.
TEST_F(MonthFileTest, AUtf8MonthIsSavedAndLoadedAndAnUnknownVersionRefused) {
  {
    const CalendarPtr c = open();
    make(c, QStringLiteral("Treffen mit Łukasz Dvořák → Büro"), at(2026, 5, 3, 10), at(2026, 5, 3, 11));
    c->Save();
  }
  const QByteArray onDisk = readAll(monthPath(202605));
  EXPECT_EQ(onDisk.left(4), Bytes().l(10004).b);
  EXPECT_TRUE(onDisk.contains(QStringLiteral("Treffen mit Łukasz Dvořák → Büro").toUtf8()));
  const CalendarPtr again = open();
  EXPECT_EQ(again->GetAppointment(202605, 1)->Title(), QStringLiteral("Treffen mit Łukasz Dvořák → Büro"));
  EXPECT_TRUE(messages.isEmpty());

  QByteArray newer = onDisk;
  newer.replace(0, 4, Bytes().l(10005).b);
  File f;
  f.setFileLong(202605);
  EXPECT_THROW(f.fromBytes(newer), CalendarError);
  EXPECT_EQ(f.Appointments()->Count(), 0);
}
