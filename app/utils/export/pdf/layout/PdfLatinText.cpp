/*
 * Turns text into forms that fonts can draw, and lists the characters beyond Latin-1. Folding
 * works on single UTF-16 units through a small table; the other functions walk code points through
 * one shared helper, so that a surrogate pair is handled as one character. Each function returns a
 * new value and leaves its input alone.
 */
#include "utils/export/pdf/layout/PdfLatinText.h"

#include <QSet>
#include <algorithm>

namespace nolvex {
namespace {

struct LatinFold {
  char16_t from;
  const char* to;
};

constexpr LatinFold kLatinFolds[] = {
    {u'\u2013', "-"},  {u'\u2014', "-"},   {u'\u2018', "'"}, {u'\u2019', "'"}, {u'\u201C', "\""},
    {u'\u201D', "\""}, {u'\u2026', "..."}, {u'\u00B7', "-"}, {u'\u2605', "*"}, {u'\u2606', "*"},
};

// Returns null when the unit has no fold, which tells the caller to keep the character.
const char* latinFoldOf(char16_t unit) {
  for (const LatinFold& fold : kLatinFolds) {
    if (fold.from == unit) return fold.to;
  }
  return nullptr;
}

// Calls visit(codePoint, index, units) for each code point, a surrogate pair joined into one.
template <class Visit>
void forEachCodePoint(const QString& text, Visit&& visit) {
  const qsizetype length = text.size();
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t unit = text.at(i).unicode();
    // The bound is checked before the next unit is read, so a high surrogate at the end of the
    // text is visited alone, with units 1.
    if (QChar::isHighSurrogate(unit) && i + 1 < length &&
        QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      const char16_t low = text.at(i + 1).unicode();
      visit(QChar::surrogateToUcs4(unit, low), i, qsizetype{2});
      ++i;
    } else {
      visit(static_cast<char32_t>(unit), i, qsizetype{1});
    }
  }
}

bool isControlCode(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

QString latinFolded(const QString& text) {
  QString folded;
  folded.reserve(text.size());
  for (const QChar character : text) {
    if (const char* replacement = latinFoldOf(character.unicode())) {
      folded += QLatin1String(replacement);
    } else {
      folded += character;
    }
  }
  return folded;
}

QStringList charactersAboveLatin1(const QString& text) {
  QStringList found;
  QSet<char32_t> seen;
  forEachCodePoint(text, [&](char32_t code, qsizetype index, qsizetype units) {
    // Repeats are found by code point, but the slice appended below takes both units of a pair.
    if (code <= 0xFF || seen.contains(code)) return;
    seen.insert(code);
    found.append(text.mid(index, units));
  });
  return found;
}

QString drawableLatin1(const QString& text) {
  const bool allDrawable = std::all_of(text.cbegin(), text.cend(), [](QChar character) {
    return character.unicode() <= 0xFF && !isControlCode(character.unicode());
  });
  if (allDrawable) return text;
  QString drawn;
  drawn.reserve(text.size());
  forEachCodePoint(text, [&](char32_t code, qsizetype, qsizetype) {
    if (code > 0xFF) {
      // A pair arrives as one code, so it leaves one space, not two. A tab is dropped without a
      // space: "a\tb" becomes "ab".
      drawn += QLatin1Char(' ');
    } else if (!isControlCode(code)) {
      drawn += QChar(static_cast<char16_t>(code));
    }
  });
  return drawn;
}

QString shapableText(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  forEachCodePoint(text, [&](char32_t code, qsizetype index, qsizetype units) {
    // A joined pair has a code above the surrogate range, so only an unpaired half can match here.
    if (units == 1 && QChar::isSurrogate(code)) {
      kept += QLatin1Char(' ');
    } else if (!isControlCode(code)) {
      kept += QStringView(text).mid(index, units);
    }
  });
  return kept;
}

}  // namespace nolvex
