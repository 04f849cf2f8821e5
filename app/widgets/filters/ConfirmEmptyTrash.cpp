#include "widgets/filters/ConfirmEmptyTrash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/filters/DialogButtons.h"
#include "widgets/filters/DialogLayer.h"
#include "widgets/filters/DialogMetrics.h"
#include "widgets/filters/DialogParts.h"

namespace nolvex {

ConfirmEmptyTrash::ConfirmEmptyTrash(Container& container, qsizetype count, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ConfirmEmptyTrash"));
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding + 4;
  column->setContentsMargins(pad, pad, pad, DialogMetrics::kPadding);
  column->setSpacing(DialogMetrics::kHeaderGap);
  column->addLayout(dialogHeader(QStringLiteral("Empty the trash?"), colors.text, this));
  QLabel* text =
      dialogText(message(count), DialogMetrics::kRowTitlePx + 1, colors.textSecondary, this);
  text->setObjectName(QStringLiteral("ConfirmEmptyText"));
  text->setWordWrap(true);
  column->addWidget(text, 1, Qt::AlignTop);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  buttons->addWidget(cancel_);
  confirm_ =
      dialogButton(QStringLiteral("Delete permanently"), DialogButtonKind::Danger, colors, this);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);

  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(confirm_, &QPushButton::clicked, this, [this] {
    DialogLayer* layer = DialogLayer::of(this);
    if (!layer) return;
    emit confirmed();
    layer->dismiss();
  });
}

QString ConfirmEmptyTrash::message(qsizetype count) {
  return QStringLiteral("This permanently removes ") + QString::number(count) +
         (count == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks")) +
         QStringLiteral(". Unlike deleting, this one cannot be undone.");
}

void confirmEmptyTrash(Container& container, QWidget* over, qsizetype count,
                       std::function<void()> yes) {
  auto* alert = new ConfirmEmptyTrash(container, count);
  new DialogLayer(container, over, alert, DialogMetrics::kConfirmSize);
  QObject::connect(alert, &ConfirmEmptyTrash::confirmed, alert, std::move(yes));
}

}  // namespace nolvex
