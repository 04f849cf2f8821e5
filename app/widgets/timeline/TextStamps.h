#pragma once
// Laid-out one-line texts kept between paints, so a frame of many blocks does not shape the same
// titles again; a text cut to its width ends in an ellipsis.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

namespace nolvex {

class TextStamps {
 public:
  // The text in that font, elided to maxWidth logical pixels.
  const QStaticText& stamp(const QString& text, const QFont& font, double maxWidth);
  int size() const { return static_cast<int>(stamps_.size()); }

 private:
  static constexpr int kMaxStamps = 4096;
  QHash<QString, QStaticText> stamps_;
};

}  // namespace nolvex
