// Every window the figure shows in a bubble, opened as the program opens it and filled with
// long German texts: each control lies inside the bubble's inner area and inside the control
// that holds it and has a size, each label holds its text, each field its font and its text
// (unless the row fills it longer on purpose), no two controls of one container lie over each
// other unless the row names them, every text, picture and grid cell shows whole, the window
// fits a laptop's screen and its bubble is light inside; the controls its state enables are
// enabled, Tab reaches every field from top to bottom, and a drop-down or date picker the row
// opens fits beside it; a click on each caption of a check box flips it, each text field keeps
// a long text, Return presses the default button and Escape closes the window or its
// drop-down; lists move by keys and the wheel, Space flips boxes and chooses options, each
// Tab stop shows the keyboard and Shift+Tab walks them back, the title fits the state, each
// state a button opens fits too, a list editor keeps a change with its row, a pair of dates
// keeps its order, and a window confirmed shows its values again. The figure's own rows: its input line on the sign, clear of the
// windows beside it. And every bubble window of the program has a row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QMultiHash>
#include <QSet>
#include <ostream>

#include "Gallery.h"
#include "GalleryMain.h"
#include "TestSupport.h"
#include "controls/BubbleWindow.h"

namespace {

using gallery::GalleryWindow;

// The share of dark pixels inside the bubble's inner area.
double darkShare(const QImage& picture, const QRect& area) {
  int dark = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      if (qGray(picture.pixel(x, y)) < 40) ++dark;
    }
  return all ? double(dark) / all : 0;
}

class WindowLayout : public ::testing::TestWithParam<GalleryWindow> {};

}  // namespace

namespace gallery {
// gtest names a row by its name.
void PrintTo(const GalleryWindow& row, std::ostream* out) { *out << row.Name.toStdString(); }
}  // namespace gallery

namespace {

TEST_P(WindowLayout, FitsItsBubble) {
  gallery::GalleryProgram program;
  const bool shown = program.Show(GetParam(), [&](QWidget* window) {
    EXPECT_EQ(window->objectName(), GetParam().WindowClass);
    const QStringList problems = gallery::CheckLayout(window, GetParam());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    if (const auto* bubble = qobject_cast<BubbleWindow*>(window)) {
      const QImage shot = window->grab().toImage();
      EXPECT_LT(darkShare(shot, bubble->InnerRect()), 0.10);
    }
  });
  EXPECT_TRUE(shown) << "the window did not open";
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowLayout, ::testing::ValuesIn(gallery::AllWindows()),
                         [](const ::testing::TestParamInfo<GalleryWindow>& info) {
                           return info.param.Name.toStdString();
                         });

// The rows whose window answers Return, and those that answer Escape.
std::vector<GalleryWindow> rowsWhere(bool (*Answers)(const GalleryWindow&)) {
  std::vector<GalleryWindow> rows;
  for (const GalleryWindow& row : gallery::AllWindows())
    if (Answers(row)) rows.push_back(row);
  return rows;
}

std::string rowName(const ::testing::TestParamInfo<GalleryWindow>& info) { return info.param.Name.toStdString(); }

// Each on a window of its own: the key may close it.
class ReturnKey : public ::testing::TestWithParam<GalleryWindow> {};
class EscapeKey : public ::testing::TestWithParam<GalleryWindow> {};

// Return in the first field presses the window's default button.
TEST_P(ReturnKey, PressesTheDefaultButton) {
  gallery::GalleryProgram program;
  const bool shown = program.Show(GetParam(), [&](QWidget* window) {
    const QStringList problems = gallery::CheckReturn(window, GetParam());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  });
  EXPECT_TRUE(shown) << "the window did not open";
}

// Escape closes the open drop-down, else the window (or presses its cancel button).
TEST_P(EscapeKey, ClosesTheWindowOrItsDropDown) {
  gallery::GalleryProgram program;
  const bool shown = program.Show(GetParam(), [&](QWidget* window) {
    const QStringList problems = gallery::CheckEscape(window, GetParam());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  });
  EXPECT_TRUE(shown) << "the window did not open";
}

// Each text field, check box and option changed and confirmed: the window opened again shows
// each value where it was set.
class ConfirmedValues : public ::testing::TestWithParam<GalleryWindow> {};

TEST_P(ConfirmedValues, ShowWhenTheWindowOpensAgain) {
  gallery::GalleryProgram program;
  QStringList confirmed;
  ASSERT_TRUE(program.Show(GetParam(), [&](QWidget* window) {
    confirmed = gallery::ChangeValues(window);
    gallery::Confirm(window, GetParam());
  })) << "the window did not open";
  ASSERT_FALSE(confirmed.isEmpty());
  GalleryWindow again = GetParam();
  again.Open = again.Reopen;
  QStringList problems;
  ASSERT_TRUE(program.Show(again, [&](QWidget* window) { problems = gallery::CheckValuesShown(window, confirmed); }))
      << "the window did not open again";
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

bool opensAgain(const GalleryWindow& Row) { return bool(Row.Reopen); }

INSTANTIATE_TEST_SUITE_P(Rows, ConfirmedValues, ::testing::ValuesIn(rowsWhere(opensAgain)), rowName);
INSTANTIATE_TEST_SUITE_P(Rows, ReturnKey, ::testing::ValuesIn(rowsWhere(gallery::AnswersReturn)), rowName);
INSTANTIATE_TEST_SUITE_P(Rows, EscapeKey, ::testing::ValuesIn(rowsWhere(gallery::AnswersEscape)), rowName);

// A window that becomes a bubble window later must join the gallery. A class others derive
// from is a common base, not a window of its own.
TEST(WindowGallery, EveryBubbleWindowHasARow) {
  QSet<QString> rows;
  for (const GalleryWindow& w : gallery::AllWindows()) rows << w.WindowClass;
  const QRegularExpression derivation(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+)\b)"));
  QMultiHash<QString, QString> derivedFrom;  // base -> derived
  QDirIterator it(testsupport::sourceDir(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.contains(QStringLiteral("/tests/")) || path.contains(QStringLiteral("/build"))) continue;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = derivation.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      derivedFrom.insert(match.captured(2), match.captured(1));
    }
  }
  QStringList missing;
  QStringList pending = derivedFrom.values(QStringLiteral("BubbleWindow"));
  while (!pending.isEmpty()) {
    const QString cls = pending.takeFirst();
    const QStringList below = derivedFrom.values(cls);
    if (below.isEmpty() && !rows.contains(cls)) missing << cls;
    pending += below;
  }
  EXPECT_FALSE(derivedFrom.values(QStringLiteral("BubbleWindow")).isEmpty());
  EXPECT_TRUE(missing.isEmpty()) << "bubble windows without a gallery row: " << missing.join(u' ').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/orbelin-gallery-XXXXXX"));
  gallery::PrepareProcess(sandbox);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orbelin-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
