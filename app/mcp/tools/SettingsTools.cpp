/*
 * Builds the tools that read and change the app's settings, each a name, a description, a JSON
 * schema and a handler. A setter's handler reads and checks its arguments, passes one
 * SettingsStore call to storeSetting and answers with a sentence. Checks come before the write, so
 * a refused argument changes nothing. The read tool fetches the settings row once and fills in
 * defaults when there is none. All handlers share the repository given to the builder function at
 * the end.
 */
#include "mcp/tools/SettingsTools.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/NumberFormat.h"

namespace nolvex {

using ToolSchema::property;

namespace SettingsTools {

namespace {

using Repository = std::shared_ptr<TaskRepository>;

// What the settings read shows while the app-wide row has never been written.
constexpr double kSettingsDefaultVolume = 0.5;

// Counts the sounds from the last enumerator: realChill has the value 27, so the count is 28. This
// holds only while realChill stays last and the values run from 0 without gaps; a sound added
// after it would be missing from both the schema and the accepted names.
constexpr size_t kAmbientSoundCount = static_cast<size_t>(AmbientSound::realChill) + 1;

// Every ambient sound, in the order the pickers and the schema list them.
std::array<AmbientSound, kAmbientSoundCount> everyAmbientSound() {
  std::array<AmbientSound, kAmbientSoundCount> sounds{};
  // Each index is cast straight to a sound, so the list follows the enum's declaration order.
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i] = static_cast<AmbientSound>(i);
  return sounds;
}

QString onOff(bool on) {
  return on ? QStringLiteral("on") : QStringLiteral("off");
}

// "enabled" for the three switch tools.
bool requiredEnabled(const Json& args) {
  return requiredBool(args, "enabled");
}

// A whole-number argument checked against its bound before it is narrowed to the setter's int.
int withinBound(qint64 value, qint64 lowest, qint64 highest, const QString& refusal) {
  // Both ends are allowed values. Comparing while the value is still 64 bits wide matters:
  // 4294967301 cast to a 32-bit int first would become 5 and pass. The highest bound must itself
  // fit an int, as 36500 and 1440 do.
  if (value < lowest || value > highest) throw RpcInvalidParams(refusal);
  return static_cast<int>(value);
}

// Runs the tool's one write as one write step.
void storeSetting(TaskRepository& repository, const std::function<Status(SettingsStore&)>& write) {
  // okOrThrow runs inside the step, so a failed status leaves it as an exception instead of being
  // dropped. The handlers' callbacks capture their locals by reference and must have run by the
  // time this returns.
  TaskTools::writeInOneStep(repository, [&] { okOrThrow(write(repository.settings())); });
}

// Reads the row once and prints one line per setting. A failed read throws; the defaults stand in
// only for a row that doesn't exist, so an error is never shown as default settings.
McpTool getSettings(Repository repository) {
  return McpTool{
      QStringLiteral("get_settings"),
      QStringLiteral("Read the current values of every content-affecting setting."),
      ToolSchema::object({}), [repository](const Json&) {
        const std::optional<AppStat> row = valueOrThrow(repository->settings().appStats());
        // From here each value is taken from the row or from its default: notifications on, policy
        // "never", retention 0, both switches off, no sound, no clock offset.
        const bool notifications = row ? row->notificationsEnabled : true;
        const QString policy = row ? row->clearAttachmentsPolicy : QStringLiteral("never");
        const qint64 retention = row ? row->retentionDays : 0;
        const bool grace = row ? row->streakGraceEnabled : false;
        const bool pomodoro = row ? row->pomodoroEnabled : false;
        // A missing row and a row without a sound both end as an empty optional, and both print as
        // "none".
        const std::optional<QString> sound = row ? row->ambientSoundId : std::nullopt;
        const double volume = row ? row->ambientVolume : kSettingsDefaultVolume;
        const std::optional<qint64> offset = row ? row->secondClockOffsetMinutes : std::nullopt;

        // Dereferencing row is allowed in the first branch because pomodoro can be true only when
        // a row was read. Lengths of 25 and 5 print as "on (25/5 min)"; while cycling is off the
        // stored lengths aren't shown.
        const QString pomodoroText = pomodoro ? QStringLiteral("on (%1/%2 min)")
                                                    .arg(formatInteger(row->pomodoroWorkMinutes),
                                                         formatInteger(row->pomodoroBreakMinutes))
                                              : QStringLiteral("off");
        // Zero retention is a setting of its own, printed as "keep everything", whereas 30 prints
        // as "30 days". The clock offset is tested for presence, so an offset of 0 prints as "0
        // minutes" and not as "not set".
        const QStringList lines{
            QStringLiteral("Notifications: %1.").arg(onOff(notifications)),
            QStringLiteral("Clear attachments: %1.").arg(policy),
            QStringLiteral("Retention: %1.")
                .arg(retention == 0 ? QStringLiteral("keep everything")
                                    : formatInteger(retention) + QStringLiteral(" days")),
            QStringLiteral("Streak grace: %1.").arg(onOff(grace)),
            QStringLiteral("Pomodoro: %1.").arg(pomodoroText),
            QStringLiteral("Ambient sound: %1 at volume %2.")
                .arg(sound.value_or(QStringLiteral("none")), formatReal(volume)),
            QStringLiteral("Second clock offset: %1.")
                .arg(offset ? formatInteger(*offset) + QStringLiteral(" minutes")
                            : QStringLiteral("not set")),
        };
        return lines.join(QLatin1Char('\n'));
      }};
}

// The schema spells out the three policy names, while _requiredPolicy accepts names from
// kClearAttachmentsPolicyNames. A new policy has to be added in both places or callers won't be
// told about it.
McpTool setClearAttachmentsPolicy(Repository repository) {
  return McpTool{
      QStringLiteral("set_clear_attachments_policy"),
      QStringLiteral("Set when a completed task's attachments and voice notes are automatically "
                     "stripped off (the written text is never touched). \"never\" keeps them "
                     "forever."),
      ToolSchema::object(
          {{"policy", ToolSchema::choices("string", {"never", "after24h", "weekly"})}}, {"policy"}),
      [repository](const Json& args) {
        const ClearAttachmentsPolicy policy = _requiredPolicy(args);
        storeSetting(*repository, [&](SettingsStore& settings) {
          return settings.setClearAttachmentsPolicy(policy);
        });
        return QStringLiteral("Set the attachment-clearing policy to \"%1\".")
            .arg(kClearAttachmentsPolicyNames.nameOf(policy));
      }};
}

// Accepts 0 to kMaxRetentionDays, with 0 meaning no limit, and refuses anything outside instead of
// moving it into range.
McpTool setRetentionDays(Repository repository) {
  return McpTool{
      QStringLiteral("set_retention_days"),
      QStringLiteral("Set how long a resolved task keeps its full written content before being "
                     "reduced to a stub. 0 keeps everything forever (the default)."),
      ToolSchema::object({{"days", property("integer", "0 to keep everything forever.")}},
                         {"days"}),
      [repository](const Json& args) {
        const qint64 read = requiredInt(args, "days");
        // Negative values get their own sentence here, so the lower bound passed to withinBound
        // below can't be the one that fails: -1 stops at this line, 36501 at the next check.
        if (read < 0) throw RpcInvalidParams(QStringLiteral("\"days\" cannot be negative."));
        const int days =
            withinBound(read, 0, kMaxRetentionDays,
                        QStringLiteral("\"days\" must be at most %1.").arg(kMaxRetentionDays));
        storeSetting(*repository,
                     [&](SettingsStore& settings) { return settings.setRetentionDays(days); });
        // Zero needs its own reply, since "0 days" would read as keeping nothing.
        if (days == 0) return QStringLiteral("Now keeping everything forever.");
        return QStringLiteral("Retention set to %1 days.").arg(formatInteger(days));
      }};
}

McpTool setNotificationsEnabled(Repository repository) {
  return McpTool{
      QStringLiteral("set_notifications_enabled"),
      QStringLiteral("Turn OS notifications for tasks, markers and occasions on or off."),
      ToolSchema::object({{"enabled", ToolSchema::ofType("boolean")}}, {"enabled"}),
      [repository](const Json& args) {
        const bool enabled = requiredEnabled(args);
        // The value is written without reading the old one, so setting the same value twice still
        // makes a write.
        storeSetting(*repository, [&](SettingsStore& settings) {
          return settings.setNotificationsEnabled(enabled);
        });
        return enabled ? QStringLiteral("Notifications are on.")
                       : QStringLiteral("Notifications are off.");
      }};
}

// Switch and lengths are one write, so all three arguments are required even to turn cycling off.
// With enabled false, 25 and 5 are still checked and handed to the store, though the reply
// mentions only the switch.
McpTool setPomodoro(Repository repository) {
  return McpTool{
      QStringLiteral("set_pomodoro"),
      QStringLiteral(
          "Set whether a focus session auto-cycles work and break, and the two lengths."),
      ToolSchema::object({{"enabled", property("boolean", "Whether to auto-cycle.")},
                          {"workMinutes", property("integer", "Length of a work block.")},
                          {"breakMinutes", property("integer", "Length of a break block.")}},
                         {"enabled", "workMinutes", "breakMinutes"}),
      [repository](const Json& args) {
        const bool enabled = requiredEnabled(args);
        const qint64 work = requiredInt(args, "workMinutes");
        const qint64 rest = requiredInt(args, "breakMinutes");
        if (work < 1 || rest < 1) {
          throw RpcInvalidParams(
              QStringLiteral("\"workMinutes\" and \"breakMinutes\" must be at least 1."));
        }
        // One sentence names both arguments because either may be the one that is too long. A
        // length of 1440 passes and 1441 is refused.
        const QString tooLong =
            QStringLiteral("\"workMinutes\" and \"breakMinutes\" must be at most %1.")
                .arg(kMaxPomodoroMinutes);
        // The lower limit has already been checked above; these calls add the upper one and narrow
        // the values to the int the store takes. Both must pass before the write starts.
        const int workMinutes = withinBound(work, 1, kMaxPomodoroMinutes, tooLong);
        const int breakMinutes = withinBound(rest, 1, kMaxPomodoroMinutes, tooLong);
        storeSetting(*repository, [&](SettingsStore& settings) {
          return settings.setPomodoro(enabled, workMinutes, breakMinutes);
        });
        if (!enabled) return QStringLiteral("Pomodoro cycling off.");
        return QStringLiteral("Pomodoro cycling on: %1/%2 minutes.")
            .arg(formatInteger(workMinutes), formatInteger(breakMinutes));
      }};
}

McpTool setAmbientSound(Repository repository) {
  // The choices start empty and are filled from the enum, so the schema offers the same names
  // _optionalSound accepts. This happens once, when the tool is built, not on each call.
  Json sound = ToolSchema::choices("string", {});
  for (const AmbientSound each : everyAmbientSound())
    sound["enum"].push_back(toUtf8(ambientSoundName(each)));
  sound["description"] = "Omit to turn ambient sound off.";
  return McpTool{
      QStringLiteral("set_ambient_sound"),
      QStringLiteral("Set the ambient sound loop played during a focus session, or clear it."),
      ToolSchema::object({{"sound", sound}}), [repository](const Json& args) {
        // An empty optional is a real request here: it is passed on to the store to clear the
        // sound, and the reply below says so.
        const std::optional<AmbientSound> chosen = _optionalSound(args);
        storeSetting(*repository,
                     [&](SettingsStore& settings) { return settings.setAmbientSound(chosen); });
        if (!chosen) return QStringLiteral("Ambient sound off.");
        return QStringLiteral("Ambient sound set to %1.").arg(label(*chosen));
      }};
}

// Out-of-range volumes are clamped, not refused as the other numeric settings are: 1.7 is stored
// as 1 and -0.2 as 0. The reply prints the clamped value, so the caller sees what was stored.
McpTool setAmbientVolume(Repository repository) {
  return McpTool{
      QStringLiteral("set_ambient_volume"), QStringLiteral("Set the ambient sound volume, 0 to 1."),
      ToolSchema::object({{"volume", property("number", "0 (silent) to 1 (full).")}}, {"volume"}),
      [repository](const Json& args) {
        // The reader refuses values that are not finite, so the clamp below always has a number.
        const double volume = std::clamp(requiredDouble(args, "volume"), 0.0, 1.0);
        storeSetting(*repository,
                     [&](SettingsStore& settings) { return settings.setAmbientVolume(volume); });
        return QStringLiteral("Ambient volume set to %1.").arg(formatReal(volume));
      }};
}

McpTool setStreakGraceEnabled(Repository repository) {
  return McpTool{
      QStringLiteral("set_streak_grace_enabled"),
      QStringLiteral("Turn streak grace on or off — when on, one missed day does not by itself "
                     "break a streak. Off by default."),
      ToolSchema::object({{"enabled", ToolSchema::ofType("boolean")}}, {"enabled"}),
      [repository](const Json& args) {
        const bool enabled = requiredEnabled(args);
        storeSetting(*repository, [&](SettingsStore& settings) {
          return settings.setStreakGraceEnabled(enabled);
        });
        return enabled ? QStringLiteral("Streak grace is on.")
                       : QStringLiteral("Streak grace is off.");
      }};
}

// Leaving the argument out clears the clock, while 0 sets a clock that shows local time. Presence,
// not the number, therefore decides each step below.
McpTool setSecondClockOffset(Repository repository) {
  return McpTool{
      QStringLiteral("set_second_clock_offset"),
      QStringLiteral("Set the second clock tile's offset from local time in minutes, or clear it."),
      ToolSchema::object(
          {{"minutes",
            property("integer", "Offset from local time. Omit to clear the second clock.")}}),
      [repository](const Json& args) {
        // The limits go to the reader because the cast below makes no check of its own. Negative
        // offsets are allowed, down to -1560.
        const std::optional<qint64> read =
            optionalInt(args, "minutes", {-kMaxClockOffsetMinutes, kMaxClockOffsetMinutes});
        // The test is on the optional and not on its number, so a read of 0 stays a set value of
        // 0.
        const std::optional<int> minutes =
            read ? std::optional<int>(static_cast<int>(*read)) : std::nullopt;
        storeSetting(*repository, [&](SettingsStore& settings) {
          return settings.setSecondClockOffset(minutes);
        });
        if (!minutes) return QStringLiteral("Cleared the second clock.");
        return QStringLiteral("Second clock offset set to %1 minutes.")
            .arg(formatInteger(*minutes));
      }};
}

}  // namespace

// The candidates are the same array the schema is filled from, paired with ambientSoundName, so a
// sound added to the enum's range is offered and accepted without a change here.
std::optional<AmbientSound> _optionalSound(const Json& args) {
  const std::optional<QString> text = optionalString(args, "sound");
  if (!text) return std::nullopt;
  return TaskTools::oneOf(everyAmbientSound(), ambientSoundName, *text, "sound");
}

ClearAttachmentsPolicy _requiredPolicy(const Json& args) {
  return TaskTools::oneOf(kClearAttachmentsPolicyNames, requiredString(args, "policy"), "policy");
}

}  // namespace SettingsTools

// The vector's order is the order written here. Each handler keeps its own shared_ptr, so the
// repository lives at least as long as any of these tools does.
std::vector<McpTool> buildTarpinSettingsTools(const std::shared_ptr<TaskRepository>& repository) {
  using namespace SettingsTools;
  // The builders are in an unnamed namespace inside SettingsTools, and the using directive above
  // makes them reachable by their short names.
  return {getSettings(repository),         setClearAttachmentsPolicy(repository),
          setRetentionDays(repository),    setNotificationsEnabled(repository),
          setPomodoro(repository),         setAmbientSound(repository),
          setAmbientVolume(repository),    setStreakGraceEnabled(repository),
          setSecondClockOffset(repository)};
}

}  // namespace nolvex
