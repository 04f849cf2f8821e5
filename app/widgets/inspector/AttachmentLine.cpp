/*
 * Builds one row for an attached file and decides at construction whether the file is there.
 * AttachmentsSection supplies the icon, the shown name and the missing text, so this code only
 * arranges them and picks colours. The result of that one check is kept in missing_, which sets
 * the icon colour and the cursor and later decides whether a click does anything. Detaching does
 * not happen here: the cross receives the callback passed in, and the owner of that callback
 * changes the list.
 */
#include "widgets/inspector/AttachmentLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "platform/RevealFile.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

// Plain text format shows a file name holding markup such as "<b>" literally. The Ignored
// horizontal policy lets the label shrink below its text width, so a long name cannot force the
// row wider.
QLabel* attachmentLabel(const QString& text, int px, QRgb colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
  label->setText(text);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace

AttachmentLine::AttachmentLine(Container& container, QString path, std::function<void()> onDetach,
                               QWidget* parent)
    : QWidget(parent), path_(std::move(path)) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // Looked up once and not watched: a file that vanishes or returns later changes nothing in this
  // line until a new one is built for the path.
  const std::optional<QString> missing = AttachmentsSection::missingText(path_);
  missing_ = missing.has_value();
  setCursor(missing_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setToolTip(path_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, SmallSectionStyle::kAttachmentRowPaddingV, 0,
                          SmallSectionStyle::kAttachmentRowPaddingV);
  row->setSpacing(SmallSectionStyle::kAttachmentRowSpacing);
  row->addWidget(new ThemedIcon(container, AttachmentsSection::_iconFor(path_),
                                SmallSectionStyle::kAttachmentIconPx,
                                missing_ ? colors.danger : colors.textSecondary, this),
                 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  auto* name = attachmentLabel(AttachmentsSection::shownName(path_),
                               SmallSectionStyle::kAttachmentNamePx, colors.text, this);
  name->setObjectName(QStringLiteral("attachmentName"));
  texts->addWidget(name);
  if (missing) {
    auto* note =
        attachmentLabel(*missing, SmallSectionStyle::kAttachmentMissingPx, colors.danger, this);
    note->setObjectName(QStringLiteral("attachmentMissing"));
    texts->addWidget(note);
  }
  // The stretch of 1 gives the texts the free width, which leaves the cross at the right edge.
  row->addLayout(texts, 1);
  auto* cross = new MiniAction(container, QStringLiteral("close"), QStringLiteral("Detach"),
                               std::move(onDetach), this);
  cross->setObjectName(QStringLiteral("attachmentDetach"));
  row->addWidget(cross, 0, Qt::AlignVCenter);
}

void AttachmentLine::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press, even when the pointer has moved off
  // it, so the position is checked to let the user cancel by dragging away.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (missing_) return;
  revealFile(path_);
}

}  // namespace nolvex
