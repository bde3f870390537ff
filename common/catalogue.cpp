#include "common/catalogue.h"
#include "common/number.h"

namespace shearconn {

double maximumWeldFor(float t) {
    // 0.2 and 10 are 64-bit constants; the difference and product are worked in extended
    // precision and stored once as a 64-bit value before rounding.
    const long double millimetres = (static_cast<long double>(t) - static_cast<long double>(0.2)) *
                                    static_cast<long double>(10.0);
    return roundHalfEven(static_cast<double>(millimetres), 1);
}

} // namespace shearconn
