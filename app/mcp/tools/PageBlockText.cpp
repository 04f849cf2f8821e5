/*
 * Renders page blocks as text an agent can read. _describeBlock walks the tree: it puts
 * indentation and the block's id in front of what _blockSummary returns, then does the same for
 * the children. _blockSummary picks the wording by kind and hands checklists, charts, table
 * contents and question answers to their own helpers. The functions only read the block and keep
 * no state between calls. Several kinds spell out missing content with a placeholder such as "(no
 * link yet)", so an unfilled block is recognisable.
 */
#include "mcp/tools/PageBlockText.h"

#include <algorithm>

#include "mcp/tools/ToolNumberText.h"
#include "models/page/PageBlock.h"

namespace nolvex::PageBlockText {

namespace {

constexpr int kGridPreviewRows = 10;

// The first link, or the placeholder when there is none.
QString firstLinkOr(const PageBlock& block, const QString& placeholder) {
  // Looks only at whether a link exists: a first link stored as an empty string is returned as it
  // is, without the placeholder.
  return block.links.isEmpty() ? placeholder : block.links.first();
}

// " (<title>)" when the title is not empty.
QString bracketedTitle(const PageBlock& block) {
  return block.title.isEmpty() ? QString() : QStringLiteral(" (") + block.title + QLatin1Char(')');
}

// " \"<title>\"" when the title is not empty.
QString quotedTitle(const PageBlock& block) {
  return block.title.isEmpty() ? QString() : QStringLiteral(" \"") + block.title + QLatin1Char('"');
}

// "<title>" in quotes, then " — " and the trimmed body when that holds anything.
QString titleWithBody(const char* prefix, const PageBlock& block) {
  const QString body = block.body.trimmed();
  // QLatin1String reads the prefix as Latin-1, so prefixes should stay plain ASCII. The body is
  // trimmed beforehand so that one of only whitespace does not leave a dangling dash.
  return QLatin1String(prefix) + QStringLiteral(": \"") + block.title + QLatin1Char('"') +
         (body.isEmpty() ? QString() : QStringLiteral(" — ") + body);
}

QString itemCount(qsizetype count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

}  // namespace

QString questionTypeLabel(QuestionType type) {
  return QuestionTypeX::label(type);
}

QStringList _describeBlock(const PageBlock& block, int depth) {
  // Depth 0 gives 2 spaces and depth 2 gives 2 * (2 + 1) = 6.
  QStringList lines{QString(2 * (depth + 1), QLatin1Char(' ')) + QLatin1Char('[') + block.id +
                    QStringLiteral("] ") + _blockSummary(block)};
  // Appends the child's whole list, so its descendants come before the next sibling. The summaries
  // of groups and toggles only count their children; this loop is what prints them.
  for (const PageBlock& child : block.children) lines << _describeBlock(child, depth + 1);
  return lines;
}

QString _checklistSummary(const PageBlock& block) {
  if (block.checks.isEmpty()) return QStringLiteral("Checklist (empty)");
  QStringList parts;
  qsizetype ticked = 0;
  for (const PageBlockCheck& check : block.checks) {
    if (check.done) ++ticked;
    parts << (check.done ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + check.text;
  }
  // The numbers are filled in before the item texts are appended, so a "%1" inside an item is not
  // taken for a place marker. With a ticked and b open the result is "Checklist (1/2): [x] a; [ ]
  // b".
  return QStringLiteral("Checklist (%1/%2): ").arg(ticked).arg(block.checks.size()) +
         parts.join(QStringLiteral("; "));
}

QString _chartSummary(const PageBlock& block) {
  QStringList bars;
  for (const PageBlockBar& bar : block.bars)
    bars << bar.label + QLatin1Char('=') + ToolNumberText::real(bar.value);
  // Several chart-like kinds share this summary, and the kind's label tells them apart. A chart
  // without bars keeps its title and ends in "(no data yet)".
  return PageBlockKindX::label(block.kind) + QStringLiteral(" \"") + block.title +
         QLatin1Char('"') +
         (block.isLinked()
              ? QStringLiteral(" (linked to table ") + block.sourceId + QLatin1Char(')')
              : QString()) +
         QStringLiteral(": ") +
         (bars.isEmpty() ? QStringLiteral("(no data yet)") : bars.join(QStringLiteral(", ")));
}

QString _gridPreview(const PageBlock& block) {
  // Both the rows shown and the count of rows left out come from the normalised grid, not from the
  // cells as stored, so the two agree.
  const PageTable grid = block.normalizedCells();
  if (grid.isEmpty()) return QStringLiteral("(empty)");
  QStringList rows;
  // The minimum keeps a short grid from being read past its end. With 13 rows, 10 are shown and "
  // … and 3 more row(s)" follows; exactly 10 rows get no such ending.
  for (qsizetype i = 0; i < std::min<qsizetype>(grid.size(), kGridPreviewRows); ++i)
    rows << grid.at(i).join(QStringLiteral(" | "));
  QString preview = rows.join(QStringLiteral(" / "));
  if (grid.size() > kGridPreviewRows)
    preview += QStringLiteral(" … and %1 more row(s)").arg(grid.size() - kGridPreviewRows);
  return preview;
}

QString _questionAnswer(const PageBlock& block) {
  const QString answer = block.body.trimmed();
  switch (block.question) {
    // The answer to this type is the set of ticked entries, so any body text is ignored.
    case QuestionType::checkboxes: {
      QStringList ticked;
      for (const PageBlockCheck& check : block.checks) {
        if (check.done) ticked << check.text;
      }
      const QString joined = ticked.join(QStringLiteral(", "));
      return joined.isEmpty() ? QStringLiteral(" — unanswered")
                              : QStringLiteral(" — checked: ") + joined;
    }
    case QuestionType::choice:
      // The options are stored in links and are listed only while there is no answer, to show what
      // can be picked. An answered choice leaves the switch for the shared return.
      if (answer.isEmpty()) {
        return QStringLiteral(" — unanswered (options: ") + block.links.join(QStringLiteral(", ")) +
               QLatin1Char(')');
      }
      break;
    case QuestionType::text:
    case QuestionType::longText:
    case QuestionType::number:
    case QuestionType::date:
    case QuestionType::yesNo:
      if (answer.isEmpty()) return QStringLiteral(" — unanswered");
      break;
  }
  return QStringLiteral(" — answer: ") + answer;
}

QString _blockSummary(const PageBlock& block) {
  using K = PageBlockKind;
  // There is no default, so a compiler with switch warnings on can point out a kind without a
  // case. Such a kind falls through to its plain label after the switch.
  switch (block.kind) {
    case K::heading:
      return titleWithBody("Heading", block);
    case K::subtitle:
      return QStringLiteral("Subtitle: \"") + block.title + QLatin1Char('"');
    case K::tableOfContents:
      return QStringLiteral("Contents list (the page headings)");
    case K::text:
      return QStringLiteral("Text: ") + block.body.trimmed();
    case K::checklist:
      return _checklistSummary(block);
    case K::links:
      return QStringLiteral("Links: ") + block.links.join(QStringLiteral(", "));
    case K::bullets:
      return QStringLiteral("Bullets: ") + block.links.join(QStringLiteral("; "));
    case K::numbered:
      return QStringLiteral("Numbered list: ") + block.links.join(QStringLiteral("; "));
    case K::code:
      return QStringLiteral("Code") + bracketedTitle(block) + QStringLiteral(": ") + block.body;
    case K::table:
      // Columns come first: 3 columns and 5 rows read "Table 3x5".
      return QStringLiteral("Table %1x%2").arg(block.columnCount()).arg(block.rowCount()) +
             (block.totals ? QStringLiteral(" with totals") : QString()) + QStringLiteral(": ") +
             _gridPreview(block);
    case K::chart:
    case K::chartLine:
    case K::chartPie:
    case K::progress:
    case K::stats:
      return _chartSummary(block);
    case K::profile:
      return titleWithBody("Profile", block);
    case K::countdown: {
      // Asking for an empty placeholder and testing the result treats a missing link and a stored
      // empty one alike; firstLinkOr alone would print nothing for the second.
      const QString target = firstLinkOr(block, QString());
      return QStringLiteral("Countdown") + quotedTitle(block) + QStringLiteral(" to ") +
             (target.isEmpty() ? QStringLiteral("(no date yet)") : target);
    }
    case K::callout:
      return QStringLiteral("Callout: ") + block.body;
    case K::quote:
      return QStringLiteral("Quote: ") + block.body;
    case K::divider:
      return QStringLiteral("Divider");
    case K::spacer:
      return QStringLiteral("Space (") + ToolNumberText::whole(block.space) + QStringLiteral("px)");
    case K::image:
      // Trimmed only for this test; the path itself is printed as stored.
      if (block.image.path.trimmed().isEmpty()) return QStringLiteral("Image: (no picture yet)");
      return QStringLiteral("Image: ") + block.image.path +
             (block.title.isEmpty() ? QString()
                                    : QStringLiteral(" — \"") + block.title + QLatin1Char('"'));
    case K::question:
      return QStringLiteral("Question (") + questionTypeLabel(block.question) +
             QStringLiteral("): \"") + block.title + QLatin1Char('"') + _questionAnswer(block);
    case K::signature:
      return QStringLiteral("Signature line: ") +
             (block.title.isEmpty() ? QStringLiteral("(unnamed)") : block.title);
    case K::signatureDrawn:
      return QStringLiteral("Signed on screen (ink)");
    case K::frame: {
      // Counts direct children only: a group holding one group of four says "1 item".
      const qsizetype count = block.children.size();
      return QStringLiteral("Group (") +
             (block.frame.isRow() ? QStringLiteral("row, ") : QStringLiteral("column, ")) +
             itemCount(count) + QLatin1Char(')');
    }
    // The cases from here to pageAttachments read no further field of the block; their fixed text
    // only marks which part of the task or page stands here.
    case K::pageTitle:
      return QStringLiteral("[This task's title]");
    case K::pageNotes:
      return QStringLiteral("[This page's notes]");
    case K::pageChecklist:
      return QStringLiteral("[This page's checklist]");
    case K::pageCanvas:
      return QStringLiteral("[This page's canvas]");
    case K::pageBoard:
      return QStringLiteral("[This task's board]");
    case K::pageVoice:
      return QStringLiteral("[This task's voice note]");
    case K::pageAttachments:
      return QStringLiteral("[This task's attached files]");
    case K::toggle:
      return QStringLiteral("Toggle \"") + block.title + QStringLiteral("\" (") +
             (block.expanded ? QStringLiteral("expanded, ") : QStringLiteral("collapsed, ")) +
             itemCount(block.children.size()) + QLatin1Char(')');
    case K::button:
      return QStringLiteral("Button \"") + block.title + QStringLiteral("\" → ") +
             firstLinkOr(block, QStringLiteral("(no link yet)"));
    case K::gallery:
      // Only a count of exactly one drops the "s", so an empty gallery reads "0 pictures".
      return QStringLiteral("Gallery: %1 picture%2")
          .arg(block.links.size())
          .arg(block.links.size() == 1 ? "" : "s");
    case K::file:
      return QStringLiteral("File") + bracketedTitle(block) + QStringLiteral(": ") +
             firstLinkOr(block, QStringLiteral("(none chosen yet)"));
    case K::voiceClip:
      return QStringLiteral("Recording") + bracketedTitle(block) + QStringLiteral(": ") +
             firstLinkOr(block, QStringLiteral("(none recorded yet)"));
    case K::synced:
      // The source id uses the same bracket form that _describeBlock puts in front of each block,
      // so the two can be matched by eye.
      return QStringLiteral("Synced block showing ") +
             (block.sourceId.isEmpty() ? QStringLiteral("(nothing chosen yet)")
                                       : QLatin1Char('[') + block.sourceId + QLatin1Char(']'));
    case K::embed:
      return QStringLiteral("Embed: ") + firstLinkOr(block, QStringLiteral("(no link yet)"));
    case K::equation:
      return QStringLiteral("Equation (TeX)") + quotedTitle(block) + QStringLiteral(": ") +
             block.body;
  }
  return PageBlockKindX::label(block.kind);
}

}  // namespace nolvex::PageBlockText
