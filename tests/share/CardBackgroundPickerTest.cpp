/*
 * Turns taps on background swatches into choices and checks what comes out, first with the free
 * functions for tooltip, choice and selection, then with a real picker widget. The fixture gives
 * the picker a callback that appends to a list, so a test reads the result of a click from that
 * list and not from the picker. The file dialog is faked before a picker is built, and its answer
 * has to be set before the photo swatch is clicked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "support/AppFixture.h"
#include "support/FakeFilePicker.h"
#include "widgets/share/CardBackgroundChoices.h"
#include "widgets/share/CardBackgroundPicker.h"
#include "widgets/share/CardBackgroundSwatch.h"

namespace nolvex {
namespace {

TEST(CardBackgroundChoicesTest, TooltipsFollowTheCurrentBackground) {
  struct Case {
    CardSwatch swatch;
    CardBackground current;
    const char* tooltip;
  };
  const Case cases[] = {
      {CardSwatch::luxe, CardLuxeBackground{0, 0}, "Next design — Noir Rose"},
      {CardSwatch::luxe, CardLuxeBackground{3, 0}, "Next design — Oxblood Atelier"},
      {CardSwatch::luxe, CardJapanBackground{}, "Nolvex signature — the default"},
      {CardSwatch::pattern, CardPatternBackground{1}, "Shuffle the pattern"},
      {CardSwatch::pattern, CardGlassBackground{1}, "Generated pattern"},
      {CardSwatch::glass, CardGlassBackground{1}, "Shuffle the glass"},
      {CardSwatch::glass, CardGradientBackground{}, "Glass — soft, blurred colour"},
      {CardSwatch::gradient, CardGradientBackground{}, "Your theme's own gradient"},
      {CardSwatch::japan, CardGradientBackground{}, "Modern Japan — indigo-to-vermillion dusk"},
      {CardSwatch::photo, CardGradientBackground{}, "Your own photo"},
      {CardSwatch::transparent, CardGradientBackground{},
       "Transparent — drop it onto a photo or video in Instagram/Snapchat yourself"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cardSwatchTooltip(c.swatch, c.current), QString::fromUtf8(c.tooltip));
  }
}

TEST(CardBackgroundChoicesTest, TapsChooseByPlace) {
  // Index 11 is the last of twelve designs, so the next tap wraps to 0 while the seed still grows,
  // from 1 to 2654435770. That no longer fits a signed 32-bit integer.
  EXPECT_EQ(cardSwatchChoice(CardSwatch::luxe, CardLuxeBackground{11, 1}),
            CardBackground(CardLuxeBackground{0, 1 + 2654435769LL}));
  EXPECT_EQ(cardSwatchChoice(CardSwatch::luxe, CardGlassBackground{5}),
            CardBackground(CardLuxeBackground{0, 0}));
  EXPECT_FALSE(cardSwatchChoice(CardSwatch::photo, CardGlassBackground{5}));
  const auto first = cardSwatchChoice(CardSwatch::pattern, CardPatternBackground{1});
  const auto second = cardSwatchChoice(CardSwatch::pattern, *first);
  ASSERT_TRUE(first && second);
  // The second tap starts from the result of the first, so the kind stays and the seed must
  // change.
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(std::holds_alternative<CardPatternBackground>(*second));
  EXPECT_TRUE(cardSwatchSelected(CardSwatch::photo, CardPhotoBackground{}));
  EXPECT_FALSE(cardSwatchSelected(CardSwatch::luxe, CardPhotoBackground{}));
}

class CardBackgroundPickerTest : public testing::AppFixture {
 protected:
  CardBackgroundPickerTest() : files(testing::installFakeFilePicker(container())) {}

  // The callback captures the fixture, so the picker must go first; held in a local of the test
  // body, it does.
  std::unique_ptr<CardBackgroundPicker> makePicker(CardBackground current) {
    return std::make_unique<CardBackgroundPicker>(
        container(), std::move(current),
        [this](const CardBackground& chosen) { choices.push_back(chosen); });
  }

  std::shared_ptr<testing::FakeFilePicker> files;
  std::vector<CardBackground> choices;
};

TEST_F(CardBackgroundPickerTest, SevenSwatchesWithTheCurrentOneSelected) {
  auto picker = makePicker(CardLuxeBackground{0, 0});
  ASSERT_EQ(picker->swatches().size(), 7);
  EXPECT_TRUE(picker->swatches()[0]->isSelected());
  EXPECT_EQ(picker->swatches()[0]->toolTip(), QStringLiteral("Next design — Noir Rose"));
  EXPECT_EQ(picker->swatches()[0]->size(), QSize(30, 30));
  EXPECT_EQ(picker->caption(), QStringLiteral("Noir Rose · tap again for the next"));
  // Moving the selection from outside reports nothing: the list holds one entry after the click
  // below, not two.
  picker->setCurrent(CardTransparentBackground{});
  EXPECT_FALSE(picker->swatches()[0]->isSelected());
  EXPECT_TRUE(picker->swatches()[6]->isSelected());
  EXPECT_EQ(picker->swatches()[0]->toolTip(), QStringLiteral("Nolvex signature — the default"));
  picker->swatches()[0]->click();
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0], CardBackground(CardLuxeBackground{0, 0}));
}

TEST_F(CardBackgroundPickerTest, PhotoPickerKeepsTheBackgroundUnlessAPictureReads) {
  QTemporaryDir folder;
  const QString good = folder.filePath(QStringLiteral("good.png"));
  QImage picture(40, 60, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(good));
  const QString bad = folder.filePath(QStringLiteral("bad.png"));
  {
    // The inner scope closes the file, so its text is on disk before the picker reads it.
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
  }
  auto picker = makePicker(CardJapanBackground{});
  // An empty answer is a cancelled dialog, and the other names a file that is no picture. Neither
  // may reach the callback.
  for (const QStringList& answer : {QStringList(), QStringList{bad}}) {
    files->openAnswer = answer;
    picker->swatches()[5]->click();
  }
  EXPECT_TRUE(choices.empty());
  files->openAnswer = {good};
  picker->swatches()[5]->click();
  ASSERT_EQ(choices.size(), 1u);
  // False marks a photo the user picked, in contrast to one taken from the ambient scene.
  EXPECT_EQ(choices[0], CardBackground(CardPhotoBackground{good, false}));
}

}  // namespace
}  // namespace nolvex
