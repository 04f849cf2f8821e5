/*
 * Pins exact results of the base 36 hash of a seal code and of the size and no-preview texts for
 * files.
 */
#include <gtest/gtest.h>

#include "models/shell/FilePreviews.h"
#include "utils/SealCode.h"

namespace nolvex {
namespace {

TEST(SealCodeTest, HashesInBase36) {
  EXPECT_EQ(hashSealCode(""), "45h");
  EXPECT_EQ(hashSealCode("abc"), "3772q3");
  // Long codes wrap modulo 2^31 instead of overflowing.
  EXPECT_FALSE(hashSealCode(QString(500, QChar(0xFFFF))).startsWith('-'));
}

TEST(FilePreviewsTest, SizesAndNames) {
  EXPECT_EQ(FilePreviews::sizeText(100), "100 B");
  EXPECT_EQ(FilePreviews::sizeText(1536), "2 KB");
  // The unit is chosen before rounding: one byte short of 1048576 stays in KB and rounds up to
  // 1024.
  EXPECT_EQ(FilePreviews::sizeText(1048575), "1024 KB");
  EXPECT_EQ(FilePreviews::sizeText(1048576), "1.0 MB");
  EXPECT_EQ(FilePreviews::cannotShow(100, "/x/notes"),
            "No preview for this, 100 B. It is still here, and Nolvex can still send it.");
  // Of several extensions only the last one is named.
  EXPECT_TRUE(
      FilePreviews::cannotShow(1536, "/x/report.final.pdf").startsWith("No preview for PDF, 2 KB"));
}

}  // namespace
}  // namespace nolvex
