// Categories with colours: the case-insensitive list, "categor.ini", and colours reaching
// the loaded appointments.
#include "CalendarFixture.h"

using namespace calendartest;

namespace {
using CategoryList = CalendarTest;

// The ASSERT ends only this helper, not the calling test, which would go on with whatever file is
// there. Opening with WriteOnly drops earlier content, and the QFile destructor closes the file,
// so the bytes can be read once this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
}  // namespace

TEST_F(CategoryList, NamesIgnoreLetterCaseAndKeepTheirOrder) {
  const CategoriesPtr list = calendar->Categories();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->Names().isEmpty());
  EXPECT_FALSE(list->Changed());

  list->Add(QStringLiteral("Arbeit"));
  // An entry added without a colour answers -1, while a name that is not in the list answers 0, as
  // "Urlaub" does below.
  EXPECT_EQ(list->Color(QStringLiteral("arbeit")), -1);
  EXPECT_TRUE(list->CategoryExists(QStringLiteral("ARBEIT")));
  EXPECT_EQ(list->Color(QStringLiteral("Urlaub")), 0);
  EXPECT_EQ(list->Count(), 1);  // reading a missing name leaves nothing behind

  list->setColor(QStringLiteral("Urlaub"), 255);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_TRUE(list->Changed());
  // Setting a colour under another spelling overwrites the entry: 255 becomes 65535, but the name
  // stays "Urlaub" in second place.
  list->setColor(QStringLiteral("URLAUB"), 65535);
  EXPECT_EQ(list->Names(), (QStringList{QStringLiteral("Arbeit"), QStringLiteral("Urlaub")}));
  EXPECT_EQ(list->Color(QStringLiteral("urlaub")), 65535);

  // Unlike setColor, Add refuses a name that is already there in any letter case. The count of 2
  // afterwards shows that neither failed call added or dropped an entry.
  EXPECT_THROW(list->Add(QStringLiteral("arbeit"), 5), CalendarError);
  EXPECT_THROW(list->Remove(QStringLiteral("Privat")), CalendarError);
  EXPECT_EQ(list->Count(), 2);
  list->Remove(QStringLiteral("ARBEIT"));
  EXPECT_EQ(list->Names(), QStringList{QStringLiteral("Urlaub")});
  EXPECT_EQ(calendar->Categories(), list);  // one object per calendar
}

TEST_F(CategoryList, SavedListIsReadBackWithItsColours) {
  const QString path = folder + QStringLiteral("/categor.ini");
  calendar->Categories()->Save();  // nothing changed: nothing written
  EXPECT_FALSE(QFile::exists(path));

  calendar->Categories()->Add(QStringLiteral("Arbeit"));
  calendar->Categories()->Add(QStringLiteral("Privat"), 255);
  calendar->Categories()->Add(QStringLiteral("Büro"), 16711680);
  calendar->Categories()->Save();
  EXPECT_FALSE(calendar->Categories()->Changed());
  // Decoding as UTF-8 also checks the encoding: a "ü" stored as a single Windows-1252 byte would
  // not compare equal.
  EXPECT_EQ(QString::fromUtf8(readAll(path)), QStringLiteral("-1=Arbeit\r\n255=Privat\r\n16711680=Büro\r\n"));
  // The exact list of files shows that saving leaves no visible helper file beside the result.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("categor.ini")});

  // A second calendar on the same folder has to take its list from the file, not from the first
  // one's memory.
  const CategoriesPtr read = open()->Categories();
  EXPECT_EQ(read->Names(), (QStringList{QStringLiteral("Arbeit"), QStringLiteral("Privat"), QStringLiteral("Büro")}));
  EXPECT_EQ(read->Color(QStringLiteral("privat")), 255);
  EXPECT_EQ(read->Color(QStringLiteral("büro")), 16711680);
  EXPECT_FALSE(read->Changed());
}

TEST_F(CategoryList, ReadingSkipsBlankLinesAndStopsAtABadLine) {
  // The names must not be empty, since the loop looks up the first one. In the two cases with a
  // bad second line, "7=Sport" is valid but comes after it, so only "Privat" is expected.
  struct Case {
    const char* what;
    QByteArray file;
    QStringList names;
    Long firstColour;
  } cases[] = {
      {"Leerzeichen und Leerzeilen", " 255 = Privat \r\n\r\n   \r\n-1=Arbeit\r\n", {"Privat", "Arbeit"}, 255},
      {"Farbe keine Zahl", "255=Privat\r\nrot=Arbeit\r\n7=Sport\r\n", {"Privat"}, 255},
      {"Name doppelt", "255=Privat\r\n3=PRIVAT\r\n7=Sport\r\n", {"Privat"}, 255},
      {"Windows-1252", "42=B\xfcro\r\n", {QStringLiteral("Büro")}, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(folder + QStringLiteral("/categor.ini"), c.file);
    // Each case needs a new calendar, because a calendar keeps one list object.
    const CategoriesPtr read = open()->Categories();
    EXPECT_EQ(read->Names(), c.names);
    // The upper-case lookup covers umlauts too: "BÜRO" has to find "Büro".
    EXPECT_EQ(read->Color(c.names.first().toUpper()), c.firstColour);
  }
}

TEST_F(CategoryList, AppointmentsTakeTheirCategorysColour) {
  calendar->Categories()->Add(QStringLiteral("Arbeit"), 100);
  AppointmentPtr plain = appointment(at(2024, 5, 6, 9), at(2024, 5, 6, 10), QStringLiteral("a"));
  EXPECT_EQ(plain->Color(), -1);

  QList<AppointmentPtr> work;
  for (const QString& category : {QStringLiteral("Arbeit"), QStringLiteral("arbeit"), QStringLiteral(" Arbeit ")}) {
    AppointmentPtr a = appointment(at(2024, 5, 7, 9), at(2024, 5, 7, 10), category);
    a->setCategory(category);
    a->NotifyChange();
    work << a;
  }
  EXPECT_EQ(work[0]->Color(), 100);
  EXPECT_EQ(work[1]->Color(), 100);
  EXPECT_EQ(work[2]->Color(), -1);  // blanks: not the name in the list

  // The appointments are not touched again, yet each must show the new colour, even the one with
  // blanks that answered -1 before.
  calendar->Categories()->setColor(QStringLiteral("Arbeit"), 65280);
  for (const AppointmentPtr& a : work) EXPECT_EQ(a->Color(), 65280) << a->Category().toStdString();
}
