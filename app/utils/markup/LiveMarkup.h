#pragma once
// The live reading of markup: headings, list lines and "**", "~~", "==", backtick and "*" runs.

#include <QList>
#include <QString>
#include <QStringView>

#include "utils/markup/MarkupLook.h"
#include "utils/markup/StyledText.h"

namespace nolvex {

// The runs of a whole text. With markers shown (editing) the runs spell the text exactly; with
// them hidden (preview) headings lose their "#", list prefixes become glyphs and inline markers
// vanish.
StyledText renderMarkup(const QString& text, const MarkupLook& look, bool showMarkers,
                        const RunStyle& base = {});

// The runs of one line (no line break in it), as renderMarkup draws that line.
QList<StyledRun> renderMarkupLine(QStringView line, const MarkupLook& look, bool showMarkers,
                                  const RunStyle& base = {});

}  // namespace nolvex
