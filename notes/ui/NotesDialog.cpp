/*
 * Gives the notes windows their common base class and helpers: category combos, messages through
 * the figure and line break conversion. FillCategoryCombo stores each category's Name as item
 * data, and SelectedCategory turns that back into a loaded category through the store, so captions
 * need not be unique.
 */
#include "notes/ui/NotesDialog.h"

#include "controls/DialogParts.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/frmFigure.h"
#include "notes/NotesStore.h"
#include "platform/MessageBox.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

NotesDialog::NotesDialog(const char* name, QWidget* parent) : BubbleWindow(name, parent) {}

figure::frmFigure* Figure() { return figure::frmFigure::instance(); }

ctlButton* IconButton(QWidget* Parent, const char* Name, const QString& Caption, const QString& Icon,
                      const QRect& Geometry) {
  ctlButton* b = DialogButton(Parent, Name, Caption, Geometry);
  // Without a loaded icon strip the button is still created, just with no icon.
  if (!Icon.isEmpty() && shell::SmallIcons) b->setIcon(shell::SmallIcons->GetIcon(Icon));
  return b;
}

void FillCategoryCombo(ctlOBCombo* Combo, const QString& Wanted) {
  Combo->Clear();
  int selected = 0;
  for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList()) {
    Combo->Add(c->Caption, 0, c->Name);
    // Items count from 1, so ListCount() right after Add is the new item's number, and 0 means no
    // match yet. With "_Default", "_Links" and "_Images" listed, Wanted "_links" gives 2.
    if (c->Name.compare(Wanted, Qt::CaseInsensitive) == 0) selected = Combo->ListCount();
  }
  if (selected == 0 && Combo->ListCount() > 0) selected = 1;
  if (selected > 0) Combo->setSelectedItem(selected);
}

notes::CNotesCategoryPtr SelectedCategory(const ctlOBCombo* Combo) {
  const int i = Combo->SelectedItem();
  if (i < 1) return nullptr;
  return notes::GetNoteCategory(Combo->ItemStrData(i));
}

void Warn(const QString& Text) { engine::ShowApologyWarning(Text); }

platform::MsgResult Ask(const QString& Text, const QString& Title, platform::MsgButtons Buttons) {
  return engine::engineHost().ShowMessage({.Text = Text,
                                           .Title = Title,
                                           .Icon = platform::IconWarning,
                                           .Buttons = Buttons,
                                           .Critical = true,
                                           .DontClosePreviousBubble = true});
}

QString ToCrLf(const QString& Text) {
  QString t = Text;
  // Existing CR LF is folded to LF first; otherwise its CR would turn into a second line break.
  // "a\r\nb\rc" goes through "a\nb\nc" to "a\r\nb\r\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  t.replace(u'\n', QStringLiteral("\r\n"));
  return t;
}

QString FromCrLf(const QString& Text) {
  QString t = Text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

}  // namespace notes_ui
