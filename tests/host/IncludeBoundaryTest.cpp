#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "IncludeBoundary.h"
#include "SourceTree.h"

namespace nolvex {
namespace {

using testing::writeSource;

struct IncludeCase {
  const char* line;
  bool reachesHost;
};

// A miniature source tree: the check tells the application's own includes from those reaching
// the host or a plug-in, however they are spelled.
TEST(IncludeBoundaryTest, FindsEveryIncludeThatReachesTheHostOrAPlugin) {
  const IncludeCase cases[] = {
      {"#include \"window/QtWindowManager.h\"", true},
      {"#include \"RegisterPlugins.h\"", true},
      {"#include \"HostRun.h\"", true},
      {"#include \"../../../plugins/RegisterPlugins.h\"", true},
      {"  #  include <window/QtWindowManager.h>", true},
      {"#include \"platform/WindowManager.h\"", false},
      {"#include \"Local.h\"", false},
      {"#include <QWidget>", false},
      // The application's own file wins over a plug-in file of the same name.
      {"#include \"platform/Shared.h\"", false},
  };
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("plugins/window/QtWindowManager.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("plugins/RegisterPlugins.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("plugins/platform/Shared.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("host/HostRun.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("app/platform/WindowManager.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("app/platform/Shared.h"), ""));
  ASSERT_TRUE(writeSource(root.path(), QStringLiteral("app/state/view/Local.h"), ""));

  QStringList expected;
  int index = 0;
  for (const IncludeCase& includeCase : cases) {
    const QString file = QStringLiteral("app/state/view/File%1.cpp").arg(index++);
    ASSERT_TRUE(writeSource(root.path(), file, QByteArray(includeCase.line) + '\n'));
    if (includeCase.reachesHost) {
      QString included = QString::fromLatin1(includeCase.line);
      included = included.section(QRegularExpression(QStringLiteral("[<\"]")), 1, 1)
                     .section(QRegularExpression(QStringLiteral("[>\"]")), 0, 0);
      expected << file + QStringLiteral(": ") + included;
    }
  }
  expected.sort();
  EXPECT_EQ(testing::includesReachingTheHost(root.path()).join(QLatin1Char('\n')).toStdString(),
            expected.join(QLatin1Char('\n')).toStdString());
}

// The application reaches plug-ins only through their interfaces; it never includes the host's
// or a plug-in's own headers.
TEST(IncludeBoundaryTest, NoApplicationFileIncludesTheHostOrAPlugin) {
  const QStringList found = testing::includesReachingTheHost(QStringLiteral(NOLVEX_TEST_SOURCE_DIR));
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace nolvex
