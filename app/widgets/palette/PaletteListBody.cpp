/*
 * Switches a sheet's body between a row list and a centred text. A sheet connects its field once
 * through followArrowsOf() and calls show() whenever its rows change.
 */
#include "widgets/palette/PaletteListBody.h"

#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

PaletteListBody::PaletteListBody(const TarpinColors& colors, PaletteRowLook look, QWidget* parent)
    : QStackedWidget(parent),
      list_(new PaletteRowList(colors, look, this)),
      empty_(new QLabel(this)) {
  empty_->setObjectName(QStringLiteral("PaletteEmptyText"));
  empty_->setTextFormat(Qt::PlainText);
  empty_->setAlignment(Qt::AlignCenter);
  QFont font = empty_->font();
  font.setPixelSize(PaletteMetrics::kEmptyTextPx);
  empty_->setFont(font);
  empty_->setStyleSheet(QStringLiteral("color: %1; padding: 24px;")
                            .arg(QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
  list_->setContentsMargins(0, 6, 0, 6);
  addWidget(list_);
  addWidget(empty_);
}

void PaletteListBody::followArrowsOf(PaletteField* field) {
  // With the list as context object, the connection ends when either the field or the list is
  // destroyed.
  connect(field, &PaletteField::up, list_, [this] { list_->move(-1); });
  connect(field, &PaletteField::down, list_, [this] { list_->move(+1); });
}

void PaletteListBody::show(std::vector<PaletteRow> rows, const QString& emptyText) {
  // Read before the rows are moved away, as a moved-from vector says nothing reliable about its
  // size.
  const bool none = rows.empty();
  list_->setRows(std::move(rows));
  empty_->setText(emptyText);
  // The cast gives both branches of the conditional a common type.
  setCurrentWidget(none ? static_cast<QWidget*>(empty_) : list_);
}

}  // namespace nolvex
