#pragma once
// The measures the layout check takes of one control. Each returns what is wrong, empty
// when nothing is.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace gallery::layout {

// Text may touch the edge of its room by this much (rounding of the font's metrics).
constexpr int kSlack = 1;

// The control's object name, or its class when it has none.
QString nameOf(const QWidget* w);
QString rectText(const QRect& r);
// The text a control shows: a field's text, a button's or check box's caption, a label's text.
QString shownText(const QWidget* w);

// Text typed key by key into a control, umlauts too.
void typeKeys(QWidget* Field, const QString& Text);

// The windows on the screen now, guarded: one may go while another is looked at.
QList<QPointer<QWidget>> shownWindows();
// Closes each bubble window on the screen that Before did not show, but Keep, as a user
// closes it. Closing one can take others with it at once (a state closes those above it),
// so each is looked at only while it still exists.
void closeBubblesOpenedSince(const QList<QPointer<QWidget>>& Before, const QWidget* Keep = nullptr);

// Where a line field shows its text: inside its frame and margins.
QRect lineTextRect(const QLineEdit* e);

// A label, button or check box whose text needs more room than it has; a field lower than
// the font it draws its text with and its frame, or (unless MayCut) narrower than its text.
QString textProblem(const QWidget* w, bool MayCut);
// The rows a list drew shortened with "..." (unless MayCut), one line each.
QStringList listProblems(const QWidget* w, bool MayCut);

// The contrast of two colours as the accessibility guidelines define it, from 1 to 21.
double ContrastRatio(const QColor& A, const QColor& B);
// The text of a label or field against the ground under it in Shot (the window as drawn)
// below 4.5:1.
QString contrastProblem(const QWidget* w, const QWidget* Window, const QImage& Shot);
// The rows a list drew (the selected one too, on its highlight) whose text does not stand out
// from its ground.
QStringList listContrastProblems(const QWidget* w, const QWidget* Window, const QImage& Shot);

// A list's selected (or highlighted) row not wholly in sight: above or below the list's view,
// or under the fade it draws at an edge where more rows follow.
QString selectionProblem(const QWidget* w);
// A button whose drawn caption does not sit in its middle: the line of its font more than
// 2 px off the button's middle, up or down (or, without an icon, left or right).
QString captionPlaceProblem(const QWidget* w);
// A caption (a button's, a check box's, a label's) that holds an English word of the
// interface ("Cancel", "Save", …) where the program speaks German; "OK" and the names of the
// programs are the same in both.
QString englishProblem(const QWidget* w);

// A multi-line text whose content is taller than its view without a scroll bar.
QString scrollProblem(const QWidget* w, const QWidget* Window);
// A picture area (a label with a picture or named as one, a picture view) that shows
// nothing in Shot but one colour: its picture is null, wholly transparent or of one colour.
QString pictureProblem(const QWidget* w, const QWidget* Window, const QImage& Shot);
// The cells of a grid list that an icon or picture they drew reaches out of.
QStringList cellProblems(const QWidget* w);

// A window (its frame geometry, the bubble and its tail) reaching outside the work area of
// its screen, by how much on which side.
QString screenProblem(const QWidget* w);

}  // namespace gallery::layout
