// The plain-text checks the import readers stand on: a file read whole, UTF-8 checked without
// decoding, a JSON list walked element by element without parsing, and CSV split within its
// limits, edges included.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "utils/import/ForeignText.h"
#include "utils/import/ImportFileText.h"
#include "utils/import/JsonListScanner.h"

namespace nolvex {
namespace {

TEST(ImportTextTest, Utf8IsCheckedAsAStrictDecoderWouldJudgeIt) {
  const QByteArray cases[] = {
      "",
      "plain",
      "caf\xC3\xA9",
      "\xE2\x9C\x93",
      "\xF0\x9F\x98\x80",
      "\xF4\x8F\xBF\xBF",
      "\xC0\xAF",          // an overlong slash
      "\xE0\x80\xAF",      // overlong in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",
      "\xE2\x82",  // cut short
      "\x80",
      "a\xFF"
      "b",
      "\xC3\xA9\xC3",
  };
  for (const QByteArray& bytes : cases) {
    QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    static_cast<void>(QString(strict.decode(bytes)));
    EXPECT_EQ(isUtf8(bytes), !strict.hasError()) << bytes.toHex().toStdString();
  }
}

// A file is read whole however its size reads: a regular file over several pieces, a file that
// says it is empty (as the kernel's own files do), and a device that never ends is given up one
// piece past the limit.
TEST(ImportTextTest, AWholeFileIsReadWhateverItsSizeSays) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("big.json"));
  QByteArray written(3 * 1024 * 1024 + 17, 'a');
  for (qsizetype i = 0; i < written.size(); i += 4099) written[i] = char('b' + i % 20);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(written), written.size());
  }
  const auto read = readWholeFileBytes(path, written.size());
  ASSERT_TRUE(read.content);
  EXPECT_EQ(*read.content, written);
  EXPECT_TRUE(readWholeFileBytes(path, written.size() - 1).tooLarge);

  QFile cmdline(QStringLiteral("/proc/self/cmdline"));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const auto kernels = readWholeFileBytes(cmdline.fileName(), 1024 * 1024);
  ASSERT_TRUE(kernels.content);
  EXPECT_EQ(*kernels.content, cmdline.readAll());
  EXPECT_FALSE(kernels.content->isEmpty());

  EXPECT_TRUE(readWholeFileBytes(QStringLiteral("/dev/zero"), 3 * 1024 * 1024).tooLarge);
}

TEST(ImportTextTest, AJsonListIsWalkedOneElementAtATime) {
  using Step = JsonListScanner::Step;
  struct Case {
    std::string_view text;
    std::vector<std::string_view> elements;
    Step last;
  };
  const Case cases[] = {
      {"[]", {}, Step::end},
      {"\xEF\xBB\xBF [ {\"a\":1} , 2 ]\n", {"{\"a\":1}", "2"}, Step::end},
      {R"(["a]", {"b":"}\"{"}])", {R"("a]")", R"({"b":"}\"{"})"}, Step::end},
      {"[1 2]", {"1 2"}, Step::end},  // a parser refuses the element itself
      {"[1,]", {"1"}, Step::broken},
      {"[,1]", {}, Step::broken},
      {"[1] x", {"1"}, Step::broken},
      {"[1,", {"1"}, Step::broken},
      {"{\"a\":[1]}", {}, Step::broken},
      {"[[[[1]]]]", {}, Step::tooDeep},  // the element nests three deep
      {"[[1]]", {"[1]"}, Step::end},
  };
  for (const Case& c : cases) {
    JsonListScanner list(c.text);
    std::vector<std::string_view> seen;
    std::string_view element;
    Step step;
    while ((step = list.next(&element, 2)) == Step::element) seen.push_back(element);
    EXPECT_EQ(seen, c.elements) << c.text;
    EXPECT_EQ(step, c.last) << c.text;
  }
}

TEST(ImportTextTest, CsvIsSplitUpToItsLimitsAndNoFurther) {
  using Over = ForeignImport::CsvSplit::Over;
  const ForeignImport::CsvLimits limits{3, 2, 4};
  struct Case {
    QString text;
    Over over;
  };
  const Case cases[] = {
      {"a,b\nc,d\ne,f\n", Over::nothing},  // three rows of two cells, each at most four
      {"a,b\nc,d\ne,f\ng", Over::rows},      {"a,b,c\n", Over::columns},
      {"abcd,\"ef\"\"g\"\n", Over::nothing}, {"abcde\n", Over::cell},
      {"\"ab\ncde\"", Over::cell},  // a quoted line break counts within the cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForeignImport::splitCsvWithin(c.text, limits).over, c.over) << c.text.toStdString();
  }
  const auto split = ForeignImport::splitCsvWithin("a,b\nc,d\ne,f\n", limits);
  ASSERT_EQ(split.rows.size(), 3);
  EXPECT_EQ(split.rows[2], QStringList({"e", "f"}));
}

}  // namespace
}  // namespace nolvex
