#pragma once
// The checks a tool-server request passes on its headers alone: the Origin rule and the token.

#include <QString>

#include "core/Result.h"
#include "mcp/HttpRequestReader.h"

namespace nolvex {

// Whether a page of another site could be the sender: allowed without an Origin header or when
// its host is a loopback name. A repeated header is a failure, not a refusal.
Result<bool> originAllowed(const HttpRequestHead& head);

// Whether "Authorization" holds exactly "Bearer " and the token. A repeated header is a failure.
Result<bool> authorised(const HttpRequestHead& head, const QString& token);

// Equality whose time depends on the lengths only, not on where the texts first differ.
bool constantTimeEquals(const QString& a, const QString& b);

}  // namespace nolvex
