// The tools' state windows close the state they are shown in, found when they close: an
// index kept from their opening may name another state by then.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

#include "FindControl.h"
#include "TestSupport.h"
#include "engine/EngineHost.h"
#include "figure/FigureSettings.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/Paths.h"
#include "tools/modConvert.h"
#include "tools/modStopWatch.h"
#include "tools/ui/frmCurrencies.h"
#include "tools/ui/frmMouse.h"
#include "tools/ui/frmResult.h"
#include "tools/ui/frmStopWatch.h"

namespace {

// Holds one shown figure window with the states Default and Below already in place, so a tool
// window opened by a test becomes state 3. The tests then set that window's stored index to 2: a
// close that relied on it would take Below and leave the tool's state, which the comparison of
// codes reveals.
class ToolsOwnState : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
    figure::Settings().ButtonActions = {"Input", "Menu", "", "Minimize"};
    f = std::make_unique<figure::frmFigure>();
    f->move(500, 500);
    f->show();
    f->activateWindow();
    // Activation arrives through the event loop, so it is waited for. A timeout ends SetUp here
    // and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == f.get(); }));
    f->NewState(QStringLiteral("Default"), nullptr, figure::PoseArgs(false, false));
    // A state of its own below the window's.
    f->NewState(QStringLiteral("Below"), nullptr, figure::PoseArgs(false, false));
  }
  void TearDown() override {
    f->CloseStateByIndex(1, true, false);
    // No event loop runs between tests, so pending deleteLater requests are carried out here,
    // while the figure window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.reset();
    tools::StopWatchReset();
  }
  // Lists the codes by state index, which runs from 1 to StateCount, so a match proves which
  // states remain and also their order.
  QStringList codes() const {
    QStringList out;
    for (int i = 1; i <= f->StateCount(); ++i) out << f->State(i).Code;
    return out;
  }

  std::unique_ptr<figure::frmFigure> f;
};

}  // namespace

TEST_F(ToolsOwnState, TheStopWatchClosesItsOwnState) {
  QPointer<tools::frmStopWatch> w = tools::frmStopWatch::Instance();
  f->NewState(QStringLiteral("StopWatch"), nullptr, figure::WindowArgs(w, false, true));
  ASSERT_EQ(codes(), (QStringList{"Default", "Below", "StopWatch"}));
  ASSERT_EQ(w->StateIndex(), 3);
  w->setStateIndex(2);  // the index it was handed names the state below by now
  QTest::mouseClick(testsupport::findControl<ctlButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_EQ(codes(), (QStringList{"Default", "Below"}));
  // A window deleted through deleteLater goes only when its DeferredDelete event is delivered; the
  // QPointer then reads null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(ToolsOwnState, TheMouseSettingsCloseTheirOwnState) {
  // OK and Cancel must both close the right state. The first window has to be gone before the
  // second pass asks Instance for one, hence the delivery of deletions at the end of each pass.
  for (const bool ok : {true, false}) {
    QPointer<tools::frmMouse> w = tools::frmMouse::Instance();
    f->NewState(QStringLiteral("MouseSettings"), nullptr, figure::WindowArgs(w, true));
    ASSERT_EQ(codes(), (QStringList{"Default", "Below", "MouseSettings"}));
    w->setStateIndex(2);
    QTest::mouseClick(testsupport::findControl<ctlButton>(w, ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(codes(), (QStringList{"Default", "Below"})) << ok;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
}

TEST_F(ToolsOwnState, TheResultWindowAndTheCurrencyEditorCloseTheirOwnState) {
  tools::EnsureUnits();
  const struct {
    const char* code;
    std::function<QWidget*()> make;
    std::function<void(QWidget*)> close;
  } rows[] = {
      {"Result", [] { return new tools::frmResult(); },
       [](QWidget* w) { QTest::mouseClick(testsupport::findControl<ctlButton>(w, "cmdClose"), Qt::LeftButton); }},
      {"CurrencySettings", [] { return new tools::frmCurrencies(); },
       [](QWidget* w) { QTest::mouseClick(testsupport::findControl<ctlButton>(w, "cmdCancel"), Qt::LeftButton); }},
  };
  for (const auto& row : rows) {
    const QString code = QString::fromUtf8(row.code);
    QPointer<QWidget> w = row.make();
    f->NewState(code, nullptr, figure::WindowArgs(w, false, true));
    ASSERT_EQ(codes(), (QStringList{"Default", "Below", code}));
    // The rows hand out plain QWidget pointers, so the index is set by its property name.
    w->setProperty("StateIndex", 2);  // the index it was handed names the state below by now
    row.close(w);
    EXPECT_EQ(codes(), (QStringList{"Default", "Below"})) << row.code;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << row.code;
  }
}
