#pragma once
// Gateways of the social services the planner does not offer, each with its one absent
// implementation that answers at once with an empty value.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "models/social/SharedSpaceRecords.h"
#include "state/account/GatewayStream.h"

namespace nolvex {

// Shared blocks of one space, by a text key.
using ClanBlocks = QMap<QString, QList<SharedBlock>>;

class CospaceGateway {
 public:
  virtual ~CospaceGateway() = default;
  // The spaces the user belongs to.
  virtual GatewayStream mine(GatewaySink<QList<Cospace>> sink) = 0;
  // The shared blocks of one space.
  virtual GatewayStream clanBlocks(const QString& cospaceId, GatewaySink<ClanBlocks> sink) = 0;
  // One space by its id; none when it is gone.
  virtual GatewayStream space(const QString& id, GatewaySink<std::optional<Cospace>> sink) = 0;
};

class AbsentCospace final : public CospaceGateway {
 public:
  GatewayStream mine(GatewaySink<QList<Cospace>> sink) override {
    return deliverOnceAndEnd(sink, QList<Cospace>());
  }
  GatewayStream clanBlocks(const QString&, GatewaySink<ClanBlocks> sink) override {
    return deliverOnceAndEnd(sink, ClanBlocks());
  }
  GatewayStream space(const QString&, GatewaySink<std::optional<Cospace>> sink) override {
    return endWithoutValue(sink);
  }
};

class DirectGateway {
 public:
  virtual ~DirectGateway() = default;
  // Requests to start a direct conversation.
  virtual GatewayStream knocks(GatewaySink<QList<InboxKnock>> sink) = 0;
};

class AbsentDirect final : public DirectGateway {
 public:
  GatewayStream knocks(GatewaySink<QList<InboxKnock>> sink) override {
    return deliverOnceAndEnd(sink, QList<InboxKnock>());
  }
};

// The services below have no operations in this planner.
class FriendsGateway {
 public:
  virtual ~FriendsGateway() = default;
};
class AbsentFriends final : public FriendsGateway {};

class SafetyGateway {
 public:
  virtual ~SafetyGateway() = default;
};
class AbsentSafety final : public SafetyGateway {};

class SignalGateway {
 public:
  virtual ~SignalGateway() = default;
};
class AbsentSignals final : public SignalGateway {};

// A sync service of the social features, apart from the cloud sync of task rows.
class SyncGateway {
 public:
  virtual ~SyncGateway() = default;
};
class AbsentSync final : public SyncGateway {};

class CallGateway {
 public:
  virtual ~CallGateway() = default;
};
class AbsentCalls final : public CallGateway {};

}  // namespace nolvex
