#pragma once
// Script errors end the callback they happen in, not the game: the frame loop
// logs what threw, where, and goes on with the next component.

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/type_name.h"

namespace engine {

template <class Owner, class F>
void guarded(const Owner* owner, const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_error((owner ? type_name_of(*owner) : std::string("engine")) + "." + where + ": " +
                  e.what());
    } catch (...) {
        log_error((owner ? type_name_of(*owner) : std::string("engine")) + "." + where +
                  ": unknown exception");
    }
}

}  // namespace engine
