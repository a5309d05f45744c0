// The mouse-button settings on the offscreen platform: the lists filled from the stored
// words, the two checks of OK with their answers, Cancel, and the test area.
#include <gtest/gtest.h>

#include <QTest>

#include "TestSupport.h"
#include "engine/EngineHost.h"
#include "figure/FigureSettings.h"
#include "platform/Paths.h"
#include "tools/ui/frmMouse.h"

using namespace tools;
using figure::Settings;

namespace {

class AnsweringHost : public engine::QuietEngineHost {
 public:
  AnsweringHost() { engine::setEngineHost(this); }
  ~AnsweringHost() override { engine::setEngineHost(nullptr); }
  int ShowMessage(const QString& Text, const QString& Title, int Icon, int ButtonCode, bool, bool) override {
    asked << QStringLiteral("%1|%2|%3|%4").arg(Text, Title).arg(Icon).arg(ButtonCode);
    return answer;
  }
  int answer = 1;
  QStringList asked;
};

class MouseSettings : public ::testing::Test {
 protected:
  void SetUp() override { Settings().ButtonActions = {"Input", "Menu", "", "Minimize"}; }
  std::unique_ptr<frmMouse> open() {
    auto w = std::make_unique<frmMouse>();
    w->show();
    w->Form_Show();
    return w;
  }
  static void choose(frmMouse& w, int button, const QString& text) {
    ctlOBCombo* combo = w.cmbAction[button];
    for (int i = 1; i <= combo->ListCount(); ++i)
      if (combo->Item(i) == text) combo->setSelectedItem(i);
  }
  static QString shown(frmMouse& w, int button) {
    const ctlOBCombo* combo = w.cmbAction[button];
    return combo->SelectedItem() > 0 ? combo->Item(combo->SelectedItem()) : QString();
  }
  // A release starts the timer that ends the display: the message, the highlight and the
  // green of the left button's label go.
  static void expectDisplayEndsAfterRelease(frmMouse& w) {
    EXPECT_TRUE(w.tmrMouseKey.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.lblKey->isHidden(); }, 2000)) << "the display outlasts the release";
    EXPECT_TRUE(w.shpMouseKey->isHidden());
    EXPECT_EQ(w.lblAction[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
  AnsweringHost host;
};

}  // namespace

TEST_F(MouseSettings, ListsShowTheStoredActions) {
  auto w = open();
  EXPECT_EQ(shown(*w, 1), "Eingabefeld anzeigen");
  EXPECT_EQ(shown(*w, 2), "Menü anzeigen");
  EXPECT_EQ(shown(*w, 4), "Minimieren");
  EXPECT_EQ(w->cmbAction[1]->ListCount(), 7);
  EXPECT_FALSE(w->cmbAction[1]->Editable);

  // A word in other case and between blanks is found and stored as listed.
  Settings().ButtonActions = {"Input", " menu ", "", "Unbekannt"};
  auto again = open();
  EXPECT_EQ(shown(*again, 2), "Menü anzeigen");
  EXPECT_EQ(shown(*again, 4), "");  // a word of no action shows no selection ...
  again->cmdOK_Click();
  // ... and keeps the stored word.
  EXPECT_EQ(Settings().ButtonActions, (std::array<QString, 4>{"Input", "Menu", "", "Unbekannt"}));
}

TEST_F(MouseSettings, OkNeedsTheInputLineOrTheMenuOnAButton) {
  auto w = open();
  for (int b : {1, 2, 4}) choose(*w, b, "(Keine Aktion)");
  w->cmdOK_Click();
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
  host.answer = 2;
  w->cmdOK_Click();
  ASSERT_EQ(host.asked.size(), 1);
  EXPECT_TRUE(host.asked[0].startsWith("Sie haben keine Maustaste mit \"Menü anzeigen\" belegt."));
  EXPECT_TRUE(host.asked[0].endsWith("|Hinweis|32516|1"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Settings().ButtonActions[1], "Menu");
  host.answer = 1;
  w->cmdOK_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Settings().ButtonActions, (std::array<QString, 4>{"Input", "Clock", "", "Clock"}));

  // Cancel changes nothing.
  auto other = open();
  choose(*other, 1, "Ablage anzeigen");
  other->cmdCancel_Click();
  EXPECT_EQ(Settings().ButtonActions[0], "Input");
}

TEST_F(MouseSettings, TheTestAreaShowsThePressedButton) {
  auto w = open();
  QLabel* mouse = w->shpMousePos;
  const QPoint inside = mouse->rect().center();
  QTest::mousePress(mouse, Qt::RightButton, {}, inside);
  EXPECT_EQ(w->lblKey->text(), "Sie haben die RECHTE Maustaste gedrückt.");
  EXPECT_FALSE(w->lblKey->isHidden());
  EXPECT_EQ(w->shpMouseKey->pos(), QPoint(51, 30));
  EXPECT_EQ(w->lblAction[2]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  // Holding: nothing ends the display before the release.
  QTest::qWait(800);
  EXPECT_FALSE(w->lblKey->isHidden());
  // The left button meanwhile moves the highlight and turns only its own label green.
  QTest::mousePress(mouse, Qt::LeftButton, {}, inside);
  EXPECT_EQ(w->shpMouseKey->pos(), QPoint(13, 29));
  EXPECT_EQ(w->lblAction[1]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(w->lblAction[2]->palette().color(QPalette::WindowText), QColor(Qt::black));
  // Another button (a side button) is ignored.
  QTest::mousePress(mouse, Qt::BackButton, {}, inside);
  EXPECT_EQ(w->lblKey->text(), "Sie haben die LINKE Maustaste gedrückt.");
  // 750 ms after the release the display ends.
  QTest::mouseRelease(mouse, Qt::LeftButton, {}, inside);
  expectDisplayEndsAfterRelease(*w);
}

// The picture keeps the mouse from the press on: a button let go beyond its edge ends the
// display as well.
TEST_F(MouseSettings, AReleaseOutsideTheMouseEndsTheDisplay) {
  auto w = open();
  QLabel* mouse = w->shpMousePos;
  QTest::mousePress(mouse, Qt::LeftButton, {}, mouse->rect().center());
  ASSERT_FALSE(w->lblKey->isHidden());
  const QPoint outside = mouse->mapFrom(w.get(), w->cmdOK->geometry().center());
  ASSERT_FALSE(mouse->rect().contains(outside));
  QTest::mouseRelease(mouse, Qt::LeftButton, {}, outside);
  expectDisplayEndsAfterRelease(*w);
}

// The mouse keeps its transparency: the bubble shows around it, nothing black or grey.
TEST_F(MouseSettings, TheMouseIsDrawnThroughItsMask) {
  platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
  auto w = open();
  const QImage picture = w->shpMousePos->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(73, 106));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(36, 53)), 255);
}
