/*
 * Derives the shared-space state from the open space's id and the signed-in user. The id cell
 * drives the mode switch and the stream of the open space, and membership and lanes hang on that
 * stream in turn. Stream cells either emit one empty value, when there is no id or user, or
 * connect a gateway stream to their emitter and tie its lifetime to the build.
 */
#include "state/account/SharedSpaceCells.h"

#include "state/account/AuthCells.h"
#include "state/account/SocialGatewayCells.h"

namespace nolvex {

namespace {

// Hands a gateway stream's values to a cell, keeping the stream for as long as the build lives.
template <class T>
GatewaySink<T> sinkInto(Emitter<T> out) {
  // The emitter is copied into the sink because values may arrive after the build function has
  // returned.
  return GatewaySink<T>{[out](T value) { out.value(std::move(value)); }, {}};
}

// The callback does nothing when run; its capture is the point. Without it the stream handle would
// be released as soon as the build function returns.
void holdSharedSpaceStream(Ref& ref, GatewayStream running) {
  ref.onDispose([running] {});
}

}  // namespace

const StateCell<std::optional<QString>> activeCospaceIdProvider{
    "activeCospaceIdProvider", [](Ref&) { return std::optional<QString>(); }};

// The watched value is not used, but watching makes a change of id rebuild this cell. Mode
// switched on in space A therefore reads false after B is opened.
const StateCell<bool> clanModeProvider{"clanModeProvider", [](Ref& ref) {
                                         ref.watch(activeCospaceIdProvider);
                                         return false;
                                       }};

// The id is checked too, because the mode can be switched on while no space is open.
const Cell<bool> inClanModeProvider{"inClanModeProvider", [](Ref& ref) {
                                      const bool on = ref.watch(clanModeProvider);
                                      return on && ref.watch(activeCospaceIdProvider).has_value();
                                    }};

// The empty value is emitted explicitly, so watchers learn that no space is open instead of
// waiting for a first value.
const StreamCell<std::optional<Cospace>> activeCospaceProvider{
    "activeCospaceProvider", [](Ref& ref, Emitter<std::optional<Cospace>> out) {
      const std::optional<QString> id = ref.watch(activeCospaceIdProvider);
      if (!id) {
        out.value(std::nullopt);
        return;
      }
      holdSharedSpaceStream(ref, ref.watch(cospaceGatewayProvider)->space(*id, sinkInto(out)));
    }};

const StreamCell<QList<Cospace>> myCospacesProvider{
    "myCospacesProvider", [](Ref& ref, Emitter<QList<Cospace>> out) {
      if (!ref.watch(authedUidProvider)) {
        out.value({});
        return;
      }
      holdSharedSpaceStream(ref, ref.watch(cospaceGatewayProvider)->mine(sinkInto(out)));
    }};

// The id is the family's key and not the open space's, so the blocks of a space that is not open
// can be watched too.
const Family<StreamCell<ClanBlocks>, QString> clanBlocksOfProvider{
    "clanBlocksOfProvider",
    [](Ref& ref, Emitter<ClanBlocks> out, const QString& cospaceId) {
      holdSharedSpaceStream(
          ref, ref.watch(cospaceGatewayProvider)->clanBlocks(cospaceId, sinkInto(out)));
    },
    kDropUnwatched};

const Cell<std::optional<CospaceMember>> myMembershipProvider{
    "myMembershipProvider", [](Ref& ref) -> std::optional<CospaceMember> {
      // No service tells memberships yet; the inputs are watched so a live one slots in.
      ref.watch(activeCospaceProvider);
      ref.watch(accountProvider);
      return std::nullopt;
    }};

// The list is empty for now; the two watches only register the inputs, as in myMembershipProvider.
const Cell<QList<ClanLane>> clanLanesProvider{"clanLanesProvider", [](Ref& ref) {
                                                ref.watch(activeCospaceProvider);
                                                ref.watch(accountProvider);
                                                return QList<ClanLane>();
                                              }};

// Keeps the order of clanLanesProvider and drops the lanes marked as the user's own.
const Cell<QList<ClanLane>> clanMateLanesProvider{
    "clanMateLanesProvider", [](Ref& ref) {
      QList<ClanLane> mates;
      for (const ClanLane& lane : ref.watch(clanLanesProvider)) {
        if (!lane.own) mates.append(lane);
      }
      return mates;
    }};

const StreamCell<QList<InboxKnock>> directKnocksProvider{
    "directKnocksProvider", [](Ref& ref, Emitter<QList<InboxKnock>> out) {
      if (!ref.watch(authedUidProvider)) {
        out.value({});
        return;
      }
      holdSharedSpaceStream(ref, ref.watch(directGatewayProvider)->knocks(sinkInto(out)));
    }};

}  // namespace nolvex
