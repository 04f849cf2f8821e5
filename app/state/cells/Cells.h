#pragma once
// Everything needed to declare, read and watch state cells.

#include "state/cells/AsyncValue.h"
#include "state/cells/Container.h"
#include "state/cells/Family.h"
#include "state/cells/Notifier.h"
#include "state/cells/NotifierCell.h"
#include "state/cells/StreamCell.h"
#include "state/cells/ValueCell.h"
