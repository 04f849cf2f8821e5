#pragma once
// Paint helpers the page blocks editor's views share: their fonts, the theme's colours and the
// MIME type a dragged block travels under.

#include <QFont>
#include <QString>

namespace nolvex {

class Container;
struct TarpinColors;

// The private MIME type of a dragged page block; the data is the block's id in UTF-8.
inline const QString kBlockDragMime = QStringLiteral("application/x-nolvex-page-block-id");

// The interface font at that logical size, weight and letter spacing, for a widget to show: the
// lift of widgets' fonts reaches it by itself.
QFont blockFont(double size, QFont::Weight weight = QFont::Normal, double letterSpacing = 0);
// The same font for text a view paints or measures for its painting: at its size as shown, with
// the small-text lift in force.
QFont paintedBlockFont(double size, QFont::Weight weight = QFont::Normal,
                       double letterSpacing = 0);
const TarpinColors& blockColors(Container& container);

}  // namespace nolvex
