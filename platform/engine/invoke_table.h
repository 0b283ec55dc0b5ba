#pragma once
// Scheduled calls by method name: each Behaviour class lists, once, the methods
// that `invoke("delay1", 3.0)` may call.
//
//     const engine::InvokeTable& invocables() const override {
//         static const auto table = engine::InvokeTable::of<LevelScript>({
//             {"delay1", &LevelScript::delay1},
//             {"Delay_Home", &LevelScript::Delay_Home},
//         });
//         return table;
//     }
//
// Rows can also be added with a callable, for a family of names built at run time
// ("loadSlot" followed by a slot number).
//
// A derived class starts from its base's table and adds its own rows; a row of the
// same name replaces the base's, and the base's own table stays as it was:
//
//     const engine::InvokeTable& invocables() const override {
//         static const auto table = engine::InvokeTable::of<NightLevel>(
//             LevelScript::invocables(),              // qualified: the base's rows
//             {{"delay1", &NightLevel::delay1}});     // replaces the base's "delay1"
//         return table;
//     }
//
// (`engine::InvokeTable(Base::invocables()).add<Derived>(...)` does the same.)

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Behaviour;

class InvokeTable {
public:
    using Call = std::function<void(Behaviour&)>;

    template <class T>
    static InvokeTable of(std::initializer_list<std::pair<std::string_view, void (T::*)()>> rows) {
        InvokeTable table;
        for (const auto& [name, method] : rows) table.add<T>(name, method);
        return table;
    }

    // The base's rows, then `rows` over them.
    template <class T>
    static InvokeTable of(const InvokeTable& base,
                          std::initializer_list<std::pair<std::string_view, void (T::*)()>> rows) {
        InvokeTable table(base);
        for (const auto& [name, method] : rows) table.add<T>(name, method);
        return table;
    }

    // Replaces a row of the same name.
    template <class T>
    InvokeTable& add(std::string_view name, void (T::*method)()) {
        calls_[std::string(name)] = [method](Behaviour& b) { (static_cast<T&>(b).*method)(); };
        return *this;
    }
    template <class T, class F>
    InvokeTable& add_call(std::string_view name, F&& f) {
        calls_[std::string(name)] = [fn = std::forward<F>(f)](Behaviour& b) {
            fn(static_cast<T&>(b));
        };
        return *this;
    }

    const Call* find(std::string_view name) const {
        const auto it = calls_.find(name);
        return it == calls_.end() ? nullptr : &it->second;
    }
    bool empty() const { return calls_.empty(); }

private:
    std::map<std::string, Call, std::less<>> calls_;
};

}  // namespace engine
