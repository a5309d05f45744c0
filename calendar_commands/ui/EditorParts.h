#pragma once
// Small parts shared by the calendar dialogs: the measures of their rows, captions beside
// fields, the colours of separator lines, combo fields set up for a dialog, the warning
// bubble and the opening of a dialog as a figure state.
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "cycalendar/Types.h"

class ctlButton;
class ctlOBCheckBox;
class ctlOBCombo;

namespace calendar_commands_ui {

// The rows of the dialogs: a field is FieldHeight high, a button ButtonHeight; the tops of
// two field rows lie RowStep apart; controls of one row stand ControlGap apart; a
// separator line has SectionGap of room above and below it.
constexpr int FieldHeight = 21;
constexpr int ButtonHeight = 24;
constexpr int RowStep = 27;
constexpr int ControlGap = 6;
constexpr int SectionGap = 8;

// The width of a column of captions: the widest of them at the window's font, and room
// before the fields.
int CaptionColumn(const QWidget* Window, const QStringList& Captions);
// A one-line caption as wide as its text, centred on the row of a field at FieldTop.
QLabel* FieldCaption(QWidget* parent, const char* name, const QString& text, int x, int FieldTop);
// The width of a check box with the caption, and the box itself.
int DialogCheckBoxWidth(const QWidget* Window, const QString& Caption);
ctlOBCheckBox* DialogCheckBox(QWidget* parent, const char* name, const QString& caption, int x, int y);
// The width of a button that shows each of the captions in turn (at least the usual 76
// pixels).
int ButtonWidth(const QWidget* Window, const QStringList& Captions);
// A button as wide as its caption needs.
ctlButton* SizedButton(QWidget* parent, const char* name, const QString& caption, int x, int y);
// The room every control of a body takes, the hidden ones too: a window that shows and
// hides its parts keeps one size.
QSize AllChildrenSize(const QWidget* Body);

// A combo field of a dialog: with or without its drop button, editable or pick-only.
ctlOBCombo* DialogCombo(QWidget* parent, const char* name, const QRect& geometry, bool hasList = true,
                        bool editable = true);
// The categories of the calendar the commands use; null without a calendar.
cycalendar::CategoriesPtr CalendarCategories();
// The category field of the editors: the calendar's categories in their colours.
void FillCategoryField(ctlOBCombo* Field);
// After the category dialog changed the field's category (WasNew: made it): the field shows
// its colour (a new one joins the list), and the categories are saved.
void CategoryFieldChanged(ctlOBCombo* Field, bool WasNew);
// After the category dialog deleted the field's category: the field is emptied and filled
// anew, and the categories are saved.
void CategoryFieldDeleted(ctlOBCombo* Field);
// The warning bubble: the apology, then Text (title "|", warning icon, OK).
void ShowWarning(const QString& Text);
// The engine's answer (a window that is not available yet, for example) as a warning bubble.
void ShowAnswerWarning();
// Opens a dialog as a modal state above the current one ("EditCategory" and the like).
bool OpenDialogState(const QString& Code, QWidget* form, bool WithAnimation, bool DontClosePrevious,
                     bool AlsoIfAlreadyExists);
// The text a field last accepted, kept in its "Tag".
QString FieldTag(const QWidget* field);
void SetFieldTag(QWidget* field, const QString& text);

}  // namespace calendar_commands_ui
