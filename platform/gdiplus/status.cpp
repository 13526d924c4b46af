/*
 * Passes each failing status back unchanged and does nothing else with it.
 */
#include "platform/gdiplus/status.h"

namespace engine {

GpStatus fail(GpStatus status) {
    return status;
}

}  // namespace engine
