#pragma once
// The scene-filled fields of screens and levels: arrays of handles that the game
// addresses by fixed indices. An array knows its own field name, so a bad index
// or an entry the scene left empty is reported as "Panels[3] ..." and the scene
// builder can be told which field to fill.
//
// An array whose entries each mean something (a level's panels, its props) is
// indexed by an enum class of its own, declared beside the field and ending in
// kCount: `NamedArray<PanelAt> Panels` takes `Panels[PanelAt::kLoading]` and no
// bare number, and its validation asks for kCount entries.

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

// `Index` is int for arrays indexed by a number the game computes (a level, a
// bus), or the enum class that names the entries.
template <class T = engine::Object, class Index = int>
class SceneArray {
    static constexpr bool kNamed = std::is_enum_v<Index>;

public:
    explicit SceneArray(const char* name) : name_(name) {}
    SceneArray& operator=(std::initializer_list<engine::Ref<T>> items) {
        items_.assign(items);
        return *this;
    }

    // Element `index`; throws, naming the field and the index, when the scene
    // gave fewer entries or the entry is gone (the frame loop logs it and the
    // game goes on).
    T& operator[](Index entry) const { return item(static_cast<int>(entry)); }
    // The raw handle, which may be null.
    const engine::Ref<T>& at(Index entry) const requires kNamed {
        return items_.at(static_cast<std::size_t>(entry));
    }
    // The entry, or null when the scene left it out or it is gone: for questions
    // asked before the scene is known to be whole.
    T* find(Index entry) const {
        const auto i = static_cast<std::size_t>(entry);
        return i < items_.size() ? items_[i].get() : nullptr;
    }
    // The raw handle by position, which may be null: for walks over every entry.
    const engine::Ref<T>& at(std::size_t index) const { return items_.at(index); }

    // The builder's way to fill a named array: entry by entry, in any order; an
    // entry left out stays empty, and validation names it.
    void set(Index entry, engine::Ref<T> item) requires kNamed {
        const auto i = static_cast<std::size_t>(entry);
        if (items_.size() <= i) items_.resize(i + 1);
        items_[i] = item;
    }
    void push_back(engine::Ref<T> item) { items_.push_back(item); }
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
            if (!items_[i])
                problems.push_back(std::string(name_) + "[" + std::to_string(i) + "] is empty");
        }
    }

    // Scene validation of a named array: every entry its enum names.
    void require(std::vector<std::string>& problems) const requires kNamed {
        require(problems, static_cast<std::size_t>(Index::kCount));
    }

private:
    T& item(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
            throw std::out_of_range(std::string(name_) + " has " + std::to_string(items_.size()) +
                                    " entries, no entry " + std::to_string(index) +
                                    "; fill it in the scene builder");
        }
        T* found = items_[static_cast<std::size_t>(index)].get();
        if (!found) {
            throw std::runtime_error(std::string(name_) + "[" + std::to_string(index) +
                                     "] is empty or was destroyed");
        }
        return *found;
    }

    const char* name_;
    std::vector<engine::Ref<T>> items_;
};

using ObjectArray = SceneArray<engine::Object>;
template <class Index>
using NamedArray = SceneArray<engine::Object, Index>;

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
