// Gallery rows of the menus and their editors: menu bubbles, quick-access menu, user commands, input assistant, icon picker.
#include "DriveControls.h"
#include "Gallery.h"
#include <QPointer>
#include <QTimer>
#include "engine/QAMenu.h"
#include "engine/ui/frmIA.h"
#include "engine/ui/frmOBMenu.h"
#include "engine/ui/frmQACmds.h"
#include "engine/ui/frmQAMenu.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"

namespace gallery {

namespace {

using engine::QAMenuItem;

// A quick-access menu as a long-time user has it: long captions, separators, icons.
void fillQuickAccess() {
  const QList<QAMenuItem> items{
      {QStringLiteral("Termine von heute und morgen anzeigen"), QStringLiteral("zeige termine von heute"), QStringLiteral("|1")},
      {QStringLiteral("Die Termine der nächsten Woche"), QStringLiteral("nächste woche"), QStringLiteral("|1")},
      {QString(), QString(), QString()},
      {QStringLiteral("Aufgabenliste mit allen unerledigten Aufgaben"), QStringLiteral("aufgaben"), QStringLiteral("|2")},
      {QStringLiteral("Notizen und gesammelte Verknüpfungen"), QStringLiteral("notizen"), QStringLiteral("|3")},
      {QStringLiteral("Eingabeassistent"), QStringLiteral("%%IA%%"), QStringLiteral("|4")},
      {QString(), QString(), QString()},
      {QStringLiteral("Währungsrechner: 100 Euro in Schweizer Franken"), QStringLiteral("100 euro in franken"), QStringLiteral("|28")},
      {QStringLiteral("Uhr"), QStringLiteral("uhr"), QStringLiteral("|6")},
      {QStringLiteral("Stoppuhr für die Eieruhr in der Küche"), QStringLiteral("stoppuhr"), QStringLiteral("|6")},
  };
  engine::SetQAMenuCount(int(items.size()));
  for (int i = 0; i < items.size(); ++i) engine::QAMenuItems[i + 1] = items[i];
}

// The window of the figure's state with this code (null when none is open).
template <typename Window>
Window* stateWindow(GalleryProgram& p, const char* code) {
  const int i = p.Figure().GetStateIndex(QString::fromLatin1(code));
  return i > 0 ? qobject_cast<Window*>(p.Figure().State(i).BubbleForm.data()) : nullptr;
}

// The program in front again after a click on a window that closed with it: the figure
// shows the window of its top state (offscreen, no window takes over the focus by itself).
void backInFront(GalleryProgram& p) {
  p.Settle();
  p.Figure().activateWindow();
  p.Settle();
}

// The main menu's settings bubble, opened from "Menü" as the user does.
void openSettingsMenu(GalleryProgram& p) {
  p.Type(QStringLiteral("Menü"));
  p.Figure().DoAction(QStringLiteral("showsetmenu"));
  p.Settle();
}

// A settings menu entry, clicked.
void clickSettingsEntry(GalleryProgram& p, const char* command) {
  openSettingsMenu(p);
  QPointer<engine::frmOBMenu> menu = stateWindow<engine::frmOBMenu>(p, "SetMenu");
  auto* list = menu ? menu->findChild<ctlOBList*>(QStringLiteral("List")) : nullptr;
  if (!list) return;
  for (int i = 1; i <= list->ListCount(); ++i) {
    if (list->ItemStringTag(i) != QLatin1String(command)) continue;
    testsupport::clickListRow(list, i);  // the menu may go with it
    break;
  }
  backInFront(p);
}

// The input assistant on the action of a category (by file and action title).
engine::frmIA* chooseAction(GalleryProgram& p, engine::frmIA* ia, const char* file, const char* title) {
  auto* category = ia ? ia->findChild<ctlOBCombo*>(QStringLiteral("cmbCategory")) : nullptr;
  auto* action = ia ? ia->findChild<ctlOBCombo*>(QStringLiteral("cmbAction")) : nullptr;
  if (!category || !action) return nullptr;
  for (int i = 1; i <= category->ListCount(); ++i)
    if (category->ItemStrData(i).endsWith(QLatin1Char('/') + QLatin1String(file))) category->setSelectedItem(i);
  action->setText(QString::fromUtf8(title));
  p.Settle();
  return ia;
}

}  // namespace

std::vector<GalleryWindow> MenuWindows() {
  return {
      {QStringLiteral("MainMenu"), QStringLiteral("frmOBMenu"), QStringLiteral("QAMenu"),
       [](GalleryProgram& p) {
         fillQuickAccess();
         p.Type(QStringLiteral("Menü"));
         p.Figure().DoAction(QStringLiteral("showqamenu"));
       }},
      {QStringLiteral("SettingsMenu"), QStringLiteral("frmOBMenu"), QStringLiteral("SetMenu"), openSettingsMenu},
      {QStringLiteral("InternetSettingsMenu"), QStringLiteral("frmOBMenu"), QStringLiteral("InternetSettingsMenu"),
       [](GalleryProgram& p) { clickSettingsEntry(p, "InternetSettings"); }},
      {QStringLiteral("NotesMenu"), QStringLiteral("frmOBMenu"), QStringLiteral("NotesMenu"),
       [](GalleryProgram& p) {
         p.Type(QStringLiteral("notizen"));
         engine::frmOBMenu::OpenNotesMenu();
         backInFront(p);
       }},
      Keys({QStringLiteral("QuickAccessMenuEditor"), QStringLiteral("frmQAMenu"), QStringLiteral("QAMenu"),
       [](GalleryProgram& p) {
         fillQuickAccess();
         clickSettingsEntry(p, "QAMenu");
         if (engine::frmQAMenu* editor = stateWindow<engine::frmQAMenu>(p, "QAMenu")) editor->SelectItem(8);
       },
       {},
       {QStringLiteral("txtName")}}, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")),
      Keys({QStringLiteral("UserCommandEditor"), QStringLiteral("frmQACmds"), QStringLiteral("QACommands"),
       [](GalleryProgram& p) {
         clickSettingsEntry(p, "QACommands");
         if (auto* editor = stateWindow<engine::frmQACmds>(p, "QACommands")) {
           editor->AddCommand(QStringLiteral("mfg"), QStringLiteral("Mit freundlichen Grüßen aus der Geschäftsstelle"));
           editor->AddCommand(QStringLiteral("adr"),
                              QStringLiteral("Calyra GmbH, Hauptstraße 123, 12345 Musterstadt-Süd"));
         }
       },
       {},
       {QStringLiteral("txtAction")}}, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")),
      Keys({QStringLiteral("InputAssistant"), QStringLiteral("frmIA"), QStringLiteral("InputAssistant"),
       [](GalleryProgram& p) {
         p.Figure().StartIA();
         p.Settle();
         if (engine::frmIA* ia = chooseAction(p, engine::frmIA::Instance(), "Termine.iag", "Termin eintragen"))
           if (auto* kind = ia->findChild<ctlOBCombo*>(QStringLiteral("Combo3")))
             kind->setText(QStringLiteral("Beginn und Ende"));
       },
       {},
       {},
       QStringLiteral("Combo0")}, QStringLiteral("cmdInput"), QStringLiteral("cmdCancel")),
      Keys({QStringLiteral("InputAssistantForAnEditor"), QStringLiteral("frmIA"), QStringLiteral("InputAssistant"),
       [](GalleryProgram& p) {
         fillQuickAccess();
         clickSettingsEntry(p, "QAMenu");
         if (engine::frmQAMenu* editor = stateWindow<engine::frmQAMenu>(p, "QAMenu")) {
           editor->SelectItem(1);
           PressButton(editor, "cmdSelect");
           backInFront(p);
         }
       },
       {},
       {},
       QStringLiteral("Combo0")}, QStringLiteral("cmdInput"), QStringLiteral("cmdCancel")),
      Keys({QStringLiteral("IconPicker"), QStringLiteral("frmIcons"), QStringLiteral("SelectIcons"),
       [](GalleryProgram& p) {
         fillQuickAccess();
         clickSettingsEntry(p, "QAMenu");
         if (engine::frmQAMenu* editor = stateWindow<engine::frmQAMenu>(p, "QAMenu")) {
           editor->SelectItem(1);
           QTimer::singleShot(100, &p.Figure(), [&p] { p.Figure().activateWindow(); });
           PressButton(editor, "cmdSelIcon");  // waits until the picker closes
         }
       },
       {},
       // The program's path, as long as the folder it was built in.
       {QStringLiteral("txtFile")},
       QStringLiteral("txtFile")}, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")),
  };
}

}  // namespace gallery
