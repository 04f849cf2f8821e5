// Every writing font draws in its own face, with the bold and italic faces live markup asks for.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "theme/AppFonts.h"
#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

// Draws the same words at the same size and place each time, so two samples can differ only
// through the face that was used. The image is compared pixel by pixel.
QImage drawnSample(const QString& family) {
  QFont font(family);
  font.setPixelSize(22);
  QImage image(260, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(4, 30, QStringLiteral("Quiet fog gives way"));
  return image;
}

TEST(WritingFontFaces, EachWritingFamilyResolvesToItsOwnFace) {
  registerBundledFonts();
  const QList<std::pair<QString, QString>> families{{"Lora", "Lora"},
                                                    {"Nunito", "Nunito"},
                                                    {"Inter", "Inter"},
                                                    {"Caveat", "Caveat"},
                                                    {"JetBrainsMono", "JetBrains Mono"}};
  for (const auto& [asked, face] : families) {
    // QFontInfo reports the font that was really matched, while QFont would just repeat the
    // requested name. The asked name and the face name may differ, as with "JetBrainsMono" and
    // "JetBrains Mono".
    EXPECT_EQ(QFontInfo(QFont(asked)).family(), face) << asked.toStdString();
  }
  // The list above covers every family the writing fonts name.
  for (const AppFont& font : writingFonts()) {
    // An entry without a family names no face that could be checked.
    if (!font.family) continue;
    // Compares the asked name, not the face name, so a new writing font fails here until it is
    // added to the list above.
    const bool listed = std::any_of(families.cbegin(), families.cend(),
                                    [&](const auto& entry) { return entry.first == *font.family; });
    EXPECT_TRUE(listed) << font.id.toStdString();
  }
}

TEST(WritingFontFaces, BoldAndItalicHaveFacesOfTheirOwn) {
  // Each test registers the fonts itself, so it also passes when run alone.
  registerBundledFonts();
  for (const QString& family : {QStringLiteral("Lora"), QStringLiteral("Nunito")}) {
    EXPECT_TRUE(QFontDatabase::italic(family, QStringLiteral("Italic"))) << family.toStdString();
    // QFontDatabase gives -1 for a family and style it does not have, so this also proves that the
    // Bold style exists.
    EXPECT_EQ(QFontDatabase::weight(family, QStringLiteral("Bold")), int(QFont::Bold))
        << family.toStdString();
  }
  EXPECT_EQ(QFontDatabase::weight(QStringLiteral("Caveat"), QStringLiteral("Bold")), int(QFont::Bold));
}

TEST(WritingFontFaces, TheFamiliesDrawDifferently) {
  registerBundledFonts();
  const QImage lora = drawnSample(QStringLiteral("Lora"));
  EXPECT_NE(lora, drawnSample(QStringLiteral("Nunito")));
  EXPECT_NE(lora, drawnSample(QStringLiteral("Caveat")));
  // Quicksand is not in the list of writing families above; here it serves only as another face to
  // compare with.
  EXPECT_NE(drawnSample(QStringLiteral("Nunito")), drawnSample(QStringLiteral("Quicksand")));
}

}  // namespace
}  // namespace nolvex
