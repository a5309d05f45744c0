#include "calendar_commands/ui/EditorParts.h"

#include <QPalette>
#include <QVariant>

#include "calendar_commands/CalendarAccess.h"
#include "controls/DialogParts.h"
#include "controls/ctlOBCombo.h"
#include "cycalendar/Calendar.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"

namespace calendar_commands_ui {

QWidget* DialogLine(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
  auto* line = new QWidget(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setGeometry(geometry);
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, colour);
  line->setPalette(pal);
  return line;
}

ctlOBCombo* DialogCombo(QWidget* parent, const char* name, const QRect& geometry, bool hasList, bool editable) {
  auto* combo = new ctlOBCombo(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->HasList = hasList;
  combo->Editable = editable;
  combo->setGeometry(geometry);
  return combo;
}

void ShowWarning(const QString& Text) {
  engine::engineHost().ShowMessage(engine::GetApology() + Text, QStringLiteral("|"), 32515, 0, true, true);
}

void ShowAnswerWarning() {
  if (engine::AnswerText.isEmpty()) return;
  const QString text = engine::AnswerText;
  engine::ClearAnswer();
  ShowWarning(text);
}

void CloseDialogState(QWidget* form, int StateIndex, bool ShowOther) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (f && StateIndex > 0 && f->States().IndexOfWindow(form) == StateIndex) {
    f->CloseStateByIndex(StateIndex, true, ShowOther);
    return;
  }
  form->hide();
  form->deleteLater();
}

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

QString FieldTag(const QWidget* field) { return field->property("Tag").toString(); }

void SetFieldTag(QWidget* field, const QString& text) { field->setProperty("Tag", text); }

QLabel* DialogTitle(QWidget* parent, const QString& Caption, int LabelWidth, int LineWidth) {
  QLabel* title = DialogLabel(parent, "Label1", Caption, QRect(16, 12, LabelWidth, 16), false);
  title->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  DialogLine(parent, "Line4", QRect(16, 30, LineWidth, 1), QColor(53, 107, 195));
  return title;
}

cycalendar::CategoriesPtr CalendarCategories() {
  const auto calendar = calendar_commands::CommandsCalendar();
  return calendar ? calendar->Categories() : nullptr;
}

}  // namespace calendar_commands_ui
