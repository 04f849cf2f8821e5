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

// The installed program finds its library beside itself, never in the build folder.
TEST_F(InstallLayoutTest, TheProgramFindsItsLibraryThroughItsOwnFolder) {
  const testing::ProgramRun dynamic = runProgram(
      QStringLiteral("readelf"), {QStringLiteral("-d"), path(QStringLiteral("bin/nolvex"))});
  ASSERT_TRUE(dynamic.finished) << dynamic.err.toStdString();
  const QRegularExpression runPath(QStringLiteral(R"(\((?:RUNPATH|RPATH)\).*\[([^\]]*)\])"));
  const QRegularExpressionMatch match = runPath.match(dynamic.out);
  ASSERT_TRUE(match.hasMatch()) << dynamic.out.toStdString();
  EXPECT_EQ(match.captured(1), QStringLiteral("$ORIGIN/../lib"));

  const testing::ProgramRun ldd = runProgram(
      QStringLiteral("ldd"), {path(QStringLiteral("bin/nolvex"))}, testing::plainLoaderEnvironment());
  ASSERT_TRUE(ldd.finished) << ldd.err.toStdString();
  const QRegularExpression appLine(QStringLiteral(R"(libnolvex_app\.so => (.+) \(0x)"));
  const QRegularExpressionMatch found = appLine.match(ldd.out);
  ASSERT_TRUE(found.hasMatch()) << ldd.out.toStdString();
  EXPECT_EQ(QFileInfo(found.captured(1)).canonicalFilePath(),
            QFileInfo(path(QStringLiteral("lib/libnolvex_app.so"))).canonicalFilePath());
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
