#pragma once
// The app's PDF documents, built in memory for the caller to save, and the checks that name the
// characters their standard fonts cannot draw (such characters come out blank).

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/Result.h"
#include "utils/export/pdf/layout/PdfElements.h"

namespace nolvex {

class Clock;
struct TaskBlock;

class PdfExport {
 public:
  // The timeline of the rows: the scheduled tasks (at most 2000) by local day, the unscheduled
  // ones as a list. The export date is the clock's local date, read once; the bytes are written
  // on a worker thread.
  static QFuture<Result<QByteArray>> build(const std::vector<TaskBlock>& tasks, const Clock& clock);
  // The timeline's element tree as exported at `now`.
  static PdfContent timelineContent(const std::vector<TaskBlock>& tasks, const QDateTime& now);

  // The characters of the printed task titles that the fonts cannot draw, each once, in the
  // order of their first occurrence.
  static QStringList undrawableInTimeline(const std::vector<TaskBlock>& tasks);
  // The characters above U+00FF of the folded text, each once, in the order of first occurrence.
  static QStringList undrawableCharacters(const QString& text);

  // The folding of every drawn text to the fonts' Latin-1 repertoire.
  static QString latin(const QString& text);
  // The task's title without surrounding white space, or "Untitled task" when that is empty.
  static QString title(const TaskBlock& task);
  // The footer row of a flowing page: "Page n of N", right-aligned.
  static PdfElements footerFor(int pageNumber, int pageCount);
};

}  // namespace nolvex
