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
    wants_[kUpdate] = false;
}
void Component::on_fixed_update() {
    wants_[kFixed] = false;
}
void Component::on_late_update() {
    wants_[kLate] = false;
}
void Component::on_trigger_enter(Collider& /*other*/) {
    hears_trigger_[0] = false;
}
void Component::on_trigger_stay(Collider& /*other*/) {
    hears_trigger_[1] = false;
}
void Component::on_trigger_exit(Collider& /*other*/) {
    hears_trigger_[2] = false;
}

}  // namespace engine
