// The layout check itself, on a small window made here: a page inside the body with fields
// side by side, a second page behind it, a scroll area whose content is larger than it, a
// hidden control over the fields and a label on a picture. As built it passes; each fault
// that a window's code can make (fields over each other deep inside a page, a control moved
// out of the control that holds it, a container left without size) makes it fail and names
// the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

#include "Gallery.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"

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

  SmallWindow() {
    QWidget* body = window->Body();
    window->SetTitle(QStringLiteral("Kleines Fenster"));
    page = new QWidget(body);
    page->setObjectName(QStringLiteral("picPage0"));
    page->setGeometry(0, 0, 240, 60);
    endDate = field(page, "cmbEndDate", QRect(0, 0, 110, 21));
    endTime = field(page, "cmbEndTime", QRect(116, 0, 72, 21));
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
    window->FitBody();
    window->AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
    window->ShowFooter();
    window->show();
    QApplication::processEvents();
  }

  static QLineEdit* field(QWidget* parent, const char* name, const QRect& at) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
  }

  QStringList problems() const {
    return gallery::CheckLayout(window.get(), {{QStringLiteral("Image1"), QStringLiteral("lblOnPicture")}});
  }
};

TEST(LayoutCheck, PassesAWindowWhoseOverlapsAndCutsAreMeant) {
  SmallWindow w;
  EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
}

TEST(LayoutCheck, FindsControlsOverEachOtherOrOutsideTheirContainer) {
  const struct {
    const char* fault;
    std::function<void(SmallWindow&)> make;
    const char* named;
  } cases[] = {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SmallWindow w;
    c.make(w);
    const QStringList problems = w.problems();
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u'\n').contains(QLatin1String(c.named))) << problems.join(u'\n').toStdString();
  }
}

}  // namespace
