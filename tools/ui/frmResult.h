#pragma once
// frmResult: the result of a calculation or a conversion, shown beside the figure as the
// state "Result": a caption, the term line ("3*(4+5) =") and the solution ("27") in a
// frame. Each result gets a window of its own. Typing an operator (+ - * / ^) in it starts
// a new term "Ans<operator>" in the figure's input line; any other character is typed
// there as it is. The two lines can be selected and copied (Ctrl+C) like any text box.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"

namespace tools {

class frmResult : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmResult(QWidget* parent = nullptr);
  ~frmResult() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("features_calc"); }

  // Creates a window with the three texts and opens it as the figure state "Result".
  static frmResult* Open(const QString& Caption, const QString& TermLine, const QString& Solution);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void cmdClose_Click();

  QLabel* lblText;
  QLineEdit* txtTerm;
  QLineEdit* txtSolution;
  ctlButton* cmdClose;
  QFrame* Shape1;  // the frame behind the two lines
  int stateIndex_ = 0;
};

}  // namespace tools
