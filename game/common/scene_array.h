#pragma once
// The scene-filled fields of screens and levels: arrays of handles that the game
// addresses by fixed indices. An array knows its own field name, so a bad index
// or an entry the scene left empty is reported as "Panels[3] ..." and the scene
// builder can be told which field to fill.
//
// An array the game addresses by fixed indices names them in an enum class beside
// the field, whose last entry is `Count`: `Panels[Panel::Pause]`, and validation
// requires `Count` entries (`Panels.require<Panel>(problems)`).
//
// An entry the scene leaves out on purpose (a level scene builds only the level it
// opens on) keeps the indices after it and passes validation, and reaching for it
// says why it is not there.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace kit {

using ObjectRef = engine::Ref<engine::Object>;

template <class E>
concept Slots = std::is_enum_v<E> && requires {
    E::Count;
};

template <class T = engine::Object>
class SceneArray {
public:
    explicit SceneArray(const char* name) : name_(name) {}
    SceneArray& operator=(std::initializer_list<engine::Ref<T>> items) {
        items_.assign(items);
        left_out_.clear();
        return *this;
    }

    // Element `index`; throws, naming the field and the index, when the scene
    // gave fewer entries or the entry is gone (the frame loop logs it and the
    // game goes on).
    T& operator[](int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
            throw std::out_of_range(std::string(name_) + " has " + std::to_string(items_.size()) +
                                    " entries, no entry " + std::to_string(index) +
                                    "; fill it in the scene builder");
        }
        T* item = items_[static_cast<std::size_t>(index)].get();
        if (!item && left_out(static_cast<std::size_t>(index))) {
            throw std::runtime_error(std::string(name_) + "[" + std::to_string(index) +
                                     "] was not built: this scene builds only the level it "
                                     "opens on; load it again with that level chosen");
        }
        if (!item) {
            throw std::runtime_error(std::string(name_) + "[" + std::to_string(index) +
                                     "] is empty or was destroyed");
        }
        return *item;
    }
    template <Slots E>
    T& operator[](E slot) const {
        return (*this)[static_cast<int>(slot)];
    }
    // The raw handle, which may be null.
    const engine::Ref<T>& at(std::size_t index) const { return items_.at(index); }
    template <Slots E>
    const engine::Ref<T>& at(E slot) const {
        return items_.at(static_cast<std::size_t>(slot));
    }
    // Whether the scene filled `slot` with an object that is still there.
    template <Slots E>
    bool has(E slot) const {
        const auto i = static_cast<std::size_t>(slot);
        return i < items_.size() && items_[i];
    }

    void push_back(engine::Ref<T> item) { items_.push_back(item); }
    // A scene builder's way to fill a named slot: the array grows to the enum's
    // count, and a slot left out stays empty for validation to report.
    template <Slots E>
    void put(E slot, engine::Ref<T> item) {
        items_.resize(std::max(items_.size(), static_cast<std::size_t>(E::Count)));
        items_[static_cast<std::size_t>(slot)] = item;
    }
    // An empty entry the scene did not build on purpose, next or in a named slot.
    void leave_out() {
        left_out_.resize(items_.size() + 1);
        left_out_.back() = true;
        items_.emplace_back();
    }
    template <Slots E>
    void leave_out(E slot) {
        put(slot, nullptr);
        left_out_.resize(std::max(left_out_.size(), static_cast<std::size_t>(slot) + 1));
        left_out_[static_cast<std::size_t>(slot)] = true;
    }
    bool left_out(std::size_t index) const { return index < left_out_.size() && left_out_[index]; }
    template <Slots E>
    bool left_out(E slot) const {
        return left_out(static_cast<std::size_t>(slot));
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        items_.emplace_back(std::forward<Args>(args)...);
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    int count() const { return static_cast<int>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const char* name() const { return name_; }

    // Scene validation: one problem line when the array is shorter than the game
    // indexes, and one per empty entry.
    void require(std::vector<std::string>& problems, std::size_t at_least) const {
        if (items_.size() < at_least) {
            problems.push_back(std::string(name_) + " has " + std::to_string(items_.size()) +
                               " entries; the level needs " + std::to_string(at_least));
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i] && !left_out(i))
                problems.push_back(std::string(name_) + "[" + std::to_string(i) + "] is empty");
        }
    }

    template <Slots E>
    void require(std::vector<std::string>& problems) const {
        require(problems, static_cast<std::size_t>(E::Count));
    }

private:
    const char* name_;
    std::vector<engine::Ref<T>> items_;
    std::vector<bool> left_out_;  // by index; shorter than items_ when the last are built
};

using ObjectArray = SceneArray<engine::Object>;

inline void show(engine::Object& object) {
    object.set_active(true);
}
inline void hide(engine::Object& object) {
    object.set_active(false);
}

// The component of that type on the object or, failing that, below it.
template <class T>
T& component_of(engine::Object& object) {
    T* c = object.get_component<T>();
    if (!c) c = object.get_component_in_children<T>(true);
    if (!c) throw std::runtime_error("'" + object.name() + "' has no component the game needs");
    return *c;
}

}  // namespace kit
