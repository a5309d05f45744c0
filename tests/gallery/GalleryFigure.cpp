// Gallery rows of the figure's own windows: settings, help menu, about, first start, message bubbles, lists.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "Gallery.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/frmAbout.h"
#include "figure/frmFigure.h"
#include "figure/frmHelpMenu.h"
#include "figure/frmSettings.h"
#include "shell/modRegTools.h"

namespace gallery {

namespace {

GalleryWindow row(const char* name, const char* cls, const char* state, std::function<void(GalleryProgram&)> open,
                  QList<Overlap> overlaps = {}) {
  return {QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state), std::move(open),
          std::move(overlaps)};
}

// The figure holding up its input line with Typed typed into it key by key, as a user types
// it; with the line's one-time hint beside it when Hint is true.
void openInputLine(GalleryProgram& p, const QString& Typed, bool Hint) {
  const QString key = QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain");
  if (Hint)
    shell::DeleteRegEntry(key, QStringLiteral("Input"));
  else
    shell::SaveRegString(key, QStringLiteral("Input"), QString());
  figure::frmFigure& f = p.Figure();
  f.activateWindow();
  f.StartInput(true);
  for (int wait = 0; wait < 100 && !f.txtInput()->isVisible(); ++wait) p.Settle(20);
  QTest::keyClicks(f.txtInput(), Typed);
}

GalleryWindow inputLine(const char* name, const QString& Typed, bool Hint) {
  GalleryWindow r = row(name, "frmFigure", "Input", [=](GalleryProgram& p) { openInputLine(p, Typed, Hint); });
  r.FirstField = QStringLiteral("txtInput");
  return r;
}

}  // namespace

std::vector<GalleryWindow> FigureWindows() {
  return {
      // The figure's own window: its input line on the sign it holds, with the completion
      // list below it and with a bubble beside it.
      inputLine("InputLine", QStringLiteral("Mittagessen"), false),
      inputLine("InputLineCompletion", QStringLiteral("mor"), false),
      inputLine("InputLineHint", QStringLiteral("Termin"), true),
      Keys(row("ProgramSettings", "frmSettings", "Settings", [](GalleryProgram&) { figure::ShowSettings(); }),
           QStringLiteral("ctlButton1"), QStringLiteral("ctlButton2")),
      row("FirstStart", "frmFirstStart", "FirstStart",
          [](GalleryProgram& p) { p.Figure().DoAction(QStringLiteral("showfirststart")); }),
      Keys(row("HelpMenu", "frmHelpMenu", "HelpMenu", [](GalleryProgram&) { figure::HelpMenu(); }), {},
           QStringLiteral("cmdClose")),
      // The click area over the program's icon is an empty label on top of it.
      // "OK" takes Return and Escape.
      Keys(row("About", "frmAbout", "About", [](GalleryProgram&) { figure::ShowAbout(); },
               {{QStringLiteral("imgIcon"), QStringLiteral("Image1")}}),
           QStringLiteral("ctlButton1"), QStringLiteral("ctlButton1")),
      // A question with a long title and text, the three-button set and an icon.
      // "Ja" takes Return, "Abbrechen" Escape.
      Keys(row("MessageThreeButtons", "frmMsg", "",
          [](GalleryProgram&) {
            engine::engineHost().ShowMessage(
                {.Text = QStringLiteral(
                     "Die Änderungen am Termin „Jahresgespräch mit der Geschäftsführung der Niederlassung "
                     "Süddeutschland“ wurden noch nicht gespeichert. Möchten Sie die Änderungen speichern, "
                     "bevor das Fenster geschlossen wird? Wenn Sie „Nein“ wählen, gehen alle Änderungen seit "
                     "dem letzten Speichern unwiderruflich verloren."),
                 .Title = QStringLiteral("Änderungen speichern?"),
                 .Icon = engine::IconQuestion,
                 .Buttons = platform::MbYesNoCancel});
          }),
           QStringLiteral("cmd0"), QStringLiteral("cmd2")),
      // The input line's one-time hint: title, long text, "Mehr..." and the check box.
      row("InfoBubbleInput", "frmMsg", "InfoBubble:Input",
          [](GalleryProgram& p) {
            shell::DeleteRegEntry(QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain"), QStringLiteral("Input"));
            p.Figure().StartInput(true);
          }),
      // A typed line sent with Ctrl+Enter: the commands it fits, to choose from. The long
      // line makes the commands longer than the list.
      Cutting(row("Alternatives", "frmList", "AlternativeList",
          [](GalleryProgram& p) {
            figure::frmFigure& f = p.Figure();
            f.activateWindow();
            f.StartInput(true);
            f.ShowInputLine();
            p.Settle(20);
            f.txtInput()->setText(QStringLiteral(
                "morgen 12:00 Mittagessen mit der Geschäftsführung der Niederlassung Süddeutschland"));
            QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
            QCoreApplication::sendEvent(f.txtInput(), &ctrlEnter);
          }),
          {QStringLiteral("List")}),
      // What the engine shows when a command failed and the line fits others: the answer with
      // its icon above them; one of them longer than the list.
      Cutting(row("AlternativesAfterAnAnswer", "frmList", "AlternativeList",
          [](GalleryProgram&) {
            auto items = std::make_shared<engine::CStringLongStringStack>();
            items->AddItem(QString(), 1, QStringLiteral("Den Termin „Jahresgespräch“ am Montag anlegen"), false);
            items->AddItem(QString(), 2,
                           QStringLiteral("„Jahresgespräch mit der Geschäftsführung der Niederlassung Süddeutschland“ "
                                          "als Notiz ablegen"),
                           false);
            items->AddItem(QString(), 3, QStringLiteral("Eine E-Mail an die Geschäftsführung schreiben"), false);
            engine::engineHost().ShowAlternatives(
                QStringLiteral("Es tut mir überaus leid, aber der Termin konnte nicht angelegt werden, weil der "
                               "Kalender gerade nicht erreichbar ist."),
                engine::IconWarning, items, QStringLiteral("Oder wollen Sie..."), false, 0,
                QStringLiteral("Jahresgespräch"), false);
          }),
          {QStringLiteral("List")}),
  };
}

}  // namespace gallery
