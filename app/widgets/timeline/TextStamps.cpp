#include "widgets/timeline/TextStamps.h"

#include <QFontMetricsF>
#include <cmath>

namespace nolvex {

const QStaticText& TextStamps::stamp(const QString& text, const QFont& font, double maxWidth) {
  const int width = static_cast<int>(std::floor(std::max(maxWidth, 0.0)));
  const QString key =
      font.key() + QLatin1Char('\x1f') + QString::number(width) + QLatin1Char('\x1f') + text;
  if (auto found = stamps_.find(key); found != stamps_.end()) return *found;
  if (stamps_.size() >= kMaxStamps) stamps_.clear();
  QStaticText laid(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font);
  return *stamps_.insert(key, laid);
}

}  // namespace nolvex
