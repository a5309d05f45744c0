/*
 * Creates and measures the controls that the calendar dialogs share, keeps their category fields
 * in step with the calendar, and opens a dialog as a state of the figure. Widths come from the
 * font of the widget that is passed in, so captions are measured before the fields beside them are
 * placed. The category functions fetch the list anew on every call; without a calendar they add
 * and save nothing.
 */
#include "calendar_commands/ui/EditorParts.h"

#include <QVariant>
#include <algorithm>

#include "calendar_commands/CalendarAccess.h"
#include "controls/DialogParts.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"

namespace calendar_commands_ui {

namespace {

// Room between a caption and its field.
constexpr int CaptionGap = 8;
// The box and its gap before a check box's caption, and a little room after it.
constexpr int CheckBoxExtra = 24;
// Room on both sides of a button's caption.
constexpr int ButtonPadding = 20;
constexpr int ButtonMinWidth = 76;

}  // namespace

// An empty list gives just the gap. Captions 60 and 45 pixels wide give 60 + 8 = 68.
int CaptionColumn(const QWidget* Window, const QStringList& Captions) {
  int widest = 0;
  for (const QString& c : Captions) widest = std::max(widest, Window->fontMetrics().horizontalAdvance(c));
  return widest + CaptionGap;
}

// The 10 by 10 rectangle only lasts until the label exists and can tell its size. A text 15 pixels
// high then starts (21 - 15) / 2 = 3 pixels below FieldTop.
QLabel* FieldCaption(QWidget* parent, const char* name, const QString& text, int x, int FieldTop) {
  QLabel* label = DialogLabel(parent, name, text, QRect(x, FieldTop, 10, 10), false);
  const QSize need = label->sizeHint();
  label->setGeometry(x, FieldTop + (FieldHeight - need.height()) / 2, need.width(), need.height());
  return label;
}

int DialogCheckBoxWidth(const QWidget* Window, const QString& Caption) {
  return Window->fontMetrics().horizontalAdvance(Caption) + CheckBoxExtra;
}

ctlOBCheckBox* DialogCheckBox(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* box = new ctlOBCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setCaption(caption);
  box->setGeometry(x, y, DialogCheckBoxWidth(box, caption), 18);
  return box;
}

int ButtonWidth(const QWidget* Window, const QStringList& Captions) {
  int widest = 0;
  for (const QString& c : Captions) widest = std::max(widest, Window->fontMetrics().horizontalAdvance(c));
  return std::max(ButtonMinWidth, widest + ButtonPadding);
}

// The button is made first because its caption is measured in its own font. A caption of 70 pixels
// gives 90, one of 50 stays at the minimum of 76.
ctlButton* SizedButton(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  ctlButton* b = DialogButton(parent, name, caption, QRect(x, y, ButtonMinWidth, ButtonHeight));
  b->resize(ButtonWidth(b, {caption}), ButtonHeight);
  return b;
}

// Only direct children count, as deeper ones have positions relative to their own parent.
// QRect::right() is x + width - 1, hence the + 1; a body without children gives 0 by 0.
QSize AllChildrenSize(const QWidget* Body) {
  QRect box;
  for (const QWidget* child : Body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) box = box.united(child->geometry());
  return QSize(std::max(0, box.right() + 1), std::max(0, box.bottom() + 1));
}

ctlOBCombo* DialogCombo(QWidget* parent, const char* name, const QRect& geometry, bool hasList, bool editable) {
  auto* combo = new ctlOBCombo(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setHasList(hasList);
  combo->setEditable(editable);
  combo->setGeometry(geometry);
  return combo;
}

void ShowWarning(const QString& Text) { engine::ShowApologyWarning(Text); }

// The text is copied before ClearAnswer, which would otherwise empty what the warning is to show.
void ShowAnswerWarning() {
  if (engine::AnswerText.isEmpty()) return;
  const QString text = engine::AnswerText;
  engine::ClearAnswer();
  ShowWarning(text);
}

// Takes over the form: on false it is already due for deletion and the caller must drop its
// pointer. Success is read from the figure's list of states, since NewState need not have taken
// the form.
bool OpenDialogState(const QString& Code, QWidget* form, bool WithAnimation, bool DontClosePrevious,
                     bool AlsoIfAlreadyExists) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) {
    form->deleteLater();
    return false;
  }
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  args.DontClosePrevious = DontClosePrevious;
  args.AlsoIfAlreadyExists = AlsoIfAlreadyExists;
  f->NewState(Code, WithAnimation ? f->Animations().MessageAnimation : nullptr, args);
  if (f->States().IndexOfWindow(form) > 0) return true;
  form->deleteLater();
  return false;
}

// A field that was never tagged gives an empty text.
QString FieldTag(const QWidget* field) { return field->property("Tag").toString(); }

void SetFieldTag(QWidget* field, const QString& text) { field->setProperty("Tag", text); }

cycalendar::CategoriesPtr CalendarCategories() {
  const auto calendar = calendar_commands::CommandsCalendar();
  return calendar ? calendar->Categories() : nullptr;
}

void FillCategoryField(ctlOBCombo* Field) {
  if (const cycalendar::CategoriesPtr list = CalendarCategories())
    for (const QString& name : list->Names()) Field->Add(name, list->Color(name));
}

void CategoryFieldChanged(ctlOBCombo* Field, bool WasNew) {
  const cycalendar::CategoriesPtr list = CalendarCategories();
  if (!list) return;
  const QString text = Field->Text();
  if (WasNew) {
    Field->Add(text, list->Color(text));
    // Items count from 1, so ListCount() is the entry just added; 0 from SelectedItem means that
    // none is selected.
    Field->setSelectedItem(Field->ListCount());
  } else if (const int item = Field->SelectedItem()) {
    Field->setItemLngData(item, list->Color(text));
  }
  Field->TextChanged();
  list->Save();
}

// The list is refilled only after the field was emptied, so no entry appears twice.
void CategoryFieldDeleted(ctlOBCombo* Field) {
  Field->setText(QString());
  Field->Clear();
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) list->Save();
  FillCategoryField(Field);
}

}  // namespace calendar_commands_ui
