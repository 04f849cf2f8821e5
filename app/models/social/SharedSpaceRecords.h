#pragma once
// Records of the shared-space services the planner does not offer: none is ever made here, so
// they hold only what the planner itself asks of them.

#include <QString>

namespace nolvex {

// One shared space, known by its id.
struct Cospace {
  QString id;
  bool operator==(const Cospace&) const = default;
};

// The signed-in user's membership in a shared space.
struct CospaceMember {
  QString cospaceId;
  bool operator==(const CospaceMember&) const = default;
};

// A task that a member shares into a space.
struct SharedBlock {
  QString id;
  bool operator==(const SharedBlock&) const = default;
};

// A request from another person to start a direct conversation.
struct InboxKnock {
  QString id;
  bool operator==(const InboxKnock&) const = default;
};

// One member's lane on a shared space's timeline.
struct ClanLane {
  // The signed-in user's own lane.
  bool own = false;
  QString memberId;
  QString name;
  bool operator==(const ClanLane&) const = default;
};

}  // namespace nolvex
