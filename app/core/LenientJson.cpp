#include "core/LenientJson.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace nolvex {

namespace {

bool isLenientNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether a number token lies beyond the largest double (rather than below the smallest).
bool lenientTokenOverflows(std::string_view token) {
  double value = 0;
  const auto body = token.front() == '-' ? token.substr(1) : token;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (error != std::errc::result_out_of_range) return false;
  // Out of range either way: the decimal exponent of the leading digit tells which.
  std::size_t mark = body.find_first_of("eE");
  const std::string_view mantissa = body.substr(0, mark);
  long long exponent = 0;
  if (mark != std::string_view::npos) {
    std::string_view digits = body.substr(mark + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t firstDigit = whole.find_first_not_of('0');
  if (firstDigit != std::string_view::npos) {
    return exponent + static_cast<long long>(whole.size() - firstDigit) > 0;
  }
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  const std::size_t firstFractionDigit = fraction.find_first_not_of('0');
  if (firstFractionDigit == std::string_view::npos) return false;
  return exponent - static_cast<long long>(firstFractionDigit) > 0;
}

// Walks the parsed value with a list of its own rather than by recursion, so that the walk never
// goes deeper into the stack than the text nests.
void replaceLenientMarkers(Json& root, const std::string& positive, const std::string& negative) {
  std::vector<Json*> pending{&root};
  while (!pending.empty()) {
    Json& value = *pending.back();
    pending.pop_back();
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if (text == positive)
        value = std::numeric_limits<double>::infinity();
      else if (text == negative)
        value = -std::numeric_limits<double>::infinity();
    } else if (value.is_structured()) {
      for (Json& child : value) pending.push_back(&child);
    }
  }
}

}  // namespace

Json parseLenientJson(std::string_view text, QString* error) {
  // An overflowing number is swapped for a marker text that no stored text holds, parsed, and
  // the marker swapped back for an infinite number.
  std::string tag = "nolvex-overflowing-number";
  while (text.find(tag) != std::string_view::npos) tag += '~';
  const std::string positive = tag + "+";
  const std::string negative = tag + "-";
  std::string rewritten;
  rewritten.reserve(text.size());
  bool replaced = false;
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      rewritten += c;
      if (c == '\\' && i + 1 < text.size()) {
        rewritten += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      rewritten += c;
      ++i;
      continue;
    }
    if ((c >= '0' && c <= '9') || c == '-') {
      std::size_t end = i;
      while (end < text.size() && isLenientNumberChar(text[end])) ++end;
      const std::string_view token = text.substr(i, end - i);
      if (token.size() > 1 && lenientTokenOverflows(token)) {
        rewritten += '"';
        rewritten += token.front() == '-' ? negative : positive;
        rewritten += '"';
        replaced = true;
      } else {
        rewritten.append(token);
      }
      i = end;
      continue;
    }
    rewritten += c;
    ++i;
  }
  Json parsed = parseJson(std::string_view(rewritten), error);
  if (replaced && !parsed.is_discarded()) replaceLenientMarkers(parsed, positive, negative);
  return parsed;
}

}  // namespace nolvex
