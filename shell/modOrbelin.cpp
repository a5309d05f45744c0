/*
 * Maps folder codes to Linux folders or registry values, finds the desktop entry that starts a
 * program, and builds, splits and cleans file names and short texts. A program lookup resolves the
 * given path to a file, scans the application folders and returns the matching entry's path; the
 * icon and description functions then read that entry again. Nothing is cached, so repeated
 * lookups go back to the disk. The naming functions only compute or test names and create no
 * files, while GetSpecialFolder and MakePath do create folders.
 */
#include "shell/modOrbelin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Win1252.h"
#include "shell/modRegTools.h"

namespace shell {

namespace {

const QChar kSep = QLatin1Char('/');

// An empty folder also gets the separator and becomes "/".
QString withSep(const QString& folder) { return folder.endsWith(kSep) ? folder : folder + kSep; }

QString xdgDir(const char* var, const QString& fallbackBelowHome) {
  QString dir = qEnvironmentVariable(var);
  // A relative value is treated like an unset one, so the result does not depend on the current
  // directory.
  if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) dir = QDir::homePath() + fallbackBelowHome;
  return dir;
}

// The Linux folder of a shell folder code and whether the program may create it.
bool folderOf(int id, QString& path, bool& create) {
  const QString data = xdgDir("XDG_DATA_HOME", QStringLiteral("/.local/share"));
  const QString config = xdgDir("XDG_CONFIG_HOME", QStringLiteral("/.config"));
  // User folders may be created; the two system-wide cases below reset this to false.
  create = true;
  switch (id) {
    case CSIDL_PROGRAMS:
    case CSIDL_STARTMENU: path = data + QStringLiteral("/applications"); return true;
    case CSIDL_PERSONAL: path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); return true;
    case CSIDL_STARTUP: path = config + QStringLiteral("/autostart"); return true;
    case CSIDL_DESKTOPDIRECTORY:
    // The common desktop shares the user's own desktop folder, so unlike the other common codes it
    // may be created.
    case CSIDL_COMMON_DESKTOPDIRECTORY:
      path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      return true;
    case CSIDL_FONTS: path = data + QStringLiteral("/fonts"); return true;
    case CSIDL_APPDATA: path = data; return true;
    case CSIDL_COMMON_STARTMENU:
    case CSIDL_COMMON_PROGRAMS: path = QStringLiteral("/usr/share/applications"); create = false; return true;
    case CSIDL_COMMON_STARTUP: path = QStringLiteral("/etc/xdg/autostart"); create = false; return true;
    default: return false;
  }
}

// Used by GetSpecialFolder when folderOf knows no folder or the folder does not exist. An unknown
// code gives an empty text, which leads on to the caller's default.
QString registryFallback(int id) {
  const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  auto user = [&key](const char* name) { return GetRegString(key, QLatin1String(name), QString(), HKEY_CURRENT_USER); };
  // Machine value first, then the user's value under its own name: an empty "Common Startup" in
  // HKEY_LOCAL_MACHINE leads to "Startup" in HKEY_CURRENT_USER.
  auto common = [&key, &user](const char* machineName, const char* userName) {
    const QString v = GetRegString(key, QLatin1String(machineName), QString(), HKEY_LOCAL_MACHINE);
    return v.isEmpty() ? user(userName) : v;
  };
  switch (id) {
    case CSIDL_PROGRAMS: return user("Programs");
    case CSIDL_PERSONAL: return user("Personal");
    case CSIDL_STARTUP: return user("Startup");
    case CSIDL_STARTMENU: return user("Start Menu");
    case CSIDL_DESKTOPDIRECTORY: return user("Desktop");
    case CSIDL_FONTS: return user("Fonts");
    case CSIDL_COMMON_STARTMENU: return common("Common Start Menu", "Start Menu");
    case CSIDL_COMMON_PROGRAMS: return common("Common Programs", "Programs");
    case CSIDL_COMMON_STARTUP: return common("Common Startup", "Startup");
    case CSIDL_COMMON_DESKTOPDIRECTORY: return common("Common Desktop", "Desktop");
    case CSIDL_APPDATA: return user("AppData");
    default: return QString();
  }
}

// ---- desktop entries --------------------------------------------------------------------

struct DesktopEntry {
  QString name;
  QString comment;
  QString exec;
  QString tryExec;
  QString icon;
  bool noDisplay = false;
};

// Tries the most specific key first: for "Name" under de_DE that is Name[de_DE], then Name[de],
// then Name. A key that is present with an empty value still wins, because presence is tested and
// not content.
QString localized(const QHash<QString, QString>& keys, const QString& key) {
  const QString lang = QLocale().name();  // de_DE
  for (const QString& k : {key + QLatin1Char('[') + lang + QLatin1Char(']'),
                           key + QLatin1Char('[') + lang.section(QLatin1Char('_'), 0, 0) + QLatin1Char(']'), key})
    if (keys.contains(k)) return keys.value(k);
  return QString();
}

// On success every field of entry is overwritten, so one object can be reused in a loop without
// values carrying over. When the file cannot be opened, entry stays as it was and must not be
// used.
bool readDesktopEntry(const QString& file, DesktopEntry& entry) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QHash<QString, QString> keys;
  bool inEntry = false;
  const QStringList lines = platform::decodeTextFile(f.readAll()).split(QLatin1Char('\n'));
  for (QString line : lines) {
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Other groups, such as desktop actions, carry their own Name and Exec keys, which would
      // replace those of the main entry if they were collected too.
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Splits at the first "=", so a value may contain more of them. Lines without "=" or with
    // nothing before it are skipped, and a repeated key keeps its last value.
    if (eq > 0) keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
  }
  entry.name = localized(keys, QStringLiteral("Name"));
  entry.comment = localized(keys, QStringLiteral("Comment"));
  entry.exec = keys.value(QStringLiteral("Exec"));
  entry.tryExec = keys.value(QStringLiteral("TryExec"));
  entry.icon = keys.value(QStringLiteral("Icon"));
  // Hidden is folded into noDisplay, so either key ranks the entry behind visible ones in
  // DesktopEntryOfProgram.
  entry.noDisplay = keys.value(QStringLiteral("NoDisplay")) == QLatin1String("true") ||
                    keys.value(QStringLiteral("Hidden")) == QLatin1String("true");
  return true;
}

// The program of an Exec= line: its first word, without quotes and escapes.
QString execProgram(const QString& exec) {
  QString out;
  bool inQuote = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    // The character after a backslash is taken literally, be it a quote or a blank. A backslash at
    // the very end has no successor and is kept as an ordinary character.
    if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
      out += exec[++i];
    } else if (c == QLatin1Char('"')) {
      inQuote = !inQuote;
    } else if (c.isSpace() && !inQuote) {
      // Leading blanks are skipped, because the word has not begun while out is empty.
      if (!out.isEmpty()) break;
    } else {
      out += c;
    }
  }
  return out;
}

// A bare name is searched on PATH, while anything with a "/" is used as a path. The result is
// absolute but keeps symbolic links, which sameProgram resolves; it is empty when no regular file
// is found.
QString resolvedProgram(const QString& program) {
  if (program.isEmpty()) return QString();
  QString path = program;
  if (!program.contains(kSep)) path = QStandardPaths::findExecutable(program);
  if (path.isEmpty() || !QFileInfo(path).isFile()) return QString();
  return QFileInfo(path).absoluteFilePath();
}

bool sameProgram(const QString& a, const QString& b) {
  // Two unresolved programs must not count as equal; an entry without TryExec, for example,
  // arrives here as an empty text.
  if (a.isEmpty() || b.isEmpty()) return false;
  if (a == b) return true;
  // Canonical paths make a symbolic link equal to its target. They are empty for missing files,
  // hence the extra test.
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString descriptionOf(const DesktopEntry& e) { return e.name.isEmpty() ? e.comment : e.name; }

}  // namespace

QString GetWinUserName() { return platform::userName(); }

QString GetSystemDir() { return QStringLiteral("/usr/bin"); }

QString GetSpecialFolder(QWidget* /*owner*/, int folderId, const QString& Default) {
  QString result;
  QString path;
  bool create = false;
  // A folder that is missing and cannot be created leaves result empty, so the registry and then
  // Default get their turn.
  if (folderOf(folderId, path, create) && !path.isEmpty()) {
    if (create) QDir().mkpath(path);
    // The result of mkpath is not looked at; this test alone decides whether the folder is usable.
    if (QFileInfo(path).isDir()) result = path;
  }
  if (result.isEmpty()) {
    result = registryFallback(folderId);
    if (result.isEmpty()) result = Default;
  }
  // Each end is handled by itself, so an unpaired quote goes too. This applies to Default as well.
  if (result.startsWith(QLatin1Char('"'))) result.remove(0, 1);
  if (result.endsWith(QLatin1Char('"'))) result.chop(1);
  return result;
}

// A .desktop path is returned directly if the file exists. Otherwise the program is resolved once
// and compared with the entries: the first visible match ends the search, and a hidden one is
// returned only if no visible match turns up.
QString DesktopEntryOfProgram(const QString& path) {
  QString p = path.trimmed();
  if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"'))) p = p.mid(1, p.size() - 2);
  if (p.isEmpty()) return QString();
  if (p.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) return QFileInfo(p).isFile() ? p : QString();
  const QString program = resolvedProgram(p);
  if (program.isEmpty()) return QString();
  QString hidden;
  DesktopEntry entry;
  // The folders come in order of priority with the user's own first, so a user's entry wins over a
  // system-wide one for the same program.
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (!readDesktopEntry(file, entry)) continue;
      const QString candidate = resolvedProgram(execProgram(entry.exec));
      // TryExec catches entries that start the program through another one: with Exec=env X=1 foo
      // the first word is env, but TryExec=foo still matches.
      const QString tryExec = resolvedProgram(entry.tryExec);
      if (!sameProgram(candidate, program) && !sameProgram(tryExec, program)) continue;
      // A match with neither name nor comment is passed over, which also affects the icon lookup.
      if (descriptionOf(entry).isEmpty()) continue;
      if (!entry.noDisplay) return file;
      if (hidden.isEmpty()) hidden = file;
    }
  }
  return hidden;
}

// The second read is needed because DesktopEntryOfProgram hands back only the file path. An entry
// without Icon= gives an empty text, just like no entry.
QString GetProgramIconName(const QString& path) {
  DesktopEntry entry;
  const QString file = DesktopEntryOfProgram(path);
  if (file.isEmpty() || !readDesktopEntry(file, entry)) return QString();
  return entry.icon;
}

QString GetExeDescription(const QString& path) {
  DesktopEntry entry;
  const QString file = DesktopEntryOfProgram(path);
  if (file.isEmpty() || !readDesktopEntry(file, entry)) return QString();
  return descriptionOf(entry);
}

// Symbolic links are followed, so a link whose target is missing counts as not existing.
bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  return QFileInfo::exists(path);
}

// mkdir makes one level at a time, so the prefix grows from the left: "/a/b" splits into "", "a"
// and "b" and is tested as "/a", then "/a/b".
void MakePath(const QString& path) {
  const QStringList parts = path.split(kSep);
  if (parts.isEmpty()) return;
  QString prefix = parts.first();
  if (!prefix.isEmpty() && !QFileInfo::exists(prefix)) QDir().mkdir(prefix);  // a relative path
  for (qsizetype i = 1; i < parts.size(); ++i) {
    // Empty parts come from doubled or trailing separators and name no folder.
    if (parts[i].isEmpty()) continue;
    prefix += kSep + parts[i];
    if (!QFileInfo::exists(prefix)) QDir().mkdir(prefix);
  }
}

// "/home/notes/" loses its last separator and splits into "/home" and "notes". Without any
// separator the whole text is the file name and the folder is empty. For "/notes" the folder is ""
// or, with withSeparator, "/".
QString SplitPathWith(const QString& path, QString* fileName, bool withSeparator, QChar separator) {
  QString p = platform::Trim(path);
  if (p.endsWith(separator)) p.chop(1);
  const qsizetype i = p.lastIndexOf(separator);
  if (i < 0) {
    if (fileName) *fileName = p;
    return QString();
  }
  if (fileName) *fileName = p.mid(i + 1);
  return withSeparator ? p.left(i + 1) : p.left(i);
}

QString SplitPath(const QString& path, QString* fileName, bool withSeparator) {
  return SplitPathWith(path, fileName, withSeparator, kSep);
}

// Gives the same name as SplitPath, except that surrounding blanks are kept.
QString GetFileNameOfPath(const QString& path) {
  QString p = path;
  if (p.endsWith(kSep)) p.chop(1);
  const qsizetype i = p.lastIndexOf(kSep);
  return i < 0 ? p : p.mid(i + 1);
}

// The result is lower case and has no dot: "a.tar.GZ" gives "gz".
QString GetFileExtension(const QString& path) {
  const qsizetype i = path.lastIndexOf(QLatin1Char('.'));
  if (i < 0) return QString();
  QString ext = platform::Trim(path.mid(i + 1).toLower());
  if (ext.endsWith(kSep)) ext.chop(1);
  // The last dot belonged to a folder, as in "/my.dir/file", so the file has no extension.
  if (ext.contains(kSep)) return QString();
  return ext;
}

QString RemoveFileExtension(const QString& path) {
  const qsizetype i = path.lastIndexOf(QLatin1Char('.'));
  return i < 0 ? path : path.left(i);
}

QString RemoveInvalidFileChars(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!QStringLiteral("*/\\:?\"<>|").contains(c)) out += c;
  return out;
}

// Unlike RemoveInvalidFileChars this substitutes where it can, to keep the text readable: a/b: "c"
// becomes a_b 'c'. Only ":" and "?" are dropped.
QString MakeValidFileName(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (QStringLiteral("*/\\<>").contains(c)) out += QLatin1Char('_');
    else if (c == QLatin1Char('"')) out += QLatin1Char('\'');
    else if (c == QLatin1Char('|')) out += QLatin1Char('I');
    else if (c == QLatin1Char(':') || c == QLatin1Char('?')) continue;
    else out += c;
  }
  return out;
}

// The split is at the first dot, so a taken "a.tar.gz" leads to "a (1).tar.gz"; without
// splitExtension the number goes at the very end. The name is not reserved: until the file is
// created, another call returns the same one.
QString GetUniqueFileName(const QString& folder, const QString& fileName, bool splitExtension) {
  const QString dir = withSep(folder);
  QString base = fileName;
  QString ext;
  const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
  if (splitExtension && dot >= 0) {
    base = fileName.left(dot);
    ext = fileName.mid(dot);
  }
  for (qint64 k = 0;; ++k) {
    const QString candidate = base + (k == 0 ? QString() : QStringLiteral(" (%1)").arg(k)) + ext;
    if (!FileExists(dir + candidate)) return candidate;
  }
}

QString GetUniqueTempFileName(const QString& folder, const QString& extension, QString* name) {
  const QString sep = folder.endsWith(kSep) ? QString() : QString(kSep);
  // The timer value in hundredths is only a starting point: 3600.0 gives 360000, hex 57E40, and if
  // that file exists the loop goes on to 57E41.
  qint64 n = platform::CLng(platform::Clock::timer() * 100.0);
  for (;; ++n) {
    const QString hex = QString::number(n, 16).toUpper();
    const QString path = folder + sep + hex + QLatin1Char('.') + extension;
    if (!FileExists(path)) {
      if (name) *name = hex;
      return path;
    }
  }
}

namespace {

// First line of a text (a line ends at CR LF, or at a single LF or CR).
QString firstLine(const QString& text) {
  qsizetype end = text.size();
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
      end = i;
      break;
    }
  return text.left(end);
}

QString noteName(const QString& text, const QString& defaultName) {
  QString name = platform::Trim(MakeValidFileName(firstLine(text)));
  name = name.left(50);
  return name.isEmpty() ? defaultName : name;
}

}  // namespace

// The text is used from its very start, so one that begins with a line break gets defaultName. An
// existing file of that name is not checked for.
QString MakeNoteFileName(const QString& text, const QString& folder, const QString& extension, const QString& defaultName) {
  return withSep(folder) + noteName(text, defaultName) + QLatin1Char('.') + extension;
}

QString MakeNoteFileTitle(const QString& text, const QString& extension, const QString& defaultName) {
  QString t = text;
  // Blanks and line breaks may alternate at the start, so both are removed until neither is left:
  // two blanks, a line break, a blank and "Milk" come down to "Milk".
  for (;;) {
    t = platform::LTrim(t);
    if (t.startsWith(QLatin1String("\r\n"))) t.remove(0, 2);
    else if (t.startsWith(QLatin1Char('\n')) || t.startsWith(QLatin1Char('\r'))) t.remove(0, 1);
    else break;
  }
  return noteName(t, defaultName) + QLatin1Char('.') + extension;
}

QString GetSiteNameFromUrl(const QString& url) {
  QString t = url;
  const qsizetype p = platform::InStr(t, QStringLiteral("//"));
  // "https:" puts the "//" at position 7, the largest accepted, so a "//" further along is not
  // taken for the end of a scheme.
  if (p >= 1 && p <= 7 && t.size() >= p + 3) t = platform::Mid(t, p + 2);
  while (t.startsWith(kSep)) t.remove(0, 1);
  const qsizetype q = platform::InStr(t, QStringLiteral("/"));
  if (q >= 5) t = platform::Left(t, q - 1);
  const qsizetype r = platform::InStrRev(t, QStringLiteral("."));
  // Removes the last ending only if at most four characters follow its dot.
  if (r > 0 && r >= t.size() - 4) t = platform::Left(t, r - 1);
  const qsizetype s = platform::InStrRev(t, QStringLiteral("."));
  if (s > 0) t = platform::Mid(t, s + 1);
  return t;
}

// Only the first character of separator counts: with ", " the split is at the comma and the blank
// stays in the rest. An empty separator never splits. Since rest is written before text is read
// for the result, it must not point to the same string.
QString SplitAtFirstRaw(const QString& text, const QString& separator, QString* rest) {
  const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator.left(1));
  if (p < 0) {
    if (rest) rest->clear();
    return text;
  }
  if (rest) *rest = text.mid(p + 1);
  return text.left(p);
}

QString SplitAtFirst(const QString& text, const QString& separator, QString* rest) {
  // The local copy lets rest point to the same string as text, because text is no longer needed
  // when *rest is written.
  QString r;
  const QString first = platform::Trim(SplitAtFirstRaw(text, separator, &r));
  if (rest) *rest = platform::Trim(r);
  return first;
}

QString StripNullChar(const QString& text) {
  const qsizetype i = text.indexOf(QChar(0));
  return i < 0 ? text : text.left(i);
}

// A text that is already wide enough is returned uncut, which also keeps the blank count below
// positive.
QString PadLeft(const QString& text, int width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), QLatin1Char(' ')) + text;
}

// 2.1 gives 3 and -2.1 gives -2. The rounded value must fit into 32 bits.
qint32 RoundUp(double x) { return qint32(std::ceil(x)); }

}  // namespace shell
