// The sentences of the delivered command files that reach outside, run through the
// interpret tool: first which action and arguments each produces, then the real run,
// where recording programs stand in for the program, the opener and the mail program.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "OutsideFixtures.h"

using namespace outsidetest;

namespace {

QString programFolder() {
  const QString folder = sandbox() + QStringLiteral("/programm/");
  QDir().mkpath(folder);
  const QString data = testsupport::sourceDir() + QStringLiteral("/data/");
  for (const QString& name : QDir(data).entryList({QStringLiteral("*.obc")})) QFile::copy(data + name, folder + name);
  return folder;
}

// The output lines of one run, without the lines of the helper words the engine runs
// while it tries the syntaxes.
QStringList interpret(const QStringList& options, const QString& input) {
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), options + QStringList{programFolder()});
  EXPECT_TRUE(p.waitForStarted());
  p.write(input.toUtf8());
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(60000));
  QStringList out;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    const QString word = line.section(u'\t', 1, 1);
    if (line.startsWith(QStringLiteral("action\t")) &&
        (word == u"withoutspaces" || word == u"withspaces" || word == u"returndate" || word == u"returntime" ||
         word == u"return" || word == u"doesntendwith" || word == u"checksolve" || word == u"checkapp"))
      continue;
    out << line;
  }
  return out;
}

}  // namespace

TEST(OutsideVocabulary, SentencesAndTheirActions) {
  const QString facts = sandbox() + QStringLiteral("/facts");
  platform::writeFileAtomic(facts, "checkapp\tTaschenrechner\ncheckapp\tFirefox\n");
  const struct {
    const char *sentence, *action;
  } cases[] = {
      {"öffne den Taschenrechner", "exec\tTaschenrechner\t"},
      {"starte Firefox", "exec\tFirefox\t"},
      {"suche nach Wetter Berlin", "websearch\tWetter Berlin"},
      {"schlage Photosynthese nach", "webencyclopediasearch\tPhotosynthese"},
      {"gehe auf example.org", "browse\texample.org"},
      {"gehe zu example.org", "browse\texample.org"},
      {"schreibe eine Mail an Anna", "sendmailto\tAnna"},
      {"schreibe eine E-Mail an anna@example.org", "sendmailto\tanna@example.org"},
      {"drucke die Datei /home/anna/brief.pdf", "loadfile\t/home/anna/brief.pdf\tprint"},
      {"öffne den Ordner /home/anna/Bilder", "loadfile\t/home/anna/Bilder\t"},
      {"durchsuche den Ordner /home/anna", "loadfile\t/home/anna\tfind"},
      {"abkürzung mfg für Mit freundlichen Grüßen", "createqacmd\tmfg\tMit freundlichen Grüßen"},
  };
  QString input;
  for (const auto& c : cases) input += QString::fromUtf8(c.sentence) + u'\n';
  const QStringList lines = interpret({QStringLiteral("--dry-run"), QStringLiteral("--facts"), facts}, input);
  for (const auto& c : cases) {
    const qsizetype at = lines.indexOf(QStringLiteral("input\t") + QString::fromUtf8(c.sentence));
    ASSERT_GE(at, 0) << c.sentence;
    EXPECT_EQ(lines.value(at + 1), QStringLiteral("action\t") + QString::fromUtf8(c.action)) << c.sentence;
    EXPECT_EQ(lines.value(at + 2), QStringLiteral("result\ttrue")) << c.sentence;
  }
}

// The real run: the program of a desktop entry, a document and the compose window start
// with the typed text as their arguments; a user command whose meaning is a command runs
// it, one whose meaning is plain text shows it.
TEST(OutsideVocabulary, SentencesReachTheirPrograms) {
  isolateDesktop();
  const QString started = sandbox() + QStringLiteral("/started");
  const QString opened = sandbox() + QStringLiteral("/opened");
  const QString mailed = sandbox() + QStringLiteral("/mailed");
  writeEntry(QStringLiteral("rechner.desktop"), "Name=Rechner\nGenericName[de]=Taschenrechner\nExec=" +
                                                    makeRecorder(QStringLiteral("rechner"), started).toUtf8() + " %F\n");
  // interpret has a data folder of its own: the entry must lie in a shared data folder.
  QDir().mkpath(sandbox() + QStringLiteral("/share/applications"));
  QFile::copy(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/rechner.desktop"),
              sandbox() + QStringLiteral("/share/applications/rechner.desktop"));
  qputenv("ORBELIN_OPEN_PROGRAM", makeRecorder(QStringLiteral("opener"), opened).toLocal8Bit());
  qputenv("ORBELIN_MAIL_PROGRAM", makeRecorder(QStringLiteral("mailer"), mailed).toLocal8Bit());
  const QString doc = sandbox() + QStringLiteral("/Brief; $(id).odt");
  QFile(doc).open(QIODevice::WriteOnly);

  const QStringList lines = interpret({}, QStringLiteral("öffne den Taschenrechner\nöffne die Datei ") + doc +
                                              QStringLiteral("\nschreibe eine Mail an anna@example.org\n"
                                                             "abkürzung mfg für Mit freundlichen Grüßen\nmfg\n"));
  EXPECT_EQ(recorded(started), QStringList());  // started without arguments
  EXPECT_EQ(recorded(opened), QStringList{doc});
  EXPECT_EQ(recorded(mailed), QStringList{QStringLiteral("mailto:anna@example.org")});
  EXPECT_TRUE(lines.contains(QStringLiteral("bubble\t32516\tCalyra Orbelin\t„mfg“ steht für: Mit freundlichen Grüßen")))
      << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.count(QStringLiteral("result\ttrue")), 5) << lines.join(u'\n').toStdString();
}
