// The reminder window's keys come from its frame (Escape closes, Enter in the postpone box
// postpones, F1 asks for help), and closing it ends the reminder animation that brought it
// as well, once each.
#include "RemindFixture.h"
#include "calendar_views/frmRemind.h"

#include <QApplication>
#include <QTest>

#include "FindControl.h"
#include "UserInput.h"
#include "controls/BubbleWindow.h"

using namespace remindtest;
using calendar_views::frmRemind;

namespace {

// Records the help keys the frame hands on; everything else as the quiet host does.
class RecordingKeys : public BubbleKeyHost {
 public:
  bool HelpKey(int Key, Qt::KeyboardModifiers) override {
    helpKeys << Key;
    return true;
  }
  QList<int> helpKeys;
};

// Installs the recording host for one test.
class InstalledKeys {
 public:
  InstalledKeys() { setBubbleKeyHost(&keys); }
  ~InstalledKeys() { setBubbleKeyHost(nullptr); }
  RecordingKeys keys;
};

}  // namespace

TEST_F(RemindRoad, TheReminderTakesF1EscapeAndEnterThroughItsFrame) {
  InstalledKeys installed;
  remindAt(5, QStringLiteral("Post"));
  advance(10);
  tick();
  ASSERT_TRUE(frmRemind::Shown());

  QTest::keyClick(frmRemind::Shown(), Qt::Key_F1);
  EXPECT_EQ(installed.keys.helpKeys, QList<int>{Qt::Key_F1});

  // Enter in the postpone box postpones by what it says.
  testsupport::typeOver(frmRemind::Shown(), "cmbRemindAgain", QStringLiteral("2,5 Minuten"));
  QTest::keyClick(testsupport::findControl<ctlOBCombo>(frmRemind::Shown(), "cmbRemindAgain")->txt(), Qt::Key_Return);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_NEAR(calendar->SpecialRemindTimes().Item(1)->RemindAt(), platform::Clock::nowOle() + 150 / 86400.0, 1e-6);

  // Escape closes the window and its state; the reminder is not postponed.
  remindAt(5, QStringLiteral("Brief"));
  advance(10);
  tick();
  ASSERT_TRUE(frmRemind::Shown());
  // (it takes the keyboard a moment after it appeared: a key before that was meant elsewhere)
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == frmRemind::Shown(); }, 3000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 1);
}

TEST_F(RemindRoad, ClosingTheReminderEndsTheAnimationThatBroughtIt) {
  figure::Settings().RemindAnimation = true;
  remindAt(5, QStringLiteral("Post"));
  advance(10);
  tick();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Remind")));
  // The animation's start action opens the window as a state of its own above it.
  for (int i = 0; i < 200 && !figure->StateLoaded(QStringLiteral("RemindBubble")); ++i)
    figure->Player().tmrAni_Timer();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("RemindBubble")));
  ASSERT_TRUE(frmRemind::Shown());

  testsupport::clickControl(frmRemind::Shown(), "cmdClose");
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("RemindBubble")));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
}

// Several reminders by keys alone: Page Down / Page Up and Alt+Right / Alt+Left step through
// them, Tab reaches the back and forward buttons, and the close button says that the others
// go with it. The list takes the keyboard on the action that keeps the reminder; Home chooses
// the first action.
TEST_F(RemindRoad, SeveralRemindersAreSteppedThroughByKeys) {
  remindAt(30, QStringLiteral("Eins"), 3600);
  remindAt(31, QStringLiteral("Zwei"), 3600);
  remindAt(32, QStringLiteral("Drei"), 3600);
  advance(40);
  tick();
  frmRemind* w = frmRemind::Shown();
  ASSERT_TRUE(w);
  // It takes the keyboard a moment after it appeared (a key before that was meant elsewhere).
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 3000));
  const auto title = [&] { return testsupport::findControl<QLabel>(w, "lblTitle")->text(); };
  const auto focused = [] {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  };
  const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
  };
  ASSERT_EQ(focused(), QStringLiteral("List"));

  // The row that keeps the reminder is highlighted: Enter would postpone, never open or drop.
  auto* list = testsupport::findControl<ctlOBList>(w, "List");
  ASSERT_GT(list->HighlightedItem(), 0) << "nothing highlighted";
  EXPECT_EQ(list->ItemStringTag(list->HighlightedItem()), QStringLiteral("again"));
  EXPECT_TRUE(calendarWindows.edited.isEmpty());
  EXPECT_EQ(w->Count(), 3);
  EXPECT_EQ(testsupport::findControl<ctlButton>(w, "cmdClose")->toolTip(),
            QStringLiteral(" Schließen – auch die 2 anderen Erinnerungen werden geschlossen "));

  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* title;
  } steps[] = {{Qt::Key_PageDown, Qt::NoModifier, "Erinnerung (2 von 3)"},
               {Qt::Key_Right, Qt::AltModifier, "Erinnerung (3 von 3)"},
               {Qt::Key_PageDown, Qt::NoModifier, "Erinnerung (3 von 3)"},
               {Qt::Key_PageUp, Qt::NoModifier, "Erinnerung (2 von 3)"},
               {Qt::Key_Left, Qt::AltModifier, "Erinnerung (1 von 3)"},
               {Qt::Key_Right, Qt::AltModifier, "Erinnerung (2 von 3)"}};
  for (const auto& s : steps) {
    key(s.key, s.modifiers);
    EXPECT_EQ(title().toStdString(), s.title) << s.key;
  }

  // Tab walks the window once round, the title row from left to right; Space on the forward
  // button steps.
  QStringList reached;
  for (int i = 0; i < 8 && !reached.contains(focused()); ++i) {
    reached << focused();
    key(Qt::Key_Tab);
  }
  EXPECT_EQ(reached.join(u',').toStdString(), "List,txt,cmdBack,cmdFwd,cmdClose");
  while (focused() != QStringLiteral("cmdFwd") && reached.contains(focused())) key(Qt::Key_Tab);
  key(Qt::Key_Space);
  EXPECT_EQ(title(), QStringLiteral("Erinnerung (3 von 3)"));

  // Home chooses "den Termin bearbeiten?" in the list; Enter then opens the editor.
  while (focused() != QStringLiteral("List")) key(Qt::Key_Tab);
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_EQ(calendarWindows.edited, QStringList{QStringLiteral("Drei modal")});
}

// One reminder: the list takes the keyboard on the action that keeps the reminder, drawn
// highlighted, and Tab walks only controls the user sees, round to the list again.
TEST_F(RemindRoad, OneReminderHighlightsItsDefaultActionAndTabStopsOnlyWhereSeen) {
  remindAt(30, QStringLiteral("Eins"), 3600);
  advance(40);
  tick();
  frmRemind* w = frmRemind::Shown();
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 3000));
  auto* list = testsupport::findControl<ctlOBList>(w, "List");
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_GT(list->HighlightedItem(), 0) << "nothing highlighted";
  EXPECT_EQ(list->ItemStringTag(list->HighlightedItem()), QStringLiteral("again"));
  // The highlight is drawn: the row's middle is no longer the list's plain ground.
  const QImage shot = list->grab().toImage();
  int rowY = -1;
  for (int y = 0; y < shot.height() && rowY < 0; ++y)
    if (shot.pixelColor(2, y) == ctlOBList::HighlightFill() || shot.pixelColor(2, y) == ctlOBList::HighlightFrame()) rowY = y;
  EXPECT_GE(rowY, 0) << "no highlight drawn";

  QStringList reached;
  for (int i = 0; i < 8; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    const QString name = f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
    if (!reached.isEmpty() && f == list) break;
    EXPECT_TRUE(f->isVisible() && f->window() == w) << name.toStdString() << " is a stop no one sees";
    reached << name;
    QTest::keyClick(f, Qt::Key_Tab);
  }
  EXPECT_EQ(reached.join(u',').toStdString(), "List,txt,cmdClose");
}
