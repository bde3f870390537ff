#include "batch/command.h"

namespace shearconn::batch {

int runImport(int, char**) {
    return 2;
}

} // namespace shearconn::batch
