/*
 * Hands out one process-wide Services object, constructed on first use.
 */
#include "engine/Services.h"

namespace engine {

Services& services() {
    static Services s;
    return s;
}

}  // namespace engine
