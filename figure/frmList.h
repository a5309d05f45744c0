#pragma once
// frmList: the alternatives window. When a typed line failed or fits several commands,
// it shows the answer (with its icon) above the list of commands the line would also
// fit; a click runs the chosen command with the values stored for it. It is opened as the
// figure state "AlternativeList".
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"
#include "engine/AlternativesList.h"
#include "platform/MessageBox.h"

namespace figure {

class frmList : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  // The window is at most this high; a longer list scrolls.
  static constexpr int kMaxHeight = 300;

  explicit frmList(QWidget* parent = nullptr);
  ~frmList() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  void Init(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items,
            const QString& OrText, bool SkipFirst, int Block, const QString& CmdStr);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("usage_wrong"); }

 private:
  void List_ItemClick(int Index);
  void cmdClose_Click();

  QLabel* lblMsg;
  QLabel* lblOr;
  ctlOBList* List;
  ctlButton* cmdClose;

  int stateIndex_ = 0;
  int block_ = 0;
  QString cmdStr_;
};

}  // namespace figure
