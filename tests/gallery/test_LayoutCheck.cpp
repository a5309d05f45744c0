// The layout check itself, on a small window made here: a page inside the body with fields
// side by side, a second page behind it, a scroll area whose content is larger than it, a
// hidden control over the fields, a label on a picture, a drop-down and a list, notes, a
// picture of a bell and a grid of pictures; the keyboard in the first field. As built it
// passes; each fault that a window's code can make (fields over each other deep inside a page,
// a control moved out of the control that holds it, a container left without size, a field
// too narrow or too low for the font it draws with, a control without width or height, a list
// row shortened, the wrong control on top of a meant overlap, text that does not stand out
// from its ground, the keyboard in another control, text hidden without a scroll bar, a blank
// picture, cells narrower than their pictures, the window off the screen, a control left out
// of Tab or reached out of order, a control in the wrong state, a drop-down or date picker
// that does not fit or a picker on another month, a selected row under a fade or in the
// highlight's colour, a caption off its button's middle or in English) makes it fail and
// names the control. Used as a user uses it (Return, Escape, a click on a caption, a long
// text typed, the keys of a list and the wheel, Space on a box or an option, Tab and
// Shift+Tab round it, the button that opens another page, a list editor's rows, a pair of
// dates, values confirmed and shown again), the window's faults of use are named as well. And on the figure: its input line
// moved off the sign onto the figure, or a window over the line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScreen>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QWheelEvent>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Gallery.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "controls/frmDTPicker.h"
#include "figure/frmFigure.h"
#include "shell/ui/modPopup.h"

namespace {

struct SmallWindow {
  std::unique_ptr<BubbleWindow> window = std::make_unique<BubbleWindow>("frmSmall");
  QWidget* page = nullptr;
  QLineEdit* endDate = nullptr;
  QLineEdit* endTime = nullptr;
  ctlOBCheckBox* check = nullptr;
  QLabel* picture = nullptr;
  QLabel* caption = nullptr;
  QWidget* box = nullptr;
  QLineEdit* inBox = nullptr;
  ctlOBCombo* category = nullptr;
  ctlOBList* days = nullptr;
  QPlainTextEdit* notes = nullptr;
  QLabel* bell = nullptr;
  ctlOBList* icons = nullptr;

  SmallWindow() {
    QWidget* body = window->Body();
    window->SetTitle(QStringLiteral("Kleines Fenster"));
    page = new QWidget(body);
    page->setObjectName(QStringLiteral("picPage0"));
    page->setGeometry(0, 0, 240, 60);
    endDate = field(page, "cmbEndDate", QRect(0, 0, 110, 21));
    endDate->setText(QStringLiteral("15.12.2026"));
    endTime = field(page, "cmbEndTime", QRect(116, 0, 72, 21));
    endTime->setText(QStringLiteral("11:00"));
    // Over the fields, but hidden.
    field(page, "txtHidden", QRect(50, 0, 100, 21))->hide();
    box = new QWidget(page);
    box->setObjectName(QStringLiteral("fraBox"));
    box->setGeometry(0, 30, 180, 30);
    inBox = field(box, "txtInBox", QRect(0, 0, 100, 21));
    // The second page at the same place, not shown.
    auto* other = new QWidget(body);
    other->setObjectName(QStringLiteral("picPage1"));
    other->setGeometry(page->geometry());
    field(other, "txtNotes", QRect(0, 0, 240, 60));
    other->hide();
    check = new ctlOBCheckBox(body);
    check->setObjectName(QStringLiteral("chkRemindIcon"));
    check->setCaption(QStringLiteral("Symbol anzeigen"));
    check->setGeometry(0, 66, 120, 17);
    picture = new QLabel(body);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 90, 120, 40);
    caption = new QLabel(QStringLiteral("Bild"), body);
    caption->setObjectName(QStringLiteral("lblOnPicture"));
    caption->setGeometry(QRect(QPoint(4, 94), caption->sizeHint()));
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("scrList"));
    scroll->setGeometry(130, 90, 110, 60);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrContent"));
    content->resize(300, 400);
    field(content, "txtFar", QRect(200, 350, 90, 21));
    scroll->setWidget(content);
    category = new ctlOBCombo(body);
    category->setObjectName(QStringLiteral("cmbCategory"));
    category->setGeometry(0, 156, 160, 21);
    category->setText(QStringLiteral("Geburtstage"));
    days = new ctlOBList(body);
    days->setObjectName(QStringLiteral("lstDays"));
    days->setGeometry(0, 183, 160, 60);
    days->AddItem(QStringLiteral("Montag"));
    days->AddItem(QStringLiteral("Dienstag"));
    days->CalcSizes();
    notes = new QPlainTextEdit(body);
    notes->setObjectName(QStringLiteral("txtComment"));
    notes->setGeometry(0, 250, 240, 50);
    notes->setPlainText(QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile\nVierte Zeile\nFünfte Zeile"));
    bell = new QLabel(body);
    bell->setObjectName(QStringLiteral("imgBell"));
    bell->setGeometry(0, 306, 24, 24);
    bell->setPixmap(bellPicture());
    icons = new ctlOBList(body);
    icons->setObjectName(QStringLiteral("lstIcons"));
    icons->setGeometry(30, 306, 120, 40);
    icons->setCellWidth(30);
    icons->setCellHeight(30);
    for (int i = 1; i <= 3; ++i) {
      icons->AddItem(QString());
      icons->setItemType(i, ListItemType::PictureCell);
    }
    QObject::connect(icons, &ctlOBList::GetItemPicture, icons, [this](int i) {
      icons->setItemObjectTag(i, std::make_shared<QImage>(bellPicture().toImage()));
    });
    icons->CalcSizes();
    window->FitBody();
    // Hidden in this state: the window has no file to open.
    auto* openFile = new ctlButton(body);
    openFile->setObjectName(QStringLiteral("cmdOpenFile"));
    openFile->setCaption(QStringLiteral("Datei öffnen"));
    openFile->setGeometry(130, 66, 100, 21);
    openFile->hide();
    window->AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
    window->AddButton("cmdCancel", QStringLiteral("Abbrechen"), BubbleWindow::ButtonRole::Cancel);
    auto* remove = new ctlButton;
    remove->setObjectName(QStringLiteral("cmdDelete"));
    remove->setCaption(QStringLiteral("Löschen"));
    remove->resize(76, 23);
    window->AddButtonRowWidget(remove);
    window->ShowFooter();
    window->show();
    category->DrawMe(false);
    days->DrawList();
    icons->DrawList();
    endDate->setFocus();
    QApplication::processEvents();
  }

  // A bell of 20 × 20 pixels on a transparent ground.
  static QPixmap bellPicture() {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(QColor(0xd0, 0xa0, 0x20));
    painter.drawEllipse(3, 2, 14, 15);
    return p;
  }

  static QLineEdit* field(QWidget* parent, const char* name, const QRect& at) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
  }

  QStringList problems(const QStringList& cuts = {}) const {
    return gallery::CheckLayout(window.get(), {{QStringLiteral("Image1"), QStringLiteral("lblOnPicture")}}, cuts,
                                QStringLiteral("cmbEndDate"));
  }
};

// A fault made in the small window, and the control the check must name for it.
struct Fault {
  const char* fault;
  std::function<void(SmallWindow&)> make;
  const char* named;
};

void expectEachFound(const std::vector<Fault>& faults) {
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.fault);
    SmallWindow w;
    f.make(w);
    QApplication::processEvents();
    const QStringList problems = w.problems();
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(f.named))) << problems.join(u'\n').toStdString();
  }
}

// The small window's row: the keyboard in the end date, "OK" its default button, "Abbrechen"
// its cancel, the file button hidden.
gallery::GalleryWindow smallRow() {
  gallery::GalleryWindow row;
  row.Name = QStringLiteral("Small");
  row.WindowClass = QStringLiteral("frmSmall");
  row.FirstField = QStringLiteral("cmbEndDate");
  row.DefaultButton = QStringLiteral("cmdOK");
  row.CancelButton = QStringLiteral("cmdCancel");
  row.Hidden = {QStringLiteral("cmdOpenFile")};
  return row;
}

// Eats a key for every control, as a window that keeps it to itself does.
class KeyEater : public QObject {
 public:
  explicit KeyEater(int Key) : key_(Key) { qApp->installEventFilter(this); }
  ~KeyEater() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    if (static_cast<QKeyEvent*>(e)->key() != key_) return false;
    e->accept();
    return true;
  }

 private:
  int key_;
};

// A check box that takes clicks on its box only, not on its caption.
class BoxOnly : public QObject {
 public:
  explicit BoxOnly(ctlOBCheckBox* Box) : box_(Box) { Box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
    return static_cast<QMouseEvent*>(e)->position().x() > box_->BoxRect().right() + 1;
  }

 private:
  ctlOBCheckBox* box_;
};

// A button that shows its drawn face Down pixels lower than it drew it.
class LowCaption : public ctlButton {
 public:
  LowCaption(QWidget* Parent, int Down) : ctlButton(Parent), down_(Down) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, down_, Surface());
  }

 private:
  int down_;
};

TEST(LayoutCheck, PassesAWindowWhoseOverlapsAndCutsAreMeant) {
  SmallWindow w;
  EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
}

TEST(LayoutCheck, FindsControlsOverEachOtherOrOutsideTheirContainer) {
  expectEachFound({
      {"end time moved over the end date inside the page",
       [](SmallWindow& w) { w.endTime->move(w.endTime->x() - 30, w.endTime->y()); }, "cmbEndTime"},
      {"a field over another one inside a container inside the page",
       [](SmallWindow& w) { SmallWindow::field(w.box, "txtSecond", QRect(90, 0, 60, 21))->show(); }, "txtSecond"},
      {"check box moved partly below the body",
       [](SmallWindow& w) { w.check->move(0, w.window->Body()->height() - 5); }, "chkRemindIcon"},
      {"check box moved wholly below the body, into the button row's room",
       [](SmallWindow& w) { w.check->move(0, w.window->Body()->height() + 8); }, "chkRemindIcon"},
      {"field moved past the right edge of its container",
       [](SmallWindow& w) { w.inBox->move(w.box->width() - 40, 0); }, "txtInBox"},
      {"container left without height", [](SmallWindow& w) { w.box->resize(w.box->width(), 0); }, "txtInBox"},
      {"label on a picture that is not meant to be there",
       [](SmallWindow& w) { w.caption->setObjectName(QStringLiteral("lblStray")); }, "lblStray"},
  });
}

TEST(LayoutCheck, FindsFieldsTooSmallForTheirTextAndControlsWithoutSize) {
  expectEachFound({
      {"a date field too narrow for its date", [](SmallWindow& w) { w.endDate->resize(50, 21); }, "cmbEndDate"},
      {"a drop-down too narrow for its text, which it shortens",
       [](SmallWindow& w) {
         w.category->resize(60, 21);
         w.category->DrawMe(false);
       },
       "cmbCategory"},
      {"a drop-down too narrow for its text while it has the keyboard",
       [](SmallWindow& w) {
         w.category->resize(60, 21);
         w.window->activateWindow();
         w.category->setFocus();
         QApplication::processEvents();
         EXPECT_TRUE(w.category->txt()->isVisible());
       },
       "cmbCategory"},
      {"a line field squashed lower than its font", [](SmallWindow& w) { w.endTime->resize(72, 9); }, "cmbEndTime"},
      {"a drop-down squashed lower than its font",
       [](SmallWindow& w) {
         w.category->resize(160, 10);
         w.category->DrawMe(false);
       },
       "cmbCategory"},
      {"a field of no width", [](SmallWindow& w) { w.endTime->resize(0, 21); }, "cmbEndTime"},
      {"a check box of no height", [](SmallWindow& w) { w.check->resize(120, 0); }, "chkRemindIcon"},
  });
  // A field or list filled on purpose with a longer text than it can show may cut it.
  SmallWindow w;
  w.category->resize(60, 21);
  w.category->DrawMe(false);
  w.days->setItemText(2, QStringLiteral("Jahresabschlussbesprechungsunterlagen"));
  w.days->CalcSizes();
  w.days->DrawList();
  const QStringList problems = w.problems({QStringLiteral("cmbCategory"), QStringLiteral("lstDays")});
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// What a user sees of the window: a font given to a field after it was made, the control on
// top where two meet, text against its ground, the control with the keyboard, two controls
// of one name, a list row shortened, and the message naming a check box by its caption.
TEST(LayoutCheck, FindsWhatAUserSeesWrong) {
  const auto withColour = [](QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
  };
  expectEachFound({
      {"a drop-down given a larger font after it was made",
       [](SmallWindow& w) {
         QFont larger = w.category->font();
         larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 3 / 2 : 16);
         w.category->setFont(larger);
         w.category->DrawMe(false);
       },
       "cmbCategory (\"Geburtstage\"): draws its text"},
      {"a list row longer than the list, which shortens it",
       [](SmallWindow& w) {
         w.days->setItemText(2, QStringLiteral("Jahresabschlussbesprechungsunterlagen"));
         w.days->CalcSizes();
         w.days->DrawList();
       },
       "lstDays row 2 (\"Jahresabschlussbesprechungsunterlagen\"): shortened to \"Jahresabschluss"},
      {"the picture raised over the label meant to be seen on it", [](SmallWindow& w) { w.picture->raise(); },
       "Image1 lies on top of lblOnPicture"},
      {"a white label on the light bubble",
       [&](SmallWindow& w) { withColour(w.caption, QPalette::WindowText, Qt::white); },
       "lblOnPicture (\"Bild\"): text #ffffff on ground #ffffff"},
      {"a light grey text in a field",
       [&](SmallWindow& w) { withColour(w.endTime, QPalette::Text, QColor(0xb0, 0xb0, 0xb0)); },
       "cmbEndTime (\"11:00\"): text #b0b0b0"},
      {"a list row in light grey",
       [](SmallWindow& w) {
         w.days->setItemForeColor(2, 0xC0C0C0);
         w.days->DrawList();
       },
       "lstDays row 2 (\"Dienstag\"): text #c0c0c0"},
      {"a black label on a dark ground",
       [&](SmallWindow& w) {
         withColour(w.picture, QPalette::Window, QColor(0x30, 0x30, 0x40));
         w.picture->setAutoFillBackground(true);
       },
       "lblOnPicture (\"Bild\"): text #000000 on ground #303040"},
      {"the keyboard in the second field", [](SmallWindow& w) { w.endTime->setFocus(); }, "cmbEndTime has the keyboard"},
      {"the first field hidden", [](SmallWindow& w) { w.endDate->hide(); }, "cmbEndDate is not shown"},
      {"a second control named like another one",
       [](SmallWindow& w) { SmallWindow::field(w.box, "cmbEndTime", QRect(110, 0, 60, 21)); },
       "2 controls are named cmbEndTime"},
      {"a check box of no height, named with its caption", [](SmallWindow& w) { w.check->resize(120, 0); },
       "chkRemindIcon (\"Symbol anzeigen\")"},
  });
}

// What a control shows of what it holds and where the window lies: a multi-line text that runs
// on below its view shows its scroll bar, a picture is not blank, a grid's cell holds its
// picture, and the window lies in the screen's work area.
TEST(LayoutCheck, FindsHiddenTextBlankPicturesNarrowCellsAndAWindowOffTheScreen) {
  const auto picture = [](const QColor& fill) {
    QPixmap p(20, 20);
    p.fill(fill);
    return p;
  };
  expectEachFound({
      {"the comment without its scroll bar",
       [](SmallWindow& w) { w.notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); },
       "txtComment: its content runs on below its view"},
      {"the bell's picture wholly transparent",
       [&](SmallWindow& w) { w.bell->setPixmap(picture(Qt::transparent)); }, "imgBell: its picture (20 × 20 px) is wholly transparent"},
      {"the bell's picture one square of yellow",
       [&](SmallWindow& w) { w.bell->setPixmap(picture(QColor(0xd0, 0xa0, 0x20))); }, "imgBell: its picture (20 × 20 px) is all #d0a020"},
      {"the bell's picture gone", [](SmallWindow& w) { w.bell->setPixmap(QPixmap()); },
       "imgBell: the picture area"},
      {"the grid's cells narrower than their pictures",
       [](SmallWindow& w) {
         w.icons->setCellWidth(12);
         w.icons->CalcSizes();
         w.icons->DrawList();
       },
       "lstIcons cell 1: draws a picture of 20 × 20 px"},
      {"the window's bottom and tail under the screen's edge",
       [](SmallWindow& w) {
         const QRect work = w.window->screen()->availableGeometry();
         w.window->move(work.left() + 10, work.bottom() + 1 - w.window->height() + 75);
       },
       "reaches 75 px below the screen's work area"},
  });
}

// Tab from the first field reaches every field, check box and list from top to bottom; a
// control taken out of the chain, or a chain that goes back up before the button row, is
// named; a window may name its own order.
TEST(LayoutCheck, WalksTabThroughEveryField) {
  {
    SmallWindow w;
    const QStringList problems = gallery::CheckTabChain(w.window.get());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  }
  const struct {
    const char* fault;
    std::function<void(SmallWindow&)> make;
    QStringList order;
    const char* found;
  } cases[] = {
      {"the end time taken out of the chain", [](SmallWindow& w) { w.endTime->setFocusPolicy(Qt::ClickFocus); }, {},
       "Tab never reaches cmbEndTime"},
      {"the comment taken out of the chain", [](SmallWindow& w) { w.notes->setFocusPolicy(Qt::NoFocus); }, {},
       "Tab never reaches txtComment"},
      {"the check box sending Tab back up to the end time",
       [](SmallWindow& w) { QWidget::setTabOrder(w.check, w.endTime); }, {},
       "Tab jumps back up from chkRemindIcon"},
      {"the OK button put right after the first field",
       [](SmallWindow& w) { QWidget::setTabOrder(w.endDate, w.window->findChild<QWidget*>(QStringLiteral("cmdOK"))); },
       {}, "Tab reaches cmdOK and starts over before it reached cmbEndTime"},
      {"an order named that the window does not keep", [](SmallWindow&) {},
       {QStringLiteral("cmbEndDate"), QStringLiteral("chkRemindIcon"), QStringLiteral("cmbEndTime")},
       "Tab reaches cmbEndDate → cmbEndTime → chkRemindIcon, not"},
      {"the same order kept on purpose", [](SmallWindow& w) { QWidget::setTabOrder(w.check, w.endTime); },
       {QStringLiteral("cmbEndDate"), QStringLiteral("chkRemindIcon"), QStringLiteral("cmbEndTime")}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    c.make(w);
    const QStringList problems = gallery::CheckTabChain(w.window.get(), c.order);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    else
      EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(c.found))) << problems.join(u'\n').toStdString();
  }
}

TEST(LayoutCheck, ComparesTheStatesARowNames) {
  SmallWindow w;
  w.check->setEnabled(false);
  EXPECT_TRUE(gallery::CheckStates(w.window.get(), {QStringLiteral("cmbEndTime")}, {QStringLiteral("chkRemindIcon")})
                  .isEmpty());
  const QStringList problems = gallery::CheckStates(w.window.get(), {QStringLiteral("chkRemindIcon")},
                                                    {QStringLiteral("cmbEndTime"), QStringLiteral("cmbNowhere")});
  EXPECT_EQ(problems, (QStringList{QStringLiteral("chkRemindIcon (\"Symbol anzeigen\") is disabled, its state wants it enabled"),
                                   QStringLiteral("cmbEndTime (\"11:00\") is enabled, its state wants it disabled"),
                                   QStringLiteral("no control is named cmbNowhere")}));
}

// The drop-down of the 48 times of a day and a date picker, opened from the small window as F4
// opens them: as built they fit; a list taller than its window, off the screen, grown out
// of its popup or scrolled away from its highlighted row, and a picker whose grid is narrower
// than its seven columns, are each named.
TEST(LayoutCheck, MeasuresTheOpenDropDownAndDatePicker) {
  const auto open = [](SmallWindow& w, ctlOBCombo* field) -> QWidget* {
    w.window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(field->OpenDropDown());
    EXPECT_TRUE(QTest::qWaitFor([] { return shell::FreeBubbleFrm() && shell::FreeBubbleFrm()->isVisible(); }));
    return shell::FreeBubbleFrm();
  };
  const auto times = [&](SmallWindow& w) {
    for (int i = 0; i < 48; ++i) w.category->Add(QTime(i / 2, i % 2 * 30).toString(QStringLiteral("hh:mm")));
    w.category->setText(QStringLiteral("12:00"));
    return open(w, w.category);
  };
  const auto date = [&](SmallWindow& w) {
    auto* field = new ctlOBCombo(w.window->Body());
    field->setObjectName(QStringLiteral("cmbStartDate"));
    field->setGeometry(170, 156, 80, 21);
    field->setIsDate(true);
    field->setText(QStringLiteral("15.12.2026"));
    // The picker opens on the field's day, as the windows give it.
    QObject::connect(field, &ctlOBCombo::BeforeDTPickerShow, field, [](int& d, int& m, int& y) {
      d = 15;
      m = 12;
      y = 2026;
    });
    field->show();
    return open(w, field);
  };
  const struct {
    const char* fault;
    std::function<QWidget*(SmallWindow&)> open;
    std::function<void(QWidget* popup, SmallWindow&)> make;
    const char* found;
  } cases[] = {
      {"the times as they open", times, [](QWidget*, SmallWindow&) {}, nullptr},
      {"the date picker as it opens", date, [](QWidget*, SmallWindow&) {}, nullptr},
      {"the times grown taller than the window",
       times, [](QWidget* popup, SmallWindow& w) { popup->resize(popup->width(), w.window->height() + 40); },
       "taller than frmSmall"},
      {"the times moved under the screen's edge",
       times,
       [](QWidget* popup, SmallWindow&) {
         popup->move(popup->x(), popup->screen()->availableGeometry().bottom() - 20);
       },
       "px below the screen's work area"},
      {"the times' list grown out of its popup",
       times,
       [](QWidget* popup, SmallWindow&) {
         auto* list = popup->findChild<ctlOBList*>(QStringLiteral("List"));
         list->resize(list->width(), popup->height() + 30);
       },
       "reaches outside the drop-down"},
      {"the times scrolled away from the highlighted row",
       times,
       [](QWidget* popup, SmallWindow&) {
         auto* list = popup->findChild<ctlOBList*>(QStringLiteral("List"));
         list->setListPos(0);
         list->DrawList();
       },
       "its highlighted row 25 (\"12:00\")"},
      {"the picker on the next month",
       date,
       [](QWidget* popup, SmallWindow&) {
         auto* picker = qobject_cast<frmDTPicker*>(popup);
         picker->setCurMonth(1);
         picker->setCurYear(2027);
         picker->DrawMonth();
       },
       "it shows 01/2027, its field's date 15.12.2026 lies in 12/2026"},
      {"the picker with another day picked",
       date,
       [](QWidget* popup, SmallWindow&) {
         auto* picker = qobject_cast<frmDTPicker*>(popup);
         picker->setSelDay(3);
         picker->DrawMonth();
       },
       "its day 15.12.2026 is not marked"},
      {"the picker's grid half a column narrower",
       date,
       [](QWidget* popup, SmallWindow&) {
         auto* picker = qobject_cast<frmDTPicker*>(popup);
         picker->picList()->resize(picker->picList()->width() - picker->columnWidth() / 2,
                                   picker->picList()->height());
       },
       "its seven columns of days need"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    QWidget* popup = c.open(w);
    ASSERT_TRUE(popup);
    c.make(popup, w);
    const QStringList problems = gallery::CheckPopup(w.window.get(), false);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    else
      EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(c.found))) << problems.join(u'\n').toStdString();
    shell::ClosePopupForm(popup);
  }
  SmallWindow w;
  EXPECT_EQ(gallery::CheckPopup(w.window.get(), false),
            QStringList{QStringLiteral("no drop-down or date picker of frmSmall is open")});
  // Escape closes the open list and leaves the window; one that keeps Escape is named.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "Escape kept" : "as built");
    SmallWindow small;
    ASSERT_TRUE(times(small));
    std::unique_ptr<KeyEater> eater = kept ? std::make_unique<KeyEater>(Qt::Key_Escape) : nullptr;
    const QStringList problems = gallery::CheckEscape(small.window.get(), smallRow());
    eater.reset();
    if (kept)
      EXPECT_TRUE(problems.join(u'\n').contains(QStringLiteral("Escape leaves the drop-down"))) << problems.join(u'\n').toStdString();
    else
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(small.window->isVisible());
    if (QWidget* popup = shell::FreeBubbleFrm()) shell::ClosePopupForm(popup);
  }
}

// The window used as a user does: as built, Return in the first field presses "OK", Escape
// presses "Abbrechen", the file button stays hidden, a click on the check box's caption flips
// it and each field keeps a long text (the end time 5 characters where the row names them).
// Each fault of that use is named.
TEST(LayoutCheck, UsesTheWindowAsAUserDoes) {
  using Check = QStringList (*)(QWidget*, const gallery::GalleryWindow&);
  const struct {
    const char* fault;
    std::function<void(SmallWindow&, gallery::GalleryWindow&)> make;
    Check check;
    const char* found;
  } cases[] = {
      {"as built", [](SmallWindow&, gallery::GalleryWindow&) {}, gallery::CheckUse, nullptr},
      {"as built, Return", [](SmallWindow&, gallery::GalleryWindow&) {}, gallery::CheckReturn, nullptr},
      {"as built, Escape", [](SmallWindow&, gallery::GalleryWindow&) {}, gallery::CheckEscape, nullptr},
      {"the end time held to 5 characters, as its row names",
       [](SmallWindow& w, gallery::GalleryWindow& row) {
         w.endTime->setMaxLength(5);
         row.Lengths = {{QStringLiteral("cmbEndTime"), 5}};
       },
       gallery::CheckUse, nullptr},
      {"\"Löschen\" made the default button",
       [](SmallWindow& w, gallery::GalleryWindow&) {
         w.window->findChild<ctlButton*>(QStringLiteral("cmdOK"))->setDefault(false);
         w.window->findChild<ctlButton*>(QStringLiteral("cmdDelete"))->setDefault(true);
       },
       gallery::CheckUse, "cmdDelete (\"Löschen\") is made a default button"},
      {"\"Löschen\" made the default button, Return",
       [](SmallWindow& w, gallery::GalleryWindow&) {
         w.window->findChild<ctlButton*>(QStringLiteral("cmdOK"))->setDefault(false);
         w.window->findChild<ctlButton*>(QStringLiteral("cmdDelete"))->setDefault(true);
       },
       gallery::CheckReturn, "Return in cmbEndDate presses cmdDelete"},
      {"\"Abbrechen\" made the default button",
       [](SmallWindow& w, gallery::GalleryWindow&) {
         w.window->findChild<ctlButton*>(QStringLiteral("cmdOK"))->setDefault(false);
         w.window->findChild<ctlButton*>(QStringLiteral("cmdCancel"))->setDefault(true);
       },
       gallery::CheckUse, "Return presses cmdCancel (\"Abbrechen\"), not cmdOK"},
      {"Return kept by the window", [](SmallWindow&, gallery::GalleryWindow&) {},
       [](QWidget* w, const gallery::GalleryWindow& row) {
         KeyEater eater(Qt::Key_Return);
         return gallery::CheckReturn(w, row);
       },
       "Return in cmbEndDate does not press cmdOK"},
      {"Escape kept by the window", [](SmallWindow&, gallery::GalleryWindow&) {},
       [](QWidget* w, const gallery::GalleryWindow& row) {
         KeyEater eater(Qt::Key_Escape);
         return gallery::CheckEscape(w, row);
       },
       "Escape in cmbEndDate neither presses cmdCancel nor closes the window"},
      {"the file button shown", [](SmallWindow& w, gallery::GalleryWindow&) {
         w.window->findChild<ctlButton*>(QStringLiteral("cmdOpenFile"))->show();
       },
       gallery::CheckUse, "cmdOpenFile (\"Datei öffnen\") is shown, its state hides it"},
      {"a click on the check box's caption doing nothing",
       [](SmallWindow& w, gallery::GalleryWindow&) { new BoxOnly(w.check); }, gallery::CheckUse,
       "a click on the caption of chkRemindIcon (\"Symbol anzeigen\")"},
      {"the end time cutting what is typed to 8 characters",
       [](SmallWindow& w, gallery::GalleryWindow&) { w.endTime->setMaxLength(8); }, gallery::CheckUse,
       "cmbEndTime holds \"Vorberei\" (8 characters)"},
      {"the drop-down cutting what is typed to 10 characters",
       [](SmallWindow& w, gallery::GalleryWindow&) { w.category->txt()->setMaxLength(10); }, gallery::CheckUse,
       "cmbCategory holds \"Vorbereitu\" (10 characters)"},
      {"a length named that the field does not keep",
       [](SmallWindow&, gallery::GalleryWindow& row) { row.Lengths = {{QStringLiteral("cmbEndTime"), 5}}; },
       gallery::CheckUse, "should hold 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    gallery::GalleryWindow row = smallRow();
    c.make(w, row);
    QApplication::processEvents();
    const QStringList problems = c.check(w.window.get(), row);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    else
      EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(c.found))) << problems.join(u'\n').toStdString();
  }
}

// The typed texts go and the check box is as it was once the window was used.
TEST(LayoutCheck, LeavesTheWindowAsItWas) {
  SmallWindow w;
  w.check->setChecked(true);
  ASSERT_TRUE(gallery::CheckUse(w.window.get(), smallRow()).isEmpty());
  EXPECT_TRUE(w.check->Checked());
  EXPECT_EQ(w.endTime->text(), QStringLiteral("11:00"));
  EXPECT_EQ(w.category->Text(), QStringLiteral("Geburtstage"));
}

// What the window shows a user: the selected row of a list in sight and standing out from its
// highlight, a button's caption in its middle, German captions. Each fault is named.
TEST(LayoutCheck, FindsASelectedRowUnderAFadeOrUnseenAndCaptionsOffOrInEnglish) {
  const auto manyDays = [](SmallWindow& w, int Selected, int Pos) {
    for (int i = 3; i <= 20; ++i) w.days->AddItem(QStringLiteral("Tag %1").arg(i));
    w.days->CalcSizes();
    w.days->setSelectedItem(Selected);
    w.days->setListPos(Pos);
    w.days->DrawList();
  };
  {
    SmallWindow w;
    manyDays(w, 2, 0);
    EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
  }
  const QPalette standard = QGuiApplication::palette();
  expectEachFound({
      {"the selected row half under the bottom fade",
       [&](SmallWindow& w) {
         manyDays(w, 1, 0);
         const ListItem& first = w.days->Item(1);
         // The view ends halfway through the selected row's last part.
         w.days->setListPos(first.Top + first.Height - w.days->height() + 8);
         w.days->DrawList();
       },
       "lstDays: its selected row 1 (\"Montag\")"},
      {"the selected row scrolled out of sight", [&](SmallWindow& w) { manyDays(w, 20, 0); },
       "lstDays: its selected row 20 (\"Tag 20\") lies at"},
      {"the selected row's text in the highlight's colour",
       [&](SmallWindow& w) {
         QPalette same = standard;
         same.setColor(QPalette::Active, QPalette::HighlightedText, same.color(QPalette::Active, QPalette::Highlight));
         QGuiApplication::setPalette(same);
         manyDays(w, 2, 0);
         QGuiApplication::setPalette(standard);
       },
       "lstDays row 2 (\"Dienstag\"): text"},
      {"a button's caption 6 px below its middle",
       [](SmallWindow& w) {
         auto* low = new LowCaption(w.window->Body(), 6);
         low->setObjectName(QStringLiteral("cmdLow"));
         low->setGeometry(166, 183, 90, 23);
         low->setCaption(QStringLiteral("Übernehmen"));
         low->show();
       },
       "cmdLow (\"Übernehmen\"): its caption stands 6 px below its middle"},
      {"a check box with an English caption",
       [](SmallWindow& w) { w.check->setCaption(QStringLiteral("Show icon")); },
       "chkRemindIcon (\"Show icon\"): \"Show\" is English"},
      {"a button with an English caption",
       [](SmallWindow& w) { w.window->findChild<ctlButton*>(QStringLiteral("cmdCancel"))->setCaption(QStringLiteral("Cancel")); },
       "cmdCancel (\"Cancel\"): \"Cancel\" is English"},
  });
  // OK and the programs' names are no English captions.
  SmallWindow w;
  w.caption->setText(QStringLiteral("OK – Calyra Calendar"));
  w.caption->resize(w.caption->sizeHint());
  EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
}

// The figure with its input line open, as its gallery row opens it.
TEST(LayoutCheck, FindsTheInputLineOffTheFiguresSignOrUnderAWindow) {
  gallery::GalleryWindow inputLine;
  for (const gallery::GalleryWindow& row : gallery::FigureWindows())
    if (row.Name == QLatin1String("InputLine")) inputLine = row;
  ASSERT_TRUE(inputLine.Open);
  // Each fault made and undone on one figure, which takes its time to start.
  const struct {
    const char* fault;
    std::function<std::function<void()>(QWidget* figure, QLineEdit* line)> make;
    const char* found;
  } cases[] = {
      {"as it opens", [](QWidget*, QLineEdit*) { return [] {}; }, nullptr},
      {"moved up over the figure's face",
       [](QWidget*, QLineEdit* line) {
         const QPoint was = line->pos();
         line->move(line->x(), 6);
         return [line, was] { line->move(was); };
       },
       "over the figure"},
      {"moved partly out of the window",
       [](QWidget*, QLineEdit* line) {
         const QPoint was = line->pos();
         line->move(60, line->y());
         return [line, was] { line->move(was); };
       },
       "outside"},
      {"a window over its text",
       [](QWidget* figure, QLineEdit* line) {
         auto* cover = new QWidget(figure, Qt::Tool | Qt::FramelessWindowHint);
         cover->setObjectName(QStringLiteral("frmCover"));
         cover->setGeometry(QRect(line->mapToGlobal(QPoint(20, 0)), QSize(60, line->height())));
         cover->show();
         return [cover] { delete cover; };
       },
       "frmCover"},
  };
  gallery::GalleryProgram program;
  const bool shown = program.Show(inputLine, [&](QWidget* figure) {
    auto* line = figure->findChild<QLineEdit*>(QStringLiteral("txtInput"));
    ASSERT_TRUE(line);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.fault);
      const std::function<void()> undo = c.make(figure, line);
      QApplication::processEvents();
      const QStringList problems = gallery::CheckLayout(figure, QList<gallery::Overlap>{});
      undo();
      QApplication::processEvents();
      if (!c.found)
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
      else
        EXPECT_TRUE(problems.join(u'\n').contains(QLatin1String(c.found))) << problems.join(u'\n').toStdString();
    }
  });
  ASSERT_TRUE(shown);
}

}  // namespace

namespace {

// Turns one key into another for every control, as a window that handles a key wrongly does
// (Down that moves by two: Down twice).
class KeyTwister : public QObject {
 public:
  KeyTwister(int From, QList<int> To) : from_(From), to_(std::move(To)) { qApp->installEventFilter(this); }
  ~KeyTwister() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (busy_ || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)) return false;
    if (static_cast<QKeyEvent*>(e)->key() != from_) return false;
    if (e->type() == QEvent::KeyPress) {
      busy_ = true;
      for (int key : to_) QTest::keyClick(qobject_cast<QWidget*>(o), Qt::Key(key));
      busy_ = false;
    }
    return true;
  }

 private:
  int from_;
  QList<int> to_;
  bool busy_ = false;
};

// A list that scrolls back to its top after every key: the row a key reached may lie out of
// sight.
class ScrollsBack : public QObject {
 public:
  explicit ScrollsBack(ctlOBList* List) : list_(List) { List->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease) {
      list_->setListPos(0);
      list_->DrawList();
    }
    return false;
  }

 private:
  ctlOBList* list_;
};

// A wheel turned the other way round.
class WheelTurned : public QObject {
 public:
  explicit WheelTurned(QWidget* List) { List->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Wheel || busy_) return false;
    const auto* w = static_cast<QWheelEvent*>(e);
    QWheelEvent turned(w->position(), w->globalPosition(), QPoint(), -w->angleDelta(), w->buttons(), w->modifiers(),
                       w->phase(), false);
    busy_ = true;
    QApplication::sendEvent(o, &turned);
    busy_ = false;
    return true;
  }

 private:
  bool busy_ = false;
};

// The small window's days list with twenty days, longer than its view.
void manyDays(SmallWindow& w) {
  for (int i = 3; i <= 20; ++i) w.days->AddItem(QStringLiteral("Tag %1").arg(i));
  w.days->CalcSizes();
  w.days->DrawList();
}

QString joined(const QStringList& l) { return l.join(u'\n'); }

}  // namespace

// The days list used by keys and the wheel: as built each key leads where it should, with
// the row in sight; each fault of a key or the wheel is named.
TEST(LayoutCheck, UsesListsByKeysAndTheWheel) {
  const struct {
    const char* fault;
    std::function<std::shared_ptr<QObject>(SmallWindow&)> make;
    const char* found;
  } cases[] = {
      {"as built", [](SmallWindow&) { return nullptr; }, nullptr},
      {"Down kept from the list", [](SmallWindow&) { return std::make_shared<KeyEater>(Qt::Key_Down); },
       "Down in lstDays from row 1 (\"Montag\") leads to row 1 (\"Montag\"), not to row 2"},
      {"Down moving by two rows",
       [](SmallWindow&) { return std::make_shared<KeyTwister>(Qt::Key_Down, QList<int>{Qt::Key_Down, Qt::Key_Down}); },
       "Down in lstDays from row 1 (\"Montag\") leads to row 3"},
      {"End kept from the list", [](SmallWindow&) { return std::make_shared<KeyEater>(Qt::Key_End); },
       "End in lstDays"},
      {"PageDown moving one row",
       [](SmallWindow&) { return std::make_shared<KeyTwister>(Qt::Key_PageDown, QList<int>{Qt::Key_Down}); },
       "PageDown in lstDays from row 1 (\"Montag\") moves one row only"},
      {"PageUp leading to the first row",
       [](SmallWindow&) { return std::make_shared<KeyTwister>(Qt::Key_PageUp, QList<int>{Qt::Key_Home}); },
       "PageUp in lstDays from row 20 (\"Tag 20\") leads"},
      {"the list scrolled back to its top after each key",
       [](SmallWindow& w) { return std::make_shared<ScrollsBack>(w.days); },
       "End in lstDays leads to row 20 (\"Tag 20\") at"},
      {"the wheel turned the other way round", [](SmallWindow& w) { return std::make_shared<WheelTurned>(w.days); },
       "the wheel turned down over lstDays scrolls it from 0 to 0 px, not down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    manyDays(w);
    const std::shared_ptr<QObject> fault = c.make(w);
    const QStringList problems = gallery::CheckListKeys(w.window.get());
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
  }
}

namespace {

// The small window with a pair of options in a box of their own, kept exclusive by the
// window as the program's windows keep theirs: choosing one clears the other.
std::array<ctlOBCheckBox*, 2> addOptions(SmallWindow& w) {
  auto* box = new QWidget(w.window->Body());
  box->setObjectName(QStringLiteral("fraKind"));
  box->setGeometry(130, 183, 110, 40);
  std::array<ctlOBCheckBox*, 2> pair{};
  const char* names[] = {"optOnce", "optAlways"};
  const char* captions[] = {"einmal", "immer"};
  for (int k = 0; k < 2; ++k) {
    pair[k] = new ctlOBCheckBox(box);
    pair[k]->setObjectName(QString::fromLatin1(names[k]));
    pair[k]->setOptionBox(true);
    pair[k]->setCaption(QString::fromLatin1(captions[k]));
    pair[k]->setGeometry(0, k * 20, 100, 17);
  }
  for (int k = 0; k < 2; ++k)
    QObject::connect(pair[k], &ctlOBCheckBox::Click, box, [pair, k] {
      if (pair[k]->Checked() && pair[1 - k]->Checked()) pair[1 - k]->setChecked(false);
    });
  pair[0]->setChecked(true);
  box->show();
  for (ctlOBCheckBox* o : pair) o->Draw();
  QApplication::processEvents();
  return pair;
}

// A check box deaf to Space.
class SpaceIgnored : public QObject {
 public:
  explicit SpaceIgnored(QWidget* Box) { Box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    return (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
           static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
  }
};

// Space pressed as a key that the check box takes for something else.
class SpaceTurnsOff : public QObject {
 public:
  explicit SpaceTurnsOff(ctlOBCheckBox* Box) : box_(Box) { Box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyRelease || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space) return false;
    box_->setChecked(false);
    return true;
  }

 private:
  ctlOBCheckBox* box_;
};

}  // namespace

// Space on the check box and the options: as built a box flips and an option is chosen and
// stays chosen; a box that ignores Space, an option that Space un-chooses and a pair left
// with both chosen are each named.
TEST(LayoutCheck, UsesCheckBoxesAndOptionsBySpace) {
  const struct {
    const char* fault;
    std::function<std::shared_ptr<QObject>(SmallWindow&, std::array<ctlOBCheckBox*, 2>&)> make;
    const char* found;
  } cases[] = {
      {"as built", [](SmallWindow&, auto&) { return nullptr; }, nullptr},
      {"the check box keeping Space from itself",
       [](SmallWindow& w, auto&) { return std::make_shared<SpaceIgnored>(w.check); },
       "Space on the check box chkRemindIcon (\"Symbol anzeigen\") leaves it clear"},
      {"Space un-choosing the chosen option",
       [](SmallWindow&, auto& pair) { return std::make_shared<SpaceTurnsOff>(pair[0]); },
       "Space on the option optOnce (\"einmal\") leaves none chosen of its group"},
      {"a pair that chooses without clearing the other",
       [](SmallWindow&, auto& pair) {
         QObject::disconnect(pair[1], &ctlOBCheckBox::Click, nullptr, nullptr);
         return nullptr;
       },
       "Space on the option optAlways (\"immer\") leaves optOnce, optAlways chosen of its group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    auto pair = addOptions(w);
    const std::shared_ptr<QObject> fault = c.make(w, pair);
    const QStringList problems = gallery::CheckSpace(w.window.get());
    if (!c.found) {
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
      // The choice and the tick as they were.
      EXPECT_TRUE(pair[0]->Checked());
      EXPECT_FALSE(pair[1]->Checked());
      EXPECT_FALSE(w.check->Checked());
    } else {
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
    }
  }
}

namespace {

// A control that draws nothing of the keyboard: it paints its picture as it was without it.
class NoFocusLook : public QObject {
 public:
  explicit NoFocusLook(ctlOBCheckBox* Box) : box_(Box), look_(Box->Surface()) { Box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    QPainter p(box_);
    p.drawImage(0, 0, look_);
    return true;
  }

 private:
  ctlOBCheckBox* box_;
  QImage look_;
};

}  // namespace

// Tab and Shift+Tab round the small window: as built each stop shows the keyboard and
// Shift+Tab walks the stops back; a check box without its focus frame, a stop Shift+Tab
// skips and a backward order that is not the forward one are each named.
TEST(LayoutCheck, SeesTheKeyboardAtEachStopBothWays) {
  const struct {
    const char* fault;
    std::function<std::shared_ptr<QObject>(SmallWindow&)> make;
    const char* found;
  } cases[] = {
      {"as built", [](SmallWindow&) { return nullptr; }, nullptr},
      {"the check box drawing no focus frame", [](SmallWindow& w) { return std::make_shared<NoFocusLook>(w.check); },
       "chkRemindIcon"},
      {"Shift+Tab skipping the check box",
       [](SmallWindow& w) {
         // Shift+Tab from the control after it goes two stops back.
         auto* skip = new QObject(w.window.get());
         struct Skip : QObject {
           SmallWindow* w;
           bool eventFilter(QObject*, QEvent* e) override {
             if (e->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(e)->reason() != Qt::BacktabFocusReason)
               return false;
             QTimer::singleShot(0, w->check, [this] { QTest::sendKeyEvent(QTest::Click, w->check, Qt::Key_Backtab, QString(), Qt::ShiftModifier); });
             return false;
           }
         };
         auto* f = new Skip;
         f->setParent(skip);
         f->w = &w;
         w.check->installEventFilter(f);
         return nullptr;
       },
       "Shift+Tab reaches cmbEndDate → cmbEndTime → txtInBox → scrList → txtFar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    const std::shared_ptr<QObject> fault = c.make(w);
    const QStringList problems = gallery::CheckFocus(w.window.get());
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
  }
}

// The title of the state, the layout of the state a button opens: as built the title reads as
// the row wants and "Mehr" shows the second page in place of the first; a title of another
// state and a page shown over the first are each named.
TEST(LayoutCheck, ChecksTheTitleAndEachStateAButtonOpens) {
  const struct {
    const char* fault;
    bool pageLeftShown;
    const char* title;
    const char* found;
  } cases[] = {
      {"as built", false, "Kleines Fenster", nullptr},
      {"the title of another state", false, "Neues kleines Fenster",
       "the title reads \"Kleines Fenster\", its state wants \"Neues kleines Fenster\""},
      {"\"Mehr\" showing the second page over the first", true, "Kleines Fenster",
       "after cmdMore (\"Mehr\"): picPage0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    QWidget* first = w.page;
    QWidget* second = w.window->findChild<QWidget*>(QStringLiteral("picPage1"));
    auto* more = new ctlButton(w.window->Body());
    more->setObjectName(QStringLiteral("cmdMore"));
    more->setCaption(QStringLiteral("Mehr"));
    more->setGeometry(170, 156, 70, 21);
    more->show();
    QObject::connect(more, &ctlButton::Click, more, [=, shown = c.pageLeftShown] {
      first->setVisible(shown);
      second->show();
    });
    gallery::GalleryWindow row = smallRow();
    row.Title = QString::fromUtf8(c.title);
    row.Opens = {QStringLiteral("cmdMore")};
    row.Overlaps = {{QStringLiteral("Image1"), QStringLiteral("lblOnPicture")}};
    const QStringList problems = gallery::CheckTitle(w.window.get(), row) + gallery::CheckOpenedStates(w.window.get(), row);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
  }
}

namespace {

// The small window as a list editor: the days list chooses the day whose note the field
// txtInBox shows and edits; what is typed goes to the day shown. The faults: the change is
// forgotten, or written into the day after the one shown (an index one too far).
enum class Editor { Keeps, Forgets, WritesIntoTheNext };

void makeListEditor(SmallWindow& w, Editor How) {
  auto notes = std::make_shared<QStringList>(QStringList{QString(), QStringLiteral("Sport"), QStringLiteral("Chor"), QString()});
  auto shownRow = std::make_shared<int>(1);
  w.inBox->setText(notes->at(1));
  w.days->setSelectedItem(1);
  ctlOBList* days = w.days;
  QLineEdit* field = w.inBox;
  QObject::connect(field, &QLineEdit::textEdited, field, [=](const QString& Text) {
    if (How == Editor::Keeps) (*notes)[*shownRow] = Text;
    if (How == Editor::WritesIntoTheNext) (*notes)[*shownRow + 1] = Text;
  });
  QObject::connect(days, &ctlOBList::ItemMouseDown, days, [=](int Index, int) {
    if (Index < 1 || Index == *shownRow) return;
    *shownRow = Index;
    days->setSelectedItem(Index);
    field->setText(notes->at(Index));
  });
}

}  // namespace

// A change in a list editor's field stays with its row: as built it does; an editor that
// forgets it, and one that writes it into the next row, are each named.
TEST(LayoutCheck, FindsAListEditorThatLosesOrMovesAChange) {
  const struct {
    const char* fault;
    Editor how;
    const char* found;
  } cases[] = {
      {"as built", Editor::Keeps, nullptr},
      {"the change forgotten", Editor::Forgets,
       "txtInBox shows \"Sport\" on row 1 of lstDays chosen again, where \"Geändert für Zeile 1\" was typed"},
      {"the change written into the next row", Editor::WritesIntoTheNext,
       "txtInBox shows \"Geändert für Zeile 1\" on row 2 of lstDays after row 1 was changed, it held \"Chor\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    makeListEditor(w, c.how);
    const QStringList problems = gallery::CheckRowsKeep(w.window.get());
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
  }
}

// A start date beside the small window's end date: as built an end set before the start moves
// the start back to it; a pair that takes the earlier end as it stands is named.
TEST(LayoutCheck, FindsAnEndDateBeforeItsStart) {
  for (const bool keepsOrder : {true, false}) {
    SCOPED_TRACE(keepsOrder ? "as built" : "the end taken before the start");
    SmallWindow w;
    QLineEdit* start = SmallWindow::field(w.window->Body(), "cmbStartDate", QRect(170, 156, 70, 21));
    start->setText(QStringLiteral("14.12.2026"));
    start->show();
    if (keepsOrder)
      QObject::connect(w.endDate, &QLineEdit::editingFinished, start, [&w, start] {
        const QString f = QStringLiteral("dd.MM.yyyy");
        if (QDate::fromString(w.endDate->text(), f) < QDate::fromString(start->text(), f)) start->setText(w.endDate->text());
      });
    gallery::GalleryWindow row = smallRow();
    row.Dates = {QStringLiteral("cmbStartDate"), QStringLiteral("cmbEndDate")};
    const QStringList problems = gallery::CheckDatePair(w.window.get(), row);
    if (keepsOrder)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_EQ(problems, QStringList{QStringLiteral("cmbEndDate set to 11.12.2026, before cmbStartDate 14.12.2026, "
                                                     "leaves them at 14.12.2026 and 11.12.2026")});
  }
}

// The values changed and confirmed in one small window, shown by a second one opened on what
// the first kept: as built every value shows again; a field that was not kept, two fields
// that swapped their texts and a tick that was lost are each named.
TEST(LayoutCheck, FindsAConfirmedValueThatDoesNotShowAgain) {
  const struct {
    const char* fault;
    std::function<void(SmallWindow& again)> make;
    const char* found;
  } cases[] = {
      {"as built", [](SmallWindow&) {}, nullptr},
      {"the end time not kept", [](SmallWindow& again) { again.endTime->setText(QStringLiteral("11:00")); },
       "cmbEndTime shows \"11:00\" when the window opens again"},
      {"the end date and the end time swapped",
       [](SmallWindow& again) {
         const QString date = again.endDate->text();
         again.endDate->setText(again.endTime->text());
         again.endTime->setText(date);
       },
       "cmbEndDate shows"},
      {"the tick lost", [](SmallWindow& again) { again.check->setChecked(false); },
       "chkRemindIcon shows \"clear\" when the window opens again, it was confirmed as \"ticked\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    QStringList confirmed;
    {
      SmallWindow w;
      confirmed = gallery::ChangeValues(w.window.get());
      EXPECT_TRUE(w.check->Checked());
    }
    // The second window opens on what the first kept.
    SmallWindow again;
    for (const QString& value : confirmed) {
      const QString name = value.section(u'=', 0, 0);
      const QString shown = value.section(u'=', 1);
      if (auto* line = again.window->findChild<QLineEdit*>(name)) line->setText(shown);
      if (auto* combo = again.window->findChild<ctlOBCombo*>(name)) combo->setText(shown);
      if (auto* box = again.window->findChild<ctlOBCheckBox*>(name)) box->setChecked(shown == QLatin1String("ticked"));
      if (auto* text = again.window->findChild<QPlainTextEdit*>(name)) text->setPlainText(shown);
    }
    c.make(again);
    const QStringList problems = gallery::CheckValuesShown(again.window.get(), confirmed);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << joined(problems).toStdString();
    else
      EXPECT_TRUE(joined(problems).contains(QString::fromUtf8(c.found))) << joined(problems).toStdString();
  }
}
