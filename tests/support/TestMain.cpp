// Entry point of every test binary: a Qt application (offscreen in CI) around GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ApplicationIdentity.h"
#include "theme/EmojiFont.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  nolvex::configureApplicationIdentity();
  nolvex::installEmojiFallback();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
