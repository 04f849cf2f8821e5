#pragma once
// Which shared space the planner shows, and what the shared-space services deliver: off and
// empty until a live service exists.

#include <QList>
#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/social/SharedSpaceRecords.h"
#include "state/account/SocialGateways.h"

namespace nolvex {

// The id of the open shared space.
extern const StateCell<std::optional<QString>> activeCospaceIdProvider;
// Whether shared mode is switched on; falls back to off whenever the open space changes.
extern const StateCell<bool> clanModeProvider;
// True while shared mode is on with a shared space open.
extern const Cell<bool> inClanModeProvider;
// The open space: one empty value without an open id, else the gateway's stream of it.
extern const StreamCell<std::optional<Cospace>> activeCospaceProvider;
// The spaces the user belongs to; one empty list while nobody is signed in at the gateway.
extern const StreamCell<QList<Cospace>> myCospacesProvider;
// The shared blocks of one space; dropped when nobody watches it.
extern const Family<StreamCell<ClanBlocks>, QString> clanBlocksOfProvider;
// The signed-in user's membership in the open space.
extern const Cell<std::optional<CospaceMember>> myMembershipProvider;
// The lanes of the open space, and those of the other members.
extern const Cell<QList<ClanLane>> clanLanesProvider;
extern const Cell<QList<ClanLane>> clanMateLanesProvider;
// Requests to start a direct conversation; one empty list while nobody is signed in.
extern const StreamCell<QList<InboxKnock>> directKnocksProvider;

}  // namespace nolvex
