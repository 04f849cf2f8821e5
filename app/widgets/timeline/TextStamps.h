#pragma once
// Laid-out one-line texts kept between paints, so a frame of many blocks does not shape the same
// titles again; a text cut to its width ends in an ellipsis. Each text is shaped once: whether it
// fits, and where an ellipsis cuts it, follow from its measured graphemes at any width, so a zoom
// that changes every block's width reuses the laid-out texts.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <optional>
#include <vector>

namespace nolvex {

class TextStamps {
 public:
  // The text in that font, elided to maxWidth logical pixels (counted in whole pixels) as the
  // toolkit elides it.
  const QStaticText& stamp(const QString& text, const QFont& font, double maxWidth);
  int size() const { return static_cast<int>(measured_.size() + cut_.size() + olderCut_.size()); }
  // How often a text was laid out afresh.
  int layouts() const { return layouts_; }

 private:
  struct Key {
    int font;
    int cut;  // characters kept before the ellipsis, -1 for the whole text, or a width
    QString text;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.font, key.cut, key.text);
  }
  // Where the ellipsis goes for a given width: after the graphemes whose widths, added up, stay
  // short of the width left beside the ellipsis.
  struct Graphemes {
    std::vector<int> starts;   // character index of each grapheme
    std::vector<double> ends;  // x where each grapheme ends, in the shaped line
    double ellipsis;
  };
  struct Measured {
    QStaticText whole;
    double advance;
    std::optional<Graphemes> graphemes;  // none for text whose cut the toolkit works out itself
  };

  static constexpr int kMaxMeasured = 16384;
  static constexpr int kMaxCut = 8192;

  int fontIndex(const QFont& font);
  QStaticText laidOut(const QString& text, const QFont& font);
  static std::optional<Graphemes> graphemesOf(const QString& text, const QFont& font);
  const QStaticText& cut(const Key& key, const QString& shown, const QFont& font);

  std::vector<QFont> fonts_;
  QHash<Key, Measured> measured_;
  // Cuts of the current generation, and of the one before: a full generation becomes the older
  // one, so the cuts a zoom keeps coming back to are not all dropped at once.
  QHash<Key, QStaticText> cut_;
  QHash<Key, QStaticText> olderCut_;
  int layouts_ = 0;
};

}  // namespace nolvex
