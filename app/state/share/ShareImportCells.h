#pragma once
// A received share link waiting to be imported, and whether the companion's introduction cards
// are on screen (the import waits for them).

#include <QString>
#include <QStringList>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class Container;
class InstanceHandOff;

// The id of a share link waiting to be imported; none at start and once its import begins.
extern const StateCell<std::optional<QString>> importLinkProvider;
// True while the companion's introduction cards are on screen; false at start.
extern const StateCell<bool> introOnScreen;

// The share id a command-line argument names: a bare id, or a link's public address on the
// host ("https://<host>/s/<id>"); none for anything else.
std::optional<QString> shareIdOfArgument(const QString& argument, const QString& host);

// Puts the last share id among the arguments into importLinkProvider; false when none names one.
bool receiveShareArguments(Container& container, const QStringList& arguments);

// Takes a share link from this start's arguments and from those every later start hands over;
// after the share host is bound.
void followShareArguments(Container& container, InstanceHandOff& handOff,
                          const QStringList& arguments);

}  // namespace nolvex
