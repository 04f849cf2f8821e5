/*
 * Drives a QLineEdit with GraphemeLimit as its validator, by typed keys and by inserts, and
 * expects input past the limit to leave the text as it was.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "models/inspector/IconText.h"
#include "support/AppFixture.h"
#include "widgets/inspector/GraphemeLimit.h"

namespace nolvex {
namespace {

class GraphemeLimitTest : public testing::AppFixture {};

TEST_F(GraphemeLimitTest, AFourthCharacterIsRefusedAndTheFieldKeepsItsText) {
  QLineEdit field;
  field.setValidator(new GraphemeLimit(kIconGraphemeLimit, &field));
  QTest::keyClicks(&field, "ABCD");
  EXPECT_EQ(field.text(), "ABC");

  const QString family = QString::fromUtf8(
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
  field.clear();
  field.insert(family + family);
  EXPECT_EQ(field.text(), family + family);
  // Two characters are in the field and two more would make four, over the limit of three; the
  // whole insert is refused, not cut to fit.
  field.insert(family + "x");
  EXPECT_EQ(field.text(), family + family);
}

}  // namespace
}  // namespace nolvex
