/*
 * Parses just enough of a CFF font program to map glyph indices to CIDs. It steps over the header
 * and the Name INDEX to the first Top DICT, takes from it the offsets of the charset and the
 * CharStrings, and then expands the charset into one CID per glyph. All reads go through one
 * reader whose failure flag, once set, stays set, so several reads may be made before the flag is
 * checked.
 */
#include "utils/export/pdf/fonts/PdfCffCharset.h"

#include <cstdint>

namespace nolvex {
namespace {

// The operators of a Top DICT that matter here.
constexpr int kCffCharsetOperator = 15;
constexpr int kCffCharStringsOperator = 17;
constexpr int kCffRosOperator = 0x0C1E;  // escape 12, then 30

// Reads big-endian numbers with bounds checks; a read past the end fails the whole reader.
class CffReader {
 public:
  // Keeps a reference only, so the bytes must outlive the reader.
  explicit CffReader(const QByteArray& bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  qsizetype size() const { return bytes_.size(); }

  // A failed read gives 0, which is also a valid number; only ok() tells the two apart.
  std::uint32_t number(qsizetype at, int length) {
    if (length < 1 || length > 4 || at < 0 || at + length > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (int index = 0; index < length; ++index) {
      value = (value << 8) | static_cast<std::uint8_t>(bytes_[at + index]);
    }
    return value;
  }

  // An INDEX at the offset: where its data of each entry starts and ends, and where it ends.
  struct Index {
    std::vector<std::pair<qsizetype, qsizetype>> entries;
    qsizetype end = 0;
  };
  Index index(qsizetype at) {
    Index found;
    const std::uint32_t count = number(at, 2);
    if (!ok_) return found;
    // An empty INDEX is just its two-byte count, with no offset size or offsets after it.
    if (count == 0) {
      found.end = at + 2;
      return found;
    }
    const int offsetSize = static_cast<int>(number(at + 2, 1));
    const qsizetype offsets = at + 3;
    // Offsets count from the byte before the data, hence the -1. With one entry at position 4 and
    // one-byte offsets, the offsets lie at 7 and 8, the base is 8, and the first offset, 1, points
    // to 9.
    const qsizetype data = offsets + static_cast<qsizetype>(count + 1) * offsetSize - 1;
    std::uint32_t previous = number(offsets, offsetSize);
    for (std::uint32_t entry = 1; ok_ && entry <= count; ++entry) {
      const std::uint32_t next = number(offsets + entry * offsetSize, offsetSize);
      // Offsets must not decrease or pass the end of the program; the failure also ends the loop.
      if (next < previous || data + next > bytes_.size()) ok_ = false;
      found.entries.emplace_back(data + previous, data + next);
      previous = next;
    }
    found.end = data + previous;
    return found;
  }

 private:
  const QByteArray& bytes_;
  bool ok_ = true;
};

struct CffTopDict {
  bool cidKeyed = false;
  qsizetype charset = 0;
  // Stays -1 when the DICT has no CharStrings operator, which the caller rejects.
  qsizetype charStrings = -1;
};

// The operands are integers or reals; only the integers of the charset and CharStrings
// offsets are kept.
std::optional<CffTopDict> readCffTopDict(CffReader& reader, qsizetype at, qsizetype end) {
  CffTopDict dict;
  std::int64_t operand = 0;
  while (at < end) {
    const std::uint32_t b0 = reader.number(at, 1);
    if (!reader.ok()) return std::nullopt;
    if (b0 <= 21) {
      int op = static_cast<int>(b0);
      if (b0 == 12) {
        // Escaped operators get 0x0C as their high byte, so they cannot be confused with the
        // one-byte ones.
        op = 0x0C00 | static_cast<int>(reader.number(at + 1, 1));
        ++at;
      }
      ++at;
      if (op == kCffRosOperator) dict.cidKeyed = true;
      if (op == kCffCharsetOperator) dict.charset = operand;
      if (op == kCffCharStringsOperator) dict.charStrings = operand;
      // Only the last operand before an operator is kept, which is enough for the two offsets, as
      // each is a single operand.
      operand = 0;
    } else if (b0 == 28) {
      operand = static_cast<std::int16_t>(reader.number(at + 1, 2));
      at += 3;
    } else if (b0 == 29) {
      operand = static_cast<std::int32_t>(reader.number(at + 1, 4));
      at += 5;
    } else if (b0 == 30) {
      // A real: nibbles up to the one that ends it.
      ++at;
      // The ending nibble 0xF may be in either half of a byte.
      while (at < end && (reader.number(at, 1) & 0x0F) != 0x0F &&
             (reader.number(at, 1) & 0xF0) != 0xF0) {
        ++at;
      }
      ++at;
      operand = 0;
    } else if (b0 >= 32 && b0 <= 246) {
      // One byte covers -107 to 107: 139 stands for 0.
      operand = static_cast<std::int64_t>(b0) - 139;
      ++at;
    } else if (b0 >= 247 && b0 <= 250) {
      // Two bytes cover 108 to 1131: 250 followed by 255 gives 3 * 256 + 255 + 108. The next
      // branch mirrors this for -108 to -1131.
      operand = (static_cast<std::int64_t>(b0) - 247) * 256 + reader.number(at + 1, 1) + 108;
      at += 2;
    } else if (b0 >= 251 && b0 <= 254) {
      operand = -(static_cast<std::int64_t>(b0) - 251) * 256 - reader.number(at + 1, 1) - 108;
      at += 2;
    } else {
      return std::nullopt;
    }
    if (!reader.ok()) return std::nullopt;
  }
  return dict;
}

}  // namespace

std::optional<std::vector<quint16>> cffGlyphCids(const QByteArray& program) {
  CffReader reader(program);
  const auto headerSize = static_cast<qsizetype>(reader.number(2, 1));
  const CffReader::Index names = reader.index(headerSize);
  const CffReader::Index topDicts = reader.index(names.end);
  if (!reader.ok() || topDicts.entries.empty()) return std::nullopt;
  const std::optional<CffTopDict> top =
      readCffTopDict(reader, topDicts.entries.front().first, topDicts.entries.front().second);
  if (!top || top->charStrings <= 0) return std::nullopt;
  if (!top->cidKeyed) return std::vector<quint16>{};
  // The charset does not state its length; the number of CharStrings entries tells how many glyphs
  // it covers.
  const std::size_t glyphCount = reader.index(top->charStrings).entries.size();
  // Charset values 0 to 2 select predefined charsets instead of giving an offset, and these hold
  // no CIDs.
  if (!reader.ok() || top->charset <= 2 || glyphCount == 0) return std::nullopt;
  std::vector<quint16> cids{0};  // glyph 0 is always CID 0
  cids.reserve(glyphCount);
  const std::uint32_t format = reader.number(top->charset, 1);
  qsizetype at = top->charset + 1;
  while (reader.ok() && cids.size() < glyphCount) {
    if (format == 0) {
      cids.push_back(static_cast<quint16>(reader.number(at, 2)));
      at += 2;
    } else if (format == 1 || format == 2) {
      const std::uint32_t first = reader.number(at, 2);
      const std::uint32_t left = reader.number(at + 2, format == 1 ? 1 : 2);
      at += format == 1 ? 3 : 4;
      // A range covers its first CID and the number left after it: first 5 with 2 left gives 5, 6
      // and 7. The glyph count cuts off a range that runs too far.
      for (std::uint32_t cid = first; cid <= first + left && cids.size() < glyphCount; ++cid) {
        cids.push_back(static_cast<quint16>(cid));
      }
    } else {
      return std::nullopt;
    }
  }
  if (!reader.ok()) return std::nullopt;
  return cids;
}

}  // namespace nolvex
