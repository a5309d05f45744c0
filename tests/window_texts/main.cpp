// The windows open on the offscreen platform in a sandbox of their own, as in the gallery.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "GalleryMain.h"

int main(int argc, char** argv) {
  QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/orbelin-window-texts-XXXXXX"));
  gallery::PrepareProcess(sandbox);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orbelin-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
