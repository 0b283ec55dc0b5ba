/*
 * Hands out and takes back the numbered slots behind handles, reusing freed ones through a list
 * linked inside the slots themselves.
 */
#include "engine/handle.h"

#include "engine/type_name.h"

namespace engine::detail {

std::uint32_t HandleTable::acquire(void* ptr) {
    // Slot 0 stays unused, because index 0 means null and also ends the free list.
    if (slots_.empty()) slots_.emplace_back();
    std::uint32_t index;
    if (free_head_ != 0) {
        index = free_head_;
        free_head_ = slots_[index].next_free;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].ptr = ptr;
    ++live_;
    return index;
}

void HandleTable::release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    // Generation 0 is never live, so wrap-around skips it.
    if (++s.generation == 0) s.generation = 1;
    s.next_free = free_head_;
    // Releasing 3, then 5, makes the next acquire return 5, then 3.
    free_head_ = index;
    --live_;
}

void throw_null_ref(const char* type_name) {
    throw NullRefError("null reference to " + demangle(type_name) +
                       ": the object was destroyed or never set in the scene");
}

}  // namespace engine::detail
