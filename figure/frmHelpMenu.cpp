#include "figure/frmHelpMenu.h"

#include <QKeyEvent>

#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/frmAbout.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/CStringLongStringStack.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

namespace {

const QColor kAccent(53, 107, 195);

}  // namespace

frmHelpMenu::frmHelpMenu(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmHelpMenu");
  resize(260, 240);

  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setGeometry(19, 4, 39, 44);
  lblTitle = DialogLabel(this, "lblTitle", QStringLiteral("Hilfe zu Calyra Orbelin"), QRect(64, 18, 150, 15));
  lblTitle->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Line4 = new QWidget(this);
  Line4->setObjectName(QStringLiteral("Line4"));
  Line4->setAutoFillBackground(true);
  QPalette linePal = Line4->palette();
  linePal.setColor(QPalette::Window, kAccent);
  Line4->setPalette(linePal);
  Line4->setGeometry(24, 50, 212, 1);
  Label1 =
      DialogLabel(this, "Label1",
                  QStringLiteral("Willkommen beim Calyra Orbelin-Hilfesystem. Wenn Sie neu bei Calyra Orbelin sind, "
                                 "empfiehlt sich das Kapitel \"Erste Schritte\"."),
                  QRect(24, 58, 212, 42));
  Label2 = DialogLabel(this, "Label2", QStringLiteral("Kapitelübersicht:"), QRect(24, 104, 212, 14));
  Label2->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));

  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(24, 122, 212, 100);
  shell::CStringLongStringStack chapters;
  const std::pair<const char*, const char*> table[] = {
      {"Erste Schritte", "first"}, {"Grundbedienung", "usage"},          {"Funktionen", "features"},
      {"Dialogfelder", "dialogs"}, {"Täglich neues lernen", "everyday_main"}, {"", ""},
      {"Info über Calyra Orbelin...", "about"},
  };
  for (const auto& [text, topic] : table)
    chapters.AddItem(QString::fromLatin1(topic), 0, QString::fromUtf8(text));
  List->SetItemsStrLngStrStack(chapters, false, false, 0, true);
  List->resize(List->width(), List->ListHeight);
  resize(width(), List->y() + List->height() + kListBottom);

  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->setCancel(true);
  cmdClose->resize(20, 20);

  connect(List, &ctlOBList::ItemClick, this, &frmHelpMenu::List_ItemClick);
  connect(cmdClose, &ctlButton::Click, this, [this] {
    if (frmFigure* f = frmFigure::instance()) f->CloseStateByIndex(StateIndex, true, true);
  });
}

frmHelpMenu::~frmHelpMenu() = default;

void frmHelpMenu::Form_Show() {
  cmdClose->move(width() - cmdClose->width() - 23, 10);
  cmdClose->setToolTip(QStringLiteral(" Schließen "));
  QImage icon(39, 44, QImage::Format_RGB32);
  icon.fill(palette().color(QPalette::Window));
  if (shell::frmEmpty::instance().DrawLgIcon(8, icon, 0, 0)) imgIcon->setPixmap(QPixmap::fromImage(icon));
  cmdClose->Draw();
  List->DrawList();
}

void frmHelpMenu::List_ItemClick(int Index) {
  const QString topic = List->ItemStringTag(Index);
  if (topic.isEmpty()) return;  // the separator
  List->Closed = true;
  frmFigure* f = frmFigure::instance();
  if (topic.toLower() == QLatin1String("about")) {
    if (f) f->CloseStateByIndex(StateIndex, true, false);
    ShowAbout();
  } else {
    if (f) f->CloseStateByIndex(StateIndex, true, true);
    ShowHelpTopic(topic);
  }
}

void frmHelpMenu::keyPressEvent(QKeyEvent* e) {
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void HelpMenu() {
  frmFigure* f = frmFigure::instance();
  if (!f) return;
  NewStateArgs args;
  args.BubbleForm = new frmHelpMenu;
  args.BubbleX = 59;
  args.BubbleY = 40;
  args.DefaultBubblePos = 0;
  args.CloseWhenOtherShown = true;
  args.DontClosePrevious = true;
  args.CloseAtNextClick = true;
  args.BubbleBGPic = shell::frmEmpty::instance().imgHelpBG;
  f->NewState(QStringLiteral("HelpMenu"), f->Animations().MessageAnimation, args);
}

QString TopStateHelpTopic() {
  frmFigure* f = frmFigure::instance();
  if (!f || f->StateCount() < 1) return {};
  const FigureState& top = f->State(f->StateCount());
  if (top.BubbleForm) {
    QString topic;
    QWidget* w = top.BubbleForm.data();
    if (w->metaObject()->indexOfMethod("HelpTopic()") >= 0)
      QMetaObject::invokeMethod(w, "HelpTopic", Qt::DirectConnection, Q_RETURN_ARG(QString, topic));
    return topic;
  }
  if (top.Code.trimmed().toLower() == QLatin1String("input"))
    return f->ICListOpen ? QStringLiteral("usage_inputcompl") : QStringLiteral("usage_input");
  return {};
}

void BubbleHelp() {
  const QString topic = TopStateHelpTopic();
  if (topic.isEmpty())
    HelpMenu();
  else
    ShowHelpTopic(topic);
}

}  // namespace figure
