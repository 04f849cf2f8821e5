// Speed of the description editor on long pages: the live-markup cost of one keystroke at 5,000,
// 50,000 and 200,000 characters (only the changed block is styled again, so the cost should not
// grow with the page), and the read-only preview built from 50,000 characters. In milliseconds.

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "core/LocalTimeZone.h"
#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "theme/WritingLook.h"
#include "models/companion/CompanionSettings.h"
#include "widgets/common/LiveMarkupHighlighter.h"
#include "widgets/common/MarkupPreview.h"
#include "widgets/inspector/DescriptionField.h"

namespace nolvex::bench {
namespace {

// A page of mixed markup, cut to the length asked.
QString markupPage(int characters) {
  const QStringList lines{
      QStringLiteral("# Weekly plan and the notes that go with it"),
      QStringLiteral("- [ ] call Sam about the **quarterly** numbers before noon"),
      QStringLiteral("- [x] send the ==draft== to the team with `notes.md` attached"),
      QStringLiteral("> keep the list short; the week is long enough as it is"),
      QStringLiteral("1. review the *open* questions and ~~old~~ new answers"),
      QStringLiteral("Plain text runs on for a while here, as long pages tend to do.")};
  QString page;
  for (int i = 0; page.size() < characters; ++i) page += lines[i % lines.size()] + u'\n';
  page.truncate(characters);
  return page;
}

MarkupLook benchLook() {
  return writingLook(TarpinColors::darkDefault(), CompanionSettings{});
}

// One typed character in the middle of the page, styled again and laid out as the field does,
// with the field's height fitted after it.
void BM_DescriptionKeystroke(benchmark::State& state) {
  DescriptionField field;
  field.resize(420, 400);
  field.setPlainText(markupPage(int(state.range(0))));
  LiveMarkupHighlighter highlighter(field.document());
  highlighter.setLook(benchLook());
  field.fitHeight();
  QTextCursor cursor(field.document());
  cursor.setPosition(int(state.range(0) / 2));
  bool add = true;
  for (auto _ : state) {
    if (add) {
      cursor.insertText(QStringLiteral("a"));
    } else {
      cursor.deletePreviousChar();
    }
    add = !add;
    QCoreApplication::processEvents();
  }
  state.counters["characters"] = double(state.range(0));
}
BENCHMARK(BM_DescriptionKeystroke)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_DescriptionPreview(benchmark::State& state) {
  const QString page = markupPage(int(state.range(0)));
  const MarkupLook look = benchLook();
  for (auto _ : state) {
    QTextDocument document;
    buildMarkupPreview(document, page, look);
    benchmark::DoNotOptimize(document.characterCount());
  }
}
BENCHMARK(BM_DescriptionPreview)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  nolvex::LocalTimeZone::pin();
  QApplication app(argc, argv);
  nolvex::registerBundledFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
