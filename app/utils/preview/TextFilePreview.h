#pragma once
// The text of a file as the file viewer shows it: UTF-8, cut after a fixed number of characters,
// read no further than those characters can take so a huge file or a device never floods memory.

#include <QString>
#include <optional>

namespace nolvex {

inline constexpr qsizetype kTextPreviewChars = 200000;
// Enough bytes for one character more than is shown, at four bytes a character: whether the
// text goes on is known without reading the rest.
inline constexpr qint64 kTextPreviewBytes = (kTextPreviewChars + 1) * 4;

struct TextFilePreview {
  // The text shown, "\n\n…" after it when the file goes on; none when the file is not a
  // readable regular file or is not UTF-8 text.
  std::optional<QString> text;
  // How many bytes were read.
  qint64 bytesRead = 0;
};

TextFilePreview readTextPreview(const QString& path);

}  // namespace nolvex
