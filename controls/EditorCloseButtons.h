#pragma once
// The button row of an editor that changes nothing until the user does. At first it shows
// only "Schließen", the default and the cancel button. The first change brings "OK" in
// before it as the default button, and "Schließen" then reads "Abbrechen". While a
// multi-line text has the keyboard no button is the default, so that Enter makes a new
// line there.
#include <QObject>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"

class EditorCloseButtons : public QObject {
  Q_OBJECT

 public:
  // Adds "cmdOK" (hidden until the first change) and "cmdCancel" to Window's button row;
  // the cancel button is wide enough for both of its captions.
  explicit EditorCloseButtons(BubbleWindow* Window);

  ctlButton* OK() const { return ok_; }
  ctlButton* Cancel() const { return cancel_; }
  bool Changed() const { return changed_; }

  // The first change: "OK" shows and becomes the default, "Schließen" reads "Abbrechen".
  // True when "OK" was hidden until now (the button row moved).
  bool MarkChanged();
  // Enter makes a new line in Text: no button is the default while Text has the keyboard.
  void KeepEnterIn(QWidget* Text);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  BubbleWindow* window_;
  ctlButton* ok_;
  ctlButton* cancel_;
  bool changed_ = false;
};
