// The mouse-button settings on the offscreen platform: the lists filled from the stored
// words, the two checks of OK with their answers, Cancel, and the test area.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "DriveControls.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "controls/ctlButton.h"
#include "engine/EngineHost.h"
#include "figure/FigureSettings.h"
#include "platform/Paths.h"
#include "tools/ui/frmMouse.h"

using namespace tools;
using figure::Settings;
using testsupport::findControl;

namespace {

class AnsweringHost : public engine::QuietEngineHost {
 public:
  AnsweringHost() { engine::setEngineHost(this); }
  ~AnsweringHost() override { engine::setEngineHost(nullptr); }
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    asked << QStringLiteral("%1|%2|%3|%4").arg(Request.Text, Request.Title).arg(Request.Icon).arg(Request.Buttons);
    return answer;
  }
  platform::MsgResult answer = platform::IdOk;
  QStringList asked;
};

class MouseSettings : public ::testing::Test {
 protected:
  void SetUp() override { Settings().ButtonActions = {"Input", "Menu", "", "Minimize"}; }
  // The windows OK or Cancel has not closed go with the test.
  void TearDown() override {
    for (const QPointer<frmMouse>& w : opened) delete w.data();
  }
  // A new window, shown and active.
  frmMouse* open() {
    auto* w = new frmMouse();
    opened << w;
    w->show();
    w->Form_Show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  static ctlOBCombo* list(frmMouse& w, int button) {
    return findControl<ctlOBCombo>(&w, QStringLiteral("cmbAction%1").arg(button));
  }
  static QLabel* label(frmMouse& w, int button) {
    return findControl<QLabel>(&w, QStringLiteral("lblAction%1").arg(button));
  }
  static QColor labelColour(frmMouse& w, int button) { return label(w, button)->palette().color(QPalette::WindowText); }
  static void choose(frmMouse& w, int button, const QString& text) {
    testsupport::chooseComboItem(list(w, button), text);
  }
  static QString shown(frmMouse& w, int button) {
    const ctlOBCombo* combo = list(w, button);
    return combo->SelectedItem() > 0 ? combo->Item(combo->SelectedItem()) : QString();
  }
  static void click(frmMouse& w, const char* button) {
    QTest::mouseClick(findControl<ctlButton>(&w, QString::fromLatin1(button)), Qt::LeftButton);
  }
  // The display stays after the release and ends a moment later: the message, the
  // highlight and the green of the left button's label go.
  static void expectDisplayEndsAfterRelease(frmMouse& w) {
    QLabel* key = findControl<QLabel>(&w, "lblKey");
    EXPECT_FALSE(key->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return key->isHidden(); }, 2000)) << "the display outlasts the release";
    EXPECT_TRUE(findControl<QWidget>(&w, "shpMouseKey")->isHidden());
    EXPECT_EQ(labelColour(w, 1), QColor(Qt::black));
  }
  AnsweringHost host;
  QList<QPointer<frmMouse>> opened;
};

}  // namespace

TEST_F(MouseSettings, ListsShowTheStoredActions) {
  auto w = open();
  EXPECT_EQ(shown(*w, 1), "Eingabefeld anzeigen");
  EXPECT_EQ(shown(*w, 2), "Menü anzeigen");
  EXPECT_EQ(shown(*w, 4), "Minimieren");
  EXPECT_EQ(list(*w, 1)->ListCount(), 7);
  EXPECT_FALSE(list(*w, 1)->Editable());

  // A word in other case and between blanks is found and stored as listed.
  Settings().ButtonActions = {"Input", " menu ", "", "Unbekannt"};
  auto again = open();
  EXPECT_EQ(shown(*again, 2), "Menü anzeigen");
  EXPECT_EQ(shown(*again, 4), "");  // a word of no action shows no selection ...
  click(*again, "cmdOK");
  // ... and keeps the stored word.
  EXPECT_EQ(Settings().ButtonActions, (std::array<QString, 4>{"Input", "Menu", "", "Unbekannt"}));
}

TEST_F(MouseSettings, OkNeedsTheInputLineOrTheMenuOnAButton) {
  auto w = open();
  for (int b : {1, 2, 4}) choose(*w, b, "(Keine Aktion)");
  click(*w, "cmdOK");
  ASSERT_EQ(host.asked.size(), 1);
  EXPECT_EQ(host.asked[0],
            "Sie müssen zumindest EINE Maustaste mit \"Eingabefeld anzeigen\" oder \"Menü anzeigen\" belegen.|||32515|0");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Settings().ButtonActions[0], "Input");

  // Only the input line: the hint with OK and Cancel; Cancel keeps the dialog open.
  choose(*w, 1, "Eingabefeld anzeigen");
  choose(*w, 2, "Uhr anzeigen");
  choose(*w, 4, "Uhr anzeigen");
  host.asked.clear();
  host.answer = platform::IdCancel;
  click(*w, "cmdOK");
  ASSERT_EQ(host.asked.size(), 1);
  EXPECT_TRUE(host.asked[0].startsWith("Sie haben keine Maustaste mit \"Menü anzeigen\" belegt."));
  EXPECT_TRUE(host.asked[0].endsWith("|Hinweis|32516|1"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Settings().ButtonActions[1], "Menu");
  host.answer = platform::IdOk;
  click(*w, "cmdOK");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Settings().ButtonActions, (std::array<QString, 4>{"Input", "Clock", "", "Clock"}));

  // Cancel changes nothing.
  auto other = open();
  choose(*other, 1, "Ablage anzeigen");
  click(*other, "cmdCancel");
  EXPECT_EQ(Settings().ButtonActions[0], "Input");
}

TEST_F(MouseSettings, TheTestAreaShowsThePressedButton) {
  auto w = open();
  auto* mouse = findControl<QLabel>(w, "shpMousePos");
  auto* key = findControl<QLabel>(w, "lblKey");
  auto* highlight = findControl<QWidget>(w, "shpMouseKey");
  ASSERT_TRUE(mouse && key && highlight);
  const QPoint inside = mouse->rect().center();
  QTest::mousePress(mouse, Qt::RightButton, {}, inside);
  EXPECT_EQ(key->text(), "Sie haben die RECHTE Maustaste gedrückt.");
  EXPECT_FALSE(key->isHidden());
  EXPECT_EQ(highlight->pos(), QPoint(51, 30));
  EXPECT_EQ(labelColour(*w, 2), QColor(0, 128, 0));
  // Holding: nothing ends the display before the release.
  QTest::qWait(800);
  EXPECT_FALSE(key->isHidden());
  // The left button meanwhile moves the highlight and turns only its own label green.
  QTest::mousePress(mouse, Qt::LeftButton, {}, inside);
  EXPECT_EQ(highlight->pos(), QPoint(13, 29));
  EXPECT_EQ(labelColour(*w, 1), QColor(0, 128, 0));
  EXPECT_EQ(labelColour(*w, 2), QColor(Qt::black));
  // Another button (a side button) is ignored.
  QTest::mousePress(mouse, Qt::BackButton, {}, inside);
  EXPECT_EQ(key->text(), "Sie haben die LINKE Maustaste gedrückt.");
  // 750 ms after the release the display ends.
  QTest::mouseRelease(mouse, Qt::LeftButton, {}, inside);
  expectDisplayEndsAfterRelease(*w);
}

// The picture keeps the mouse from the press on: a button let go beyond its edge ends the
// display as well.
TEST_F(MouseSettings, AReleaseOutsideTheMouseEndsTheDisplay) {
  auto w = open();
  auto* mouse = findControl<QLabel>(w, "shpMousePos");
  ASSERT_TRUE(mouse);
  QTest::mousePress(mouse, Qt::LeftButton, {}, mouse->rect().center());
  ASSERT_FALSE(findControl<QLabel>(w, "lblKey")->isHidden());
  auto* ok = findControl<ctlButton>(w, "cmdOK");
  const QPoint outside = mouse->mapFromGlobal(ok->mapToGlobal(ok->rect().center()));
  ASSERT_FALSE(mouse->rect().contains(outside));
  QTest::mouseRelease(mouse, Qt::LeftButton, {}, outside);
  expectDisplayEndsAfterRelease(*w);
}

// The mouse keeps its transparency: the bubble shows around it, nothing black or grey.
TEST_F(MouseSettings, TheMouseIsDrawnThroughItsMask) {
  platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
  auto w = open();
  const QImage picture = findControl<QLabel>(w, "shpMousePos")->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(73, 106));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(36, 53)), 255);
}
