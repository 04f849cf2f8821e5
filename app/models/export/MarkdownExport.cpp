/*
 * Turns task rows into one Markdown text by appending line after line to a single string.
 * buildMarkdown walks the rows in the order rowsByStart gives and hands them to one writer,
 * telling it which row comes first. That row opens with front matter and a top heading, each later
 * one with a smaller heading and a summary line. Both kinds then share the same body: first page,
 * further pages, files and a closing rule. The text is moved out of the writer once, after the
 * last row.
 */
#include "models/export/MarkdownExport.h"

#include <QStringList>
#include <algorithm>

#include "models/export/ExportRowOrder.h"
#include "models/task/TaskBlockX.h"
#include "utils/export/LocalIsoTime.h"
#include "utils/export/YamlScalar.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

const QString kMarkdownPartGap = QStringLiteral("  ·  ");

class MarkdownWriter {
 public:
  explicit MarkdownWriter(ClockCycle clock) : clock_(clock) {}

  void writeTask(const TaskBlock& row, bool first);
  // Moves the text out instead of copying it, so this must be the last call on the writer.
  QString take() { return std::move(out_); }

 private:
  // All output passes through here, which is what ends every line with a line feed; without an
  // argument it gives the blank line that separates blocks.
  void line(const QString& text = {}) {
    out_ += text;
    out_ += QLatin1Char('\n');
  }
  void writeFrontMatter(const TaskBlock& row, const QString& title);
  QString metadataLine(const TaskBlock& row) const;
  void writePage(const QString& text, const QList<ChecklistItem>& checklist);
  QString when(const QDateTime& time) const {
    return formatDateYear(time) + QLatin1Char(' ') + formatClock(time, clock_);
  }

  ClockCycle clock_;
  QString out_;
};

void MarkdownWriter::writeTask(const TaskBlock& row, bool first) {
  const QString trimmed = row.title.trimmed();
  // A title of white space alone counts as empty, so no heading is left without text.
  const QString title = trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed;
  if (first) {
    writeFrontMatter(row, title);
  } else {
    line(QStringLiteral("## ") + title);
    line();
    line(metadataLine(row));
    line();
  }
  writePage(row.description, TaskBlockX::checklist(row));
  // When the further pages cannot be read they are left out, and the rest of the task is still
  // written.
  const auto pages = TaskBlockX::additionalPages(row);
  if (pages) {
    // The task's own description is page 1, so two further pages are headed "Page 2" and "Page 3".
    int number = 2;
    for (const BlockPage& page : *pages) {
      line();
      line(QStringLiteral("## Page ") + QString::number(number++));
      line();
      writePage(page.description, page.checklist().valueOr({}));
    }
  }
  const QStringList files = TaskBlockX::attachments(row);
  if (!files.isEmpty()) {
    line();
    line(QStringLiteral("## Files"));
    line();
    for (const QString& path : files) line(QStringLiteral("- `") + path + QLatin1Char('`'));
  }
  // The blank line is needed: Markdown reads "---" directly under a paragraph as marking that
  // paragraph a heading, not as a rule.
  line();
  line(QStringLiteral("---"));
  line();
}

// Front matter counts only at the very top of a document, so this runs for the first row alone.
// Optional fields that are not set get no key at all.
void MarkdownWriter::writeFrontMatter(const TaskBlock& row, const QString& title) {
  line(QStringLiteral("---"));
  // Free text goes through yamlValue, since a title such as "Plan: part two" would break the
  // mapping if written bare.
  line(QStringLiteral("title: ") + yamlValue(title));
  line(QStringLiteral("state: ") + BlockStateX::name(TaskBlockX::blockState(row)));
  if (row.unscheduled) {
    line(QStringLiteral("scheduled: false"));
  } else {
    line(QStringLiteral("start: ") + localIsoTime(row.start));
    line(QStringLiteral("end: ") + localIsoTime(row.end));
  }
  // The stored number is written as it is, while the summary line limits it to five stars.
  if (row.rating) line(QStringLiteral("rating: ") + QString::number(*row.rating));
  const TaskPriority priority = TaskBlockX::taskPriority(row);
  if (priority != TaskPriority::none) {
    line(QStringLiteral("priority: ") + TaskPriorityX::name(priority));
  }
  if (row.recurrenceId) line(QStringLiteral("recurring: true"));
  const QStringList tags = TaskBlockX::tags(row);
  if (!tags.isEmpty()) {
    QStringList values;
    values.reserve(tags.size());
    for (const QString& tag : tags) values.append(yamlValue(tag));
    line(QStringLiteral("tags: [") + values.join(QStringLiteral(", ")) + QLatin1Char(']'));
  }
  if (row.dueAt) line(QStringLiteral("due: ") + localIsoTime(*row.dueAt));
  for (const TaskProperty& field : TaskBlockX::properties(row)) {
    line(yamlValue(field.name) + QStringLiteral(": ") + yamlValue(field.value));
  }
  line(QStringLiteral("---"));
  line();
  line(QStringLiteral("# ") + title);
  line();
}

// Collects only the parts that apply and joins them at the end, so the gap stands between parts
// and never trails. An unscheduled task rated 3 with nothing else set gives "Not scheduled  ·
// ★★★".
QString MarkdownWriter::metadataLine(const TaskBlock& row) const {
  QStringList parts;
  parts.append(row.unscheduled
                   ? QStringLiteral("Not scheduled")
                   : QStringLiteral("**") + BlockStateX::label(TaskBlockX::blockState(row)) +
                         QStringLiteral("**"));
  if (!row.unscheduled) parts.append(when(row.start) + QStringLiteral(" – ") + when(row.end));
  // Ratings are one to five stars; a stored value beyond that never asks for a run of millions.
  if (row.rating) parts.append(QString(std::clamp<qint64>(*row.rating, 0, 5), QChar(0x2605)));
  const TaskPriority priority = TaskBlockX::taskPriority(row);
  if (priority != TaskPriority::none) {
    parts.append(QStringLiteral("Priority: ") + TaskPriorityX::name(priority));
  }
  if (row.recurrenceId) parts.append(QStringLiteral("Recurring"));
  const QStringList tags = TaskBlockX::tags(row);
  if (!tags.isEmpty()) parts.append(QStringLiteral("Tags: ") + tags.join(QStringLiteral(", ")));
  if (row.dueAt) parts.append(QStringLiteral("Due: ") + when(*row.dueAt));
  for (const TaskProperty& field : TaskBlockX::properties(row)) {
    parts.append(field.name + QStringLiteral(": ") + field.value);
  }
  return parts.join(kMarkdownPartGap);
}

void MarkdownWriter::writePage(const QString& text, const QList<ChecklistItem>& checklist) {
  const QString trimmed = text.trimmed();
  if (!trimmed.isEmpty()) {
    line(trimmed);
    line();
  }
  for (const ChecklistItem& item : checklist) {
    // Two spaces of indent nest a child under the item written before it, so the list must already
    // have children after their parent. A finished child reads "  - [x] text".
    line((item.parentId ? QStringLiteral("  - [") : QStringLiteral("- [")) +
         (item.done ? QLatin1Char('x') : QLatin1Char(' ')) + QStringLiteral("] ") + item.text);
  }
}

}  // namespace

QString buildMarkdown(const std::vector<TaskBlock>& rows, ClockCycle clock) {
  MarkdownWriter writer(clock);
  bool first = true;
  // The first row is the first of this sorted walk, not of the list as given.
  for (const TaskBlock* row : rowsByStart(rows)) {
    writer.writeTask(*row, first);
    first = false;
  }
  return writer.take();
}

}  // namespace nolvex
