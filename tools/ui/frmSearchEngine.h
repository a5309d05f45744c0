#pragma once
// frmSearchEngine: chooses the URL template of the web search ("Suchmaschine wählen") or
// of the web encyclopedia ("Internetlexikon wählen"): the built-in one or a typed
// template. OK stores it as SearchEngine or WebEncyclopedia; OK and Cancel only set
// Closed: the reader that opened the window closes its state.
#include <QLabel>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/outside/WebChoices.h"

namespace tools {

class frmSearchEngine : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmSearchEngine(QWidget* parent = nullptr);
  ~frmSearchEngine() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  // OK or Cancel was clicked since Init.
  bool Closed() const { return closed_; }

  // What: 0 search engine, 1 encyclopedia. URL is the current value ("|" = not chosen).
  void Init(const QString& URL, int What);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();

  // Stacks the body again after its texts changed.
  void Relayout();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  ctlOBCombo* cmbEngine;
  QLabel* Label4;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  int stateIndex_ = 0;
  bool closed_ = false;
  int What_ = -1;
  engine::WebChoiceList choices_;
};

}  // namespace tools
