#pragma once
// The timeline as JSON: a list with one object per task row holding every user-visible field,
// the format the planner reads back in its own import.

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "utils/WorkWatch.h"

namespace nolvex {

// The list in the order given, two spaces of indent per level, characters outside ASCII as they
// are; invalid text in a field is replaced, never thrown. No rows give "[]".
QString buildJson(const std::vector<TaskBlock>& rows);

// The same text as UTF-8 bytes, written row by row without a tree and without a second copy, so
// that its time grows with the rows alone. A cancelled watch stops it early with empty bytes.
QByteArray buildJsonUtf8(const std::vector<TaskBlock>& rows, const WorkWatch& watch = {});

// Takes the next bytes of the text, in order; false when they could not be kept.
using JsonBytesSink = std::function<bool(std::string_view bytes)>;

// The same bytes handed on a piece at a time, in order, as soon as each piece and all before it
// are made, so that a file can be written while later rows are still being turned into text and
// the whole text is never held at once. False when the watch was cancelled or the sink refused a
// piece; the pieces given until then are a beginning of the text only.
bool writeJsonUtf8(const std::vector<TaskBlock>& rows, const JsonBytesSink& sink,
                   const WorkWatch& watch = {});

// The same bytes made while the rows are still being read: the text of each run handed over is
// made on a worker at once, beside the reading of the next, and handed to the sink as soon as it
// and every run before it are made, so that neither the rows nor the text are ever held whole.
class JsonTextRuns {
 public:
  explicit JsonTextRuns(JsonBytesSink sink);
  // Waits for the texts still being made; they are dropped.
  ~JsonTextRuns();
  JsonTextRuns(const JsonTextRuns&) = delete;
  JsonTextRuns& operator=(const JsonTextRuns&) = delete;

  // False once the sink refused a piece: nothing more is made or handed on.
  bool add(std::vector<TaskBlock>&& run);
  // Hands on the rest of the text, "[]" when no row came.
  bool finish();

 private:
  bool handOnMade(size_t leaveMaking);

  JsonBytesSink sink_;
  std::deque<QFuture<std::string>> making_;
  bool begun_ = false;
  bool refused_ = false;
};

}  // namespace nolvex
