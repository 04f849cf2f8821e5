#pragma once
// Laid-out one-line texts kept between paints, so a frame of many blocks does not shape the same
// titles again; a text cut to its width ends in an ellipsis. Each text is shaped once: whether it
// fits, and where an ellipsis cuts it, follow from its measured graphemes at any width, and a cut
// is drawn from the whole text's glyphs and an ellipsis shaped once per grapheme before it, so a
// zoom that changes every block's width shapes almost nothing.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/timeline/TextStamp.h"

class QTextLayout;

namespace nolvex {

class TextStamps {
 public:
  // The text in that font, elided to maxWidth logical pixels (counted in whole pixels) as the
  // toolkit elides it.
  const TextStamp& stamp(const QString& text, const QFont& font, double maxWidth);
  int size() const { return static_cast<int>(measured_.size() + cut_.size() + olderCut_.size()); }
  // How often a text was laid out (shaped) afresh.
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
    std::shared_ptr<const QTextLayout> shaped;  // the whole text on one line
    int glyphs;                                 // in that line
  };
  // The ellipsis as shaped after a grapheme: its glyph placed from that grapheme's start.
  struct EllipsisAfter {
    QGlyphRun glyph;
    double end;  // where the ellipsis ends, from that grapheme's start
    double ascent;
  };
  struct Measured {
    TextStamp whole;
    double advance;
    std::optional<Graphemes> graphemes;  // none for text whose cut the toolkit works out itself
    // The cut last asked of this text, so that a title cut as in the frame before is found
    // without looking its cut up again; `lastCutKey` as in the cut's key, none before the first.
    std::optional<int> lastCutKey;
    TextStamp lastCut;
  };

  static constexpr int kMaxMeasured = 16384;
  static constexpr int kMaxCut = 8192;

  int fontIndex(const QFont& font);
  TextStamp laidOut(const QString& text, const QFont& font);
  static std::optional<Graphemes> graphemesOf(const QString& text, const QFont& font);
  const EllipsisAfter& ellipsisAfter(int fontKey, const QString& grapheme, const QFont& font);
  // The first `first` graphemes from the shaped text and an ellipsis; none where a glyph spans
  // the cut, so that the shortened text shapes differently.
  std::optional<TextStamp> glyphCut(const QString& text, const Graphemes& g, size_t first,
                                    int fontKey, const QFont& font);
  const TextStamp* keptCut(const Key& key);
  const TextStamp& keepCut(const Key& key, TextStamp stamp);
  // The cut of `measured`'s text under `key`: the one it holds from last time, or a kept one, or
  // one made by `make` and kept.
  template <typename Make>
  const TextStamp& cutOf(Measured& measured, const Key& key, Make make);

  std::vector<QFont> fonts_;
  QHash<Key, Measured> measured_;
  // Cuts of the current generation, and of the one before: a full generation becomes the older
  // one, so the cuts a zoom keeps coming back to are not all dropped at once.
  QHash<Key, TextStamp> cut_;
  QHash<Key, TextStamp> olderCut_;
  QHash<Key, EllipsisAfter> ellipses_;
  int layouts_ = 0;
};

}  // namespace nolvex
