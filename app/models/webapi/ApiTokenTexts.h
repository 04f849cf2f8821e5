#pragma once
// The texts the API tokens section builds: how long ago a token was used, and the request
// example that sends a task with a token.

#include <QDateTime>
#include <QString>

namespace nolvex::ApiTokenTexts {

// "just now" under a minute (a future time included), "<m> min ago", "<h> h ago", "yesterday",
// "<d> days ago", from the whole minutes, hours and days that have passed.
QString _ago(const QDateTime& then, const QDateTime& now);

// Four lines: a curl command posting a task to the API at base with the token.
QString example(const QString& apiBase, const QString& token);

// The sentence on what a task sent to the API at base may carry.
QString whatATaskCanCarry(const QString& apiBase);

}  // namespace nolvex::ApiTokenTexts
