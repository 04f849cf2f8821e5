/*
 * Checks that the signature's picture is asked for through a callback one time and remembered, and
 * that its height and painting obey both the picture and the mark's scope.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "widgets/share/CardSignature.h"

namespace nolvex {
namespace {

TEST(CardSignatureTest, PictureIsAskedForOnceEvenWhenItFails) {
  int asked = 0;
  CardSignatureSource failing([&asked]() -> std::optional<QImage> {
    ++asked;
    return std::nullopt;
  });
  EXPECT_FALSE(failing.picture());
  EXPECT_FALSE(failing.picture());
  // An empty answer is remembered too; otherwise a missing picture would be looked up again at
  // each call.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(cardSignatureHeight(CardMarkScope{}, failing), 0);
}

TEST(CardSignatureTest, ScopeHidesTheSignature) {
  CardSignatureSource source([]() -> std::optional<QImage> {
    QImage picture(120, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    return picture;
  });
  EXPECT_EQ(cardSignatureHeight(CardMarkScope{true}, source), 34 + 4 + 0.7);
  EXPECT_EQ(cardSignatureHeight(CardMarkScope{false}, source), 0);
  for (const bool shown : {true, false}) {
    QImage card(200, 60, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    {
      QPainter painter(&card);
      paintCardSignature(painter, QPointF(0, 0), 200, CardMarkScope{shown}, source);
    }
    // Point (10, 10) lies inside the white picture, so its alpha tells whether anything was
    // painted.
    EXPECT_EQ(qAlpha(card.pixel(10, 10)), shown ? 255 : 0) << shown;
  }
}

TEST(CardSignatureTest, TheRunsPictureIsBundled) {
  EXPECT_TRUE(CardSignatureSource::forThisRun().picture());
}

}  // namespace
}  // namespace nolvex
