/*
 * Shows one file by its path, choosing a body widget from the preview kind that FilePreviews
 * reports. The constructor does all the work: it checks that the file exists, adds the name line,
 * works out the height left for the body and creates exactly one body. The gone_ flag set on the
 * way then steers sizeHint, which gives a fixed height for a present file and the note's own
 * height for a missing one.
 */
#include "widgets/palette/FileViewer.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/shell/FilePreviews.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/FileViewerBodies.h"
#include "widgets/palette/FilesSheetStyle.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {
namespace {

// The name line over the body: one line, bold, cut with an ellipsis to its width.
class ViewerNameLine final : public QLabel {
 public:
  ViewerNameLine(const QString& name, QWidget* parent) : QLabel(parent), name_(name) {
    setObjectName(QStringLiteral("ViewerName"));
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setText(name_);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Starts from the kept full name at each resize, since the label's own text may already be
    // cut.
    setText(fontMetrics().elidedText(name_, Qt::ElideRight, width()));
  }

 private:
  QString name_;
};

}  // namespace

FileViewer::FileViewer(Container& container, const QString& path, QWidget* parent)
    : QWidget(parent), path_(path) {
  setObjectName(QStringLiteral("FileViewer"));
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const QFileInfo info(path);
  // Returns before any fixed height is set, so gone_ has to be set here for sizeHint to follow the
  // note.
  if (!info.exists()) {
    gone_ = true;
    column->setContentsMargins(0, 0, 0, 0);
    body_ = new ViewerNote(QStringLiteral("That file is not on this machine any more."), colors,
                           this);
    column->addWidget(body_);
    return;
  }
  column->setContentsMargins(PaletteMetrics::kSheetPadX, 14, PaletteMetrics::kSheetPadX, 14);
  column->setSpacing(0);
  auto* name = new ViewerNameLine(info.fileName(), this);
  QFont bold = name->font();
  bold.setPixelSize(FilesSheetStyle::kViewerNamePx);
  bold.setWeight(QFont::Bold);
  name->setFont(bold);
  name->setStyleSheet(
      QStringLiteral("color: %1;").arg(QColor::fromRgba(colors.text).name(QColor::HexArgb)));
  column->addWidget(name);
  column->addSpacing(FilesSheetStyle::kViewerNameGap);
  // Measured after the name's font is set, because its height depends on it. With a view height of
  // 500, a name of 20 and a gap of 10, the body would get 470.
  const int bodyHeight = FilesSheetStyle::kViewerHeight - name->sizeHint().height() -
                         FilesSheetStyle::kViewerNameGap;
  switch (FilePreviews::of(path)) {
    case PreviewKind::Image:
      body_ = new ViewerImage(
          path, QSize(PaletteMetrics::kCardMaxWidth - 2 * PaletteMetrics::kSheetPadX, bodyHeight),
          colors, this);
      break;
    case PreviewKind::Video:
      body_ = new ViewerVideo(container, path, colors, this);
      break;
    case PreviewKind::Audio:
      body_ = new ViewerAudio(container, path, colors, this);
      break;
    case PreviewKind::Text:
      body_ = new ViewerText(path, ViewerText::Source::text, colors, this);
      break;
    case PreviewKind::PdfText:
      body_ = new ViewerText(path, ViewerText::Source::pdf, colors, this);
      break;
    case PreviewKind::None:
      body_ = new ViewerNote(FilePreviews::cannotShow(info.size(), path), colors, this);
      break;
  }
  // body_ is used unchecked from here on, so a kind added to the switch must create one too.
  body_->setFixedHeight(bodyHeight);
  column->addWidget(body_);
}

// The margins come on top of the view height: 14 above and 14 below make a present file's view
// kViewerHeight + 28 high.
QSize FileViewer::sizeHint() const {
  const QMargins margins = layout()->contentsMargins();
  return {PaletteMetrics::kCardMaxWidth,
          gone_ ? QWidget::sizeHint().height()
                : FilesSheetStyle::kViewerHeight + margins.top() + margins.bottom()};
}

}  // namespace nolvex
