/*
 * Builds one row for a stored file and turns mouse input on it into the caller's callbacks. The
 * constructor takes over the file and the callbacks, then lays out the icon, two elided lines and
 * the buttons from those members. Whether the file's bytes value is set decides the colours, the
 * cursor, the reveal button, the click and the hover tint alike. The constructor settles this once
 * for the parts it builds, while the mouse and paint handlers ask again each time.
 */
#include "widgets/palette/FileRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "models/task/StoredFileFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/FilesSheetStyle.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/SheetIconButton.h"

namespace nolvex {
namespace {

// Elides a one-line label to its width whenever it is laid out.
class ElidedFileLine final : public QLabel {
 public:
  ElidedFileLine(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {}
  const QString& full() const { return full_; }

 protected:
  // Cuts from full_ rather than from the text on show, so a name shortened in a narrow row gets
  // its end back when the row widens.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
  }

 private:
  QString full_;
};

ElidedFileLine* elidedFileLine(const QString& text, int px, QRgb color, QWidget* parent) {
  auto* label = new ElidedFileLine(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(color).name(QColor::HexArgb)));
  label->setText(text);
  // With its width hint ignored, a long name cannot force the row wider; the layout decides the
  // width and resizeEvent cuts the text to it.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace

// The parameters file and actions are moved from here, so the body must read file_ and actions_
// instead.
FileRow::FileRow(Container& container, StoredFile file, const TarpinColors& colors,
                 FileRowActions actions, QWidget* parent)
    : QWidget(parent), file_(std::move(file)), colors_(colors), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("FileRow"));
  setMouseTracking(true);
  setFixedHeight(FilesSheetStyle::kRowHeight);
  const bool missing = isMissing();
  if (!missing) setCursor(Qt::PointingHandCursor);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(PaletteMetrics::kSheetPadX, 0, 10, 0);
  line->setSpacing(10);
  line->addWidget(new ThemedIcon(container, iconGlyph(), FilesSheetStyle::kRowIconPx,
                                 missing ? colors_.danger : colors_.textSecondary, this));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = elidedFileLine(title(), FilesSheetStyle::kRowTitlePx,
                              missing ? colors_.textMuted : colors_.text, this);
  name->setObjectName(QStringLiteral("FileRowTitle"));
  auto* below = elidedFileLine(subtitle(), FilesSheetStyle::kRowSubtitlePx,
                               missing ? colors_.danger : colors_.textMuted, this);
  below->setObjectName(QStringLiteral("FileRowSubtitle"));
  texts->addStretch(1);
  texts->addWidget(name);
  texts->addWidget(below);
  texts->addStretch(1);
  line->addLayout(texts, 1);

  // The click handler keeps its own copy of act, because the reference parameter does not outlast
  // the call, and reads file_ only when clicked. An empty callback leaves a button that does
  // nothing.
  const auto addButton = [&](const QString& glyph, QRgb color, const QString& tooltip,
                             const std::function<void(const StoredFile&)>& act) {
    auto* button =
        new SheetIconButton(glyph, color, FilesSheetStyle::kRowButtonPx, tooltip, this);
    connect(button, &QAbstractButton::clicked, this, [this, act] {
      if (act) act(file_);
    });
    line->addWidget(button);
  };
  if (!missing) {
    addButton(QStringLiteral("folder_open"), colors_.textSecondary,
              QStringLiteral("Show in file manager"), actions_.reveal);
  }
  addButton(QStringLiteral("north_east"), colors_.accent2, QStringLiteral("Go to the task"),
            actions_.goToTask);
  addButton(QStringLiteral("link_off"), colors_.textSecondary,
            QString::fromUtf8("Remove from the task \u2014 the file itself is left alone"),
            actions_.remove);
}

QString FileRow::title() const {
  return file_.name();
}

QString FileRow::subtitle() const {
  return storedFileSubtitle(file_);
}

QString FileRow::iconGlyph() const {
  return storedFileIcon(file_);
}

// Compares the whole tooltip, so rewording one in the constructor changes what callers must pass.
// For a missing file, asking for the reveal button gives null.
SheetIconButton* FileRow::button(const QString& tooltip) const {
  for (auto* button : findChildren<SheetIconButton*>()) {
    if (button->toolTip() == tooltip) return button;
  }
  return nullptr;
}

// Acts on release inside the row, so dragging off it before letting go cancels the click.
void FileRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (isMissing() || !actions_.open) return;
  actions_.open(file_);
}

void FileRow::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hovered_ = true;
  update();
}

void FileRow::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = false;
  update();
}

void FileRow::paintEvent(QPaintEvent*) {
  // A missing file's row gets no tint, in keeping with its click, which does nothing.
  if (!hovered_ || isMissing()) return;
  QPainter painter(this);
  QColor tint = QColor::fromRgba(colors_.accent);
  tint.setAlphaF(0.08f);
  painter.fillRect(rect(), tint);
}

}  // namespace nolvex
