/*
 * Decodes a PNG through libpng one row at a time and averages its pixels into an image of the
 * requested size. shrunkPng checks the signature and owns the buffers and libpng structures, and
 * decodePngShrunk brings every row to four bytes a pixel and adds it to sums per output column.
 * When the input moves on to another output row, flush writes the averages and clears the sums. A
 * libpng error ends the decoding with false, and the structures are released either way.
 */
#include "utils/export/pdf/layout/PdfPngShrink.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace nolvex {
namespace {

// Wider rows are refused: one row alone would take more than 4 MB.
constexpr png_uint_32 kPngShrinkWidestRow = 1'000'000;

struct PngShrinkSource {
  const QByteArray* bytes = nullptr;
  size_t position = 0;
};

// libpng calls this for each stretch of bytes it needs. png_error does not return, so the copy
// runs only when enough bytes are left.
void readPngShrinkBytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngShrinkSource*>(png_get_io_ptr(png));
  if (source->position + count > static_cast<size_t>(source->bytes->size())) {
    png_error(png, "truncated");
  }
  std::memcpy(out, source->bytes->constData() + source->position, count);
  source->position += count;
}

void ignorePngShrinkWarning(png_structp, png_const_charp) {}

// Everything the decoding needs, made before the error jump point so that no object with a
// destructor lives in the frame the jump leaves.
struct PngShrinkWork {
  QSize size;
  std::vector<png_byte> row;
  std::vector<quint32> columnOf;  // the output column of each input column
  std::vector<quint64> sums;      // per output column: red, green and blue times alpha, alpha
  std::vector<quint64> counts;    // per output column: the pixels summed
  QImage image;

  // Colours are weighted by alpha so that transparent pixels do not tint the result: an opaque red
  // and a transparent black pixel average to full red at alpha 127, not to a dark red. A sum of
  // zero alpha has no colour to divide out and becomes transparent.
  void flush(int outputRow) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(outputRow));
    for (int column = 0; column < size.width(); ++column) {
      const quint64* sum = &sums[static_cast<size_t>(column) * 4];
      const quint64 count = std::max<quint64>(counts[column], 1);
      const quint64 alpha = sum[3];
      line[column] = alpha == 0
                         ? qRgba(0, 0, 0, 0)
                         : qRgba(static_cast<int>(sum[0] / alpha), static_cast<int>(sum[1] / alpha),
                                 static_cast<int>(sum[2] / alpha), static_cast<int>(alpha / count));
    }
    std::fill(sums.begin(), sums.end(), 0);
    std::fill(counts.begin(), counts.end(), 0);
  }
};

bool decodePngShrunk(png_structp png, png_infop info, PngShrinkWork& work) {
  // libpng reports an error by jumping back here, where setjmp then returns non-zero.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  int interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  // An interlaced picture arrives in several passes over the whole image, which sums kept for a
  // single output row cannot take in.
  if (interlace != PNG_INTERLACE_NONE || width == 0 || height == 0 || width > kPngShrinkWidestRow) {
    return false;
  }
  // Transparency may come from an alpha channel or a tRNS chunk, which png_set_expand turns into
  // alpha. Only a picture with neither gets the opaque filler byte below, so each pixel ends up as
  // red, green, blue and alpha.
  const bool withAlpha =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!withAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // png_read_row fills a buffer of exactly this size, so any other row length would not match it.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;

  const auto outWidth = static_cast<quint64>(work.size.width());
  const auto outHeight = static_cast<quint64>(work.size.height());
  work.row.resize(static_cast<size_t>(width) * 4);
  work.columnOf.resize(width);
  for (png_uint_32 x = 0; x < width; ++x) {
    // Rounding down spreads the input evenly and stays below outWidth: 10 columns into 4 give 0,
    // 0, 0, 1, 1, 2, 2, 2, 3, 3.
    work.columnOf[x] = static_cast<quint32>(x * outWidth / width);
  }
  work.sums.assign(outWidth * 4, 0);
  work.counts.assign(outWidth, 0);
  int outputRow = 0;
  for (png_uint_32 y = 0; y < height; ++y) {
    const auto target = static_cast<int>(y * outHeight / height);
    // The target never decreases, so a change means the previous output row has all its input.
    if (target != outputRow) {
      work.flush(outputRow);
      outputRow = target;
    }
    png_read_row(png, work.row.data(), nullptr);
    const png_byte* pixel = work.row.data();
    for (png_uint_32 x = 0; x < width; ++x, pixel += 4) {
      quint64* sum = &work.sums[static_cast<size_t>(work.columnOf[x]) * 4];
      const quint64 alpha = pixel[3];
      sum[0] += pixel[0] * alpha;
      sum[1] += pixel[1] * alpha;
      sum[2] += pixel[2] * alpha;
      sum[3] += alpha;
      ++work.counts[work.columnOf[x]];
    }
  }
  // No later change of target follows the last output row, so it is written here.
  work.flush(outputRow);
  return true;
}

}  // namespace

std::optional<QImage> shrunkPng(const QByteArray& bytes, QSize size) {
  if (size.isEmpty() || bytes.size() < 8 ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0) {
    return std::nullopt;
  }
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignorePngShrinkWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  PngShrinkSource source{&bytes, 0};
  PngShrinkWork work;
  work.size = size;
  work.image = QImage(size, QImage::Format_ARGB32);
  bool decoded = false;
  if (info != nullptr && !work.image.isNull()) {
    png_set_read_fn(png, &source, readPngShrinkBytes);
    decoded = decodePngShrunk(png, info, work);
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  if (!decoded) return std::nullopt;
  return work.image;
}

}  // namespace nolvex
