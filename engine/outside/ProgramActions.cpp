/*
 * Finds the program a typed name means, starts it, opens or prints documents, and tests typed file
 * names and numbers. Programs go through resolveProgram, whose result is a desktop entry file, a
 * program file or "", and startResolved picks the way to start it. Documents go through
 * openTarget, which yields an absolute path or a web address, and carryOut, which picks the helper
 * program by the verb. RunProgram changes over from the first way to the second when a text
 * without arguments starts no program. afterStart is called only once a start has succeeded.
 */
#include "engine/outside/ProgramActions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <limits>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "engine/outside/DesktopApps.h"
#include "engine/outside/Launcher.h"
#include "engine/outside/OutsideHost.h"
#include "platform/Runtime.h"
#include "shell/modOrbelin.h"

namespace engine {

namespace {

QString withoutQuotes(QString text) { return text.remove(u'"'); }

bool isDesktopFile(const QString& path) {
  return path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive) && QFileInfo(path).isFile();
}

bool isProgramFile(const QString& path) {
  const QFileInfo info(path);
  // Folders usually carry the execute bit as well, so isFile has to keep them out.
  return info.isFile() && info.isExecutable();
}

// The program a name means: a desktop entry file or a program file; "" when none.
// A text with a "/" is a path; a bare name is looked for among the desktop entries,
// then on PATH.
QString resolveProgram(const QString& name) {
  const QString n = platform::Trim(name);
  if (n.isEmpty()) return QString();
  if (n.contains(u'/')) {
    // A relative path counts from the working directory. A path that fits neither test ends here
    // and is not searched for on PATH.
    if (isDesktopFile(n) || isProgramFile(n)) return QFileInfo(n).absoluteFilePath();
    return QString();
  }
  const QString entry = FindDesktopEntry(n);
  if (!entry.isEmpty()) return entry;
  return QStandardPaths::findExecutable(n);
}

bool startResolved(const QString& resolved, const QStringList& arguments) {
  if (resolved.isEmpty()) return false;
  // A desktop entry only describes a program, so it goes to GIO instead of being run as a file.
  if (isDesktopFile(resolved)) return LaunchDesktopEntry(resolved, arguments);
  return StartDetached(resolved, arguments);
}

// The figure shows the icon of what was started (a desktop entry, a program or document).
void afterStart(const QString& file) {
  engineHost().StopInput();
  outsideHost().ProgramStarted(file);
}

// Writes to scheme only when it returns true; the name comes back in lower case, so callers can
// compare it directly.
bool isScheme(const QString& text, QString* scheme) {
  static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return false;
  // "example.org:8080" and "localhost:8080" name a host, not a scheme.
  if (m.captured(1).contains(u'.')) return false;
  // In "localhost:8080" the rest is "8080"; its leading digit marks a port.
  const QString rest = text.mid(m.capturedLength());
  if (!rest.isEmpty() && rest[0].isDigit()) return false;
  *scheme = m.captured(1).toLower();
  return true;
}

// What the opener gets for a document: an absolute path of something that exists, or
// a web address; "" when there is nothing to open.
QString openTarget(const QString& path) {
  QString scheme;
  if (isScheme(path, &scheme)) {
    if (scheme == u"http" || scheme == u"https") {
      const QUrl url(path, QUrl::TolerantMode);
      return url.isValid() && !url.host().isEmpty() ? url.toString(QUrl::FullyEncoded) : QString();
    }
    if (scheme == u"file") {
      const QUrl url(path, QUrl::TolerantMode);
      return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()) ? QFileInfo(url.toLocalFile()).absoluteFilePath()
                                                                      : QString();
    }
    // Other schemes, mailto: among them, are not passed to the opener.
    return QString();
  }
  QString local = path;
  // No shell expands "~" here: "~/Texte" loses its first character and becomes the home folder
  // plus "/Texte". A form such as "~name" stays an ordinary file name.
  if (local == u"~" || local.startsWith(QStringLiteral("~/"))) local = QDir::homePath() + local.mid(1);
  if (local.isEmpty() || !QFileInfo::exists(local)) return QString();
  return QDir::cleanPath(QFileInfo(local).absoluteFilePath());
}

QString failureText(const QString& path, const QString& verb) {
  const QString quoted = u'"' + path + u'"';
  if (verb == u"print") return quoted + QStringLiteral(" kann nicht gedruckt werden oder wurde nicht gefunden.");
  if (verb == u"find") return quoted + QStringLiteral(" kann nicht durchsucht werden oder wurde nicht gefunden.");
  return quoted + QStringLiteral(" konnte nicht geöffnet werden oder wurde nicht gefunden.");
}

// Hands the request to the desktop; True when it was accepted.
bool carryOut(const QString& path, const QString& verb) {
  const QString target = openTarget(path);
  if (target.isEmpty()) return false;
  // openTarget gives local targets as absolute paths, so a missing leading "/" marks a web
  // address.
  const bool isWeb = !target.startsWith(u'/');
  if (verb.isEmpty() || verb == u"open" || verb == u"edit" || verb == u"explore")
    return StartDetached(OpenProgram(), {target});
  // Web addresses and folders are refused. The "--" ends the options, so the target is read as a
  // file name.
  if (verb == u"print") return !isWeb && QFileInfo(target).isFile() && StartDetached(PrintProgram(), {QStringLiteral("--"), target});
  // Searching a folder: the folder is shown in the file manager.
  if (verb == u"find") return !isWeb && QFileInfo(target).isDir() && StartDetached(OpenProgram(), {target});
  // An unknown verb starts nothing, and OpenDocument reports it with the text for opening.
  return false;
}

bool toLong(const QString& text, qint32& out) {
  bool ok = false;
  const double d = platform::CDblGerman(text, &ok);
  // NaN would slip through both range comparisons below, so it has to be rejected here.
  if (!ok || !std::isfinite(d)) return false;
  const double r = platform::RoundEven(d);
  // Checked after rounding and before the cast, which is undefined for values out of range:
  // 2147483647.4 rounds down and passes, 2147483647.5 rounds to 2147483648 and fails.
  if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max())) return false;
  out = qint32(r);
  return true;
}

}  // namespace

bool CheckApp(const QString& Name, QString& OutText) {
  const QString resolved = resolveProgram(Name);
  if (resolved.isEmpty()) return false;
  QString description = isDesktopFile(resolved) ? DesktopEntryName(resolved) : shell::GetExeDescription(resolved);
  // A program without a description is asked about under the name as typed.
  if (description.isEmpty()) description = Name;
  OutText = QStringLiteral("Das Programm ") + description + QStringLiteral(" starten?");
  return true;
}

bool PathFromApp(const QString& Name, QString& OutText) {
  const QString resolved = resolveProgram(Name);
  if (resolved.isEmpty()) return false;
  OutText = resolved;
  return true;
}

bool RunProgram(const QString& Program, const QString& Arguments) {
  // With arguments the text can only mean a program, so a failure is answered here and no document
  // is tried. Quotes group the arguments: a "b c" gives the two arguments a and b c.
  if (!Arguments.isEmpty()) {
    const QString resolved = resolveProgram(withoutQuotes(Program));
    if (startResolved(resolved, QProcess::splitCommand(Arguments))) {
      afterStart(resolved);
      return true;
    }
    SetAnswer(u'"' + platform::Trim(Program + u' ' + Arguments) + QStringLiteral("\" konnte nicht geladen werden."),
              IconWarning);
    return false;
  }
  const QString resolved = resolveProgram(withoutQuotes(Program));
  if (startResolved(resolved, {})) {
    afterStart(resolved);
    return true;
  }
  // Program goes on with its quotes, since OpenDocument removes them itself; it also sets the
  // answer when this fails too.
  return OpenDocument(Program, QString(), true, true);
}

bool OpenDocument(const QString& Document, const QString& Verb, bool FromCommand, bool ShowErrors) {
  QString path = platform::Trim(withoutQuotes(Document));
  // One trailing "/" is dropped, but the root folder "/" stays whole.
  if (path.endsWith(u'/') && path.size() > 1) path.chop(1);
  const QString verb = platform::Trim(Verb).toLower();
  const bool ok = carryOut(path, verb);
  if (FromCommand) {
    if (!ok) {
      SetAnswer(failureText(path, verb), IconWarning);
      return false;
    }
    afterStart(path);
    return true;
  }
  if (!ok && ShowErrors) ShowApologyWarning(failureText(path, verb));
  return ok;
}

bool IsValidFileName(const QString& Text) {
  // Only the first colon is judged: "C:\Texte" has it at index 1 and passes, "ab:c" has it at
  // index 2 and fails. An empty text passes.
  const qsizetype colon = Text.indexOf(u':');
  if (colon >= 0 && colon != 1) return false;
  for (const QChar c : {u'*', u'?', u'"', u'<', u'>', u'|'})
    if (Text.contains(c)) return false;
  return true;
}

bool TestNumberRange(const QString& Value, const QString& Lower, const QString& Upper) {
  qint32 value = 0;
  if (!toLong(Value, value)) return false;
  qint32 bound = 0;
  // The || makes toLong fill bound before it is compared. A bound that is no number fails the
  // test, and the bounds themselves are allowed: with 1 and 3, "3" passes, while "3,5" rounds to 4
  // and fails.
  if (!platform::Trim(Lower).isEmpty() && (!toLong(Lower, bound) || value < bound)) return false;
  if (!platform::Trim(Upper).isEmpty() && (!toLong(Upper, bound) || value > bound)) return false;
  return true;
}

}  // namespace engine
