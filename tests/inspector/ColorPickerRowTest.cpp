/*
 * Tests the row of colour swatches and the custom colour dialog behind its plus button. The row
 * reports a tapped swatch through one callback and a tapped plus through another, and opens the
 * dialog itself when that second callback is empty. In the dialog the picker changes a candidate,
 * which reaches the row's pick callback when the user accepts it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "widgets/common/HsvColorPicker.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/inspector/ColorPickerRow.h"
#include "widgets/inspector/CustomColorDialog.h"

namespace nolvex {
namespace {

// The order counts, since the tests address swatches by index: 2 is 0xFF4C8BF5, 4 is 0xFFF5A623
// and 7 is 0xFFEC4899.
const QList<QRgb> kDefaultTaskColors{0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5, 0xFF34D399,
                                     0xFFF5A623, 0xFFEF4A6E, 0xFF6366F1, 0xFFEC4899};

class ColorPickerRowTest : public testing::AppFixture {};

TEST_F(ColorPickerRowTest, DefaultSetGivesEightSwatchesThenThePlus) {
  ColorPickerRow row(container(), kDefaultTaskColors[2], {}, {});
  EXPECT_EQ(row.swatchColors(), kDefaultTaskColors);
  // Eight swatches and the plus, which comes last. The tests below rely on that place when they
  // click buttons().last().
  EXPECT_EQ(row.buttons().size(), 9);
  EXPECT_EQ(row.chosenIndex(), 2);
}

TEST_F(ColorPickerRowTest, ChosenSwatchIsFoundByValueAndACustomColourMarksNone) {
  EXPECT_EQ(chosenSwatchIndex(kDefaultTaskColors, qRgba(0xEC, 0x48, 0x99, 0xFF)), 7);
  EXPECT_EQ(chosenSwatchIndex(kDefaultTaskColors, 0xFF123456), std::nullopt);
  // The same colour with another alpha is another value.
  EXPECT_EQ(chosenSwatchIndex(kDefaultTaskColors, 0x808B5CF6), std::nullopt);
}

TEST_F(ColorPickerRowTest, TapsPickASwatchOrOpenTheCustomDialog) {
  QList<QRgb> picked;
  QList<QRgb> customFrom;
  ColorPickerRow row(
      container(), 0xFF123456, [&](QRgb color) { picked.append(color); },
      [&](QRgb chosen) { customFrom.append(chosen); });
  row.show();
  QTest::mouseClick(row.buttons()[4], Qt::LeftButton);
  EXPECT_EQ(picked, QList<QRgb>({0xFFF5A623}));
  QTest::mouseClick(row.buttons().last(), Qt::LeftButton);
  EXPECT_EQ(customFrom, QList<QRgb>({0xFF123456}));
  // Tapping a swatch reports it but does not move the mark: the row still holds the custom colour
  // it was built with, which matches no swatch.
  EXPECT_EQ(row.chosenIndex(), std::nullopt);
}

class CustomColorDialogTest : public testing::AppFixture {
 protected:
  CustomColorDialogTest() {
    window_.resize(700, 600);
    window_.show();
  }
  // Opens the dialog from the row's plus and drags the picker across its area and hue.
  CustomColorDialog* openAndMovePicker(ColorPickerRow& row) {
    QTest::mouseClick(row.buttons().last(), Qt::LeftButton);
    auto* dialog = window_.findChildren<CustomColorDialog*>().value(0);
    // Returns nullptr instead of failing here, so that the calling test can stop with its own
    // ASSERT.
    if (!dialog) return nullptr;
    HsvColorPicker* picker = dialog->picker();
    const QRect area = picker->areaRect();
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(area.width() / 4, area.height() / 4));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->hueRect().center());
    return dialog;
  }
  QWidget window_;
};

TEST_F(CustomColorDialogTest, CancelChangesNothingAfterThePickerMoved) {
  QList<QRgb> picked;
  ColorPickerRow row(container(), 0xFF4C8BF5, [&](QRgb color) { picked.append(color); }, {},
                     &window_);
  row.show();
  CustomColorDialog* dialog = openAndMovePicker(row);
  ASSERT_NE(dialog, nullptr);
  // Proves that the clicks did move the picker. With an unchanged candidate, the empty list after
  // Cancel would say nothing.
  EXPECT_NE(dialog->candidate(), 0xFF4C8BF5u);
  dialog->cancelButton()->click();
  testing::drainEvents();
  EXPECT_TRUE(picked.isEmpty());
}

TEST_F(CustomColorDialogTest, UseColorPicksTheCandidateOnce) {
  QList<QRgb> picked;
  ColorPickerRow row(container(), 0xFF4C8BF5, [&](QRgb color) { picked.append(color); }, {},
                     &window_);
  row.show();
  CustomColorDialog* dialog = openAndMovePicker(row);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "Custom color");
  EXPECT_EQ(dialog->useButton()->text(), "Use color");
  const QRgb candidate = dialog->candidate();
  EXPECT_EQ(candidate, dialog->picker()->color().rgba());
  // Fetched while the dialog is sure to exist. Dismissing the layer after the button has already
  // closed it must not report the colour a second time.
  DialogLayer* layer = DialogLayer::of(dialog);
  dialog->useButton()->click();
  if (layer) layer->dismiss();
  testing::drainEvents();
  EXPECT_EQ(picked, QList<QRgb>{candidate});
}

TEST_F(CustomColorDialogTest, ThePickerIsAsHighAsItIsWideAndStartsAtTheChosenColour) {
  HsvColorPicker picker(QColor::fromRgba(0xFFEF4A6E));
  // The height for a width of 200 covers a square of 200 by 200 plus the hue bar beneath it.
  picker.resize(200, picker.heightForWidth(200));
  EXPECT_EQ(picker.areaRect().size(), QSize(200, 200));
  EXPECT_GT(picker.hueRect().top(), picker.areaRect().bottom());
  const QColor start = QColor::fromRgba(0xFFEF4A6E);
  const QColor shown = picker.color();
  // One step of tolerance per channel, because converting to hue, saturation and value and back
  // can round.
  EXPECT_NEAR(shown.red(), start.red(), 1);
  EXPECT_NEAR(shown.green(), start.green(), 1);
  EXPECT_NEAR(shown.blue(), start.blue(), 1);
}

}  // namespace
}  // namespace nolvex
