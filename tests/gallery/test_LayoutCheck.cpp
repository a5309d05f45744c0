// The layout check itself, on a small window made here: a page inside the body with fields
// side by side, a second page behind it, a scroll area whose content is larger than it, a
// hidden control over the fields, a label on a picture, a drop-down and a list; the keyboard
// in the first field. As built it passes; each fault that a window's code can make (fields
// over each other deep inside a page, a control moved out of the control that holds it, a
// container left without size, a field too narrow or too low for the font it draws with, a
// control without width or height, a list row shortened, the wrong control on top of a
// meant overlap, text that does not stand out from its ground, the keyboard in another
// control) makes it fail and names the control. And on the figure: its input line moved off
// the sign onto the figure, or a window over the line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "Gallery.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "figure/frmFigure.h"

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
    window->FitBody();
    window->AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
    window->ShowFooter();
    window->show();
    category->DrawMe(false);
    days->DrawList();
    endDate->setFocus();
    QApplication::processEvents();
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
    const QStringList problems = w.problems();
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u'\n').contains(QLatin1String(f.named))) << problems.join(u'\n').toStdString();
  }
}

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

// The figure with its input line open, as its gallery row opens it.
TEST(LayoutCheck, FindsTheInputLineOffTheFiguresSignOrUnderAWindow) {
  gallery::GalleryWindow inputLine;
  for (const gallery::GalleryWindow& row : gallery::FigureWindows())
    if (row.Name == QLatin1String("InputLine")) inputLine = row;
  ASSERT_TRUE(inputLine.Open);
  const struct {
    const char* fault;
    std::function<void(QWidget* figure, QLineEdit* line)> make;
    const char* found;
  } cases[] = {
      {"as it opens", [](QWidget*, QLineEdit*) {}, nullptr},
      {"moved up over the figure's face", [](QWidget*, QLineEdit* line) { line->move(line->x(), 6); },
       "over the figure"},
      {"moved partly out of the window", [](QWidget*, QLineEdit* line) { line->move(60, line->y()); }, "outside"},
      {"a window over its text",
       [](QWidget* figure, QLineEdit* line) {
         auto* cover = new QWidget(figure, Qt::Tool | Qt::FramelessWindowHint);
         cover->setObjectName(QStringLiteral("frmCover"));
         cover->setGeometry(QRect(line->mapToGlobal(QPoint(20, 0)), QSize(60, line->height())));
         cover->show();
       },
       "frmCover"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    gallery::GalleryProgram program;
    QStringList problems;
    const bool shown = program.Show(inputLine, [&](QWidget* figure) {
      auto* line = figure->findChild<QLineEdit*>(QStringLiteral("txtInput"));
      ASSERT_TRUE(line);
      c.make(figure, line);
      QApplication::processEvents();
      problems = gallery::CheckLayout(figure, QList<gallery::Overlap>{});
    });
    ASSERT_TRUE(shown);
    if (!c.found)
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    else
      EXPECT_TRUE(problems.join(u'\n').contains(QLatin1String(c.found))) << problems.join(u'\n').toStdString();
  }
}

}  // namespace
