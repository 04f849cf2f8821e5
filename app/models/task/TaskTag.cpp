/*
 * Brings tags to one normal form and stores them as a JSON list. Typed text, stored text and lists
 * about to be written all go through clean, which normalises every entry before it looks for
 * repeats, so "Work" and "work" count as one tag.
 */
#include "models/task/TaskTag.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/Json.h"

namespace nolvex {

namespace {

// Stored tags are already in normal form; telling so is far cheaper than the replacements.
bool isNormalTag(const QString& text) {
  if (text.isEmpty() || text.size() > TaskTag::kMaxLength) return false;
  if (text.front() == QLatin1Char('-') || text.back() == QLatin1Char('-')) return false;
  QChar previous;
  for (const QChar c : text) {
    const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                         (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    // The previous character starts out null, so the first one cannot be taken for a double
    // hyphen.
    if (!allowed || (c == QLatin1Char('-') && previous == QLatin1Char('-'))) return false;
    previous = c;
  }
  return true;
}

}  // namespace

QString TaskTag::normalize(const QString& text) {
  if (isNormalTag(text)) return text;
  static const QRegularExpression kOutside(QStringLiteral("[^a-z0-9\\-_ \\s]"));
  static const QRegularExpression kGaps(QStringLiteral("[\\s_]+"));
  static const QRegularExpression kHyphens(QStringLiteral("-{2,}"));
  static const QRegularExpression kEnds(QStringLiteral("^-+|-+$"));
  // The order of the steps matters: foreign characters become blanks, runs of blanks and
  // underscores become hyphens, and only then are hyphens merged and trimmed from the ends.
  // "Deep_Work!! (v2)" turns into "deep_work", four blanks, "v2" and a blank, then
  // "deep-work-v2-", and ends as "deep-work-v2".
  QString tag = text.trimmed().toLower();
  tag.replace(kOutside, QStringLiteral(" "));
  tag.replace(kGaps, QStringLiteral("-"));
  tag.replace(kHyphens, QStringLiteral("-"));
  tag.remove(kEnds);
  return tag.left(kMaxLength);
}

QStringList TaskTag::clean(const QStringList& texts) {
  QStringList tags;
  for (const QString& text : texts) {
    const QString tag = normalize(text);
    if (!tag.isEmpty() && !tags.contains(tag)) tags.append(tag);
  }
  std::sort(tags.begin(), tags.end());
  return tags;
}

QStringList TaskTag::parseInput(const QString& text) {
  static const QRegularExpression kSeparators(QStringLiteral("[,\\r\\n]"));
  // A Windows line break is split twice and leaves an empty piece between its two characters,
  // which clean drops.
  return clean(text.split(kSeparators));
}

QStringList TaskTag::decode(const QString& text) {
  if (text.isEmpty()) return {};
  const Json list = parseJson(text);
  if (!list.is_array()) return {};
  QStringList texts;
  for (const Json& element : list) {
    // The type is tested first because get_ref fails on an element that is not a string.
    if (element.is_string()) texts.append(fromUtf8(element.get_ref<const std::string&>()));
  }
  return clean(texts);
}

QString TaskTag::encode(const QStringList& texts) {
  Json list = Json::array();
  for (const QString& tag : clean(texts)) list.push_back(toUtf8(tag));
  return dumpJson(list);
}

}  // namespace nolvex
