#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "InstalledTree.h"

namespace nolvex {
namespace {

using testing::installedPrefix;
using testing::runProgram;

class InstallLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = installedPrefix();
    ASSERT_FALSE(prefix_.isEmpty()) << testing::installLog().toStdString();
  }
  QString path(const QString& relative) const { return prefix_ + QLatin1Char('/') + relative; }

  QString prefix_;
};

TEST_F(InstallLayoutTest, PutsTheProgramLibraryDesktopEntryAndIconsInPlace) {
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/nolvex"))).isExecutable());
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("lib/libnolvex_app.so"))));
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("share/applications/nolvex.desktop"))));
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const QImage icon(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/nolvex.png").arg(size)));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
    // A picture, not an empty square: its middle is opaque.
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
}

// The program's library search path, as the loader reads it; empty when it has none.
QString runPathOf(const QString& binary) {
  const testing::ProgramRun dynamic =
      runProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
  static const QRegularExpression runPath(
      QStringLiteral(R"(\((?:RUNPATH|RPATH)\).*\[([^\]]*)\])"));
  return runPath.match(dynamic.out).captured(1);
}

// Built and installed alike, the program looks for its library only in "lib" beside its own
// folder: never in the build folder once installed, and never in the current folder (an empty
// entry in the search path, as an install-time rewrite leaves in the built program, means that).
TEST_F(InstallLayoutTest, TheProgramFindsItsLibraryThroughItsOwnFolder) {
  struct Layout {
    QString program;
    QString library;
  };
  const Layout layouts[] = {
      {path(QStringLiteral("bin/nolvex")), path(QStringLiteral("lib/libnolvex_app.so"))},
      {QStringLiteral(NOLVEX_TEST_BINARY_DIR "/host/nolvex"),
       QStringLiteral(NOLVEX_TEST_BINARY_DIR "/app/libnolvex_app.so")},
  };
  static const QRegularExpression appLine(QStringLiteral(R"(libnolvex_app\.so => (.+) \(0x)"));
  for (const Layout& layout : layouts) {
    EXPECT_EQ(runPathOf(layout.program), QStringLiteral("$ORIGIN/../lib"))
        << layout.program.toStdString();
    const testing::ProgramRun ldd =
        runProgram(QStringLiteral("ldd"), {layout.program}, testing::plainLoaderEnvironment());
    const QRegularExpressionMatch found = appLine.match(ldd.out);
    ASSERT_TRUE(found.hasMatch()) << ldd.out.toStdString() << ldd.err.toStdString();
    EXPECT_EQ(QFileInfo(found.captured(1)).canonicalFilePath(),
              QFileInfo(layout.library).canonicalFilePath());
  }
}

// The libraries the program and the app link themselves, as the loader reads them.
QStringList neededLibraries(const QString& binary) {
  const testing::ProgramRun dynamic =
      runProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
  QStringList needed;
  static const QRegularExpression neededLine(QStringLiteral(R"(\(NEEDED\).*\[([^\]]*)\])"));
  for (auto it = neededLine.globalMatch(dynamic.out); it.hasNext();) needed << it.next().captured(1);
  return needed;
}

// Least privilege: neither the program nor the app links a library that captures video or makes
// real-time calls.
TEST_F(InstallLayoutTest, LinksNoCameraOrRealTimeCallLibrary) {
  for (const QString& binary :
       {path(QStringLiteral("bin/nolvex")), path(QStringLiteral("lib/libnolvex_app.so"))}) {
    const QStringList needed = neededLibraries(binary);
    ASSERT_FALSE(needed.isEmpty()) << binary.toStdString();
    for (const char* library : {"libavdevice", "libv4l", "libcamera", "webrtc"}) {
      EXPECT_FALSE(needed.join(QLatin1Char(' ')).contains(QLatin1String(library)))
          << binary.toStdString() << " links " << library;
    }
  }
}

// Without its library the program stops at load, before main, with the loader's message.
TEST_F(InstallLayoutTest, AMissingLibraryStopsTheProgramAtLoad) {
  QTemporaryDir partial;
  ASSERT_TRUE(QDir(partial.path()).mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(QDir(partial.path()).mkpath(QStringLiteral("lib")));
  const QString program = partial.path() + QStringLiteral("/bin/nolvex");
  ASSERT_TRUE(QFile::copy(path(QStringLiteral("bin/nolvex")), program));
  const testing::ProgramRun run =
      runProgram(program, {}, testing::plainLoaderEnvironment());
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 127);
  EXPECT_TRUE(run.err.contains(QStringLiteral(
      "error while loading shared libraries: libnolvex_app.so: cannot open shared object file")))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("Nolvex:"))) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

std::map<QString, QString> desktopEntryKeys(const QString& file) {
  std::map<QString, QString> keys;
  QFile entry(file);
  if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  bool inMainGroup = false;
  for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char('['))) {
      inMainGroup = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (inMainGroup && equals > 0) keys[line.left(equals)] = line.mid(equals + 1);
  }
  return keys;
}

TEST_F(InstallLayoutTest, TheDesktopEntryIsValidAndNamedLikeTheApplication) {
  const QString entry = path(QStringLiteral("share/applications/nolvex.desktop"));
  const testing::ProgramRun validate = runProgram(QStringLiteral("desktop-file-validate"), {entry});
  ASSERT_TRUE(validate.finished) << "desktop-file-validate (desktop-file-utils) did not run";
  EXPECT_EQ(validate.exitCode, 0);
  EXPECT_TRUE(validate.out.trimmed().isEmpty()) << validate.out.toStdString();

  const std::map<QString, QString> keys = desktopEntryKeys(entry);
  const std::map<QString, QString> expected = {{QStringLiteral("Type"), QStringLiteral("Application")},
                                               {QStringLiteral("Name"), QStringLiteral("Nolvex Pro")},
                                               {QStringLiteral("Exec"), QStringLiteral("nolvex")},
                                               {QStringLiteral("Icon"), QStringLiteral("nolvex")},
                                               {QStringLiteral("Categories"),
                                                QStringLiteral("Office;Calendar;")}};
  for (const auto& [key, value] : expected) {
    const auto it = keys.find(key);
    ASSERT_NE(it, keys.end()) << key.toStdString();
    EXPECT_EQ(it->second, value) << key.toStdString();
  }
  // The window system matches the running program to this entry by the desktop file name.
  EXPECT_EQ(QFileInfo(entry).completeBaseName(), QGuiApplication::desktopFileName());
}

}  // namespace
}  // namespace nolvex
