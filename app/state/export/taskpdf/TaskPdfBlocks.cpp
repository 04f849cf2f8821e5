// What each kind of page block prints in the task document.
#include <algorithm>

#include "core/KindSwitch.h"
#include "models/export/PdfExport.h"
#include "models/page/PageCountdown.h"
#include "models/page/PageHeadings.h"
#include "models/page/PageTable.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/layout/PdfPictureCache.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;
using TaskPdf::body;
using TaskPdf::text;

// Whitespace alone counts as blank, so a title of spaces prints like a missing one.
bool isBlank(const QString& text) {
  return text.trimmed().isEmpty();
}

// Adds the gap below a block. An empty list gets it too, so a block that should leave no trace
// must return before calling this.
PdfElements withSpace(PdfElements elements, double space) {
  elements.push_back(PdfSpace{space});
  return elements;
}

// Drops blank entries and keeps the rest in order and untrimmed, so that later emptiness checks
// and numbering count only what prints.
QStringList filledEntries(const QStringList& entries) {
  QStringList filled;
  for (const QString& entry : entries) {
    if (!isBlank(entry)) filled << entry;
  }
  return filled;
}

// The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x80FF8000
// gives 255, 128, 0. The top byte is left to blockOpacity.
PdfRgb blockColor(quint32 argb) {
  return PdfRgb{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF)};
}

// Scales the top byte to the range 0 to 1: 0xFF gives 1, and 0x80 gives 128 / 255, about 0.5.
double blockOpacity(quint32 argb) {
  return static_cast<double>((argb >> 24) & 0xFF) / 255.0;
}

// Shared by code, callout and equation blocks, so a change of the fill here shows in all three.
PdfBox shadedBox(PdfElements children, PdfInsets padding) {
  PdfBox box;
  box.children = std::move(children);
  box.padding = padding;
  box.fill = Look::kCodeBackground;
  return box;
}

PdfElement checkLine(const PageBlockCheck& check, const QString& gap) {
  return text((check.done ? QStringLiteral("[x]") : QStringLiteral("[ ]")) + gap + check.text, 10.5,
              kPdfBlack, PdfFace::helvetica, 2);
}

PdfElements tableElements(const PageBlock& block) {
  // The column count below is taken from the first row alone, so this relies on the normalized
  // rows being equally long.
  PageTable rows = block.normalizedCells();
  if (rows.isEmpty()) return {};
  bool withTotals = false;
  if (block.totals) {
    // The totals become an ordinary last row. withTotals is set only when there really is one, so
    // that the last data row is not printed bold in its place.
    if (std::optional<QStringList> totals = tableTotalsRow(rows)) {
      rows.append(*totals);
      withTotals = true;
    }
  }
  PdfTable table;
  table.columns.assign(static_cast<size_t>(rows.first().size()), PdfExtent::natural());
  table.cellPadding = PdfInsets{5, 4, 5, 4};
  table.outerLines = PdfStroke{0.5, Look::kRule};
  table.innerLines = PdfStroke{0.5, Look::kRule};
  for (qsizetype index = 0; index < rows.size(); ++index) {
    // With a header, two data rows and totals there are four rows, and rows 0 and 3 are strong;
    // without totals only row 0 is.
    const bool strong = index == 0 || (withTotals && index == rows.size() - 1);
    PdfTableRow row;
    if (strong) row.background = Look::kHeaderRow;
    for (const QString& cell : rows[index]) {
      row.cells.push_back(
          {text(cell, 9.5, kPdfBlack, strong ? PdfFace::helveticaBold : PdfFace::helvetica)});
    }
    table.rows.push_back(std::move(row));
  }
  return {std::move(table), PdfSpace{12}};
}

PdfElements contentsElements(const PdfBlockScope& scope) {
  // The headings come from the blocks of the whole page, so a table of contents inside a frame
  // lists the same headings as one outside it.
  const QList<PageHeading> headings = pageHeadings(scope.pageBlocks);
  if (headings.isEmpty()) return {};
  PdfElements lines;
  for (const PageHeading& heading : headings) {
    PdfBox indented;
    // Level 0 starts at the edge and is bold; level 2 moves in by 8 × 2 = 16.
    indented.padding.left = 8.0 * heading.level;
    indented.children = {heading.level == 0
                             ? text(heading.text.trimmed(), 11, kPdfBlack, PdfFace::helveticaBold)
                             : text(heading.text.trimmed(), 10)};
    lines.push_back(std::move(indented));
    lines.push_back(PdfSpace{2});
  }
  return {PdfColumn{std::move(lines)}, PdfSpace{6}};
}

// Filters the direct children only. A nested frame or toggle filters its own when it is printed,
// because pageBlockElements does not look at the hidden flag.
QList<PageBlock> visibleChildren(const PageBlock& block) {
  QList<PageBlock> visible;
  for (const PageBlock& child : block.children) {
    if (!child.hidden) visible.append(child);
  }
  return visible;
}

// Lays the visible children out side by side or one below the other, then puts them in a box if
// the frame has a look or padding. Each child goes back through pageBlockElements, so frames can
// nest as deep as the data does.
PdfElements frameElements(const PageBlock& block, const PdfBlockScope& scope) {
  const QList<PageBlock> children = visibleChildren(block);
  if (children.isEmpty()) return {};
  const PageFrame& frame = block.frame;
  const double gap = frame.gap;
  const double pad = frame.padding;
  PdfElements content;
  if (frame.isRow()) {
    const auto count = static_cast<double>(children.size());
    // Each child gets an equal share of what padding and gaps leave. If the block width were 500,
    // with padding 10, gap 10 and three children, that is (500 − 20 − 20) / 3, about 153. Gaps
    // wider than the block would make it negative, hence the lower bound of zero.
    const double share = std::max(0.0, (Look::kBlockWidth - 2 * pad - (count - 1) * gap) / count);
    PdfRow row;
    row.gap = gap;
    row.align = frame.align == FrameAlign::center ? PdfAlign::center
                : frame.align == FrameAlign::end  ? PdfAlign::end
                                                  : PdfAlign::start;
    // A child that prints nothing still takes its cell here, so the others keep their place and
    // width.
    for (const PageBlock& child : children) {
      PdfBox cell;
      cell.children = {PdfColumn{TaskPdf::pageBlockElements(child, scope)}};
      cell.width = share;
      row.items.push_back({std::move(cell), PdfExtent::fixed(share)});
    }
    content.push_back(std::move(row));
  } else {
    PdfElements column;
    for (const PageBlock& child : children) {
      PdfElements elements = TaskPdf::pageBlockElements(child, scope);
      if (elements.empty()) continue;
      // The gap stands between printed children only, and a child without elements adds none. It
      // comes on top of the space a child ends with: after a text block that is 12 plus the gap.
      if (!column.empty()) column.push_back(PdfSpace{gap});
      column.insert(column.end(), elements.begin(), elements.end());
    }
    content.push_back(PdfColumn{std::move(column)});
  }
  PdfElements elements;
  // Padding needs a box even when the frame has no decoration; with neither, the content goes in
  // unwrapped.
  if (frame.isDecorated()) {
    PdfBox box;
    box.children = std::move(content);
    box.padding = PdfInsets::all(pad);
    if (frame.hasFill()) {
      box.fill = blockColor(frame.fill);
      box.fillOpacity = blockOpacity(frame.fill);
    }
    // A negative radius counts as square corners.
    box.cornerRadius = std::max(0.0, frame.radius);
    if (frame.hasBorder()) box.border = PdfStroke{1, blockColor(frame.border)};
    elements.push_back(std::move(box));
  } else if (pad > 0) {
    PdfBox box;
    box.children = std::move(content);
    box.padding = PdfInsets::all(pad);
    elements.push_back(std::move(box));
  } else {
    elements = std::move(content);
  }
  return withSpace(std::move(elements), 12);
}

PdfElements toggleElements(const PageBlock& block, const PdfBlockScope& scope) {
  const QList<PageBlock> children = visibleChildren(block);
  // A title or a visible child is enough to print the toggle.
  if (isBlank(block.title) && children.isEmpty()) return {};
  PdfElements elements;
  if (!isBlank(block.title)) {
    elements.push_back(text(block.title, 12, kPdfBlack, PdfFace::helveticaBold));
  }
  // No open or closed state is consulted, so visible children are printed even if the toggle was
  // folded on screen.
  if (!children.isEmpty()) {
    elements.push_back(PdfSpace{4});
    PdfElements nested;
    for (const PageBlock& child : children) {
      PdfElements childElements = TaskPdf::pageBlockElements(child, scope);
      nested.insert(nested.end(), childElements.begin(), childElements.end());
    }
    PdfBox indented;
    indented.children = std::move(nested);
    indented.padding.left = 12;
    elements.push_back(std::move(indented));
  }
  return withSpace(std::move(elements), 8);
}

// Prints a question for paper: the answer if there is one, otherwise room to write. It expects the
// answer already trimmed, as questionElements passes it.
PdfElements printedAnswer(const PageBlock& block, const QString& answer) {
  switch (block.question) {
    case QuestionType::checkboxes: {
      PdfElements lines;
      // The ticks come from the checks themselves; the answer text plays no part here.
      for (const PageBlockCheck& check : block.checks) lines.push_back(checkLine(check, "  "));
      return {PdfColumn{std::move(lines)}};
    }
    case QuestionType::choice: {
      PdfElements lines;
      for (const QString& option : block.links) {
        // The option is trimmed for the comparison because the answer is. The test for an empty
        // answer keeps a blank option from being marked as chosen when nothing was answered.
        const bool chosen = !answer.isEmpty() && option.trimmed() == answer;
        lines.push_back(text((chosen ? QStringLiteral("(x)") : QStringLiteral("( )")) +
                                 QStringLiteral("  ") + option,
                             10.5, kPdfBlack, PdfFace::helvetica, 2));
      }
      return {PdfColumn{std::move(lines)}};
    }
    // Only the exact texts "yes" and "no" set a mark; "Yes" or an empty answer leaves both open.
    case QuestionType::yesNo:
      return {
          text((answer == QLatin1String("yes") ? QStringLiteral("(x)") : QStringLiteral("( )")) +
                   QStringLiteral("  Yes    ") +
                   (answer == QLatin1String("no") ? QStringLiteral("(x)") : QStringLiteral("( )")) +
                   QStringLiteral("  No"),
               10.5)};
    case QuestionType::longText: {
      if (!answer.isEmpty()) return {body(answer)};
      PdfElements lines;
      // Leaves three ruled lines for handwriting, each with 14 of room above it.
      for (int line = 0; line < 3; ++line) {
        lines.push_back(PdfSpace{14});
        lines.push_back(PdfRule{0.6, Look::kRule});
      }
      return lines;
    }
    // These three share the ending below the switch: the answer as text, or a single rule to write
    // on.
    case QuestionType::text:
    case QuestionType::number:
    case QuestionType::date:
      break;
  }
  if (!answer.isEmpty()) return {body(answer)};
  return {PdfSpace{12}, PdfRule{0.6, Look::kRule, 220.0}};
}

PdfElements questionElements(const PageBlock& block, bool interactive) {
  // The title is the question itself, so without it nothing prints, even if an answer is stored.
  if (isBlank(block.title)) return {};
  const QString answer = block.body.trimmed();
  // The title is marked to stay with what follows, so that a page break does not part the question
  // from its answer.
  PdfElements elements{
      TaskPdf::keptWithNext(text(block.title, 11, kPdfBlack, PdfFace::helveticaBold)), PdfSpace{4}};
  // The interactive document gets a form field in this place, the printed one the answer or room
  // for it.
  const PdfElements part =
      interactive ? TaskPdf::interactiveQuestionField(block, answer) : printedAnswer(block, answer);
  elements.insert(elements.end(), part.begin(), part.end());
  return withSpace(std::move(elements), 12);
}

PdfElements imageElements(const PageBlock& block, PdfPictureCache& pictures) {
  if (!block.image.hasPicture()) return {};
  const double height = block.image.drawHeight();
  std::optional<PdfElement> picture =
      TaskPdf::pictureElement(pictures, block.image.path, QSizeF(Look::kContentWidth, height));
  // A picture that cannot be loaded takes its caption with it, so no caption stands alone.
  if (!picture) return {};
  PdfElements elements{*picture};
  if (!isBlank(block.title)) {
    elements.push_back(PdfSpace{4});
    elements.push_back(text(block.title, 9, Look::kSecondaryText));
  }
  return withSpace(std::move(elements), 12);
}

PdfElements galleryElements(const PageBlock& block, PdfPictureCache& pictures) {
  const QStringList paths = filledEntries(block.links);
  if (paths.isEmpty()) return {};
  // One number serves as both width and height, so the tiles are square: a stored height of 200
  // gives 200 by 200, and zero or less gives 130 by 130.
  const double tile = block.image.height > 0 ? block.image.height : 130;
  PdfWrap wrap;
  wrap.spacing = 8;
  wrap.runSpacing = 8;
  for (const QString& path : paths) {
    // A picture that cannot be loaded is left out, and the next one takes its place in the wrap.
    if (std::optional<PdfElement> picture =
            TaskPdf::pictureElement(pictures, path, QSizeF(tile, tile))) {
      wrap.tiles.push_back(std::move(*picture));
    }
  }
  return {std::move(wrap), PdfSpace{12}};
}

// A row as narrow as its content: a symbol and a secondary line.
PdfElements markedLine(const QString& symbol, const QString& line) {
  PdfRow row;
  row.items = {{text(symbol, 10.5), PdfExtent::natural()},
               {text(line, 10.5, Look::kSecondaryText), PdfExtent::natural()}};
  return {std::move(row), PdfSpace{12}};
}

PdfElements buttonElements(const PageBlock& block) {
  // A list of links is enough to print the button; a blank title is then replaced by the word
  // "Button".
  if (isBlank(block.title) && block.links.isEmpty()) return {};
  PdfBox button;
  button.padding = PdfInsets{14, 8, 14, 8};
  button.cornerRadius = 6;
  button.fill = Look::kButtonFill;
  button.children = {text(isBlank(block.title) ? QStringLiteral("Button") : block.title, 10.5,
                          Look::kButtonText, PdfFace::helveticaBold)};
  PdfElements elements{PdfColumn{{std::move(button)}, 0, PdfAlign::start}};
  // Only the first link is shown below the button. If that one is blank, later links are not
  // tried.
  if (!block.links.isEmpty() && !block.links.first().trimmed().isEmpty()) {
    elements.push_back(PdfSpace{2});
    elements.push_back(text(block.links.first().trimmed(), 8, Look::kSmallCaption));
  }
  return withSpace(std::move(elements), 12);
}

// Prints the moment counted down to, not the time left, which would be outdated as soon as the
// document is read later. Either the title or the date is enough for the block to appear.
PdfElements countdownElements(const PageBlock& block) {
  const std::optional<QDateTime> target = PageCountdown::at(block);
  if (!target && isBlank(block.title)) return {};
  PdfElements elements;
  if (!isBlank(block.title)) {
    elements.push_back(text(block.title, 11, kPdfBlack, PdfFace::helveticaBold));
  }
  if (target) {
    elements.push_back(
        text(formatDateYear(*target) + QStringLiteral(", ") + formatClock(*target), 13));
  }
  return withSpace(std::move(elements), 12);
}

// Only the first link counts: a blank first entry followed by a filled one is no target.
bool hasTarget(const PageBlock& block) {
  return !block.links.isEmpty() && !isBlank(block.links.first());
}

}  // namespace

// Loads a picture through the shared cache for a given drawing size. Having none means that it
// could not be loaded, and the callers here then leave it out.
std::optional<PdfElement> TaskPdf::pictureElement(PdfPictureCache& pictures, const QString& path,
                                                  QSizeF box) {
  // A picture drawn at no size at all is still read no larger than a point.
  std::shared_ptr<const PdfImageData> image = pictures.load(path, box.expandedTo(QSizeF(1, 1)));
  if (!image) return std::nullopt;
  // The element keeps the size asked for, not the enlarged one: a box of 0 by 40 is loaded for 1
  // by 40 but still drawn 0 by 40.
  return PdfPicture{std::move(image), box.width(), box.height()};
}

// Turns one block into the elements it prints, including the space below it, and is called again
// for the children of frames and toggles. An empty result means that the block leaves no trace,
// which frameElements uses to drop the gap as well. The hidden flag is not tested here, so the
// caller must leave hidden blocks out.
PdfElements TaskPdf::pageBlockElements(const PageBlock& block, const PdfBlockScope& scope) {
  switch (block.kind) {
    case PageBlockKind::heading: {
      PdfElements elements;
      if (!isBlank(block.title)) {
        elements.push_back(
            TaskPdf::keptWithNext(text(block.title, 14, kPdfBlack, PdfFace::helveticaBold)));
      }
      if (!isBlank(block.body)) {
        elements.push_back(PdfSpace{3});
        elements.push_back(body(block.body));
      }
      // A heading without title and body still gives this space, so it is not an empty result.
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::subtitle:
      if (isBlank(block.title)) return {};
      return {text(block.title, 12, Look::kSecondaryText, PdfFace::helvetica, 1.5), PdfSpace{10}};
    case PageBlockKind::text:
      if (isBlank(block.body)) return {};
      return {body(block.body), PdfSpace{12}};
    case PageBlockKind::checklist: {
      PdfElements elements;
      for (const PageBlockCheck& check : block.checks) {
        elements.push_back(PdfBullet{{text(
            (check.done ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + check.text, 10.5)}});
      }
      // A checklist without entries also gives its space, so inside a frame it counts as a printed
      // child and gets a gap.
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::links: {
      PdfElements elements;
      // Blank links get no bullet, but a block with only blank links still takes up its space.
      for (const QString& link : filledEntries(block.links)) {
        elements.push_back(PdfBullet{{text(link, 10, Look::kLinkBullet)}});
      }
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::code: {
      PdfElements elements;
      if (!isBlank(block.title)) elements.push_back(text(block.title, 8.5, Look::kSmallCaption));
      // The body is not tested, so a code block without text prints as an empty shaded box.
      elements.push_back(
          shadedBox({text(block.body, 9, kPdfBlack, PdfFace::courier, 1.6)}, PdfInsets::all(9)));
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::table:
      return tableElements(block);
    case PageBlockKind::chart:
      return barChartElements(block);
    case PageBlockKind::chartLine:
      return lineChartElements(block);
    case PageBlockKind::chartPie:
      return pieChartElements(block);
    case PageBlockKind::progress:
      return progressElements(block);
    case PageBlockKind::stats:
      return statsElements(block);
    case PageBlockKind::callout: {
      PdfBox box =
          shadedBox({text(block.body, 10.5, kPdfBlack, PdfFace::helvetica, 2)}, PdfInsets::all(9));
      box.leftBorder = PdfStroke{2.5, Look::kCalloutAccent};
      return {std::move(box), PdfSpace{12}};
    }
    case PageBlockKind::quote: {
      PdfElements column{text(block.body, 11, kPdfBlack, PdfFace::helveticaOblique, 2)};
      // For a quote the title goes below the text in small type, not above it as with a heading.
      if (!isBlank(block.title)) column.push_back(text(block.title, 9, Look::kSecondaryText));
      PdfBox box;
      box.children = {PdfColumn{std::move(column)}};
      box.padding.left = 10;
      box.leftBorder = PdfStroke{2, Look::kRule};
      return {std::move(box), PdfSpace{12}};
    }
    case PageBlockKind::divider:
      return {PdfRule{0.5, Look::kRule}, PdfSpace{8}};
    case PageBlockKind::question:
      return questionElements(block, scope.interactive);
    case PageBlockKind::signature:
      return signatureElements(block, scope.interactive);
    case PageBlockKind::signatureDrawn:
      return drawnSignatureElements(block, scope.interactive);
    case PageBlockKind::spacer:
      // The block's own height is all there is; no further space is added below it.
      return {PdfSpace{block.space}};
    case PageBlockKind::image:
      // Without a picture cache in the scope, pictures and galleries are left out with no gap in
      // their place.
      return scope.pictures ? imageElements(block, *scope.pictures) : PdfElements{};
    case PageBlockKind::gallery:
      return scope.pictures ? galleryElements(block, *scope.pictures) : PdfElements{};
    case PageBlockKind::bullets: {
      PdfElements elements;
      for (const QString& entry : filledEntries(block.links)) {
        elements.push_back(PdfBullet{{text(entry, 10.5, kPdfBlack, PdfFace::helvetica, 1.5)}});
      }
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::numbered: {
      PdfElements elements;
      int number = 0;
      // Blank entries are gone before counting, so "a", "", "b" prints as 1. a and 2. b without a
      // hole.
      for (const QString& entry : filledEntries(block.links)) {
        PdfRow row;
        // The number has a fixed width of 20, so the texts line up whether the number has one
        // digit or two; the text takes the remaining width.
        row.items = {
            {text(QString::number(++number) + QLatin1Char('.'), 10.5), PdfExtent::fixed(20)},
            {text(entry, 10.5, kPdfBlack, PdfFace::helvetica, 1.5), PdfExtent::flex()}};
        elements.push_back(std::move(row));
        elements.push_back(PdfSpace{3});
      }
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::tableOfContents:
      return contentsElements(scope);
    // These kinds print nothing where they stand, not even a space.
    case PageBlockKind::pageTitle:
    case PageBlockKind::pageVoice:
    case PageBlockKind::pageAttachments:
    case PageBlockKind::synced:
      return {};
    // For these kinds the block only marks a position. The content comes ready-made in
    // scope.placements under the same kind, and nothing prints when it is missing or empty.
    case PageBlockKind::pageNotes:
    case PageBlockKind::pageChecklist:
    case PageBlockKind::pageCanvas:
    case PageBlockKind::pageBoard: {
      const auto placed = scope.placements.find(block.kind);
      if (placed == scope.placements.end() || placed->second.empty()) return {};
      // The content is copied, not moved, so a second block of the same kind prints it again.
      return withSpace(placed->second, 12);
    }
    case PageBlockKind::frame:
      return frameElements(block, scope);
    case PageBlockKind::toggle:
      return toggleElements(block, scope);
    case PageBlockKind::button:
      return buttonElements(block);
    case PageBlockKind::file: {
      if (!hasTarget(block)) return {};
      const QString name = fileName(block.links.first());
      // A title is followed by the file name in brackets: "Plan" with a file named plan.pdf prints
      // as "Plan (plan.pdf)". Without a title the name stands alone.
      return markedLine(QStringLiteral("📎 "), isBlank(block.title)
                                                  ? name
                                                  : block.title.trimmed() + QStringLiteral(" (") +
                                                        name + QLatin1Char(')'));
    }
    case PageBlockKind::voiceClip:
      if (!hasTarget(block)) return {};
      // Unlike a file block, this does not print the name of the recording, only the title or a
      // fixed label.
      return markedLine(QStringLiteral("🎙 "), isBlank(block.title)
                                                     ? QStringLiteral("Voice recording")
                                                     : block.title.trimmed());
    case PageBlockKind::equation: {
      // Unlike a code block, an equation without a body prints nothing, even if it has a title.
      // The body is printed as typed, in Courier, and not set as a formula.
      if (isBlank(block.body)) return {};
      PdfElements elements;
      if (!isBlank(block.title)) elements.push_back(text(block.title, 8.5, Look::kSmallCaption));
      elements.push_back(
          shadedBox({text(block.body, 9.5, kPdfBlack, PdfFace::courier)}, PdfInsets::all(9)));
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::embed: {
      if (!hasTarget(block)) return {};
      const QString target = block.links.first();
      // Without a title the target is printed twice, once in bold and once as the smaller link
      // line.
      return {text(isBlank(block.title) ? target : block.title, 10.5, kPdfBlack,
                   PdfFace::helveticaBold),
              text(target, 9, Look::kEmbedLink), PdfSpace{10}};
    }
    case PageBlockKind::profile: {
      // A name or a description is enough; the space of 3 belongs to the description and is added
      // even when the title is blank.
      if (isBlank(block.title) && isBlank(block.body)) return {};
      PdfElements elements;
      if (!isBlank(block.title)) {
        elements.push_back(text(block.title, 16, kPdfBlack, PdfFace::helveticaBold));
      }
      if (!isBlank(block.body)) {
        elements.push_back(PdfSpace{3});
        elements.push_back(body(block.body));
      }
      return withSpace(std::move(elements), 12);
    }
    case PageBlockKind::countdown:
      return countdownElements(block);
  }
  // A kind that no case above handles prints nothing.
  return {};
}

}  // namespace nolvex
