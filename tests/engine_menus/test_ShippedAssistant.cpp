// The input assistant's shipped definitions against the shipped command files: every action
// of every "*.iag" of the program folder, with its presets and with every choice of a list
// the user picks from, offers only lines the interpreter understands, and each line runs
// the action the action's title promises. The interpreter runs in this process on the
// program folder's command files; actions that reach outside the program are only
// recorded (as the interpret tool's dry run does), the calculations and date words run.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <algorithm>

#include "MenusTestSupport.h"
#include "calendar_commands/CalendarActions.h"
#include "engine/ActionDispatcher.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/IADefinitions.h"
#include "engine/Interpreter.h"
#include "engine/outside/OutsideActions.h"
#include "notes/NotesActions.h"
#include "platform/Clock.h"
#include "tools/ToolsActions.h"

using namespace engine;

namespace {

// What each action of the shipped files runs: "file/title" -> the action word.
const QMap<QString, QString>& expectedActions() {
  static const QMap<QString, QString> table{
      {QStringLiteral("Aufgaben.iag/Aufgabe eintragen"), QStringLiteral("maketask")},
      {QStringLiteral("Aufgaben.iag/Aufgabenliste anzeigen"), QStringLiteral("showtasks")},
      {QStringLiteral("Aufgaben.iag/Notiz anlegen"), QStringLiteral("makenote")},
      {QStringLiteral("Aufgaben.iag/Notizen anzeigen"), QStringLiteral("shownotes")},
      {QStringLiteral("Internet.iag/Im Internet suchen"), QStringLiteral("websearch")},
      {QStringLiteral("Internet.iag/Im Internetlexikon nachschlagen"), QStringLiteral("webencyclopediasearch")},
      {QStringLiteral("Internet.iag/Webseite öffnen"), QStringLiteral("browse")},
      {QStringLiteral("Internet.iag/E-Mail schreiben"), QStringLiteral("sendmailto")},
      {QStringLiteral("Open.iag/Datei öffnen oder drucken"), QStringLiteral("loadfile")},
      {QStringLiteral("Open.iag/Dokument bearbeiten"), QStringLiteral("loadfile")},
      {QStringLiteral("Open.iag/Programm starten"), QStringLiteral("exec")},
      {QStringLiteral("Open.iag/Ordner öffnen"), QStringLiteral("loadfile")},
      {QStringLiteral("Orbelin.iag/Menü zeigen"), QStringLiteral("menu")},
      {QStringLiteral("Orbelin.iag/Uhr oder Stoppuhr zeigen"), QStringLiteral("clock|stopwatch")},
      {QStringLiteral("Orbelin.iag/Abkürzung anlegen"), QStringLiteral("createqacmd")},
      {QStringLiteral("Orbelin.iag/Figur minimieren"), QStringLiteral("minimize")},
      {QStringLiteral("Orbelin.iag/Programm beenden"), QStringLiteral("quit")},
      {QStringLiteral("Rechnen.iag/Etwas ausrechnen"), QStringLiteral("solve")},
      {QStringLiteral("Rechnen.iag/Prozent ausrechnen"), QStringLiteral("solve")},
      {QStringLiteral("Rechnen.iag/Einheiten umrechnen"), QStringLiteral("convert")},
      {QStringLiteral("Rechnen.iag/Währungen umrechnen"), QStringLiteral("convertcurr")},
      {QStringLiteral("Termine.iag/Termin eintragen"), QStringLiteral("appointment|appointment2")},
      {QStringLiteral("Termine.iag/An etwas erinnern lassen"), QStringLiteral("appointmentremind")},
      {QStringLiteral("Termine.iag/Kalender anzeigen"), QStringLiteral("showday|showweek")},
      {QStringLiteral("Termine.iag/Terminserie eintragen"), QStringLiteral("appmntseries")},
      {QStringLiteral("Termine.iag/Datum oder Uhrzeit erfragen"), QStringLiteral("returndate|returntime|timebetween")},
  };
  return table;
}

// The words that only compute or test something on the way to the action a line runs.
bool helperWord(const QString& word) {
  static const QStringList helpers{"return",      "cmdblock",     "execcmd",     "chkcmd",       "select",
                                   "withoutspaces", "withspaces", "doesntendwith", "checksolve", "checkunit",
                                   "checkcurr",   "checkapp",     "pathfromapp", "resolvemailname", "testinteger",
                                   "testnumber",  "testfilename", "returntime",  "returndate",  "cleantitle",
                                   "timebeforetitle"};
  return helpers.contains(word);
}

class ShippedAssistant : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
    setEngineHost(&host);
    static const bool registered = [] {
      registerOutsideActions();
      calendar_commands::registerActions();
      notes::registerActions();
      tools::registerActions();
      return true;
    }();
    (void)registered;
    // Actions that reach outside the program (windows, the calendar, the desktop) are only
    // recorded; tests of what the user typed into a field that name things of the desktop
    // (a program, a file, a mail address) hold, as they would for a real entry.
    setActionHook([this](const QString& word, const QStringList& args, int, QString&) -> std::optional<bool> {
      ran << (QStringList{word} + args.mid(1)).join(u'|');
      static const QStringList desktopTests{"checkapp", "pathfromapp", "resolvemailname", "testfilename"};
      if (desktopTests.contains(word)) return true;
      static const QStringList computed{"return",     "cmdblock",   "execcmd",     "chkcmd",     "select",
                                        "doesntendwith", "withoutspaces", "withspaces", "returndate", "returntime",
                                        "checksolve", "checkunit",  "checkcurr",   "testinteger", "testnumber",
                                        "cleantitle", "timebeforetitle"};
      if (computed.contains(word) || !ActionWords().contains(word)) return std::nullopt;
      return true;
    });
    CommandBlocks.clear();
    LoadCommandBlocks();
  }
  void TearDown() override {
    setActionHook(nullptr);
    setEngineHost(nullptr);
    CommandBlocks.clear();
    platform::Clock::reset();
  }

  // Runs a line as typed; the action word it ran, or "" when the interpreter refused it.
  QString actionOf(const QString& line) {
    ran.clear();
    ClearAnswer();
    AlternativesList none;
    QString out, title = QStringLiteral("|");
    if (!InterpretInput(line, 0, 1, false, none, out, false, false, false, title, 0, QString(), false, false))
      return QString();
    for (const QString& r : ran)
      if (!helperWord(r.section(u'|', 0, 0))) return r.section(u'|', 0, 0);
    // Only a date or time answer ran: that is the line's action.
    for (const QString& r : ran)
      if (r.startsWith(QLatin1String("returndate|")) || r.startsWith(QLatin1String("returntime|")))
        return r.section(u'|', 0, 0);
    return QStringLiteral("(nichts)");
  }

  menustest::RecordingHost host;
  QStringList ran;
};

TEST_F(ShippedAssistant, EveryOfferedLineRunsItsAction) {
  int selected = -1;
  const QVector<IACategory> categories =
      IADefinitions::ListCategories(platform::programFolder(), QString(), selected);
  ASSERT_GE(categories.size(), 6) << platform::programFolder().toStdString();
  QStringList seen;
  for (const IACategory& category : categories) {
    IADefinitions file;
    ASSERT_GE(file.LoadActions(category.Path), 0) << category.Path.toStdString();
    for (int a = 1; a <= file.Actions.size(); ++a) {
      const QString name = QFileInfo(category.Path).fileName() + u'/' + file.Actions[a - 1].Title;
      seen << name;
      SCOPED_TRACE(name.toStdString());
      ASSERT_TRUE(expectedActions().contains(name)) << "no row in the table of expected actions";
      const QStringList expected = expectedActions().value(name).split(u'|');
      IADefinitions presets = file;
      presets.SelectedAction = a;
      presets.EvaluateAction(0);
      // The presets, then each choice of a list the user picks from or whose entries
      // carry values.
      QList<QPair<QString, IADefinitions>> variants{{QStringLiteral("Vorgaben"), presets}};
      for (int r = 0; r <= presets.BoxCount; ++r) {
        const IABox& box = presets.Boxes[size_t(r)];
        const bool values = std::any_of(box.Entries.begin(), box.Entries.end(), [](const IAListEntry& e) { return e.HasValue; });
        if (box.Editable && !values) continue;
        for (const IAListEntry& entry : box.Entries) {
          IADefinitions chosen = presets;
          chosen.BoxTextChanged(r, entry.Text);
          variants.append({box.Label + u' ' + entry.Text, chosen});
        }
      }
      for (const auto& [what, ia] : variants) {
        SCOPED_TRACE(what.toStdString());
        EXPECT_FALSE(ia.Lines.isEmpty()) << "no line offered";
        for (const QString& line : ia.Lines) {
          const QString action = actionOf(line);
          EXPECT_TRUE(expected.contains(action))
              << "\"" << line.toStdString() << "\" runs \"" << action.toStdString() << "\" ("
              << AnswerText.toStdString() << ") after " << ran.join(QStringLiteral(", ")).toStdString();
        }
      }
    }
  }
  QStringList unused;
  for (const QString& name : expectedActions().keys())
    if (!seen.contains(name)) unused << name;
  EXPECT_TRUE(unused.isEmpty()) << "table rows without an action: " << unused.join(u", ").toStdString();
}

}  // namespace
