#pragma once
// What the notes windows share: a bubble window that is a state of the figure (StateIndex
// set by the figure), fills a category combo and shows warnings in
// the figure's message bubble.
#include <QString>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "notes/CNotesCategory.h"
#include "platform/MessageBox.h"

namespace figure {
class frmFigure;
}

namespace notes_ui {

class NotesDialog : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit NotesDialog(const char* name, QWidget* parent = nullptr);

 private:
  int StateIndex = 0;
};

figure::frmFigure* Figure();

// A button with a small icon of the host window's strip before its caption ("|25"; an empty
// Icon or Caption leaves that part out).
ctlButton* IconButton(QWidget* Parent, const char* Name, const QString& Caption, const QString& Icon,
                      const QRect& Geometry);

// Fills a combo with every category (text Caption, string data Name) and selects the one
// whose Name is Wanted (letter case ignored), else item 1.
void FillCategoryCombo(ctlOBCombo* Combo, const QString& Wanted);
// The category of the combo's selected item, loaded; null when there is none.
notes::CNotesCategoryPtr SelectedCategory(const ctlOBCombo* Combo);

// A warning in the figure's message bubble: an apology followed by Text.
void Warn(const QString& Text);
// A question in the figure's message bubble (Buttons: platform::MbYesNo or MbYesNoCancel);
// the answer (platform::IdYes, IdNo, IdCancel).
platform::MsgResult Ask(const QString& Text, const QString& Title, platform::MsgButtons Buttons);

// Line breaks of texts typed into a window, as the notes keep them (CR LF).
QString ToCrLf(const QString& Text);
// ... and as the window shows them.
QString FromCrLf(const QString& Text);

}  // namespace notes_ui
