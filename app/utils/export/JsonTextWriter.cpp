/*
 * Appends JSON text to one buffer as the calls come in. Values, keys and opening brackets first
 * pass through beforeValue, which sets the comma, line break and indent from the stack of open
 * levels and the after-key flag. Callers must match each begin with its end and give a key before
 * each value in an object, as nothing here checks that order.
 */
#include "utils/export/JsonTextWriter.h"

#include <nlohmann/json.hpp>

namespace nolvex {

namespace {
constexpr int kIndent = 2;
constexpr char kHex[] = "0123456789abcdef";
}  // namespace

void JsonTextWriter::newLine(size_t depth) {
  out_ += '\n';
  out_.append(depth * kIndent, ' ');
}

void JsonTextWriter::beforeValue() {
  // The key has already placed the comma and indent, so its value stays on the same line.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value has no list around it and gets no separator.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_ += ',';
  level.empty = false;
  newLine(levels_.size());
}

void JsonTextWriter::key(std::string_view name) {
  beforeValue();
  out_ += '"';
  out_ += name;
  out_ += "\": ";
  afterKey_ = true;
}

void JsonTextWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  levels_.push_back(Level{});
}

void JsonTextWriter::close(char bracket) {
  // Needs an open level, and reads it before the pop removes it.
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  // After the pop the depth is the parent's, so the bracket lines up with the line that opened it;
  // an empty level closes right behind its opening bracket.
  if (!empty) newLine(levels_.size());
  out_ += bracket;
}

void JsonTextWriter::beginObject() {
  open('{');
}

void JsonTextWriter::endObject() {
  close('}');
}

void JsonTextWriter::beginArray() {
  open('[');
}

void JsonTextWriter::endArray() {
  close(']');
}

void JsonTextWriter::value(const QString& text) {
  // The required space is an upper bound; the real length comes from the end pointer that the
  // encoder returns.
  scratch_.resize(static_cast<size_t>(encoder_.requiredSpace(text.size())));
  const char* end = encoder_.appendToBuffer(scratch_.data(), text);
  value(std::string_view(scratch_.data(), static_cast<size_t>(end - scratch_.data())));
}

void JsonTextWriter::value(std::string_view utf8) {
  beforeValue();
  escaped(utf8);
}

void JsonTextWriter::value(qint64 number) {
  beforeValue();
  out_ += std::to_string(number);
}

void JsonTextWriter::value(double number) {
  beforeValue();
  // The library's own shortest round-trip form ("0.5", "1.0"); not finite is null.
  out_ += nlohmann::json(number).dump();
}

void JsonTextWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
}

void JsonTextWriter::null() {
  beforeValue();
  out_ += "null";
}

void JsonTextWriter::escaped(std::string_view utf8) {
  out_ += '"';
  // Runs that need no escape are copied whole.
  size_t run = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, so the bytes of non-ASCII characters count as 0x80 and up and are copied, not
    // taken for control characters.
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.append(utf8.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        out_ += "\\u00";
        out_ += kHex[c >> 4];
        out_ += kHex[c & 0xF];
    }
  }
  out_.append(utf8.data() + run, utf8.size() - run);
  out_ += '"';
}

}  // namespace nolvex
