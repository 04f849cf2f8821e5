/*
 * Checks that text in many scripts survives the whole way into a PDF: it can be read back, its
 * fonts are embedded and its glyphs are really drawn. The same samples are put into a timeline, a
 * task document and a form. The finished bytes are then examined with command-line tools, with the
 * preview reader and by rendering a page and counting inked pixels. The last test compares single
 * glyphs with what Qt draws from the same font.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGlyphRun>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "PdfTestSupport.h"
#include "TaskPdfTestSupport.h"
#include "core/Clock.h"
#include "models/export/PdfExport.h"
#include "models/page/PageLayout.h"
#include "utils/export/pdf/PdfRendering.h"
#include "utils/export/pdf/layout/PdfTextLayout.h"
#include "utils/preview/PdfTextPreview.h"

namespace nolvex {
namespace {

using testing::runPdfTool;

const QDateTime kScriptsExportedAt(QDate(2025, 3, 3), QTime(12, 0));

// A phrase of each kind of script the window shows: simple alphabets, ideographs (some of them
// only in the CFF-outlined CJK font), a joined right-to-left script and a colour emoji.
struct ScriptSample {
  const char* script;
  QString text;
};
// The samples hold no white space, because previewText removes it before they are counted. They
// also share no characters, so a word or a layout item can be matched to its sample by characters
// alone.
const ScriptSample kScriptSamples[] = {
    {"Cyrillic", QStringLiteral("Привет")},     {"Greek", QStringLiteral("Καλημέρα")},
    {"Chinese", QStringLiteral("这是中文")},     {"Arabic", QStringLiteral("مرحبا")},
    {"emoji", QStringLiteral("\U0001F984")},
};

QString allSamples() {
  QStringList texts;
  for (const ScriptSample& sample : kScriptSamples) texts << sample.text;
  return texts.join(QLatin1Char(' '));
}

// The text of the file as the planner's file viewer reads it, without white space.
QString previewText(const QByteArray& pdf) {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/nolvex-scripts-XXXXXX.pdf"));
  // An empty text on failure makes the counts of the caller fail, so the error does not pass
  // unseen.
  if (!file.open() || file.write(pdf) != pdf.size()) return {};
  // The reader opens the file by name, so the bytes must have left the write buffer first. The
  // file is removed when this function returns.
  file.flush();
  return readPdfTextPreview(file.fileName()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The boxes of the words on the first page that hold only characters of the sample, together.
QRectF sampleBox(const QString& wordBoxes, const QString& sample) {
  QRectF box;
  // Matches the word elements that pdftotext writes with -bbox: four edges in points, then the
  // text of the word.
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
  for (auto match = word.globalMatch(wordBoxes); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    const QString text = found.captured(5);
    // all_of is true for an empty range, so empty words are ruled out first. A sample that the
    // tool splits into several words is still found, since each piece holds only characters of the
    // sample.
    const bool ofSample = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [&](QChar c) {
      return sample.contains(c);
    });
    if (!ofSample) continue;
    box |= QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                  QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()));
  }
  return box;
}

// The pixels of the box (in points, the page rendered at 72 dots per inch) that are not paper.
int inkedPixels(const QImage& page, const QRectF& box) {
  int inked = 0;
  // Widens the box to whole pixels and keeps it inside the page, as pixelColor needs valid
  // coordinates. An empty box leaves no pixels, so a sample that was not found counts as 0.
  const QRect pixels = box.toAlignedRect().intersected(page.rect());
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor color = page.pixelColor(x, y);
      // Dark pixels count by lightness and bright ones by saturation, so that a colour emoji is
      // seen as well. A pale yellow of (255, 255, 150) has a lightness of about 202 but a
      // saturation of 105, and counts.
      if (color.lightness() < 200 || color.saturation() > 80) ++inked;
    }
  }
  return inked;
}

PageBlock answeredQuestion(const QString& answer) {
  PageBlock block = testing::pageBlock(PageBlockKind::question, QStringLiteral("answer"));
  block.title = QStringLiteral("Answer");
  block.question = QuestionType::text;
  block.body = answer;
  return block;
}

TaskBlock multiScriptTask() {
  // The samples go into the task itself, its description and the answer of a question, which gives
  // the three copies that the tests count.
  TaskBlock task = testing::documentTask(allSamples());
  task.description = allSamples();
  PageLayout layout;
  layout.blocks = {answeredQuestion(allSamples())};
  task.pageBlocksJson = layout.encode();
  return task;
}

QByteArray builtPdf(const QFuture<Result<QByteArray>>& future) {
  // Waits for the build to finish. A failed build is reported here and returned as empty bytes, so
  // callers have to check for empty before they go on.
  const Result<QByteArray> bytes = future.result();
  EXPECT_TRUE(bytes) << bytes.error().toStdString();
  return bytes ? *bytes : QByteArray();
}

// Every font the file names is a standard face (not embedded) or an embedded one that gives its
// text back.
void expectFontsEmbeddedWithText(const QByteArray& pdf, const char* document) {
  const QString fonts = runPdfTool(QStringLiteral("pdffonts"), {QStringLiteral("{pdf}")}, pdf).output;
  // The first two lines of pdffonts are the column titles and a rule of dashes.
  const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  // In a helper, ASSERT leaves only the helper; the calling test goes on with its next check.
  ASSERT_FALSE(lines.isEmpty()) << document;
  int embedded = 0;
  for (const QString& line : lines) {
    const QStringList columns = line.simplified().split(QLatin1Char(' '));
    ASSERT_GE(columns.size(), 6) << line.toStdString();
    // Columns are counted from the end, because a font type such as "CID TrueType" holds a space.
    // The last five are emb, sub, uni and the two numbers of the object ID, so emb is fifth from
    // the end and uni third.
    const QString emb = columns[columns.size() - 5];
    const QString uni = columns[columns.size() - 3];
    if (emb == QLatin1String("no")) {
      EXPECT_TRUE(line.startsWith(QLatin1String("Helvetica")) ||
                  line.startsWith(QLatin1String("Courier")))
          << document << ": " << line.toStdString();
      continue;
    }
    ++embedded;
    EXPECT_EQ(uni, QLatin1String("yes")) << document << ": " << line.toStdString();
  }
  // Without this, a file with nothing but standard faces would pass the loop above.
  EXPECT_GT(embedded, 0) << document << ":\n" << fonts.toStdString();
}

TEST(PdfScripts, EveryScriptPrintsAndReadsBackInEachDocument) {
  const FixedClock clock(kScriptsExportedAt);
  const TaskBlock task = multiScriptTask();
  // Runs from one to two hours after the moment of export, 13:00 to 14:00 on the same day.
  TaskBlock row = testing::timelineTask(allSamples(), kScriptsExportedAt.addSecs(3600),
                                        kScriptsExportedAt.addSecs(7200));
  const struct {
    const char* document;
    QByteArray pdf;
    int copies;  // of each sample in the text: title, note, answer (typed or in its field)
  } documents[] = {
      {"timeline", builtPdf(PdfExport::build({row}, clock)), 1},
      {"task", builtPdf(PdfExport::buildTaskDocument(task, {}, {}, clock)), 3},
      {"form", builtPdf(PdfExport::buildTaskDocument(task, {}, {}, clock, true)), 3},
  };
  for (const auto& document : documents) {
    ASSERT_FALSE(document.pdf.isEmpty()) << document.document;
    EXPECT_EQ(runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("{pdf}")},
                         document.pdf)
                  .exitCode,
              0)
        << document.document;
    expectFontsEmbeddedWithText(document.pdf, document.document);
    const QString text = previewText(document.pdf);
    // Asks for the word boxes of the first page only, the page rendered below; the text above is
    // read from the whole file.
    const QString boxes = runPdfTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                      QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("{pdf}"),
                                      QStringLiteral("-")},
                                     document.pdf)
                              .output;
    const QImage page = testing::renderedPdfPage(document.pdf);
    ASSERT_FALSE(page.isNull()) << document.document;
    for (const ScriptSample& sample : kScriptSamples) {
      // Counting exact copies catches both a sample that is missing and one that is written twice.
      EXPECT_EQ(text.count(sample.text), document.copies)
          << document.document << ", " << sample.script << ": " << text.toStdString();
      const QRectF box = sampleBox(boxes, sample.text);
      // Text that reads back may still be drawn as nothing, so the pixels are checked apart from
      // the text.
      EXPECT_GT(inkedPixels(page, box), 4) << document.document << ", " << sample.script;
    }
  }
}

TEST(PdfScripts, AFormFieldShowsAnAnswerInAnyScript) {
  const FixedClock clock(kScriptsExportedAt);
  const TaskBlock task = multiScriptTask();
  const QByteArray pdf = builtPdf(PdfExport::buildTaskDocument(task, {}, {}, clock, true));
  const Json json = testing::qpdfJson(pdf);
  // A reference into json, which must stay alive as long as fields is used.
  const Json& fields = json["acroform"]["fields"];
  ASSERT_EQ(fields.size(), 1U) << json["acroform"].dump();
  // qpdf marks a Unicode string in its JSON with the prefix "u:".
  EXPECT_EQ(fields[0]["value"], "u:" + allSamples().toStdString());

  // The field's look, drawn inside its widget (its frame lies outside), shows every sample
  // where the layout put it.
  const Json layout = testing::pdfLayoutOf(
      PdfExport::taskDocumentContent(task, {}, {}, kScriptsExportedAt, true))["pages"][0];
  const std::vector<Json> widgets = testing::dumpedItems(layout, "field");
  ASSERT_EQ(widgets.size(), 1U);
  const QRectF widget(widgets[0]["x"].get<double>(), widgets[0]["y"].get<double>(),
                      widgets[0]["width"].get<double>(), widgets[0]["height"].get<double>());
  const QImage page = testing::renderedPdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  for (const ScriptSample& sample : kScriptSamples) {
    QRectF box;
    for (const Json& item : widgets[0].value("appearance", Json::array())) {
      const QString text = QString::fromStdString(item.value("text", ""));
      // An item belongs to the sample if it holds at least one of its characters. Items without
      // text give an empty string and are skipped.
      if (std::none_of(sample.text.cbegin(), sample.text.cend(),
                       [&](QChar c) { return text.contains(c); })) {
        continue;
      }
      box |= QRectF(item["x"].get<double>(), item["y"].get<double>(),
                    item["width"].get<double>(), item["height"].get<double>());
    }
    // The items of the appearance are placed from the widget's corner, so their box is moved by
    // that corner to get page coordinates.
    EXPECT_GT(inkedPixels(page, box.translated(widget.topLeft())), 4) << sample.script;
  }
}

// Where an image on white paper is not white, cut to its bounds: black ink on white.
QImage inkOf(const QImage& image) {
  const auto inked = [&](int x, int y) {
    const QColor color = image.pixelColor(x, y);
    // The darkest channel decides, so a strong colour counts as ink even when its other channels
    // are bright: (255, 220, 0) has a minimum of 0.
    return std::min({color.red(), color.green(), color.blue()}) < 245;
  };
  // Starts empty and grows by each inked pixel. Cutting to these bounds lets two pictures be
  // compared even if the glyph stands at different places in them. An image without ink gives a
  // null result, which the caller has to check.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (inked(x, y)) bounds |= QRect(x, y, 1, 1);
    }
  }
  QImage ink(bounds.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < bounds.height(); ++y) {
    for (int x = 0; x < bounds.width(); ++x) {
      ink.setPixel(x, y, inked(bounds.x() + x, bounds.y() + y) ? 0 : 255);
    }
  }
  return ink;
}

// The glyph a file shows is the one the window shows, for each way a font is embedded: by
// glyph index (TrueType outlines), by CID (CFF outlines of the CJK fonts) and as a picture
// (colour emoji).
TEST(PdfScripts, EmbeddedGlyphsLookAsTheFontDrawsThem) {
  // The page is rendered at 72 dots per inch, so 144 points are 144 pixels and both pictures have
  // the same scale.
  constexpr double kSize = 144;
  for (const QString& sample :
       {QStringLiteral("Ж"), QStringLiteral("这"), QStringLiteral("\U0001F984")}) {
    const PdfParagraph paragraph = PdfParagraph::of(sample, PdfTextStyle{PdfFace::helvetica, kSize});
    const std::vector<PdfTextLine> lines = breakPdfParagraph(paragraph, 400);
    ASSERT_EQ(lines.size(), 1U);
    // One fragment with one glyph is needed, as only the first glyph is drawn below. The emoji is
    // two UTF-16 units but must still come out as a single glyph.
    ASSERT_EQ(lines[0].fragments.size(), 1U);
    const PdfGlyphRun& run = *lines[0].fragments[0].glyphs;
    ASSERT_EQ(run.glyphs.size(), 1U);
    QRawFont font = run.font;
    // The font is set to the size of the printed text before it draws, or the two pictures would
    // differ in scale.
    font.setPixelSize(kSize);
    QImage window(400, 300, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    QGlyphRun glyph;
    glyph.setRawFont(font);
    glyph.setGlyphIndexes({run.glyphs[0].glyph});
    // The position is the glyph's origin on the baseline, so 200 leaves room above it for the full
    // height.
    glyph.setPositions({QPointF(50, 200)});
    QPainter painter(&window);
    painter.drawGlyphRun(QPointF(), glyph);
    // Painting has to end before the image is read.
    painter.end();

    PdfFlow flow;
    flow.margins = PdfInsets::all(40);
    flow.elements = {paragraph};
    PdfContent content;
    content.parts.push_back(flow);
    const Result<QByteArray> pdf = renderPdf(content);
    ASSERT_TRUE(pdf) << pdf.error().toStdString();
    const QImage page = testing::renderedPdfPage(*pdf);
    ASSERT_FALSE(page.isNull());

    const QImage expected = inkOf(window);
    // The text starts at the margin of 40, so the top left 400 x 300 of the page holds the whole
    // glyph.
    const QImage printed = inkOf(page.copy(0, 0, 400, 300));
    ASSERT_FALSE(expected.isNull()) << sample.toStdString();
    EXPECT_NEAR(printed.width(), expected.width(), 3) << sample.toStdString();
    EXPECT_NEAR(printed.height(), expected.height(), 3) << sample.toStdString();
    // The sizes may differ by up to 3 pixels, so only the part common to both is compared and no
    // pixel is read outside either image.
    const int width = std::min(printed.width(), expected.width());
    const int height = std::min(printed.height(), expected.height());
    int same = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) same += printed.pixel(x, y) == expected.pixel(x, y);
    }
    EXPECT_GT(same, width * height * 9 / 10) << sample.toStdString();
  }
}

}  // namespace
}  // namespace nolvex
