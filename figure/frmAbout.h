#pragma once
// frmAbout: the program's information window, a modal state beside the figure: product
// name and version, legal and credit lines, a rotating joke slogan with its footnote; a
// click on the large figure icon starts the credits roll.
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"

namespace figure {

// The slogans 0 to 28: the text as shown (with its footnote mark) and the footnote
// (empty for none).
constexpr int kSloganCount = 29;
QString SloganText(int number);
QString SloganFootnote(int number);
// "Version 1.01." followed by the last part of a version text ("0" when it has none).
QString AboutVersionText(const QString& version);

class frmAbout : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("first"); }

  // The number of the slogan shown; a double click on it shows the next one.
  int SloganNumber() const { return slogan_; }
  void setSloganNumber(int number) { slogan_ = number; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Shows the next slogan; after -1 a random one.
  void ShowSlogan();
  // A click on the figure icon: the credits roll over the about bubble.
  void Image1_Click();

  QLabel* lblTitle;
  QLabel* Label2;
  QLabel* imgIcon;
  QLabel* lblVersion;
  QLabel* lblLegal;
  QLabel* lblCredits;
  QLabel* lblMade;
  QLabel* lblAd;
  QLabel* lblAd2;
  QFrame* LineAd;
  QLabel* Image1;  // the click area over the icon
  ctlButton* ctlButton1;

  int stateIndex_ = 0;
  int slogan_ = -1;
};

// Opens the about window as the modal state "About".
void ShowAbout();

}  // namespace figure
