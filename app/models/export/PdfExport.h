#pragma once
// The app's PDF documents, built in memory for the caller to save, and the checks that name the
// characters that none of their fonts can draw (such characters come out blank).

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
struct BoardConnection;
struct BoardItem;
struct TaskBlock;

class PdfExport {
 public:
  // The timeline of the rows: the scheduled tasks (at most 2000) by local day, the unscheduled
  // ones as a list. The export date is the clock's local date, read once; the bytes are written
  // on a worker thread.
  static QFuture<Result<QByteArray>> build(const std::vector<TaskBlock>& tasks, const Clock& clock);
  // The timeline's element tree as exported at `now`.
  static PdfContent timelineContent(const std::vector<TaskBlock>& tasks, const QDateTime& now);

  // The document of one task: its title and time, every page with its blocks and canvas, the
  // board when it has cards, then one page per artboard of the page canvases and of the board.
  // The connections are those between the given cards. `interactive` turns questions and
  // signature lines into form fields. Pictures are read, the pages laid out and the bytes
  // written on a worker thread; the export date is the clock's local date, read once.
  // (Built with the task document's pieces in state/export/taskpdf, which draw with the app's
  // chart palette.)
  static QFuture<Result<QByteArray>> buildTaskDocument(
      const TaskBlock& task, const std::vector<BoardConnection>& connections,
      const std::vector<BoardItem>& items, const Clock& clock, bool interactive = false);
  // The task document's element tree as exported at `now`; reads the pictures it shows.
  static PdfContent taskDocumentContent(const TaskBlock& task,
                                        const std::vector<BoardConnection>& connections,
                                        const std::vector<BoardItem>& items, const QDateTime& now,
                                        bool interactive = false);
  // The characters of the task's title, tags, page descriptions, checklists and blocks (hidden
  // ones too) that the fonts cannot draw, each once, in the order of first occurrence.
  static QStringList undrawableInTask(const TaskBlock& task);

  // The characters of the printed task titles that the fonts cannot draw, each once, in the
  // order of their first occurrence.
  static QStringList undrawableInTimeline(const std::vector<TaskBlock>& tasks);
  // The characters above U+00FF of the folded text that no installed font has a glyph for, each
  // once, in the order of first occurrence. (Every other character prints: Latin-1 in the
  // standard faces, the rest in embedded subsets of the fonts that shaping picks.)
  static QStringList undrawableCharacters(const QString& text);

  // The folding of typographic characters to Latin-1, which keeps them in the standard faces.
  static QString latin(const QString& text);
  // The task's title without surrounding white space, or "Untitled task" when that is empty.
  static QString title(const TaskBlock& task);
  // The footer row of a flowing page: "Page n of N", right-aligned.
  static PdfElements footerFor(int pageNumber, int pageCount);
};

}  // namespace nolvex
