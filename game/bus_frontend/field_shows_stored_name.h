#pragma once
// The profile's name field opens on the stored name, so a player edits the name
// they have rather than starting from an empty field. A player who never saved
// one sees the field's placeholder.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui/input_field.h"

class FieldShowsStoredName : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> field;

    void on_enable() override;
};
