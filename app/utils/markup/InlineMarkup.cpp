/*
 * Reads inline markers into styled runs by recursion. scan gathers plain characters in a buffer;
 * when a marker has a later match, it flushes the buffer and scans the text between the two with
 * one more flag set. merged then joins neighbours of equal style, and hasInlineMarkup runs the
 * same parse, so the two public answers agree.
 */
#include "utils/markup/InlineMarkup.h"

#include <QStringView>
#include <algorithm>
#include <array>

namespace nolvex {
namespace {

struct Marker {
  QStringView text;
  MarkupStyleChange flag;
};

// Tried in this order at each position.
const std::array<Marker, 4> kMarkers{{{u"**", {.bold = true}},
                                      {u"~~", {.strike = true}},
                                      {u"`", {.code = true}},
                                      {u"_", {.italic = true}}}};

const Marker* markerAt(QStringView text, qsizetype i) {
  for (const Marker& marker : kMarkers) {
    if (text.mid(i).startsWith(marker.text)) return &marker;
  }
  return nullptr;
}

// Appends the runs of text read with the given style; a marker closes at its next occurrence.
void scan(QStringView text, const MarkupStyle& style, QList<MarkupSpan>& out) {
  QString buffer;
  const auto flush = [&] {
    if (!buffer.isEmpty()) out.append({buffer, style});
    buffer.clear();
  };
  qsizetype i = 0;
  while (i < text.size()) {
    // Inside code no marker is looked up, so "`a_b_`" keeps its underscores.
    const Marker* marker = style.code ? nullptr : markerAt(text, i);
    const qsizetype length = marker ? marker->text.size() : 0;
    const qsizetype close = marker ? text.indexOf(marker->text, i + length) : -1;
    if (close < 0) {
      // An opener without a closer is plain text and goes out one character at a time.
      buffer += text[i++];
    } else if (close == i + length) {
      // Nothing lies between the two markers: the first is kept as text and the second may still
      // open a run.
      buffer += marker->text;
      i += length;
    } else {
      flush();
      scan(text.mid(i + length, close - i - length), style.copyWith(marker->flag), out);
      i = close + length;
    }
  }
  flush();
}

// Needed because "**a****b**" leaves scan as two bold spans, "a" and "b"; here they become one
// "ab".
QList<MarkupSpan> merged(const QList<MarkupSpan>& spans) {
  QList<MarkupSpan> result;
  for (const MarkupSpan& span : spans) {
    if (span.text.isEmpty()) continue;
    if (!result.isEmpty() && result.last().style == span.style) {
      result.last().text += span.text;
    } else {
      result.append(span);
    }
  }
  return result;
}

}  // namespace

QList<MarkupSpan> parseInline(const QString& text) {
  QList<MarkupSpan> spans;
  scan(text, MarkupStyle{}, spans);
  return merged(spans);
}

bool hasInlineMarkup(const QString& text) {
  const QList<MarkupSpan> spans = parseInline(text);
  return std::any_of(spans.begin(), spans.end(),
                     [](const MarkupSpan& span) { return span.style.any(); });
}

}  // namespace nolvex
