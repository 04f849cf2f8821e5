/*
 * Turns markup text into styled runs, line by line. renderMarkup splits at line breaks and hands
 * each line to renderMarkupLine, which takes off a heading or list prefix and passes the rest to
 * appendInline for the inline forms. The same path serves editing and preview: showMarkers decides
 * whether marker runs are added and whether list prefixes are swapped for glyphs. Styles start in
 * lineStyles and are copied and adjusted on the way down, so a run carries the whole look of its
 * line.
 */
#include "utils/markup/LiveMarkup.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <cmath>

#include "utils/markup/LinePrefix.h"

namespace nolvex {
namespace {

constexpr int kBold = 700;
constexpr double kLineHeight = 1.5;
constexpr double kHeadingLineHeight = 1.3;
constexpr double kMarkerOpacity = 0.55;
constexpr double kQuoteTowardsMuted = 0.35;
constexpr double kCodeScale = 0.92;
constexpr std::array<double, 3> kHeadingScale{22.0 / 13, 18.0 / 13, 15.0 / 13};
const QString kCodeFamily = QStringLiteral("JetBrainsMono");

quint32 withOpacity(quint32 argb, double opacity) {
  const auto alpha = static_cast<quint32>(std::lround((argb >> 24) * opacity));
  return (alpha << 24) | (argb & 0x00FFFFFF);
}

// Blends the four bytes separately, alpha included; t = 0 gives from and t = 1 gives to. Black
// towards 0xFF808080 at 0.35 gives 128 * 0.35 = 44.8, rounded to 45, so 0xFF2D2D2D.
quint32 mixed(quint32 from, quint32 to, double t) {
  quint32 result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    result |= static_cast<quint32>(std::lround(a + (b - a) * t)) << shift;
  }
  return result;
}

// The two styles every line starts from.
struct LineStyles {
  RunStyle base;
  RunStyle marker;
};

// The look overrides colour, size, family and line height; weight, background, italic and
// strike-through of the given style survive into both results. The marker style is copied after
// those changes and differs in colour alone.
LineStyles lineStyles(const MarkupLook& look, const RunStyle& given) {
  LineStyles styles;
  styles.base = given;
  styles.base.color = look.text;
  styles.base.fontSize = look.fontSize;
  styles.base.fontFamily = look.fontFamily;
  styles.base.lineHeight = kLineHeight;
  styles.marker = styles.base;
  styles.marker.color = withOpacity(look.muted, kMarkerOpacity);
  return styles;
}

// An inline form: its marker length and how it styles its content.
enum class InlineForm { bold, strike, highlight, code, italic };
// Indexed by InlineForm, so the order here, in the enum and of the capture groups in appendInline
// must stay the same.
constexpr std::array<qsizetype, 5> kMarkerLength{2, 2, 2, 1, 1};

RunStyle contentStyle(InlineForm form, RunStyle style, const MarkupLook& look) {
  switch (form) {
    case InlineForm::bold:
      style.fontWeight = kBold;
      break;
    case InlineForm::strike:
      style.strikeThrough = true;
      break;
    case InlineForm::highlight:
      style.background = look.highlight;
      break;
    case InlineForm::code:
      // Scales the size of the surrounding run, so code in a heading stays in proportion to the
      // heading.
      style.fontSize = kCodeScale * style.fontSize.value_or(look.fontSize);
      style.fontFamily = kCodeFamily;
      style.background = look.codeFill;
      break;
    case InlineForm::italic:
      style.italic = true;
      break;
  }
  return style;
}

// Drops empty text, so callers can pass the gap between two adjacent forms without checking it.
void appendRun(QList<StyledRun>& runs, QStringView text, const RunStyle& style) {
  if (!text.isEmpty()) runs.append({text.toString(), style});
}

// Splits the body at the matched forms and emits the plain text between them in bodyStyle. The
// content of a form is one run and is not searched again: in "**a *b* c**" the inner stars stay as
// text. The single-star form refuses a word character outside its stars and a space just inside
// them, so "2*3*4" stays plain.
void appendInline(QList<StyledRun>& runs, QStringView body, const RunStyle& bodyStyle,
                  RunStyle markerStyle, const MarkupLook& look, bool showMarkers) {
  // One search per line; each form's content is the shortest that lets it close.
  static const QRegularExpression forms(
      QStringLiteral("\\*\\*(.+?)\\*\\*|~~(.+?)~~|==(.+?)==|`([^`]+?)`|(?<![*\\w])\\*(?!\\s)(.+?)(?"
                     "<!\\s)\\*(?![*\\w])"));
  // Markers take the size of their line, which matters in headings, where the passed style still
  // has the normal size.
  markerStyle.fontSize = bodyStyle.fontSize;
  const QString subject = body.toString();
  qsizetype cursor = 0;
  auto matches = forms.globalMatch(subject);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    // A match fills exactly one of the five groups and the others report -1, so the search ends at
    // the form that matched. "==x==" fills group 3, which gives highlight and a marker length of
    // 2.
    int group = 1;
    while (match.capturedStart(group) < 0) ++group;
    const auto form = static_cast<InlineForm>(group - 1);
    const qsizetype marker = kMarkerLength[group - 1];
    // Match positions index body too, because subject is a copy of it with the same offsets.
    appendRun(runs, body.mid(cursor, match.capturedStart() - cursor), bodyStyle);
    if (showMarkers) appendRun(runs, body.mid(match.capturedStart(), marker), markerStyle);
    appendRun(runs, match.capturedView(group), contentStyle(form, bodyStyle, look));
    if (showMarkers) appendRun(runs, body.mid(match.capturedEnd() - marker, marker), markerStyle);
    cursor = match.capturedEnd();
  }
  appendRun(runs, body.mid(cursor), bodyStyle);
}

// A list or quote line: its prefix as drawn and the style of the rest of the line.
struct ListLine {
  QString shownPrefix;
  RunStyle body;
};

// Starts from the prefix as typed and replaces it for preview. A "number" prefix has no branch, so
// "12. " is drawn as typed in both modes.
ListLine listLine(const LinePrefix& prefix, QStringView typed, const LineStyles& styles,
                  const MarkupLook& look, bool showMarkers) {
  ListLine line{typed.toString(), styles.base};
  if (prefix.kind == u"todo") {
    if (prefix.checked) {
      line.body.color = look.muted;
      line.body.strikeThrough = true;
    }
    if (!showMarkers)
      line.shownPrefix = prefix.checked ? QStringLiteral("\u2611 ") : QStringLiteral("\u2610 ");
  } else if (prefix.kind == u"bullet") {
    if (!showMarkers) line.shownPrefix = QStringLiteral("\u2022  ");
  } else if (prefix.kind == u"quote") {
    line.body.italic = true;
    line.body.color = mixed(look.text, look.muted, kQuoteTowardsMuted);
    if (!showMarkers) line.shownPrefix = QStringLiteral("\u2503 ");
  }
  return line;
}

}  // namespace

// A heading is tried first and ends the work, so in "## - a" the "- " is drawn as plain heading
// text.
QList<StyledRun> renderMarkupLine(QStringView line, const MarkupLook& look, bool showMarkers,
                                  const RunStyle& base) {
  const LineStyles styles = lineStyles(look, base);
  QList<StyledRun> runs;
  if (const int level = headingLevelOf(line)) {
    RunStyle body = styles.base;
    body.fontWeight = kBold;
    body.lineHeight = kHeadingLineHeight;
    // Levels start at 1 and the array at 0; with a font size of 13 the three levels come out at
    // 22, 18 and 15.
    body.fontSize = look.fontSize * kHeadingScale[level - 1];
    if (showMarkers) {
      RunStyle marker = styles.marker;
      marker.fontSize = body.fontSize;
      appendRun(runs, line.left(level + 1), marker);
    }
    appendInline(runs, line.mid(level + 1), body, styles.marker, look, showMarkers);
    return runs;
  }
  const LinePrefix prefix = linePrefixOf(line);
  if (prefix.length > 0) {
    const ListLine list = listLine(prefix, line.left(prefix.length), styles, look, showMarkers);
    RunStyle prefixStyle = styles.base;
    prefixStyle.color = look.accent;
    prefixStyle.fontWeight = kBold;
    appendRun(runs, list.shownPrefix, prefixStyle);
    appendInline(runs, line.mid(prefix.length), list.body, styles.marker, look, showMarkers);
    return runs;
  }
  appendInline(runs, line, styles.base, styles.marker, look, showMarkers);
  return runs;
}

StyledText renderMarkup(const QString& text, const MarkupLook& look, bool showMarkers,
                        const RunStyle& base) {
  StyledText result;
  result.style = lineStyles(look, base).base;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // split removes the line breaks, so they are put back as runs of their own between lines; an
    // empty line adds no other run.
    if (i > 0) result.runs.append({QStringLiteral("\n"), result.style});
    result.runs.append(renderMarkupLine(lines[i], look, showMarkers, base));
  }
  return result;
}

}  // namespace nolvex
