#pragma once
// The size painted text is drawn at: what a painter asks for, with the small-text lift in force
// (the touch preset) applied, so that text a view paints grows with the widgets' own.

class QFont;

namespace nolvex {

// Whether the window is in the touch preset and small text is lifted (SmallTextLift sets it).
bool smallTextLifted();
void setSmallTextLifted(bool lifted);

// The pixel size shown for text asked for at that size: below 17 px lifted while in force.
double liftedTextPixels(double pixels);

// What a painter calls in place of QFont::setPixelSize and QFont::setPointSizeF: the font at the
// size shown. A lifted size keeps its fraction (it goes in as points).
void setLiftedPixelSize(QFont& font, int pixels);
void setLiftedPointSize(QFont& font, double points);
// The font at its size as shown: for a font made once and painted later, or shared with a widget
// that the lift of widgets' fonts reaches by itself.
QFont liftedFont(QFont font);

}  // namespace nolvex
