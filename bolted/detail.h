#pragma once
// The bolted connection as its detail drawing needs it (common/detail_geometry.h): the angle
// or web plate, the bolt pattern with its holes, the shop weld to the main member, the beam and
// the electrode, taken from the design's input and result records exactly as the method held
// them, in mm. The holes are those the method's net section takes (d + 2 mm).
//
// A geometry exists for the outcomes the limit-state check rebuilds the connection for
// (bolted/code_check.h): Designed, WeakInShear and WeldTooLarge, the bolts per column rounded
// as the method rounds them. Any other outcome gives a record with present == false.
// Standard library only.

#include "bolted/design.h"
#include "common/detail_geometry.h"
#include "common/number.h"

namespace shearconn::bolted {

// Fills `detail` (whatever it held) with the connection `result` designed from `input`;
// `locale` is the one the design read the plate girder's web height with.
void fillDetail(const BoltedConnectionInput& input, const BoltedConnectionResult& result,
                const NumberLocale& locale, drawing::DetailGeometry& detail);

} // namespace shearconn::bolted
