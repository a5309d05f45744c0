/*
 * Pins down the helpers for paths, file names, texts and system folders with tables of inputs and
 * expected results. The file cases create real entries below the sandbox folder, where the helpers
 * must find them. Some tests also change process-wide state: the clock, the working directory,
 * environment variables and stored registry values. The fixed clock and the changed variables are
 * put back at the end of their tests, so a new early return there has to restore them too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "shell/modOrbelin.h"
#include "shell/modRegTools.h"
#include "TestSupport.h"

using namespace shell;

namespace {

// Creates the folder first, since opening a file for writing does not make missing folders. The
// file is empty and is closed when f goes out of scope; an existing file of that name would be
// truncated.
QString touch(const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  QFile f(folder + QLatin1Char('/') + name);
  f.open(QIODevice::WriteOnly);
  return f.fileName();
}

}  // namespace

TEST(FileServices, PathParts) {
  const struct { const char* path; const char* folder; const char* folderWithSep; const char* file; } split[] = {
      {"/home/anna/Notizen.txt", "/home/anna", "/home/anna/", "Notizen.txt"},
      {" /home/anna/ ", "/home", "/home/", "anna"},
      {"Notizen.txt", "", "", "Notizen.txt"},
      {"/", "", "", ""},
      {"\t/home/anna\n", "\t/home", "\t/home/", "anna\n"},  // only blanks are trimmed
  };
  for (const auto& c : split) {
    QString file;
    EXPECT_EQ(SplitPath(QString::fromUtf8(c.path), &file, false), QString::fromUtf8(c.folder)) << c.path;
    EXPECT_EQ(file, QString::fromUtf8(c.file)) << c.path;
    // Rows without a folder part end here, so their folderWithSep column is not compared.
    if (QString::fromUtf8(c.folder).isEmpty()) continue;
    EXPECT_EQ(SplitPath(QString::fromUtf8(c.path), nullptr, true), QString::fromUtf8(c.folderWithSep)) << c.path;
  }
  // The extension comes back in lower case without surrounding blanks, while the name keeps both:
  // "x.tar. GZ " gives "gz" but stays whole as a name. RemoveFileExtension cuts at the last dot of
  // the whole path, so "/a/b.d/Datei" becomes "/a/b".
  const struct { const char* path; const char* name; const char* ext; const char* noExt; } parts[] = {
      {"/a/b/Brief.TXT", "Brief.TXT", "txt", "/a/b/Brief"},
      {"/a/b.d/Datei", "Datei", "", "/a/b"},           // the only dot is in a folder name
      {"/a/ordner.alt/", "ordner.alt", "alt", "/a/ordner"},  // folder path ending in "/"
      {"Datei", "Datei", "", "Datei"},
      {"x.tar. GZ ", "x.tar. GZ ", "gz", "x.tar"},
      {"x.GZ\t", "x.GZ\t", "gz\t", "x"},
  };
  for (const auto& c : parts) {
    EXPECT_EQ(GetFileNameOfPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
    EXPECT_EQ(GetFileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.ext)) << c.path;
    EXPECT_EQ(RemoveFileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.noExt)) << c.path;
  }
}

TEST(FileServices, FileNameTexts) {
  EXPECT_EQ(RemoveInvalidFileChars(QStringLiteral("a*b/c\\d:e?f\"g<h>i|j")), QStringLiteral("abcdefghij"));
  // Here only the colon and the question mark vanish; the quote turns into an apostrophe, the bar
  // into a capital I, and the others into underscores.
  EXPECT_EQ(MakeValidFileName(QStringLiteral("a*b/c\\d:e?f\"g<h>i|j")), QStringLiteral("a_b_c_def'g_h_iIj"));
  // 53 characters in all; the first 50 are the 48 x, the blank and the y, so zzz is cut off.
  const QString fifty = QString(48, QLatin1Char('x')) + QStringLiteral(" y") + QStringLiteral("zzz");
  // The file name uses the first line alone and falls back to the given default when that line is
  // blank; the title moves on to the first line with text. So "\r\nZweite Zeile" is named Notiz
  // but titled Zweite Zeile.
  const struct { const char* text; const char* name; const char* title; } notes[] = {
      {"Einkauf: Milch?\r\nBrot", "Einkauf Milch", "Einkauf Milch"},
      {"\r\nZweite Zeile", "Notiz", "Zweite Zeile"},
      {"  \r\n  \r\n  Dritte\r\n", "Notiz", "Dritte"},
      {"Nur LF\nZweite", "Nur LF", "Nur LF"},
      {"", "Notiz", "Notiz"},
      {"\tListe\xc2\xa0\r\n", "\tListe\xc2\xa0", "\tListe\xc2\xa0"},  // tab and no-break space stay
  };
  for (const auto& c : notes) {
    EXPECT_EQ(MakeNoteFileName(QString::fromUtf8(c.text), QStringLiteral("/n"), QStringLiteral("txt"), QStringLiteral("Notiz")),
              QStringLiteral("/n/") + QString::fromUtf8(c.name) + QStringLiteral(".txt")) << c.text;
    EXPECT_EQ(MakeNoteFileTitle(QString::fromUtf8(c.text), QStringLiteral("txt"), QStringLiteral("Notiz")),
              QString::fromUtf8(c.title) + QStringLiteral(".txt")) << c.text;
  }
  // Cut to 50 after trimming, so the name may end in a blank.
  EXPECT_EQ(MakeNoteFileTitle(fifty, QStringLiteral("txt"), QString()), QString(48, QLatin1Char('x')) + QStringLiteral(" y.txt"));
  // 51 characters after trimming: the cut drops the y and leaves the blank before it in place.
  EXPECT_EQ(MakeNoteFileTitle(QString(49, QLatin1Char('x')) + QStringLiteral(" y"), QStringLiteral("t"), QString()),
            QString(49, QLatin1Char('x')) + QStringLiteral(" .t"));
}

TEST(FileServices, UniqueNames) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/eindeutig");
  touch(dir, QStringLiteral("Notizen.txt"));
  touch(dir, QStringLiteral("Notizen (1).txt"));
  touch(dir, QStringLiteral("a.b.c"));
  EXPECT_EQ(GetUniqueFileName(dir, QStringLiteral("Notizen.txt"), true), QStringLiteral("Notizen (2).txt"));
  // Without the flag the number follows the whole name, extension included, and a folder ending in
  // a slash is accepted too.
  EXPECT_EQ(GetUniqueFileName(dir + QLatin1Char('/'), QStringLiteral("Notizen.txt"), false), QStringLiteral("Notizen.txt (1)"));
  // The number goes before the first dot, not the last one.
  EXPECT_EQ(GetUniqueFileName(dir, QStringLiteral("a.b.c"), true), QStringLiteral("a (1).b.c"));
  EXPECT_EQ(GetUniqueFileName(dir, QStringLiteral("Neu.txt"), true), QStringLiteral("Neu.txt"));
  // Temporary names: hundredths of a second since midnight in hex, counting on when taken.
  platform::Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(0, 0, 10)));  // 1000 = 3E8
  // The file occupies the name that the fixed time yields, which forces the step from 3E8 to 3E9.
  touch(dir, QStringLiteral("3E8.tmp"));
  QString name;
  EXPECT_EQ(GetUniqueTempFileName(dir, QStringLiteral("tmp"), &name), dir + QStringLiteral("/3E9.tmp"));
  EXPECT_EQ(name, QStringLiteral("3E9"));
  platform::Clock::reset();
}

TEST(FileServices, FoldersExistAndAreMade) {
  const QString base = testsupport::sandboxDir();
  MakePath(base + QStringLiteral("/a/b/c"));
  EXPECT_TRUE(FileExists(base + QStringLiteral("/a/b/c")));
  EXPECT_TRUE(FileExists(touch(base + QStringLiteral("/a"), QStringLiteral("f"))));
  EXPECT_FALSE(FileExists(base + QStringLiteral("/fehlt")));
  EXPECT_FALSE(FileExists(QString()));
  // The relative path below is resolved against the working directory, so that is moved into the
  // sandbox first.
  QDir::setCurrent(base);
  MakePath(QStringLiteral("rel/tief"));
  EXPECT_TRUE(FileExists(base + QStringLiteral("/rel/tief")));
  MakePath(base + QStringLiteral("/a/f/unter"));  // a file in the way: nothing reaches the caller
  EXPECT_FALSE(FileExists(base + QStringLiteral("/a/f/unter")));
}

TEST(TextServices, SplittingPaddingRounding) {
  const struct { const char* text; const char* sep; const char* first; const char* rest; const char* rawFirst; const char* rawRest; } cases[] = {
      {" Name = Wert = 2 ", "=", "Name", "Wert = 2", " Name ", " Wert = 2 "},
      {"  ohne  ", "=", "ohne", "", "  ohne  ", ""},
      {"a\tb", "\t", "a", "b", "a", "b"},
      {"|17", "|", "", "17", "", "17"},
      {"\tName\xc2\xa0= Wert\r\n", "=", "\tName\xc2\xa0", "Wert\r\n", "\tName\xc2\xa0", " Wert\r\n"},
  };
  for (const auto& c : cases) {
    // The preset text shows that rest is overwritten even when the separator is missing: the row
    // with ohne expects it to be empty.
    QString rest = QStringLiteral("alt");
    EXPECT_EQ(SplitAtFirst(QString::fromUtf8(c.text), QString::fromUtf8(c.sep), &rest), QString::fromUtf8(c.first));
    EXPECT_EQ(rest, QString::fromUtf8(c.rest));
    EXPECT_EQ(SplitAtFirstRaw(QString::fromUtf8(c.text), QString::fromUtf8(c.sep), &rest), QString::fromUtf8(c.rawFirst));
    EXPECT_EQ(rest, QString::fromUtf8(c.rawRest));
  }
  EXPECT_EQ(StripNullChar(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), QStringLiteral("abc"));
  EXPECT_EQ(StripNullChar(QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_EQ(PadLeft(QStringLiteral("42"), 5), QStringLiteral("   42"));
  EXPECT_EQ(PadLeft(QStringLiteral("123456"), 5), QStringLiteral("123456"));
  // Rounding goes towards positive infinity, so -2.5 becomes -2 and not -3, and whole numbers stay
  // as they are.
  const struct { double x; int up; } rounds[] = {{2.0, 2}, {2.1, 3}, {-2.5, -2}, {0.0, 0}, {-0.1, 0}};
  for (const auto& c : rounds) EXPECT_EQ(RoundUp(c.x), c.up) << c.x;
}

TEST(TextServices, SiteNameFromUrl) {
  // The expected name is the label just before the last dot of the host: dateien.uni-bonn.de gives
  // uni-bonn. A host without a dot is returned whole.
  const struct { const char* url; const char* site; } cases[] = {
      {"http://www.example.com/pfad/seite.html", "example"},
      {"https://www.heise.de", "heise"},
      {"www.wetter.com", "wetter"},
      {"ftp://dateien.uni-bonn.de/pub", "uni-bonn"},
      {"localhost", "localhost"},
      {"//abc.de/x", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSiteNameFromUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.site)) << c.url;
}

TEST(SystemFolders, XdgFoldersAndTheRegistryFallback) {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_APPDATA, QStringLiteral("x")), data);
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_STARTUP, QString()), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
  EXPECT_TRUE(QFileInfo(GetSpecialFolder(nullptr, CSIDL_PROGRAMS, QString())).isDir());  // created when missing
  EXPECT_EQ(GetSpecialFolder(nullptr, 9999, QStringLiteral("Vorgabe")), QStringLiteral("Vorgabe"));
  // When the folder cannot be had, the "Shell Folders" value is used without its quotes.
  const QString file = testsupport::sandboxDir() + QStringLiteral("/keinordner");
  // A regular file stands where a parent folder would be needed, so share cannot be created below
  // it.
  QFile(file).open(QIODevice::WriteOnly);
  qputenv("XDG_DATA_HOME", (file + QStringLiteral("/share")).toLocal8Bit());
  // Has to come before the value is saved: with neither a folder nor a registry value, the
  // caller's default is returned.
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_APPDATA, QStringLiteral("Vorgabe")), QStringLiteral("Vorgabe"));
  SaveRegString(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"), QStringLiteral("AppData"),
                QStringLiteral("\"/srv/daten\""));
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_APPDATA, QStringLiteral("Vorgabe")), QStringLiteral("/srv/daten"));
  qputenv("XDG_DATA_HOME", data.toLocal8Bit());
}

TEST(SystemFolders, ProgramDescriptionFromDesktopEntries) {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  const QString bin = testsupport::sandboxDir() + QStringLiteral("/bin");
  QDir().mkpath(bin);
  const QString prog = bin + QStringLiteral("/meinedit");
  QFile f(prog);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Name[de] wins over Name and Comment here. The Exec line holds only the bare program name, yet
  // the full path must lead to this entry too.
  ASSERT_TRUE(platform::writeFileAtomic(data + QStringLiteral("/applications/meinedit.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=My Editor\nName[de]=Mein Editor\n"
                                        "Comment=Texte bearbeiten\nExec=meinedit %F\n"));
  // With no Name in the entry, the Comment serves as description. Exec is a quoted full path this
  // time, so the quotes must not hinder the match.
  ASSERT_TRUE(platform::writeFileAtomic(data + QStringLiteral("/applications/nurkommentar.desktop"),
                                        "[Desktop Entry]\nType=Application\nComment=Nur ein Kommentar\nExec=\"" +
                                            (bin + QStringLiteral("/nurkommentar")).toUtf8() + "\"\n"));
  QFile::copy(prog, bin + QStringLiteral("/nurkommentar"));
  QFile::setPermissions(bin + QStringLiteral("/nurkommentar"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  // The sandbox folder goes to the front, so that the bare name meinedit resolves to the script
  // made above.
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  EXPECT_EQ(GetExeDescription(QStringLiteral("meinedit")), QStringLiteral("Mein Editor"));
  EXPECT_EQ(GetExeDescription(prog), QStringLiteral("Mein Editor"));
  EXPECT_EQ(GetExeDescription(bin + QStringLiteral("/nurkommentar")), QStringLiteral("Nur ein Kommentar"));
  EXPECT_EQ(GetExeDescription(data + QStringLiteral("/applications/meinedit.desktop")), QStringLiteral("Mein Editor"));
  EXPECT_EQ(GetExeDescription(QStringLiteral("gibtesnicht")), QString());
  EXPECT_EQ(GetExeDescription(QString()), QString());
  qputenv("PATH", oldPath);
}
