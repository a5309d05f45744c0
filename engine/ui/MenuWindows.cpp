#include "engine/ui/MenuWindows.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "engine/InputComplete.h"
#include "engine/outside/DesktopApps.h"
#include "engine/ui/frmIA.h"
#include "engine/ui/frmOBMenu.h"
#include "engine/ui/frmQAMenu.h"
#include "figure/frmFigure.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"

namespace engine {

MenuWindows::MenuWindows() {
  setProgramNamesSource([] { return DesktopProgramNames(); });
  setCurrencyNamesSource([] {
    if (!tools::Currencies) tools::LoadCurrencies();
    QStringList names;
    if (tools::Currencies)
      for (const tools::CUnit& c : *tools::Currencies) names << c.Name;
    return names;
  });
}

MenuWindows::~MenuWindows() { delete icList_.data(); }

QWidget* MenuWindows::InputAssistantWindow() {
  frmIA* form = frmIA::Instance();
  form->setToField(nullptr);
  form->Init(QString(), QString());
  return form;
}

QWidget* MenuWindows::MenuWindow(int MenuType) {
  auto* menu = new frmOBMenu;
  menu->Init(MenuType);
  return menu;
}

CICWordList MenuWindows::BuildCompletionList(const QString& Text) {
  CICWordList list;
  engine::BuildCompletionList(Text, list);
  return list;
}

void MenuWindows::ShowCompletion(QWidget*, const CICWordList& words, int MaxCount, const QString& RealText) {
  if (!icList_) {
    icList_ = new frmICList;
    QObject::connect(icList_, &frmICList::Accepted, icList_, [](const QString& text) {
      figure::frmFigure* f = figure::frmFigure::instance();
      if (!f) return;
      f->txtInput()->setText(text);
      f->txtInput()->setCursorPosition(int(text.size()));
      f->txtInput()->deselect();
      QCoreApplication::processEvents();
      if (figure::frmFigure* after = figure::frmFigure::instance()) after->CloseICForm();
    });
  }
  icList_->Init(words, MaxCount, RealText);
  icList_->show();
  // In front of the figure, which raises itself as its states change.
  icList_->raise();
}

void MenuWindows::CloseCompletion() {
  // Out of sight at once: a question that closes it waits in an event loop of its own, where
  // the list's deletion does not come before the answer.
  if (icList_) {
    icList_->hide();
    icList_->deleteLater();
  }
  icList_ = nullptr;
}

bool MenuWindows::EditorOpen() {
  // The quick-access menu bubble has the same state code: only the editor's own state counts.
  figure::frmFigure* f = figure::frmFigure::instance();
  frmQAMenu* editor = frmQAMenu::Existing();
  if (!f || !editor) return false;
  for (int i = 1; i <= f->StateCount(); ++i)
    if (f->State(i).BubbleForm == editor) return true;
  return false;
}

void MenuWindows::AddItem(const QString& Command, const QString& Text, const QString& Icon) {
  if (frmQAMenu* editor = frmQAMenu::Existing()) editor->AddItem(Command, Text, Icon);
}

}  // namespace engine
