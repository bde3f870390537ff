#pragma once
// The welded connection as its detail drawing needs it (common/detail_geometry.h): the angles,
// welds A and B with their returns, the beam and the electrode, taken from the design's input
// and result records exactly as the method held them, in mm.
//
// A geometry exists for the outcomes the limit-state check rebuilds the connection for
// (welded/code_check.h): Designed and the failed checks that come after L, b, t and the number
// of angles are fixed, each weld once the method has sized it. Any other outcome, and a plate
// girder too shallow for an angle, gives a record with present == false.
// Standard library only.

#include "common/detail_geometry.h"
#include "common/number.h"
#include "welded/design.h"

namespace shearconn::welded {

// Fills `detail` (whatever it held) with the connection `result` designed from `input`;
// `locale` is the one the design read the plate girder's web height with.
void fillDetail(const WeldedConnectionInput& input, const WeldedConnectionResult& result,
                const NumberLocale& locale, drawing::DetailGeometry& detail);

} // namespace shearconn::welded
