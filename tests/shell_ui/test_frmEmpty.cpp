// The tray icon of the host window acts when the mouse button is released.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "shell/ui/frmEmpty.h"

namespace {

// Stands in for the window Qt makes for an XEmbed tray icon: it reports the click to the
// tray icon as soon as the button goes down, as Qt's own window does.
class XEmbedTrayWindow : public QWidget {
 public:
  explicit XEmbedTrayWindow(QSystemTrayIcon* tray) : tray_(tray) { setObjectName(QStringLiteral("QSystemTrayIconSys")); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) emit tray_->activated(QSystemTrayIcon::Trigger);
    if (event->button() == Qt::RightButton) emit tray_->activated(QSystemTrayIcon::Context);
  }

 private:
  QSystemTrayIcon* tray_;
};

QList<int> messages(const QSignalSpy& spy) {
  QList<int> out;
  for (const auto& args : spy) out << args.at(0).toInt();
  return out;
}

}  // namespace

TEST(TrayIcon, ActsOnReleaseNotOnPress) {
  shell::frmEmpty& host = shell::frmEmpty::instance();
  host.AddTBIcon();
  ASSERT_NE(host.trayIcon(), nullptr);
  QSignalSpy spy(&host, &shell::frmEmpty::TrayMouse);

  XEmbedTrayWindow window(host.trayIcon());
  window.resize(22, 22);
  window.show();
  for (const auto& [button, message] : {std::pair{Qt::LeftButton, 514}, std::pair{Qt::RightButton, 517}}) {
    spy.clear();
    QTest::mousePress(&window, button, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(spy.isEmpty()) << "nothing happens while the button is down";
    QTest::mouseRelease(&window, button, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(messages(spy), QList<int>{message});
  }
  spy.clear();
  QTest::mouseClick(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(spy.isEmpty());

  // A desktop that draws the icon itself reports the finished click.
  emit host.trayIcon()->activated(QSystemTrayIcon::Trigger);
  emit host.trayIcon()->activated(QSystemTrayIcon::Context);
  emit host.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_EQ(messages(spy), (QList<int>{514, 517}));
  host.RemoveTBIcon();
}
