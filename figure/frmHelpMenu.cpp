/*
 * Builds the help menu bubble, sizes it around its chapter list and the watermark, and turns a
 * click or F1 into a help topic. HelpMenu creates the window and hands it to the figure as a
 * state; a click on a row closes that state and opens the help window or the about box. BubbleHelp
 * asks TopStateHelpTopic first and opens the menu only when the answer is empty. All of this needs
 * the figure: without it no menu opens and no topic is found.
 */
#include "figure/frmHelpMenu.h"

#include <algorithm>

#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/frmAbout.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/CStringLongStringStack.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

namespace {

// The menu is at least this wide (the intro text wraps at the body's width).
constexpr int kMinWidth = 260;
// Room between the chapters and the watermark beside them.
constexpr int kWatermarkGap = 8;
// The bubble draws its picture this far inside its bottom-right corner.
constexpr int kPictureInset = 30;

}  // namespace

frmHelpMenu::frmHelpMenu(QWidget* parent) : BubbleWindow("frmHelpMenu", parent) {
  SetIcon(8);
  lblTitle = SetTitle(QStringLiteral("Hilfe zu Calyra Orbelin"), "lblTitle");
  cmdClose = AddCloseButton();
  SetBodyBelowIcon(true);

  Line4 = SeparatorLine(Body(), "Line4", QRect(), RuleColour());
  Label1 =
      DialogLabel(Body(), "Label1",
                  QStringLiteral("Willkommen beim Calyra Orbelin-Hilfesystem. Wenn Sie neu bei Calyra Orbelin sind, "
                                 "empfiehlt sich das Kapitel \"Erste Schritte\"."),
                  QRect(0, 0, 0, 0));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2 = DialogLabel(Body(), "Label2", QStringLiteral("Kapitelübersicht:"), QRect(0, 0, 0, 0), false);
  Label2->setFont(DialogBoldFont());

  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  shell::CStringLongStringStack chapters;
  // Each row's text and its topic. The topic is stored as the item's string tag, which
  // List_ItemClick reads back. The pair of empty strings is the separator. The texts hold umlauts
  // and are therefore read as UTF-8; the topics are plain ASCII.
  const std::pair<const char*, const char*> table[] = {
      {"Erste Schritte", "first"}, {"Grundbedienung", "usage"},          {"Funktionen", "features"},
      {"Dialogfelder", "dialogs"}, {"Täglich neues lernen", "everyday_main"}, {"", ""},
      {"Info über Calyra Orbelin...", "about"},
  };
  int listWidth = 0;
  for (const auto& [text, topic] : table) {
    chapters.AddItem(QString::fromLatin1(topic), 0, QString::fromUtf8(text));
    listWidth = std::max(listWidth, List->RowWidthFor(QString::fromUtf8(text)));
  }
  // The chapters end left of the watermark that the bubble shows in its bottom-right corner;
  // each of them on one line.
  const QImage& watermark = shell::frmEmpty::instance().imgHelpBG();
  const QMargins m = FrameMargins();
  // The picture's inset counts from the bubble's edge, but the body already ends m.right() before
  // it, so that margin is taken off again. A watermark 100 wide with a right margin of 10 needs 8
  // + 100 + 30 - 10 = 128 pixels beside the list.
  const int besideList = watermark.isNull() ? 0 : kWatermarkGap + watermark.width() + kPictureInset - m.right();
  const int bodyWidth = std::max(kMinWidth - m.left() - m.right(), listWidth + besideList);

  Line4->setGeometry(0, 0, bodyWidth, 1);
  // The height 0 is provisional: the text wraps at the width set here, so the width must stand
  // before FitLabelHeight finds the height, and Label2 is placed from that result.
  Label1->setGeometry(0, Line4->height() + RowGap, bodyWidth, 0);
  FitLabelHeight(Label1);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a label at y 8 that is 26
  // high has its bottom at 33, and the next free row is 34.
  Label2->setGeometry(0, Label1->geometry().bottom() + 1 + RowGap, Label2->sizeHint().width(), Label2->sizeHint().height());
  List->setGeometry(0, Label2->geometry().bottom() + 1 + 2, listWidth, 100);
  List->SetItemsStrLngStrStack(chapters, false, false, 0, true);
  // The height 100 given above only served until the items were in; ListHeight is asked once they
  // are, and the body height below is built on it.
  List->resize(listWidth, List->ListHeight());
  SetBodySize(QSize(bodyWidth, List->y() + List->height() + kListBottom));

  connect(List, &ctlOBList::ItemClick, this, &frmHelpMenu::List_ItemClick);
  connect(cmdClose, &ctlButton::Click, this, [this] { CloseOwnState(this, true); });
}

frmHelpMenu::~frmHelpMenu() = default;

void frmHelpMenu::Form_Show() {
  cmdClose->Draw();
  List->DrawList();
}

void frmHelpMenu::List_ItemClick(int Index) {
  // The topic is copied before the state is closed, so it can still be used once the window is on
  // its way out.
  const QString topic = List->ItemStringTag(Index);
  if (topic.isEmpty()) return;  // the separator
  List->setClosed(true);
  if (topic.toLower() == QLatin1String("about")) {
    CloseOwnState(this, false);
    ShowAbout();
  } else {
    CloseOwnState(this, true);
    ShowHelpTopic(topic);
  }
}

void HelpMenu() {
  frmFigure* f = frmFigure::instance();
  // Checked before the window is created, so that no bubble is made without a state to take it.
  if (!f) return;
  NewStateArgs args;
  args.BubbleForm = new frmHelpMenu;
  args.BubbleX = 59;
  args.BubbleY = 40;
  args.DefaultBubblePos = 0;
  args.CloseWhenOtherShown = true;
  args.DontClosePrevious = true;
  args.CloseAtNextClick = true;
  args.BubbleBGPic = shell::frmEmpty::instance().imgHelpBG();
  f->NewState(QStringLiteral("HelpMenu"), f->Animations().MessageAnimation, args);
}

QString TopStateHelpTopic() {
  frmFigure* f = frmFigure::instance();
  if (!f || f->StateCount() < 1) return {};
  // States count from 1, so with three states the top one is State(3); the test above keeps out
  // the count 0.
  const FigureState& top = f->State(f->StateCount());
  if (top.BubbleForm) {
    QString topic;
    QWidget* w = top.BubbleForm.data();
    // The window is asked through its meta-object, so a bubble takes part just by having an
    // invokable HelpTopic(), without a common base class. A bubble without it leaves the topic
    // empty, which leads to the help menu. The direct connection makes the call run at once, so
    // the topic is filled before it is returned.
    if (w->metaObject()->indexOfMethod("HelpTopic()") >= 0)
      QMetaObject::invokeMethod(w, "HelpTopic", Qt::DirectConnection, Q_RETURN_ARG(QString, topic));
    return topic;
  }
  // Reached only by states without a bubble window. Spaces around the code and its case do not
  // matter.
  if (top.Code.trimmed().toLower() == QLatin1String("input"))
    return f->ICListOpen() ? QStringLiteral("usage_inputcompl") : QStringLiteral("usage_input");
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
