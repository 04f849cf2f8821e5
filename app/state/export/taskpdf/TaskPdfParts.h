#pragma once
// The pieces of the task document: what each page block, chart, signature, form field, canvas
// and board prints, as elements of the page flow or as pages of their own.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/Json.h"
#include "models/page/PageBlock.h"
#include "utils/export/pdf/layout/PdfElements.h"

namespace nolvex {

class PdfPictureCache;
class PdfVectorPainter;
struct Artboard;
struct BoardConnection;
struct BoardItem;
struct CanvasContent;
struct CanvasStroke;
struct ContentFrame;
struct TaskBlock;

// What stands for a page section where a placement block puts it, by the block's kind.
using PdfPlacements = std::map<PageBlockKind, PdfElements>;

// What a block needs besides itself: the mode, the page around it and the document's pictures.
struct PdfBlockScope {
  bool interactive = false;     // questions and signature lines become form fields
  QList<PageBlock> pageBlocks;  // the page's visible top-level blocks
  PdfPlacements placements;
  PdfPictureCache* pictures = nullptr;
};

namespace TaskPdf {

// Texts.
PdfElement text(const QString& text, double size, PdfRgb color = kPdfBlack,
                PdfFace face = PdfFace::helvetica, double lineSpacing = 0);
// A paragraph that stays on one page with the start of what follows it (a caption, a title).
PdfElement keptWithNext(const PdfElement& paragraph);
// The body-text paragraph, 11 with 2 of line spacing, inline markup drawn in its faces.
PdfElement body(const QString& text);
// The text after the last slash or backslash.
QString fileName(const QString& path);
// Whole numbers without decimals, others in their shortest form.
QString num(double value);
// The JSON value of the text, or nothing when it is blank or not JSON.
std::optional<Json> tryDecode(const QString& text);

// Charts and signatures; each list ends with the block's space below, empty when it prints
// nothing.
PdfElements chartCaption(const PageBlock& block);
PdfElements barChartElements(const PageBlock& block);
PdfElements lineChartElements(const PageBlock& block);
PdfElements pieChartElements(const PageBlock& block);
PdfElements progressElements(const PageBlock& block);
PdfElements statsElements(const PageBlock& block);
PdfElements signatureElements(const PageBlock& block, bool interactive);
PdfElements drawnSignatureElements(const PageBlock& block, bool interactive);
PdfElement signatureLine(const QString& name, bool interactive, double width);

// Painters into an area whose origin is its bottom-left corner, y upward.
void paintLine(PdfVectorPainter& painter, double width, double height,
               const QList<PageBlockBar>& bars);
void paintPie(PdfVectorPainter& painter, double width, double height,
              const std::vector<double>& slotValues);
void paintStrokes(PdfVectorPainter& painter, double width, double height,
                  const QList<CanvasStroke>& strokes);

// The form fields of the fillable mode.
PdfElements interactiveQuestionField(const PageBlock& block, const QString& answer);
PdfElement fillableTextBox(const QString& name, bool multiline, const QString& value);
PdfElement fillableChoiceField(const QString& name, const QStringList& options,
                               const QString& value, double width);

// Blocks.
PdfElements pageBlockElements(const PageBlock& block, const PdfBlockScope& scope);
// A picture covering a box of that size, or nothing when the file does not load.
std::optional<PdfElement> pictureElement(PdfPictureCache& pictures, const QString& path,
                                         QSizeF box);

// Figures and artboard pages.
std::optional<QRectF> canvasBounds(const CanvasContent& canvas);
PdfElements canvasFigure(const CanvasContent& canvas, PdfPictureCache& pictures);
void paintStrokesFitted(PdfVectorPainter& painter, double height,
                        const QList<CanvasStroke>& strokes, const QRectF& crop, double scale);
QList<Artboard> artboardsFor(const TaskBlock& task, int page);
PdfFixedPage artboardPage(const TaskBlock& task, const Artboard& artboard, int page,
                          PdfPictureCache& pictures);
PdfElements boardFigure(const std::vector<BoardItem>& items,
                        const std::vector<BoardConnection>& connections, const ContentFrame& frame,
                        PdfPictureCache& pictures);
PdfElement boardCard(const BoardItem& item, double scale, PdfPictureCache& pictures);
PdfFixedPage boardArtboardPage(const Artboard& artboard, const std::vector<BoardItem>& items,
                               const std::vector<BoardConnection>& connections,
                               PdfPictureCache& pictures);

// One page of the task: its label, description, checklist, blocks and canvas figure.
PdfElements taskPageElements(const TaskBlock& task, int page, bool interactive, bool severalPages,
                             PdfPictureCache& pictures);

}  // namespace TaskPdf

}  // namespace nolvex
