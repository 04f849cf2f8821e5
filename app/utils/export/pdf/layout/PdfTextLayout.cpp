/*
 * Breaks a paragraph into lines. Text that needs shaping is handed over whole; the rest is cut
 * into measured tokens, which are gathered into words and fed in order to a line breaker that
 * fills one line at a time. Tokens point to the styles of the paragraph and the breaker points to
 * the tokens, so both must stay in place until the lines are finished. Finished fragments hold
 * their own text and style.
 */
#include "utils/export/pdf/layout/PdfTextLayout.h"

#include <algorithm>
#include <limits>

#include "utils/export/pdf/layout/PdfFontMetrics.h"
#include "utils/export/pdf/layout/PdfLatinText.h"
#include "utils/export/pdf/layout/PdfShapedText.h"

namespace nolvex {
namespace {

// Absorbs rounding in summed widths, so that text laid out in exactly its natural width does not
// wrap.
constexpr double kPdfWidthTolerance = 1e-6;

struct PdfTextToken {
  enum class Kind { word, space, lineFeed };
  Kind kind = Kind::word;
  QString text;
  // Points into the paragraph's spans, so a token must not outlive them.
  const PdfTextStyle* style = nullptr;
  double width = 0;
};

// The paragraph as words (split where the style changes), runs of spaces and line feeds.
std::vector<PdfTextToken> tokenizePdfParagraph(const PdfParagraph& paragraph) {
  std::vector<PdfTextToken> tokens;
  for (const PdfSpan& span : paragraph.spans) {
    const QStringList lines = span.text.split(QLatin1Char('\n'));
    for (qsizetype lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
      // A line feed lies between two parts, so "a\n\nb" splits into "a", "" and "b" and yields two
      // line feeds with no word between them.
      if (lineIndex > 0) {
        tokens.push_back({PdfTextToken::Kind::lineFeed, QString(), &span.style, 0});
      }
      const QString drawn = drawableLatin1(lines.at(lineIndex));
      qsizetype start = 0;
      while (start < drawn.size()) {
        const bool space = drawn.at(start) == QLatin1Char(' ');
        qsizetype end = start;
        while (end < drawn.size() && (drawn.at(end) == QLatin1Char(' ')) == space) ++end;
        const QString text = drawn.mid(start, end - start);
        tokens.push_back({space ? PdfTextToken::Kind::space : PdfTextToken::Kind::word, text,
                          &span.style, pdfTextWidth(span.style, text)});
        start = end;
      }
    }
  }
  return tokens;
}

// Fills current_ and moves it to lines_ when it is done. Spaces wait in pendingSpaces_ until the
// next word shows whether they stay on the line, which keeps them out of the width at a line's
// end.
class PdfLineBreaker {
 public:
  PdfLineBreaker(double maxWidth, int maxLines, const PdfTextStyle* firstStyle)
      : maxWidth_(maxWidth), maxLines_(maxLines), lastStyle_(firstStyle) {}

  // A maxLines of 0 or less sets no limit.
  bool full() const { return maxLines_ > 0 && static_cast<int>(lines_.size()) >= maxLines_; }

  void addSpace(const PdfTextToken& space) {
    pendingSpaces_.push_back(&space);
    lastStyle_ = space.style;
  }

  // Takes a whole word, whose pieces differ in style but must not be parted while it fits on a
  // line. With a width of 100, a cursor at 60, a space of 5 and a word of 40, the sum of 105 is
  // too wide: the line ends at 60, the space is dropped and the word starts the next line at 0.
  void addWord(const std::vector<const PdfTextToken*>& pieces) {
    double wordWidth = 0;
    for (const PdfTextToken* piece : pieces) wordWidth += piece->width;
    double spacesWidth = 0;
    for (const PdfTextToken* space : pendingSpaces_) spacesWidth += space->width;
    const bool lineEmpty = current_.fragments.empty();
    // Spaces that open the paragraph or follow a line feed count as an indent and are kept if the
    // word fits after them.
    const bool keepsSpaces = !lineEmpty || atLineStart_;
    if (keepsSpaces && cursor_ + spacesWidth + wordWidth <= maxWidth_ + kPdfWidthTolerance) {
      for (const PdfTextToken* space : pendingSpaces_)
        append(space->text, *space->style, space->width);
      for (const PdfTextToken* piece : pieces) append(piece->text, *piece->style, piece->width);
    } else {
      if (!lineEmpty) finishLine();
      // The last permitted line has just been closed, so the word is dropped.
      if (full()) return;
      if (wordWidth <= maxWidth_ + kPdfWidthTolerance) {
        for (const PdfTextToken* piece : pieces) append(piece->text, *piece->style, piece->width);
      } else {
        addWordByCharacters(pieces);
      }
    }
    pendingSpaces_.clear();
    atLineStart_ = false;
  }

  void addLineFeed(const PdfTextToken& lineFeed) {
    lastStyle_ = lineFeed.style;
    finishLine();
    atLineStart_ = true;
  }

  // A line feed at the very end adds no empty line: "a\n" gives one line and "a\n\n" gives two.
  std::vector<PdfTextLine> finish() {
    if (!current_.fragments.empty() && !full()) finishLine();
    return std::move(lines_);
  }

 private:
  void addWordByCharacters(const std::vector<const PdfTextToken*>& pieces) {
    for (const PdfTextToken* piece : pieces) {
      for (const QChar character : piece->text) {
        const QString text(character);
        const double width = pdfTextWidth(*piece->style, text);
        // A line takes at least one character even if that is wider than the width; otherwise a
        // narrow width would produce empty lines.
        if (!current_.fragments.empty() && cursor_ + width > maxWidth_ + kPdfWidthTolerance) {
          finishLine();
          if (full()) return;
        }
        append(text, *piece->style, width);
      }
    }
  }

  void append(const QString& text, const PdfTextStyle& style, double width) {
    lastStyle_ = &style;
    // Neighbours of equal style grow one fragment, so spaces and words do not each become one.
    if (!current_.fragments.empty() && current_.fragments.back().style == style) {
      current_.fragments.back().text += text;
      current_.fragments.back().width += width;
    } else {
      current_.fragments.push_back({text, style, cursor_, width});
    }
    cursor_ += width;
    current_.width = cursor_;
    // The tallest style on the line sets its height.
    current_.ascent = std::max(current_.ascent, pdfLineAscent(style.size));
    current_.descent = std::max(current_.descent, pdfLineDescent(style.size));
  }

  void finishLine() {
    if (full()) return;
    // An empty line has no text to measure, so it takes its height from the last style seen, which
    // addLineFeed sets before it ends the line.
    if (current_.fragments.empty() && lastStyle_ != nullptr) {
      current_.ascent = pdfLineAscent(lastStyle_->size);
      current_.descent = pdfLineDescent(lastStyle_->size);
    }
    lines_.push_back(std::move(current_));
    current_ = PdfTextLine{};
    cursor_ = 0;
    pendingSpaces_.clear();
  }

  double maxWidth_;
  int maxLines_;
  const PdfTextStyle* lastStyle_;
  std::vector<PdfTextLine> lines_;
  PdfTextLine current_;
  double cursor_ = 0;
  std::vector<const PdfTextToken*> pendingSpaces_;
  bool atLineStart_ = true;  // at the start of the paragraph or after a line feed
};

}  // namespace

std::vector<PdfTextLine> breakPdfParagraph(const PdfParagraph& paragraph, double width) {
  // Also guards the call to front() below.
  if (paragraph.spans.empty()) return {};
  if (pdfParagraphNeedsShaping(paragraph)) return shapePdfParagraph(paragraph, width);
  const std::vector<PdfTextToken> tokens = tokenizePdfParagraph(paragraph);
  PdfLineBreaker breaker(width, paragraph.maxLines, &paragraph.spans.front().style);
  // Pieces gather here across spans until a space or line feed, so a word that turns bold halfway
  // is still placed as one.
  std::vector<const PdfTextToken*> word;
  const auto flushWord = [&] {
    if (!word.empty()) breaker.addWord(word);
    word.clear();
  };
  for (const PdfTextToken& token : tokens) {
    // Text past the last permitted line is left out without a mark.
    if (breaker.full()) break;
    switch (token.kind) {
      case PdfTextToken::Kind::word:
        word.push_back(&token);
        break;
      case PdfTextToken::Kind::space:
        flushWord();
        breaker.addSpace(token);
        break;
      case PdfTextToken::Kind::lineFeed:
        flushWord();
        breaker.addLineFeed(token);
        break;
    }
  }
  flushWord();
  return breaker.finish();
}

// Breaks with an endless width, so only line feeds start new lines.
double pdfParagraphNaturalWidth(const PdfParagraph& paragraph) {
  double widest = 0;
  for (const PdfTextLine& line :
       breakPdfParagraph(paragraph, std::numeric_limits<double>::infinity())) {
    widest = std::max(widest, line.width);
  }
  return widest;
}

}  // namespace nolvex
