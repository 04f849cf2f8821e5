/*
 * Renders small documents to PDF bytes and judges them from outside, with command-line PDF
 * readers, instead of comparing bytes. Each test builds elements, wraps them in a one-flow
 * document with fixed margins, renders it, and then inspects the tool output, the JSON structure
 * or the pixels of the first page. The expected coordinates depend on those margins, so changing
 * them shifts the numbers in several tests. The tools have to be installed, because a run that
 * cannot start comes back with exit code -1 and no output.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include "PdfTestSupport.h"
#include "utils/export/pdf/PdfRendering.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfImageData.h"

namespace nolvex {
namespace {

using testing::pdfText;
using testing::qpdfJson;
using testing::renderedPdfPage;
using testing::runPdfTool;

// The margins leave 40 points at the sides and 44 at top and bottom. On an A4 page of 595.28 by
// 841.89 points, content starts at (40, 44) from the top left and ends at 555.28 on the right.
PdfContent contentOf(PdfElements elements) {
  PdfFlow flow;
  flow.margins = PdfInsets{40, 44, 40, 44};
  flow.elements = std::move(elements);
  PdfContent content;
  content.parts.push_back(std::move(flow));
  return content;
}

// A failure is recorded without stopping, since fatal assertions cannot be used in a function that
// returns a value. The caller then goes on with empty bytes.
QByteArray rendered(const PdfContent& content) {
  const Result<QByteArray> bytes = renderPdf(content);
  EXPECT_TRUE(bytes) << bytes.error().toStdString();
  return bytes ? *bytes : QByteArray();
}

PdfElement textOf(const QString& text, PdfFace face = PdfFace::helvetica, double size = 12) {
  return PdfParagraph::of(text, PdfTextStyle{face, size});
}

// Encodes in memory so that the picture loader gets real file bytes. The 95 is the quality, which
// keeps JPEG colours close to the originals.
QByteArray pictureFile(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 95);
  return bytes;
}

TEST(PdfWriter, AOnePageFilePassesTheChecksAndNamesItsFontsUnembedded) {
  const QByteArray pdf =
      rendered(contentOf({textOf("Regular"), textOf("Bold", PdfFace::helveticaBold)}));
  ASSERT_TRUE(pdf.startsWith("%PDF-1.4"));
  const auto check = runPdfTool("qpdf", {"--check", "{pdf}"}, pdf);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
  EXPECT_TRUE(check.output.contains("No syntax or stream encoding errors"));

  const QString fonts = runPdfTool("pdffonts", {"{pdf}"}, pdf).output;
  // The trailing space ends the name, so the "Helvetica " row cannot be matched by
  // "Helvetica-Bold". The first "no" in the pattern is the column that tells whether a font is
  // embedded.
  for (const char* face : {"Helvetica ", "Helvetica-Bold "}) {
    const QRegularExpression row(
        QStringLiteral("^%1\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s+no").arg(QLatin1String(face)),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(row.match(fonts).hasMatch()) << fonts.toStdString();
  }

  const QString info = runPdfTool("pdfinfo", {"{pdf}"}, pdf).output;
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.28 x 841.89 pts")))
      << info.toStdString();
  // The file carries no descriptive metadata, so none of these rows may appear.
  for (const char* key :
       {"Title:", "Author:", "Producer:", "Creator:", "CreationDate:", "ModDate:"}) {
    EXPECT_FALSE(info.contains(QLatin1String(key))) << key;
  }
}

TEST(PdfWriter, TextIsWrittenAsLatin1AndWhatTheStandardFontsLackInAnEmbeddedFont) {
  // The emoji sits inside a word to show that a change of font midway neither splits nor reorders
  // the extracted text. The control character 0x85 disappears, leaving "cd". Parentheses and
  // backslashes have a special meaning in PDF literal strings and must still come back unchanged.
  const QString text = pdfText(rendered(
      contentOf({textOf(QStringLiteral("Aéß ÿ £")), textOf(QStringLiteral("Coffee break😀time")),
                 textOf(QStringLiteral("c") + QChar(0x85) + QStringLiteral("d")),
                 textOf(QStringLiteral("(paren) back\\slash"), PdfFace::courier)})));
  EXPECT_TRUE(text.contains(QStringLiteral("Aéß ÿ £\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Coffee break😀time\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("cd\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("(paren) back\\slash\n")));
}

TEST(PdfWriter, ReadersPlaceTheGlyphsWhereTheLayoutPutThem) {
  // Right-aligned lines end at the right margin only if the reader measures as the layout did.
  PdfElements lines;
  const QString samples[] = {QStringLiteral("Width check AVWay 0123456789"),
                             QStringLiteral("Latin-1: àéîõüß ÆØÅ ¿¡ £ © ½"),
                             QStringLiteral("Punctuation: ()[]{}<>!?&%$#@*+=/\\|~^_`'\""),
                             // Shaped, in embedded fonts: placed glyph by glyph.
                             QStringLiteral("Шрифт Ελληνικά 中文 AVWay")};
  for (const PdfFace face : {PdfFace::helvetica, PdfFace::helveticaBold, PdfFace::helveticaOblique,
                             PdfFace::helveticaBoldOblique, PdfFace::courier}) {
    for (const QString& sample : samples) {
      PdfParagraph paragraph = PdfParagraph::of(sample, PdfTextStyle{face, 11});
      // End alignment places each line's start from its measured width, so a measuring error shows
      // up as a shifted right edge.
      paragraph.align = PdfAlign::end;
      lines.push_back(paragraph);
    }
  }
  const QString boxes =
      runPdfTool("pdftotext", {"-bbox", "{pdf}", "-"}, rendered(contentOf(lines))).output;
  // The last word of each line is the one followed by a word on a new line, or the page's end.
  std::vector<double> rightEdges;
  // A negative value means that no word has been seen yet, so the first word does not close a
  // line.
  double previousY = -1;
  double previousRight = 0;
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\""));
  // A line's right edge is known only once a word appears more than 3 points higher or lower;
  // until then the latest word's edge is carried along.
  for (auto match = word.globalMatch(boxes); match.hasNext();) {
    const auto found = match.next();
    const double y = found.captured(1).toDouble();
    // Words of other fonts on the line may stand a little higher or lower.
    if (previousY >= 0 && std::abs(y - previousY) > 3) rightEdges.push_back(previousRight);
    previousY = y;
    previousRight = found.captured(2).toDouble();
  }
  // No word follows the last line, so its edge is added after the loop.
  rightEdges.push_back(previousRight);
  // Five faces times four samples make 20 lines.
  ASSERT_EQ(rightEdges.size(), 20u) << boxes.toStdString();
  // The right margin lies at 595.28 - 40 = 555.28.
  for (const double right : rightEdges) EXPECT_NEAR(right, 555.28, 0.02);
}

TEST(PdfWriter, TheOutlineLeadsToEachHeadingOnItsPage) {
  const auto heading = [](const QString& title) {
    return PdfHeading{PdfParagraph::of(title, PdfTextStyle{PdfFace::helveticaBold, 12}), title};
  };
  // The page break puts "Second" on page 2. The trailing 1 makes "Nested" a child of the heading
  // before it, so the top level holds two entries instead of three.
  const Json json = qpdfJson(
      rendered(contentOf({heading("First"), textOf("body"), PdfPageBreak{}, heading("Second"),
                          PdfHeading{PdfParagraph::of("Nested", PdfTextStyle{}), "Nested", 1}})));
  // In a destination array, index 3 holds the top coordinate. PDF measures it from the bottom of
  // the page, so a heading at the top margin is at 841.89 - 44 = 797.89.
  const Json& outlines = json["outlines"];
  ASSERT_EQ(outlines.size(), 2u) << outlines.dump();
  EXPECT_EQ(outlines[0]["title"], "First");
  EXPECT_EQ(outlines[0]["destpageposfrom1"], 1);
  EXPECT_EQ(outlines[1]["title"], "Second");
  EXPECT_EQ(outlines[1]["destpageposfrom1"], 2);
  ASSERT_EQ(outlines[1]["kids"].size(), 1u);
  EXPECT_EQ(outlines[1]["kids"][0]["title"], "Nested");
  // The destination is the heading's top on its page.
  EXPECT_NEAR(outlines[0]["dest"][3].get<double>(), 841.89 - 44, 1e-3);
}

TEST(PdfWriter, JpegPicturesPassThroughAndTranslucentOnesGetAMask) {
  // Red above and blue below make a flipped or cropped picture visible in the pixel checks further
  // down.
  QImage halves(40, 40, QImage::Format_RGB32);
  halves.fill(QColor(220, 20, 20));
  for (int y = 20; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) halves.setPixelColor(x, y, QColor(20, 20, 220));
  }
  const auto jpeg = PdfImageData::fromBytes(pictureFile(halves, "JPEG"));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->encoding, PdfImageData::Encoding::jpeg);
  QImage translucent(8, 8, QImage::Format_ARGB32);
  translucent.fill(QColor(0, 0, 0, 100));
  const auto png = PdfImageData::fromBytes(pictureFile(translucent, "PNG"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->encoding, PdfImageData::Encoding::rgb);
  // One alpha byte per pixel: 8 times 8.
  EXPECT_EQ(png->alpha.size(), 64);
  EXPECT_FALSE(PdfImageData::fromBytes(QByteArray("not a picture")));
  // Starting like a JPEG is not enough; data that does not decode is refused as well.
  EXPECT_FALSE(PdfImageData::fromBytes(QByteArray("\xFF\xD8\xFF\xE0 broken", 12)));

  // The first and third pictures share one image but have different box shapes, which exercises
  // both the reuse of the stored object and the cropping.
  const QByteArray pdf = rendered(
      contentOf({PdfPicture{jpeg, 100, 100}, PdfPicture{png, 50, 50}, PdfPicture{jpeg, 100, 20}}));
  const QString images = runPdfTool("pdfimages", {"-list", "{pdf}"}, pdf).output;
  EXPECT_TRUE(images.contains(QRegularExpression("image\\s+40\\s+40\\s+rgb\\s+3\\s+8\\s+jpeg")))
      << images.toStdString();
  EXPECT_TRUE(images.contains(QRegularExpression("smask\\s+8\\s+8\\s+gray")))
      << images.toStdString();
  // The same picture twice is stored once: both placements show one object.
  QStringList jpegObjects;
  for (const QString& line : images.split(QLatin1Char('\n'))) {
    const QStringList columns = line.simplified().split(QLatin1Char(' '));
    // Splitting on single spaces puts the encoding in column 8 and the object number in column 10.
    // The size check skips the ruler and blank lines, which have too few columns.
    if (columns.size() > 10 && columns[8] == QLatin1String("jpeg")) jpegObjects << columns[10];
  }
  EXPECT_EQ(jpegObjects.size(), 2);
  EXPECT_EQ(jpegObjects.value(0), jpegObjects.value(1));

  // Upright, covering its box: red above blue; the flat box shows the picture's middle band.
  const QImage page = renderedPdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  // At 72 dots per inch a pixel is a point. The first box covers 44 to 144 from the top, so y = 60
  // falls in its upper half and y = 130 in its lower half.
  EXPECT_GT(page.pixelColor(90, 60).red(), 150);
  EXPECT_GT(page.pixelColor(90, 130).blue(), 150);
  // The boxes stack without gaps: 100 + 50 points below the top margin the third one begins, at
  // 194, and the sample lies 5 points inside it.
  const QColor band = page.pixelColor(90, 44 + 150 + 5);
  EXPECT_GT(band.red() + band.blue(), 150);
}

TEST(PdfWriter, FormFieldsAreNamedAndTypeInAStandardFont) {
  PdfFormField text;
  text.name = QStringLiteral("block-1");
  text.value = QStringLiteral("typed");
  text.multiline = true;
  text.height = 60;
  PdfFormField check;
  check.kind = PdfFormField::Kind::checkBox;
  check.name = QStringLiteral("block-2_c0");
  check.width = 13;
  check.height = 13;
  check.checked = true;
  // The value has to be one of the options for the choice to show as selected.
  PdfFormField choice;
  choice.kind = PdfFormField::Kind::comboBox;
  choice.name = QStringLiteral("block-3");
  choice.width = 200;
  choice.options = {QStringLiteral("Yes"), QStringLiteral("No")};
  choice.value = QStringLiteral("No");
  const QByteArray pdf = rendered(contentOf({text, check, choice}));

  const Json json = qpdfJson(pdf);
  const Json& fields = json["acroform"]["fields"];
  ASSERT_EQ(fields.size(), 3u) << json["acroform"].dump();
  EXPECT_EQ(fields[0]["fullname"], "block-1");
  EXPECT_EQ(fields[0]["fieldtype"], "/Tx");
  // The "u:" prefix is how qpdf marks a text string, while a leading slash marks a PDF name, as in
  // the checked box's "/Yes".
  EXPECT_EQ(fields[0]["value"], "u:typed");
  EXPECT_EQ(fields[1]["fullname"], "block-2_c0");
  EXPECT_EQ(fields[1]["value"], "/Yes");
  EXPECT_EQ(fields[2]["fullname"], "block-3");
  EXPECT_EQ(fields[2]["value"], "u:No");
  EXPECT_EQ(fields[2]["choices"], Json::array({"Yes", "No"}));

  const QString fonts = runPdfTool("pdffonts", {"{pdf}"}, pdf).output;
  // A "yes" in this listing would mean an embedded, subset or Unicode-mapped font, so its absence
  // shows that the fields rely on standard fonts alone.
  EXPECT_FALSE(fonts.contains(QStringLiteral(" yes "))) << fonts.toStdString();
  EXPECT_FALSE(fonts.contains(QStringLiteral("Arial")));
  EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("typed")));
  const QString info = runPdfTool("pdfinfo", {"{pdf}"}, pdf).output;
  EXPECT_TRUE(info.contains(QRegularExpression("Form:\\s+AcroForm")));
  EXPECT_EQ(runPdfTool("qpdf", {"--check", "{pdf}"}, pdf).exitCode, 0);
}

TEST(PdfWriter, OpacityAndShapesReachThePage) {
  PdfBox box;
  box.width = 100;
  box.height = 100;
  box.fill = kPdfBlack;
  box.fillOpacity = 0.5;
  const QImage page = renderedPdfPage(rendered(contentOf({box})));
  ASSERT_FALSE(page.isNull());
  // Half-opaque black over white gives about 255 * 0.5 = 128. The point is the centre of the box,
  // which spans 40 to 140 across and 44 to 144 down; x = 200 lies outside and stays white.
  EXPECT_NEAR(page.pixelColor(90, 94).red(), 128, 6);
  EXPECT_EQ(page.pixelColor(200, 94).red(), 255);
}

TEST(PdfWriter, TextAndPicturesTallerThanAPageStillGiveAFile) {
  QString text;
  // The final line feed adds no empty line, so exactly 10000 lines are laid out.
  for (int line = 0; line < 10000; ++line) text += QStringLiteral("line %1\n").arg(line);
  QImage tall(10, 400, QImage::Format_RGB32);
  tall.fill(Qt::darkGreen);
  const QByteArray pdf =
      rendered(contentOf({PdfParagraph::of(text, PdfTextStyle{}),
                          PdfPicture{PdfImageData::fromImage(tall), 200, 3000}}));
  const auto check = runPdfTool("qpdf", {"--check", "{pdf}"}, pdf);
  // Only the start of the output is printed, as a check of a file this long could report a great
  // deal.
  EXPECT_EQ(check.exitCode, 0) << check.output.left(2000).toStdString();
  const QString info = runPdfTool("pdfinfo", {"{pdf}"}, pdf).output;
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  // The lines fill whole pages of the content area; the picture, scaled down to that area's
  // height, takes one more page.
  const int linesPerPage = static_cast<int>((kPdfA4Height - 88) / pdfLineHeight(10));
  // Rounds up. With 753.89 points of height and 12 per line, 62 lines fit a page, and (10000 + 61)
  // / 62 gives 162 text pages, 163 with the picture.
  const int textPages = (10000 + linesPerPage - 1) / linesPerPage;
  EXPECT_EQ(pages.captured(1).toInt(), textPages + 1);
  const QString lastTextPage =
      runPdfTool("pdftotext",
                 {"-f", QString::number(textPages), "-l", QString::number(textPages), "{pdf}", "-"},
                 pdf)
          .output;
  EXPECT_TRUE(lastTextPage.contains(QStringLiteral("line 9999"))) << lastTextPage.toStdString();
}

TEST(PdfWriter, RenderingInTheBackgroundHandsBackTheBytes) {
  QFuture<Result<QByteArray>> future = renderPdfInBackground(contentOf({textOf("worker")}));
  // Blocks until the worker has finished, so the test needs no event loop.
  const Result<QByteArray> bytes = future.result();
  ASSERT_TRUE(bytes) << bytes.error().toStdString();
  EXPECT_TRUE(pdfText(*bytes).contains(QStringLiteral("worker")));
}

}  // namespace
}  // namespace nolvex
