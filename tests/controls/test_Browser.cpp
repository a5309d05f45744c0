// The HTML view: local help pages with title and completion events, a before-navigate
// that can cancel, back and forward, links that leave the help folder, and the label
// when no view exists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "TestSupport.h"
#include "controls/ctlBrowser.h"

namespace {

// The assertion ends only this helper, not the SetUp that calls it. The file is flushed and closed
// when f goes out of scope, before any page is loaded.
void write(const QString& file, const QByteArray& text) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// Writes a small help folder, points the view at it and records the view's signals in string
// lists, which the tests compare with the addresses they asked for.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testsupport::sandboxDir() + QStringLiteral("/browser");
    help = root + QStringLiteral("/help");
    ASSERT_TRUE(QDir().mkpath(help));
    write(help + QStringLiteral("/intro.htm"),
          "<html><head><title>Einleitung</title></head><body><a href='termine.htm'>Termine</a></body></html>");
    write(help + QStringLiteral("/termine.htm"), "<html><head><title>Termine</title></head><body>T</body></html>");
    // This page lies one level above the help folder. It really exists, so a refusal to load it
    // comes from its place and not from a missing file.
    write(root + QStringLiteral("/geheim.htm"), "<html><head><title>Geheim</title></head><body>G</body></html>");
    view.resize(300, 200);
    view.setLocalFolder(help);
    // Notes every address before deciding, so cancelled ones are recorded too. Setting the
    // reference to true for "kob:" is what stops the navigation.
    QObject::connect(&view, &ctlBrowser::BeforeNavigate2, &view, [this](const QString& url, int, bool& cancel) {
      before << url;
      cancel = url.startsWith(QLatin1String("kob:"));
    });
    QObject::connect(&view, &ctlBrowser::DocumentComplete, &view, [this](const QString& url) { complete << url; });
    QObject::connect(&view, &ctlBrowser::TitleChange, &view, [this](const QString& t) { titles << t; });
    QObject::connect(&view, &ctlBrowser::NavigateError, &view,
                     [this](const QString& url, int, bool&) { errors << url; });
    // Follows only the back command; changes of the forward command are ignored.
    QObject::connect(&view, &ctlBrowser::CommandStateChange, &view, [this](int command, bool on) {
      if (command == ctlBrowser::CSC_NAVIGATEBACK) backEnabled = on;
    });
  }
  QString root, help;
  ctlBrowser view;
  QStringList before, complete, titles, errors;
  bool backEnabled = false;
};

TEST_F(BrowserTest, HelpAddressesLoadLocalPages) {
  // No archive of this name is created here: just the part after "::" matches a file written in
  // SetUp.
  const QString chm = QStringLiteral("mk:@MSITStore:/opt/orbelin/Orbelin.chm::/intro.htm");
  view.Navigate(chm);
  // The checks follow the call directly, so the events must arrive before Navigate returns.
  EXPECT_EQ(before, QStringList{chm});
  EXPECT_EQ(complete, QStringList{chm});
  EXPECT_EQ(view.LocationURL(), chm);
  EXPECT_EQ(view.LocationName(), QStringLiteral("Einleitung"));
  EXPECT_EQ(titles.last(), QStringLiteral("Einleitung"));

  // a link on the page goes through the same road, and back and forward follow
  emit view.Browser()->anchorClicked(QUrl(QStringLiteral("termine.htm")));
  EXPECT_EQ(view.LocationName(), QStringLiteral("Termine"));
  EXPECT_EQ(before.size(), 2);
  EXPECT_TRUE(backEnabled);
  view.GoBack();
  EXPECT_EQ(view.LocationName(), QStringLiteral("Einleitung"));
  // The first page is the start of the history, so going back to it switches the back command off
  // again.
  EXPECT_FALSE(backEnabled);
  view.GoForward();
  EXPECT_EQ(view.LocationName(), QStringLiteral("Termine"));
}

TEST_F(BrowserTest, CancelledAndForeignAddressesDoNotLoad) {
  view.Navigate(QStringLiteral("mk:@MSITStore:x.chm::/intro.htm"));
  // Forgets the successful first load, so that any later entry means an address loaded that should
  // not have.
  complete.clear();
  // the host cancels its own links
  view.Navigate(QStringLiteral("kob:main"));
  // files outside the help folder, also through "..", and missing pages are refused
  for (const QString& address : {QUrl::fromLocalFile(root + QStringLiteral("/geheim.htm")).toString(),
                                 QStringLiteral("mk:@MSITStore:x.chm::/../geheim.htm"), QStringLiteral("fehlt.htm")})
    view.Navigate(address);
  EXPECT_TRUE(complete.isEmpty());
  // One error for each of the three addresses in the loop; the cancelled "kob:" link raises none.
  EXPECT_EQ(errors.size(), 3);
  // The page loaded first is still the current one after all four attempts.
  EXPECT_EQ(view.LocationName(), QStringLiteral("Einleitung"));
}

TEST_F(BrowserTest, WithoutAViewTheLabelShowsAndMembersAnswerEmpty) {
  QWidget window;
  // The false asks for a control without a view.
  ctlBrowser none(&window, false);
  none.resize(300, 200);
  window.show();
  EXPECT_EQ(none.Browser(), nullptr);
  // isVisible is true only when the parents are shown as well, hence window.show() above.
  EXPECT_TRUE(none.label()->isVisible());
  EXPECT_TRUE(none.label()->text().startsWith(QStringLiteral("Sie benötigen")));
  bool raised = false;
  QObject::connect(&none, &ctlBrowser::BeforeNavigate2, &none, [&raised](const QString&, int, bool&) { raised = true; });
  none.Navigate(QStringLiteral("intro.htm"));
  none.GoBack();
  none.GoForward();
  none.setSilent(true);
  // Navigate without a view ends before the event, so a host is never asked about the address.
  EXPECT_FALSE(raised);
  EXPECT_FALSE(none.Silent());
  EXPECT_TRUE(none.LocationURL().isEmpty());
  EXPECT_EQ(none.Document(), nullptr);

  // with a view it covers the control 2 pixels beyond each edge
  ctlBrowser with(&window);
  // A child created after its parent was shown stays hidden until it is shown itself.
  with.show();
  with.resize(120, 80);
  // 2 pixels on both sides make 120 + 4 = 124 wide and 80 + 4 = 84 high.
  EXPECT_EQ(with.Browser()->geometry(), QRect(-2, -2, 124, 84));
}

}  // namespace
