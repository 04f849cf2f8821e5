/*
 * Covers its area with an opaque white page that asks the user to get the latest version, and
 * shows or hides itself as updateRequiredProvider changes. Presses, wheel turns and touches that
 * land beside the button end in event, so they do not travel on to the parent widget.
 */
#include "widgets/common/UpdateRequiredGate.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "BuildSettings.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "state/config/AppConfigCells.h"

namespace nolvex {

namespace {

// The mask drops the alpha byte and the number is padded to six hex digits: 0xFF444444 becomes
// 0x444444 and then "#444444". Plain text format keeps the label from reading its text as markup.
QLabel* gateLabel(const QString& text, int pointSize, int weight, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSizeF(pointSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: #%1;").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')));
  return label;
}

}  // namespace

UpdateRequiredGate::UpdateRequiredGate(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("UpdateRequiredGate"));
  auto* outer = new QVBoxLayout(this);
  outer->setAlignment(Qt::AlignCenter);
  auto* column = new QWidget(this);
  // With margins of 28 on both sides, the wrapped text gets at most 420 - 56 = 364 pixels.
  column->setMaximumWidth(420);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(28, 28, 28, 28);
  layout->setSpacing(0);
  layout->addWidget(
      gateLabel(QStringLiteral("This version is no longer available"), 22, 600, 0xFF111111, column));
  layout->addSpacing(12);
  layout->addWidget(gateLabel(
      QStringLiteral("Nolvex has moved on. Get the latest version to keep going. Everything you "
                     "made is still here, and it will be waiting for you."),
      15, 400, 0xFF444444, column));
  layout->addSpacing(24);
  auto* getLatest = new QPushButton(QStringLiteral("Get the latest version"), column);
  getLatest->setCursor(Qt::PointingHandCursor);
  getLatest->setStyleSheet(QStringLiteral(
      "QPushButton { background: #111111; color: white; border: none; border-radius: 10px;"
      " padding: 10px 18px; }"));
  layout->addWidget(getLatest, 0, Qt::AlignLeft);
  outer->addWidget(column);
  connect(getLatest, &QPushButton::clicked, this, [this] {
    // The launcher is looked up at the click, not when the gate is built.
    platformPlugin<LinkLauncher>(container_)->openUrl(QUrl(QString::fromUtf8(build::kDownloadUrl)));
  });

  container_.listen(updateRequiredProvider, this, [this](bool required) { apply(required); });
  // The listener serves later changes; this call sets the visibility for the value that holds now.
  apply(container_.read(updateRequiredProvider));
}

void UpdateRequiredGate::apply(bool required) {
  setVisible(required);
  // Puts the gate above the siblings that exist at this moment; without it, one stacked higher
  // would cover the page.
  if (required) raise();
}

void UpdateRequiredGate::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
}

// An accepted mouse or wheel event is not passed to the parent. The button is a child and gets its
// clicks first, and other events take the usual path.
bool UpdateRequiredGate::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}

}  // namespace nolvex
