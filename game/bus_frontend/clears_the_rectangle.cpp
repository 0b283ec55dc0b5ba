/*
 * Hides the bottom-left banner once, when the component starts.
 */
#include "game/bus_frontend/clears_the_rectangle.h"

#include "game/common/services.h"

void ClearsTheRectangle::on_start() {
    kit::ads().hideAdmobBottomLeftBanner();
}
