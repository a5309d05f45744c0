#pragma once
// Small parts shared by the calendar dialogs: separator lines, combo fields set up for a
// dialog, the warning bubble and the window closing through the figure.
#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include "cycalendar/Types.h"

class ctlOBCombo;

namespace calendar_commands_ui {

// A one-pixel line (grey unless told).
QWidget* DialogLine(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour = QColor(128, 128, 128));
// A combo field of a dialog: with or without its drop button, editable or pick-only.
ctlOBCombo* DialogCombo(QWidget* parent, const char* name, const QRect& geometry, bool hasList = true,
                        bool editable = true);
// The warning bubble: the apology, then Text (title "|", warning icon, OK).
// A dialog's bold title at the top ("Label1") over the blue line ("Line4").
QLabel* DialogTitle(QWidget* parent, const QString& Caption, int LabelWidth, int LineWidth);
// The categories of the calendar the commands use; null without a calendar.
cycalendar::CategoriesPtr CalendarCategories();
void ShowWarning(const QString& Text);
// The engine's answer (a window that is not available yet, for example) as a warning bubble.
void ShowAnswerWarning();
// Closes a dialog's figure state (unloading it); without a figure the window is deleted.
void CloseDialogState(QWidget* form, int StateIndex, bool ShowOther);
// Opens a dialog as a modal state above the current one ("EditCategory" and the like).
bool OpenDialogState(const QString& Code, QWidget* form, bool WithAnimation, bool DontClosePrevious,
                     bool AlsoIfAlreadyExists);
// The text a field last accepted, kept in its "Tag".
QString FieldTag(const QWidget* field);
void SetFieldTag(QWidget* field, const QString& text);

}  // namespace calendar_commands_ui
