// The mouse, the keys and dropped data on the figure: bubbles and icons react when
// pressed, a press on the figure either drags the window or becomes a click, and a click
// closes the state that waits for it, is refused beside a modal state, or runs the action
// of its mouse button.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "controls/BubbleWindow.h"
#include "engine/Answer.h"
#include "figure/FigureSettings.h"
#include "figure/FigureWindows.h"
#include "figure/frmHelpMenu.h"
#include "figure/frmFigure.h"
#include "notes/NotesDrop.h"
#include "notes/NotesOpeners.h"
#include "platform/Trace.h"
#include "tools/modStratadesk.h"

namespace figure {
namespace {

// Turns Qt mouse, key and drag events into actions on the figure's stack of states. A press is
// tested against layer bubbles, status icons and menu bubbles; a left press that misses them
// leaves its point in DownX and DownY, from which a move can start a drag. The release ends the
// drag, swallows a press already handled, or weighs modal against closable states and goes on to
// DoButtonAction. Enter, move and leave of dragged data share Form_OLEDragOver, while the drop
// clears the drag display itself. ClickHandled, Dragging and the press point carry the outcome
// from one event to the next.
struct MenuBubble {
  QRect box;  // inclusive pixel box
  const char* tip;
  const char* availableState;
};

// The index plus one is the number HitTestMenuBubble returns. availableState is what a press
// needs: bubble 1 leads to QAMenu and so needs SetMenu, bubble 2 the other way round. Both corners
// belong to a box, so the first is 21 pixels wide, 23 to 43.
const MenuBubble MenuBubbles[4] = {
    {QRect(QPoint(23, 6), QPoint(43, 25)), " Schnellzugriff ", "SetMenu"},
    {QRect(QPoint(77, 6), QPoint(97, 25)), " Einstellungen ", "QAMenu"},
    {QRect(QPoint(18, 31), QPoint(38, 51)), " Hilfe ", "Menu"},
    {QRect(QPoint(83, 33), QPoint(103, 52)), " Beenden ", "Menu"},
};

// DoButtonAction uses the number minus one as an index, so left, right and middle read slots 0, 1
// and 3 of ButtonActions. Other buttons give 0, which Form_MouseUp drops before it could become
// index -1.
int buttonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

// -1000 in either coordinate stands for no press point. Each axis has its own tolerance of three
// pixels: after a press at x = 50, a move to 53 is still a click and 54 starts the drag.
bool IsDragStart(int downX, int downY, int x, int y) {
  if (downX == -1000 || downY == -1000) return false;
  return std::abs(x - downX) > 3 || std::abs(y - downY) > 3;
}

// An empty result means that the word has no tip; Form_MouseHover then shows the plain cursor. The
// words have to match those in DoButtonAction, which trims and lowers the setting in the same way.
QString ButtonActionTip(const QString& word) {
  const QString w = word.trimmed().toLower();
  if (w == QLatin1String("input")) return QStringLiteral(" Klicken, um das Eingabefeld anzuzeigen ");
  if (w == QLatin1String("minimize")) return QStringLiteral(" Klicken, um Orbelin zu minimieren ");
  if (w == QLatin1String("menu")) return QStringLiteral(" Klicken, um das Menü anzuzeigen ");
  if (w == QLatin1String("ia")) return QStringLiteral(" Klicken, um den Eingabeassistenten anzuzeigen ");
  if (w == QLatin1String("clock")) return QStringLiteral(" Klicken, um die Uhr anzuzeigen ");
  if (w == QLatin1String("notes")) return QStringLiteral(" Klicken, um die Ablage anzuzeigen ");
  return QString();
}

int frmFigure::HitTestMenuBubble(int x, int y, bool ForHover) const {
  for (int i = 0; i < 4; ++i) {
    const MenuBubble& b = MenuBubbles[i];
    if (!b.box.contains(x, y)) continue;
    // A hover asks for the Menu state whichever bubble is hit, a press for the state named in the
    // table.
    const QString state = ForHover ? QStringLiteral("Menu") : QString::fromLatin1(b.availableState);
    if (stateAvailable(state)) return i + 1;
  }
  return 0;
}

void frmFigure::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The user chose the figure: what is typed now is for it, not for a window shown before.
  awaitingKeyboard_.clear();
  keyboardBack_.clear();
  keyboardReturn_.clear();
  // Taken before Form_MouseDown, whose actions can open and close states.
  clickedOver_ = CurrBubblhWnd();
  Form_MouseDown(buttonNumber(event->button()), p.x(), p.y());
}

void frmFigure::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // With only another button held, a move is neither a drag nor a hover. The drag also needs the
  // global position, because local coordinates shift as the window moves.
  if (event->buttons() & Qt::LeftButton)
    Form_MouseDrag(p.x(), p.y(), event->globalPosition().toPoint());
  else if (event->buttons() == Qt::NoButton)
    Form_MouseHover(p.x(), p.y());
}

void frmFigure::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Form_MouseUp(buttonNumber(event->button()), p.x(), p.y());
  KeyboardBackAfterClick();
}

// Bubbles and icons act on the press, with whichever button, and ClickHandled makes Form_MouseUp
// let the release pass. All three hit tests run before an action can change what is on show; a
// layer bubble wins over a status icon, and that over a menu bubble.
void frmFigure::Form_MouseDown(int Button, int X, int Y) {
  const int menu = HitTestMenuBubble(X, Y, false);
  const long status = HitTestStatusIcon(X, Y);
  const long layer = HitTestLayerBubble(X, Y);
  ClickHandled = true;
  if (layer >= 1) {
    tools::ChangeLayer(int(layer), true);
  } else if (status == 1) {
    if (!IsModal()) ShowStopWatch();
  } else if (status == 2) {
    showAlternativesAgain();
  } else if (status == 8) {
    RefreshRemindIcon();
    if (!IsModal()) ShowPostponedReminders();
  } else if (menu == 1) {
    // The open menu goes before its counterpart comes: bubble 1 swaps SetMenu for QAMenu, bubble 2
    // the reverse.
    CloseStateByCode(QStringLiteral("SetMenu"), true);
    DoAction(QStringLiteral("ShowQAMenu"));
  } else if (menu == 2) {
    CloseStateByCode(QStringLiteral("QAMenu"), true);
    DoAction(QStringLiteral("ShowSetMenu"));
  } else if (menu == 3) {
    CloseStateByCode(QStringLiteral("Menu"), false);
    HelpMenu();
  } else if (menu == 4) {
    Quit();
  } else {
    ClickHandled = false;
    if (Button == 1) {
      // Such a press does not count as a click, but its point is still stored below, so it can
      // become a drag.
      if (StateCount() > 0 && topStateWindow() && focusLost()) ClickHandled = true;
      DownX = X;
      DownY = Y;
    }
  }
}

void frmFigure::Form_MouseDrag(int X, int Y, QPoint globalPos) {
  if (Dragging) {
    move(globalPos - DragOffset);
    return;
  }
  if (!IsDragStart(DownX, DownY, X, Y)) return;
  // Copied before the press point is cleared, so that the grabbed pixel stays under the pointer:
  // pressed at (40, 50) with the pointer now at global (540, 354), the window's corner goes to
  // (500, 304).
  DragOffset = QPoint(DownX, DownY);
  DownX = -1000;
  DownY = -1000;
  ClickHandled = false;
  CloseICForm();
  if (QWidget* top = topStateWindow()) {
    // The state's window stays hidden during the drag, and EndDrag brings it back. Processing
    // events here lets the hiding take effect before the figure moves.
    top->hide();
    QCoreApplication::processEvents();
  }
  SetFigureCursor(5);
  Moving = true;
  Dragging = true;
  move(globalPos - DragOffset);
}

void frmFigure::EndDrag() {
  Dragging = false;
  const long cursor = FigureCursor;
  // SetFigureCursor returns early for the cursor already noted, so -1 forces it to set one. The
  // drag cursor 5 becomes the hand, 1.
  FigureCursor = -1;
  SetFigureCursor(cursor == 5 ? 1 : cursor);
  Moving = false;
  platform::trace(QStringLiteral("figure moved"), QStringLiteral("%1,%2").arg(x()).arg(y()));
  if (topStateWindow()) showTopStateBubble();
}

void frmFigure::Form_MouseHover(int X, int Y) {
  const long layer = HitTestLayerBubble(X, Y);
  const int menu = HitTestMenuBubble(X, Y, true);
  const long status = HitTestStatusIcon(X, Y);
  if (layer >= 1) {
    setToolTip(QStringLiteral(" Ebene %1 ").arg(layer));
    SetFigureCursor(1);
  } else if (menu >= 1) {
    SetFigureCursor(1);
    setToolTip(QString::fromUtf8(MenuBubbles[menu - 1].tip));
  } else if (status == 1 || status == 8 || status == 2) {
    if (IsModal()) {
      SetFigureCursor(0);
    } else {
      SetFigureCursor(1);
      setToolTip(status == 1   ? QStringLiteral(" Stoppuhr läuft ")
                 : status == 8 ? QStringLiteral(" Verschobene Erinnerungen ")
                               : QStringLiteral(" Alternativen... "));
    }
  } else {
    const int m = GetLastModal();
    const int c = GetLastCloseAtNextClick();
    // Both are state indexes, 0 for none. With c at 0 and m not above it, nothing is modal and
    // nothing waits to be closed, so a left click would run ButtonActions[0] and the tip announces
    // that.
    if (m <= c && c == 0) {
      const QString word = Settings().ButtonActions[0].trimmed().toLower();
      if (word == QLatin1String("noaction") || ButtonActionTip(word).isEmpty()) {
        SetFigureCursor(0);
        setToolTip(QString());
      } else {
        SetFigureCursor(FigureCursor);
        setToolTip(ButtonActionTip(word));
      }
    } else if (m <= c) {
      // A left click would close state c, so the tip says what goes; states other than these three
      // get an empty tip.
      const QString code = State(c).Code.toLower();
      setToolTip(code == QLatin1String("menu")        ? QStringLiteral(" Klicken, um das Menü zu schließen ")
                 : code == QLatin1String("clocktemp") ? QStringLiteral(" Klicken, um die Uhr zu schließen ")
                 : code == QLatin1String("input")     ? QStringLiteral(" Klicken, um das Eingabefeld zu schließen ")
                                                      : QString());
    } else {
      setToolTip(QString());
    }
  }
}

void frmFigure::Form_MouseUp(int Button, int, int) {
  // Tested first, because the release that ends a drag must not count as a click.
  if (Dragging) {
    EndDrag();
    ClickHandled = false;
    return;
  }
  if (ClickHandled) {
    ClickHandled = false;
    DownX = -1000;
    DownY = -1000;
    return;
  }
  // A left release needs a recorded press point. The other buttons store none and go on.
  if (Button == 1 && (DownX == -1000 || DownY == -1000)) return;
  if (Button == 0) return;
  const int m = GetLastModal();
  const int c = GetLastCloseAtNextClick();
  // The higher index lies on top. With m = 3 and c = 2 the modal state refuses the click, and the
  // figure is only tinted until tmrUnmark fires; with c = 3 and m = 2 the click reaches the
  // closable state.
  if (c < m) {
    ClickTint = true;
    tmrUnmark->start();
    RefreshView();
  } else if (c > 0) {
    DoButtonAction(Button, c, lastCloseAtNextClick2());
  } else {
    DoButtonAction(Button, 0, 0);
  }
}

// S is the state that a click closes, 0 for none. A left click closes just that one. Otherwise the
// configured word decides, and most words first close the click states and then open something
// only if no modal or closable state remains.
void frmFigure::DoButtonAction(int Button, int S, int S2) {
  if (Button == 1 && S >= 1) {
    CloseStateByIndex(S, true, true);
    return;
  }
  const QString word = Settings().ButtonActions[size_t(Button - 1)].trimmed().toLower();
  const auto nothingLeft = [this] { return GetLastModal() == 0 && GetLastCloseAtNextClick() == 0; };
  if (word == QLatin1String("input")) {
    // Read before closing, because the close below may take this very state away. If it was open,
    // the click only shuts it; without the flag it would open again at once.
    const bool wasOpen = StateLoaded(QStringLiteral("Input"));
    // When the close reports false, the action is dropped and nothing new opens.
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft() && !wasOpen) {
      startInput();
      // Without a press point, later moves cannot start a drag from this click.
      DownX = -1000;
      DownY = -1000;
    } else {
      showCurrentStateBubble();
    }
  } else if (word == QLatin1String("minimize")) {
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft())
      Minimize();
    else
      showCurrentStateBubble();
  } else if (word == QLatin1String("menu")) {
    const bool wasOpen = StateLoaded(QStringLiteral("Menu"));
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft() && !wasOpen)
      ShowMenu();
    else
      showCurrentStateBubble();
  } else if (word == QLatin1String("ia")) {
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft())
      StartIA();
    else
      showCurrentStateBubble();
  } else if (word == QLatin1String("clock")) {
    // While the Clock state is loaded the click only closes states and never reaches ClockOn.
    if (StateLoaded(QStringLiteral("Clock"))) {
      closeClickStates(S2, true);
      return;
    }
    const bool wasOpen = StateLoaded(QStringLiteral("ClockTemp"));
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft() && !wasOpen)
      ClockOn();
    else
      showCurrentStateBubble();
  } else if (word == QLatin1String("notes")) {
    const bool wasOpen = StateLoaded(QStringLiteral("Notes"));
    if (!closeClickStates(S2, false)) return;
    if (nothingLeft() && !wasOpen) {
      if (!notes::ShowNotes(QString())) ShowEngineAnswer();
    } else {
      showCurrentStateBubble();
    }
  } else if (word == QLatin1String("noaction")) {
    // Serves the right and middle buttons, as a left click with S of 1 or more has returned above.
    if (S > 0) CloseStateByIndex(S, true, true);
  }
}

void frmFigure::ShowEngineAnswer() {
  // The answer is shared by the whole program: it is copied, told and then cleared, so that the
  // next call does not tell it again. Leaving on an empty one also keeps text[0] valid.
  if (engine::AnswerText.isEmpty()) return;
  // Answers of the stand-ins are sentence ends ("die Notizverwaltung ist noch nicht
  // verfügbar."); shown on their own they start with a capital letter.
  QString text = engine::AnswerText;
  text[0] = text[0].toUpper();
  tellUser(text, engine::AnswerIcon);
  engine::ClearAnswer();
}

void frmFigure::handKeyboardTo(QWidget* window) {
  // The window holds the keyboard from now on: the input line beside it, shown later by the
  // figure's pose, leaves it there.
  if (const int i = Stack.IndexOfWindow(window); i > 0) Stack.TakesKeyboard(i);
  window->activateWindow();
  // A BubbleWindow chooses its own first control; another kind of window takes the focus itself,
  // as if reached with Tab.
  if (auto* framed = qobject_cast<BubbleWindow*>(window))
    framed->FocusFirstControl();
  else
    window->setFocus(Qt::TabFocusReason);
}

void frmFigure::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_F1) {
    handleHelpKey(event->modifiers());
    return;
  }
  if (key == Qt::Key_Tab) {
    // Without a state window Tab is not consumed here and goes on to the checks below.
    if (QWidget* top = topStateWindow()) {
      handKeyboardTo(top);
      return;
    }
  }
  // Escape closes what waits for the next click on the figure (the menu bubbles, the clock
  // pose), as a click would.
  if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && StateCount() > 1) {
    // The count above 1 keeps Escape from closing the lowest state. A top state with a BubbleForm
    // is left alone too.
    const FigureState& top = State(StateCount());
    if (!top.BubbleForm && top.CloseAtNextClick) {
      CloseStateByIndex(StateCount(), true, true);
      return;
    }
  }
  // A typed character opens the input line with it.
  if (controls::TypesCharacter(event) && TypeIntoInputLine(event->text())) return;
  QWidget::keyPressEvent(event);
}

// Dragged data: the figure is tinted while something is dragged over it; while desktop
// layers are on, the layer bubbles show and switch the layer under the pointer.
Qt::DropAction frmFigure::Form_OLEDragOver(const QMimeData* Data, Qt::DropActions Effect, int X, int Y, int State) {
  // State is 0 on enter, 1 on leave and 2 on a move.
  if (Settings().StratadeskEnabled) {
    if (State == 0) {
      if (inputShown_) {
        HideInputLine();
        inputShown_ = true;  // the layer timer shows it again
      }
      tmrHideLayers.stop();
      // Must be set before the hit test below, which finds no layer while the bubbles are off.
      showLayerBubbles_ = true;
      RefreshView();
    } else if (State == 1) {
      // Leaving only starts the timer; coming back before it fires stops it, and the bubbles stay.
      if (showLayerBubbles_) tmrHideLayers.start();
    }
  }
  const long layer = State == 1 ? 0 : HitTestLayerBubble(X, Y);
  // The tint marks the figure itself as the target, so it goes over a layer bubble and on leaving.
  // Moves arrive often, hence the redraw only on a change.
  const bool tint = State != 1 && layer == 0;
  if (tint != DragOverTint) {
    DragOverTint = tint;
    RefreshView();
  }
  if (Settings().StratadeskEnabled && State != 1 && layer >= 1) {
    // Moves repeat over the same bubble, so the layer is switched only when it differs.
    if (layer != tools::CurrentLayer()) tools::ChangeLayer(int(layer), false);
    return Qt::MoveAction;
  }
  if (!Data) return Qt::IgnoreAction;
  return notes::CanAcceptDrop(*Data, Effect);
}

void frmFigure::dragEnterEvent(QDragEnterEvent* event) {
  const QPoint p = event->position().toPoint();
  const Qt::DropAction a = Form_OLEDragOver(event->mimeData(), event->possibleActions(), p.x(), p.y(), 0);
  // The drag stays ours so that leaving and moving over the layer bubbles arrive.
  event->setDropAction(a == Qt::IgnoreAction ? Qt::CopyAction : a);
  event->accept();
  // Only the action is withdrawn. The event stays accepted, without which Qt would send no further
  // moves.
  if (a == Qt::IgnoreAction) event->setDropAction(Qt::IgnoreAction);
}

void frmFigure::dragMoveEvent(QDragMoveEvent* event) {
  const QPoint p = event->position().toPoint();
  const Qt::DropAction a = Form_OLEDragOver(event->mimeData(), event->possibleActions(), p.x(), p.y(), 2);
  if (a == Qt::IgnoreAction) {
    event->ignore();
  } else {
    event->setDropAction(a);
    event->accept();
  }
}

// The zero point is not looked at, since state 1 skips the hit test, and the null data returns
// before CanAcceptDrop.
void frmFigure::dragLeaveEvent(QDragLeaveEvent*) { Form_OLEDragOver(nullptr, Qt::IgnoreAction, 0, 0, 1); }

void frmFigure::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the tint and the layer bubbles are cleared here.
  if (DragOverTint) {
    DragOverTint = false;
    RefreshView();
  }
  QGuiApplication::restoreOverrideCursor();
  if (showLayerBubbles_) {
    // The timer's work is done at once, then the timer is stopped so that it does not run a second
    // time.
    tmrHideLayers_Timer();
    tmrHideLayers.stop();
  }
  const bool canLink = event->possibleActions() & Qt::LinkAction;
  if (event->mimeData() && !notes::ProcessDrop(*event->mimeData(), canLink)) ShowEngineAnswer();
  // Reported as a copy whatever ProcessDrop did, because a source told of a move may delete its
  // data.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace figure
