#pragma once
// Handles to objects and components that can be destroyed.
//
// A handle is {slot index, generation}. Every Object and Component takes a slot
// when it is constructed and frees it in its destructor, bumping the slot's
// generation, so a handle taken earlier reads as null from then on and can never
// reach a later occupant of the same slot. Slot index 0 is never handed out, so a
// default-constructed handle is null.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class Component;

namespace detail {

struct Slot {
    void* ptr = nullptr;  // an Object* or a Component*, by the handle's kind
    std::uint32_t generation = 1;
    std::uint32_t next_free = 0;
};

class HandleTable {
public:
    // Inline, and made before any code runs (constinit, so there is no guard to
    // check on every call): every handle read goes through here, many times a
    // frame, and objects made during static initialisation find it ready.
    // A function's static rather than a constinit member: the browser build's
    // library cannot make a std::vector at compile time. Either way the table
    // exists before the first Object, whatever the order of static constructors.
    static HandleTable& get() {
        static HandleTable table;
        return table;
    }
    std::uint32_t acquire(void* ptr);
    void release(std::uint32_t index);
    void* resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
    std::size_t live_count() const { return live_; }

private:
    HandleTable() = default;
    std::vector<Slot> slots_;  // slot 0 (never handed out) is made by the first acquire
    std::uint32_t free_head_ = 0;
    std::size_t live_ = 0;
};

// Owned by every Object and Component: the slot it occupies while it lives.
class HandleSlot {
public:
    explicit HandleSlot(void* owner) : index_(HandleTable::get().acquire(owner)) {}
    ~HandleSlot() { HandleTable::get().release(index_); }
    HandleSlot(const HandleSlot&) = delete;
    HandleSlot& operator=(const HandleSlot&) = delete;
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return HandleTable::get().generation(index_); }

private:
    std::uint32_t index_;
};

[[noreturn]] void throw_null_ref(const char* type_name);

}  // namespace detail

// Thrown when a null handle is dereferenced; the frame loop logs it with the
// component and callback it came from, and the game goes on (as a script error would).
class NullRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, `Ref<Text> label = &text;`
        if (p) {
            index_ = p->handle_index();
            generation_ = p->handle_generation();
        }
    }
    Ref(T& r) : Ref(&r) {}
    template <class U>
    requires std::is_base_of_v<T, U> &&(!std::is_same_v<T, U>)Ref(const Ref<U>& o)
        : index_(o.raw_index()), generation_(o.raw_generation()) {}

    T* get() const {
        static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>,
                      "Ref<T> is for Object and for Component types");
        void* p = detail::HandleTable::get().resolve(index_, generation_);
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return static_cast<Object*>(p);
        } else {
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_null() const { return get() == nullptr; }

    // Down-cast of a component handle; null when the component is of another type.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.get() == b.get();  // every destroyed handle equals null and each other
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    std::uint32_t raw_index() const { return index_; }
    std::uint32_t raw_generation() const { return generation_; }

private:
    T& deref() const {
        T* p = get();
        if (!p) detail::throw_null_ref(typeid(T).name());
        return *p;
    }
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
