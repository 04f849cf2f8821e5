#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "widgets/inspector/ColorPickerRow.h"

namespace nolvex {
namespace {

const QList<QRgb> kDefaultTaskColors{0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5, 0xFF34D399,
                                     0xFFF5A623, 0xFFEF4A6E, 0xFF6366F1, 0xFFEC4899};

class ColorPickerRowTest : public testing::AppFixture {};

TEST_F(ColorPickerRowTest, DefaultSetGivesEightSwatchesThenThePlus) {
  ColorPickerRow row(container(), kDefaultTaskColors[2], {}, {});
  EXPECT_EQ(row.swatchColors(), kDefaultTaskColors);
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
  EXPECT_EQ(row.chosenIndex(), std::nullopt);
}

}  // namespace
}  // namespace nolvex
