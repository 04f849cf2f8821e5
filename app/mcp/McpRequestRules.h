#pragma once
// The checks a tool-server request passes on its headers alone: the Origin rule and the token.

#include <QString>

#include "core/Result.h"
#include "net/ConstantTimeEquals.h"
#include "net/HttpRequestReader.h"

namespace nolvex {

// Whether a page of another site could be the sender: allowed without an Origin header or when
// its host is a loopback name. A repeated header is a failure, not a refusal.
Result<bool> originAllowed(const HttpRequestHead& head);

// Whether "Authorization" holds exactly "Bearer " and the token. A repeated header is a failure.
Result<bool> authorised(const HttpRequestHead& head, const QString& token);

}  // namespace nolvex
