#pragma once
// What the task document tests share: blocks laid out alone in the document's flow, task rows
// with pages, canvases and boards, picture files, and lookups in layout dumps.

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/Json.h"
#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"
#include "models/page/PageBlock.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/layout/PdfPictureCache.h"

namespace nolvex::testing {

// The elements in a flow with the task document's margins, laid out and dumped.
Json taskFlowLayout(const PdfElements& elements);
// One block printed alone on a page; its dump's first page.
Json blockPage(const PageBlock& block, bool interactive = false);
PdfElements blockElements(const PageBlock& block, bool interactive = false);

PageBlock pageBlock(PageBlockKind kind, const QString& id = QStringLiteral("b"));

// A task row with the fields the document reads; no pages, board or canvas.
TaskBlock documentTask(const QString& title = QStringLiteral("Plan"));
BoardItem boardItem(const QString& id, const QString& kind, QRectF rect,
                    const QString& content = {}, const QString& label = {});
BoardConnection boardConnection(const QString& from, const QString& to);

// Dumped items of a kind whose "tag" is the given one.
std::vector<Json> taggedItems(const Json& page, const std::string& kind, const std::string& tag);
// The texts of the dumped text items of a page, in drawing order.
std::vector<std::string> dumpedTexts(const Json& page);
bool hasText(const Json& page, const std::string& text);

// A picture file of the image in the folder; its path.
QString writePicture(const QTemporaryDir& folder, const QString& name, const QImage& image,
                     const char* format = "PNG");

}  // namespace nolvex::testing
