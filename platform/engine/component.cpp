#include "engine/component.h"

#include "engine/lifecycle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
bool Component::compare_tag(std::string_view tag) const {
    return object_->compare_tag(tag);
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->scene().live()) world().lifecycle().component_enabled_changed(*this);
}

// The base versions take the component off the per-frame lists (or out of the
// trigger dispatch) the first time the engine calls them, so only components that
// override them are visited after that. They do nothing else, so skipping them
// from then on changes nothing.
void Component::on_update() {
    wants_ &= static_cast<std::uint8_t>(~(1u << kUpdate));
}
void Component::on_fixed_update() {
    wants_ &= static_cast<std::uint8_t>(~(1u << kFixed));
}
void Component::on_late_update() {
    wants_ &= static_cast<std::uint8_t>(~(1u << kLate));
}
void Component::on_trigger_enter(Collider& /*other*/) {
    hears_trigger_ &= static_cast<std::uint8_t>(~(1u << 0));
}
void Component::on_trigger_stay(Collider& /*other*/) {
    hears_trigger_ &= static_cast<std::uint8_t>(~(1u << 1));
}
void Component::on_trigger_exit(Collider& /*other*/) {
    hears_trigger_ &= static_cast<std::uint8_t>(~(1u << 2));
}

}  // namespace engine
