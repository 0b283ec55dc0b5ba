/*
 * Starts the source assigned in the scene data; nothing here stops it.
 */
#include "game/services/audiomanger.h"

void audiomanger::Horn() {
    Audio->play();
}
