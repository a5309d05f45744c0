#include "figure/frmMsg.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>

#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"

namespace figure {

namespace {

constexpr int kWidth = 320;
constexpr int kIconShift = 45;

struct ButtonDef {
  const char* caption;
  int result;
};

// The buttons of a set from left to right, and the default and cancel button (indexes).
struct ButtonSet {
  std::vector<ButtonDef> buttons;
  int defaultButton;
  int cancelButton;
};

ButtonSet buttonSet(int code) {
  switch (code) {
    case 0: return {{{"OK", 1}}, 0, 0};
    case 1: return {{{"OK", 1}, {"Abbrechen", 2}}, 0, 1};
    case 2: return {{{"Abbrechen", 3}, {"Wiederholen", 4}, {"Ignorieren", 5}}, 1, 0};
    case 3: return {{{"Ja", 6}, {"Nein", 7}, {"Abbrechen", 2}}, 0, 2};
    case 4: return {{{"Ja", 6}, {"Nein", 7}}, 1, 1};
    case 5: return {{{"Wiederholen", 4}, {"Abbrechen", 2}}, 0, 1};
    default: return {{}, -1, -1};
  }
}

int heightFor(QLabel* label) {
  const int h = label->heightForWidth(label->width());
  return h > 0 ? h : label->sizeHint().height();
}

}  // namespace

frmMsg::frmMsg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmMsg"));
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  lblTitle = new QLabel(this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  lblTitle->setWordWrap(true);
  lblTitle->setGeometry(32, 16, 256, 13);
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  lblMsg->setTextFormat(Qt::PlainText);
  lblTitle->setTextFormat(Qt::PlainText);
  lblMsg->setGeometry(32, 32, 256, 13);
  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->hide();

  chkDontShowAgain = new ctlOBCheckBox(this);
  chkDontShowAgain->setObjectName(QStringLiteral("chkDontShowAgain"));
  chkDontShowAgain->setCaption(QStringLiteral("Hinweis nicht erneut anzeigen"));
  chkDontShowAgain->setGeometry(32, 0, 265, 17);
  chkDontShowAgain->hide();

  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->resize(23, 23);
  cmdClose->hide();
  connect(cmdClose, &ctlButton::Click, this, &frmMsg::cmdClose_Click);
  for (int i = 0; i < 3; ++i) {
    cmd[size_t(i)] = new ctlButton(this);
    cmd[size_t(i)]->setObjectName(QStringLiteral("cmd%1").arg(i));
    cmd[size_t(i)]->resize(81, 24);
    cmd[size_t(i)]->hide();
    connect(cmd[size_t(i)], &ctlButton::Click, this, [this, i] { cmd_Click(i); });
  }
  resize(kWidth, 100);
}

frmMsg::~frmMsg() = default;

void frmMsg::Init(const QString& Text, const QString& Title, int Icon, int ButtonCode, const QString& MoreAction_,
                  bool ShowCheckBox) {
  int cw = kWidth;
  if (Icon != 0) {
    for (QWidget* w : {static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblMsg),
                       static_cast<QWidget*>(chkDontShowAgain)})
      w->move(w->x() + kIconShift, w->y());
    cw += kIconShift;
  }
  lblTitle->setText(Title);
  if (ButtonCode == -2) lblTitle->resize(lblTitle->width() - cmdClose->width(), lblTitle->height());
  lblTitle->resize(lblTitle->width(), heightFor(lblTitle));
  if (!Title.isEmpty()) {
    lblMsg->move(lblMsg->x(), lblTitle->y() + lblTitle->height() + 8);
  } else {
    lblMsg->move(lblMsg->x(), lblTitle->y());
    lblTitle->hide();
  }

  const ButtonSet set = buttonSet(ButtonCode);
  int n = int(set.buttons.size());
  for (int i = 0; i < n; ++i) {
    ctlButton* b = cmd[size_t(i)];
    b->setCaption(QString::fromUtf8(set.buttons[size_t(i)].caption));
    b->Tag = QString::number(set.buttons[size_t(i)].result);
    b->setDefault(i == set.defaultButton);
    b->setCancel(i == set.cancelButton);
  }
  if (ButtonCode == -2) {
    cmdClose->move(cw - cmdClose->width() - 23, 10);
    cmdClose->setToolTip(QStringLiteral(" Schließen "));
    cmdClose->setCancel(true);
    cmdClose->show();
  }
  if (!MoreAction_.isEmpty() && n < 3) {
    MoreAction = MoreAction_;
    ctlButton* b = cmd[size_t(n)];
    b->setCaption(QStringLiteral("Mehr..."));
    b->Tag = QStringLiteral("0");
    ++n;
  }

  lblMsg->setText(Text);
  lblMsg->resize(lblMsg->width(), heightFor(lblMsg));
  checkBoxShown_ = ShowCheckBox;
  if (ShowCheckBox) {
    chkDontShowAgain->show();
    chkDontShowAgain->setChecked(true);
    chkDontShowAgain->move(chkDontShowAgain->x(), lblMsg->y() + lblMsg->height() + 12);
  }

  int h = lblMsg->y() + lblMsg->height() + 31;
  if (ShowCheckBox) h += chkDontShowAgain->height() + 12;
  if (n > 0) {
    h += 16 + cmd[0]->height();
    const int w = cmd[0]->width();
    for (int i = 0; i < n; ++i) {
      ctlButton* b = cmd[size_t(i)];
      b->move(cw - 22 - (w + 8) * (n - i), h - 31 - b->height());
      b->show();
    }
  }
  setFixedSize(cw, h);
  icon_ = Icon;
}

QPixmap frmMsg::SystemIcon(int icon) {
  const char* name = nullptr;
  QStyle::StandardPixmap fallback = QStyle::SP_MessageBoxInformation;
  switch (icon) {
    case 32513: name = "dialog-error"; fallback = QStyle::SP_MessageBoxCritical; break;
    case 32514: name = "dialog-question"; fallback = QStyle::SP_MessageBoxQuestion; break;
    case 32515: name = "dialog-warning"; fallback = QStyle::SP_MessageBoxWarning; break;
    case 32516: name = "dialog-information"; break;
    default: return QPixmap();
  }
  QIcon i = QIcon::fromTheme(QString::fromLatin1(name));
  if (i.isNull()) i = QApplication::style()->standardIcon(fallback);
  return i.pixmap(32, 32);
}

void frmMsg::Form_Show() {
  if (icon_ != 0) {
    imgIcon->setPixmap(SystemIcon(icon_));
    imgIcon->setGeometry(lblTitle->x() - kIconShift, lblTitle->y(), 32, 32);
    imgIcon->show();
  }
  if (checkBoxShown_) chkDontShowAgain->Draw();
  for (ctlButton* b : cmd)
    if (b->isVisible()) b->Draw();
  if (cmdClose->isVisible()) cmdClose->Draw();
  // Enter goes to the default button.
  for (ctlButton* b : cmd)
    if (b->isVisible() && b->Default()) b->setFocus();
}

void frmMsg::cmd_Click(int index) {
  Result = cmd[size_t(index)]->Tag.toInt();
  if (Result != 0) {
    // The opener closes the state at once, which hides the window and hands the focus on.
    Closed = true;
    emit Answered();
  } else if (frmFigure* f = frmFigure::instance()) {
    f->DoAction(MoreAction);
  }
}

void frmMsg::cmdClose_Click() {
  Closed = true;
  Result = 2;
  emit Answered();
  if (frmFigure* f = frmFigure::instance()) f->CloseStateByIndex(StateIndex, true, true);
}

void frmMsg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_C && e->modifiers() == Qt::ControlModifier) {
    const QString text = lblTitle->text() + QStringLiteral("\n\n") + lblMsg->text();
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
  }
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void frmMsg::closeEvent(QCloseEvent* e) {
  if (!unloaded_) {
    unloaded_ = true;
    if (checkBoxShown_ && chkDontShowAgain->Checked() && !ActionAtClose.isEmpty())
      if (frmFigure* f = frmFigure::instance()) f->DoAction(ActionAtClose);
  }
  e->accept();
}

}  // namespace figure
