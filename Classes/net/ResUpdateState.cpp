/*
 * Hands out one shared instance, built on the first call.
 */
#include "net/ResUpdateState.h"

ResUpdateState* ResUpdateState::getInstance() {
    static ResUpdateState instance;
    return &instance;
}
