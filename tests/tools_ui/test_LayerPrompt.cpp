// The prompt about a window of another desktop layer, as the program shows it: a window of
// its own with the title "Calyra Orbelin", every text wrapped within it, the window's
// title where its icon would be when it has none. Its picture is kept in this test's build
// folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTest>

#include "FindControl.h"
#include "TestSupport.h"
#include "tools/ui/frmSDWindow.h"

TEST(LayerPrompt, AWindowOfItsOwnWithEveryTextInside) {
  auto* prompt = new tools::frmSDWindow;
  QPointer<tools::frmSDWindow> guard(prompt);
  prompt->SetName(QStringLiteral("Jahresabschluss 2026 – Tabellenkalkulation mit einem sehr langen Fenstertitel, der "
                                 "über mehrere Zeilen geht"));
  prompt->NoIcon();
  prompt->show();
  EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Calyra Orbelin"));
  EXPECT_FALSE(prompt->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(prompt->windowFlags() & Qt::WindowStaysOnTopHint);
  auto* name = testsupport::findControl<QLabel>(prompt, "lblName");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->x(), 0);

  const QRect inner = prompt->InnerRect();
  for (const QWidget* w : prompt->findChildren<QWidget*>()) {
    if (w->isHidden() || w == prompt->Body()) continue;
    const QRect r(w->mapTo(prompt, QPoint(0, 0)), w->size());
    EXPECT_TRUE(inner.contains(r)) << w->objectName().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) {
      EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->objectName().toStdString();
    }
  }
  // The explanations follow each other from top to bottom, the name wrapped above them.
  const auto label = [prompt](const char* n) { return testsupport::findControl<QLabel>(prompt, n); };
  EXPECT_GT(name->height(), name->fontMetrics().height());
  EXPECT_LT(label("Label2")->y(), label("Label3")->y());
  EXPECT_LT(label("Label3")->geometry().bottom(), label("Label4")->y());

  // With an icon the name stands beside it.
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  prompt->SetIcon(icon);
  EXPECT_FALSE(label("picIcon")->isHidden());
  EXPECT_GT(name->x(), label("picIcon")->geometry().right());

  const QString folder = testsupport::binaryDir() + QStringLiteral("/tests/tools_ui");
  QDir().mkpath(folder);
  prompt->grab().save(folder + QStringLiteral("/layer-prompt.png"));
  prompt->close();  // it goes on closing
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}
