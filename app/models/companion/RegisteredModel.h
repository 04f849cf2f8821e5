#pragma once
// A stored AI model entry; read, kept and written back, never used. Its texts may hold secrets, so
// they are never printed or shown.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "models/companion/StoredJson.h"

namespace nolvex {

enum class ModelRole { conversational, connector, reasoner, vision, speech, coding, teacher };
enum class ModelHost { local, external };

inline constexpr EnumNames<ModelRole, 7> kModelRoleNames{
    {"conversational", "connector", "reasoner", "vision", "speech", "coding", "teacher"},
    ModelRole::conversational};
inline constexpr EnumNames<ModelHost, 2> kModelHostNames{{"local", "external"}, ModelHost::local};

struct RegisteredModel {
  static constexpr std::int64_t kMaxA = 1073741824;

  QString name;
  std::optional<ModelRole> role;
  ModelHost host = ModelHost::local;
  std::optional<QString> p;
  std::optional<QString> m;
  std::optional<QString> u;
  bool enabled = true;
  std::int64_t a = 0;  // 0..kMaxA
  std::int64_t f = 0;  // 0..a

  // None for an entry without a usable name, a known host, or with a role naming no value.
  // A wrong type under "a" or "f" reads as 0 and is noted.
  static std::optional<RegisteredModel> fromJson(const Json& value, StoredFaults* faults = nullptr);
  Json toJson() const;

  bool operator==(const RegisteredModel&) const = default;
};

using RegisteredModelList = QList<RegisteredModel>;

namespace ModelRegistry {

// Only a JSON list is read (a text holding one is not); unreadable entries are skipped.
RegisteredModelList decodeAll(const Json& value, StoredFaults* faults = nullptr);
Json encodeAll(const RegisteredModelList& models);

}  // namespace ModelRegistry

}  // namespace nolvex
