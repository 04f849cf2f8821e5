// Emoji draw in colour in every font the planner uses, also where the system's font
// configuration does not list the emoji font.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "widgets/table/TableFonts.h"

namespace nolvex {
namespace {

// The character lies beyond U+FFFF, so the QString holds it as two UTF-16 units.
const QString kBooks = QString::fromUtf8("\U0001F4DA");
// Environment variable that tells the two processes apart: the parent test sets it for the child,
// and both tests read it to decide whether to skip.
constexpr char kBareFontsChild[] = "NOLVEX_TEST_BARE_FONTS";

// Pixels of the text, drawn in black on white, whose colour channels differ markedly.
int colourPixels(QFont font, const QString& text) {
  // The font is a by-value copy, so setting its size leaves the caller's font alone.
  font.setPixelSize(24);
  QImage image(120, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(4, 36, text);
  // Painting must have ended before the pixels are read back.
  painter.end();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Grey edges of black text on white have equal channels and a spread of 0. A pixel of (200,
      // 120, 40) has a spread of 160 and counts.
      const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                         std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      if (spread > 60) ++count;
    }
  }
  return count;
}

TEST(EmojiFontTest, EmojiDrawInColourWhateverTheFont) {
  // Nothing below can hold without an emoji font, hence ASSERT. The fallback is installed before
  // any text is drawn.
  ASSERT_NE(installEmojiFallback(), EmojiFontSource::missing);
  registerBundledFonts();
  struct Case {
    const char* what;
    QFont font;
  };
  const Case cases[] = {
      {"application font", QApplication::font()},
      {"monospace", QFont(QStringLiteral("monospace"))},
      {"a family this machine lacks", QFont(QStringLiteral("Segoe Script"))},
      {"bundled Inter", QFont(QStringLiteral("Inter"))},
      {"table cell", TableFonts::cell()},
  };
  for (const Case& c : cases) {
    EXPECT_GT(colourPixels(c.font, kBooks), 40) << c.what;
    // Plain letters must give no coloured pixel, which shows that the count above comes from the
    // emoji and not from the way this font's edges are drawn.
    EXPECT_EQ(colourPixels(c.font, QStringLiteral("Ab")), 0) << c.what;
  }
}

// Runs in the child of the next test, whose font configuration lists DejaVu alone.
TEST(EmojiFontTest, BareFontsChild) {
  // An ordinary run has the system's full font list, where packagedFile need not be the source, so
  // the test skips itself there.
  if (!qEnvironmentVariableIsSet(kBareFontsChild)) GTEST_SKIP() << "runs in a child process";
  EXPECT_EQ(installEmojiFallback(), EmojiFontSource::packagedFile);
  EXPECT_GT(colourPixels(QApplication::font(), kBooks), 40);
  EXPECT_GT(colourPixels(QFont(QStringLiteral("DejaVu Sans")), kBooks), 40);
}

TEST(EmojiFontTest, ThePackagedFileServesWhereTheSystemDoesNotListTheFont) {
  // Keeps a child that is run without the filter from starting further children.
  if (qEnvironmentVariableIsSet(kBareFontsChild)) GTEST_SKIP() << "the child itself";
  if (!QFile::exists(kEmojiFontFile)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile config(dir.filePath(QStringLiteral("fonts.conf")));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  // The list names the DejaVu folder alone, so fontconfig cannot find the emoji font by itself.
  // The cache goes to the temporary folder as well, and is deleted with it.
  config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                              "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                              "  <cachedir>%1</cachedir>\n</fontconfig>\n")
                   .arg(dir.filePath(QStringLiteral("cache")))
                   .toUtf8());
  // Closing flushes the text to disk before the child opens it.
  config.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Fontconfig reads this variable when it initialises, so a fresh process is needed; changing it
  // in the running test would come too late.
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
  environment.insert(QString::fromLatin1(kBareFontsChild), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=EmojiFontTest.BareFontsChild")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // An exit code of 0 is not enough, since GoogleTest also returns it for a skipped test or a
  // filter that matches nothing. The output must therefore show one passed test and no skip.
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test")) &&
              !output.contains(QStringLiteral("SKIPPED")))
      << output.toStdString();
}

}  // namespace
}  // namespace nolvex
