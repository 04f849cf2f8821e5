#pragma once
// Fills a read-only text document with the preview of live markup: markers hidden, styles kept.

#include <QString>
#include <QTextDocument>

#include "utils/markup/MarkupLook.h"

namespace nolvex {

// Replaces the document's content; the user's text goes in as plain text with formats, never
// interpreted as HTML.
void buildMarkupPreview(QTextDocument& document, const QString& text, const MarkupLook& look);

}  // namespace nolvex
