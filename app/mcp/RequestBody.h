#pragma once
// Decoding of a tool-server request body: strict UTF-8, then JSON of bounded nesting.

#include <QByteArray>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

// Deeper nesting than any tool's arguments need; refusing it keeps recursive copies and
// encodings of a hostile message from exhausting the stack.
inline constexpr int kMaxRequestNesting = 256;

// A failure when the bytes are not valid UTF-8; otherwise the decoded JSON, or nothing when the
// text is not JSON (the empty body included) or nests deeper than kMaxRequestNesting.
Result<std::optional<Json>> decodeRequestBody(const QByteArray& body);

}  // namespace nolvex
