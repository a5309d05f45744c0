// The calendar windows close the figure state they are shown in, looked up when they close,
// never by a place handed out when they opened.
#include "RemindFixture.h"
#include "UserInput.h"

#include <QPointer>

#include "calendar_views/frmNewAppmnt.h"

using namespace remindtest;

namespace {

QWidget* plainWindow() {
  auto* w = new QWidget;
  w->resize(200, 100);
  return w;
}

figure::NewStateArgs above(QWidget* w) {
  figure::NewStateArgs args = figure::WindowArgs(w);
  args.DontClosePrevious = true;
  return args;
}

}  // namespace

TEST_F(RemindRoad, AFollowUpBubbleClosesItsOwnStateNotTheOneAtItsFormerPlace) {
  QPointer<QWidget> lower(plainWindow());
  figure->NewState(QStringLiteral("Unten"), nullptr, figure::WindowArgs(lower));
  auto a = remindAt(3600, QStringLiteral("Zahnarzt"));
  QPointer<calendar_views::frmNewAppmnt> bubble(new calendar_views::frmNewAppmnt());
  bubble->Init(a);
  figure->NewState(QStringLiteral("NewAppointment"), nullptr, above(bubble));
  QPointer<QWidget> upper(plainWindow());
  figure->NewState(QStringLiteral("Oben"), nullptr, above(upper));
  const int own = figure->States().IndexOfWindow(bubble);
  ASSERT_GT(own, 0);
  ASSERT_EQ(figure->States().IndexOfWindow(upper), own + 1);
  // The place handed out when the bubble opened is another state's by now.
  bubble->setProperty("StateIndex", own + 1);

  testsupport::clickControl(bubble, "cmdClose");
  settle();
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("NewAppointment")));
  EXPECT_TRUE(bubble.isNull()) << "unloaded with its state";
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Unten")));
}
