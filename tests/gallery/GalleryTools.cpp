// Gallery rows of the desktop tools: result window, stop watch, clock panel, currencies,
// mouse, browser and search engine, the desktop-layer prompt.
#include <QApplication>
#include <QPointer>
#include <QMouseEvent>

#include "Gallery.h"
#include "controls/ctlOBList.h"
#include "engine/outside/WebActions.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "shell/modRegTools.h"
#include "tools/CUnit.h"
#include "tools/LayerHost.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"
#include "tools/modStopWatch.h"
#include "tools/ui/frmCurrencies.h"
#include "tools/ui/frmMouse.h"
#include "tools/ui/frmSDWindow.h"
#include "tools/ui/frmStopWatch.h"

namespace gallery {

namespace {

GalleryWindow typed(const char* name, const char* cls, const char* state, const char* sentence) {
  return {QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state),
          [s = QString::fromUtf8(sentence)](GalleryProgram& p) { p.Type(s); }};
}

// The web settings as the settings menu asks for them, with a current value longer than
// the field, the keyboard in it.
GalleryWindow webSetting(const char* name, const char* cls, const char* state, const char* value,
                         QString (*reader)(bool), const char* valueName, const char* field) {
  GalleryWindow row{QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state),
          [=](GalleryProgram&) {
            shell::SaveRegString(QString::fromLatin1(engine::SettingsKey), QString::fromLatin1(valueName),
                                 QString::fromUtf8(value));
            reader(true);
          },
          {},
          {QStringLiteral("cmbBrowser"), QStringLiteral("cmbEngine")},
          QString::fromLatin1(field),
          {},
          {},
          {},
          {},
          QStringLiteral("cmdOK"),
          QStringLiteral("cmdCancel")};
  return row;
}

// A dialog: "OK" takes Return, "Abbrechen" Escape.
GalleryWindow dialog(GalleryWindow Row) {
  return Keys(std::move(Row), QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
}

// A window closed with the close button of its title row, Escape too.
GalleryWindow closing(GalleryWindow Row) { return Keys(std::move(Row), {}, QStringLiteral("cmdClose")); }

// The currency editor with a long-named currency based on another one, its rate with all
// its digits; selected when Select is true (else the first row, the base currency, shows).
void openCurrencies(bool Select) {
  tools::EnsureUnits();
  tools::CUnit mark;
  mark.Name = QStringLiteral("Bosnisch-herzegowinische konvertible Mark");
  mark.BaseUnit = QStringLiteral("Tschechische Krone");
  mark.Relation = 12.9234567890123;
  if (tools::Currencies) tools::Currencies->Add(mark, mark.Name);
  tools::frmCurrencies* form = tools::frmCurrencies::Open();
  // The editor works on copies: the table goes back to the file's.
  tools::LoadCurrencies();
  auto* list = form ? form->findChild<ctlOBList*>(QStringLiteral("List")) : nullptr;
  if (!list || !Select) return;
  for (int row = 1; row <= list->ListCount(); ++row)
    if (list->ItemText(row) == mark.Name) {
      form->SelectRow(row);
      list->EnsureVisible(row);
      list->DrawList();
    }
}

}  // namespace

std::vector<GalleryWindow> ToolWindows() {
  return {
      closing(typed("ResultOfATerm", "frmResult", "Result", "(1234567,89+987654,321)*3/7")),
      closing(typed("ResultOfAConversion", "frmResult", "Result", "1234,5 Kilometer in Meilen")),
      // Return starts and stops the watch.
      Keys(typed("StopWatch", "frmStopWatch", "StopWatch", "stoppuhr"), QStringLiteral("btnStartStop"),
           QStringLiteral("cmdClose")),
      // Running, with a split time: the longest captions and every line shown.
      Keys({QStringLiteral("StopWatchRunning"), QStringLiteral("frmStopWatch"), QStringLiteral("StopWatch"),
       [](GalleryProgram& p) {
         p.Type(QStringLiteral("stoppuhr"));
         tools::frmStopWatch* w = tools::frmStopWatch::Instance();
         if (!tools::StopWatchRunning()) PressButton(w, "btnStartStop");
         PressButton(w, "btnResetSplitTime");
       }}, QStringLiteral("btnStartStop"), QStringLiteral("cmdClose")),
      // No close button: Escape closes the panel.
      Keys(typed("Clock", "frmClock", "ClockBubble", "uhr"), {}, {}),
      dialog({QStringLiteral("CurrencyEditor"), QStringLiteral("frmCurrencies"), QStringLiteral("CurrencySettings"),
       [](GalleryProgram&) { openCurrencies(false); }}),
      dialog({QStringLiteral("CurrencyEditorLongNames"), QStringLiteral("frmCurrencies"),
       QStringLiteral("CurrencySettings"), [](GalleryProgram&) { openCurrencies(true); }}),
      dialog({QStringLiteral("MouseSettings"), QStringLiteral("frmMouse"), QStringLiteral("MouseSettings"),
       [](GalleryProgram&) { tools::ShowMouseSettings(); }}),
      // The mouse settings while a button is held on the mouse: the message below it.
      dialog({QStringLiteral("MouseSettingsPressed"), QStringLiteral("frmMouse"), QStringLiteral("MouseSettings"),
       [](GalleryProgram&) {
         tools::ShowMouseSettings();
         // A press of the middle button on the mouse picture.
         if (auto* mouse = tools::frmMouse::Instance()->findChild<QWidget*>(QStringLiteral("shpMousePos"))) {
           const QPointF at(mouse->width() / 2.0, mouse->height() / 2.0);
           QMouseEvent press(QEvent::MouseButtonPress, at, mouse->mapToGlobal(at), Qt::MiddleButton, Qt::MiddleButton,
                             Qt::NoModifier);
           QApplication::sendEvent(mouse, &press);
         }
       }}),
      webSetting("BrowserChoice", "frmSelectBrowser", "SelectBrowser",
                 "/opt/Internet-Programme/Sehr langer Ordnername mit Leerzeichen/bin/browser-mit-langem-namen "
                 "--neues-fenster --privat",
                 engine::GetBrowserPath, "BrowserPath", "cmbBrowser"),
      webSetting("SearchEngineChoice", "frmSearchEngine", "SelectSearchEngine",
                 "https://suche.example.org/suche/ergebnisse?sprache=deutsch&sicher=aus&q=*| =+|ä=ae|ö=oe|ü=ue",
                 engine::GetSearchEngineUrl, "SearchEngine", "cmbEngine"),
      webSetting("OnlineReferenceChoice", "frmSearchEngine", "SelectSearchEngine",
                 "https://de.nachschlagewerk.example.org/wiki/Spezial:Suche/*| =_", engine::GetWebEncyclopediaUrl,
                 "WebEncyclopedia", "cmbEngine"),
      // The prompt is a window of its own in the program; here the figure holds it as a
      // state for the check, which looks at its layout, not at its place or its frame.
      Keys({QStringLiteral("LayerPrompt"), QStringLiteral("frmSDWindow"), QStringLiteral("LayerPrompt"),
       [](GalleryProgram& p) {
         tools::layerHost().ShowLayerPrompt(
             1, 3, QStringLiteral("Jahresabschluss 2026 – Tabellenkalkulation mit einem sehr langen Fenstertitel"));
         p.Settle(50);
         // Found first, then handed over: a window left by an earlier row may go while the
         // figure settles.
         QPointer<tools::frmSDWindow> prompt;
         for (QWidget* w : QApplication::topLevelWidgets())
           if (auto* sd = qobject_cast<tools::frmSDWindow*>(w); sd && sd->isVisible()) prompt = sd;
         if (!prompt) return;
         prompt->hide();
         p.Figure().activateWindow();
         p.Settle(50);
         if (prompt) p.Figure().NewState(QStringLiteral("LayerPrompt"), nullptr, figure::WindowArgs(prompt));
       }}, {}, QStringLiteral("ctlButton3")),
  };
}

}  // namespace gallery
