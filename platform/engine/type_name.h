#pragma once
// Readable class names for log lines ("LevelScript has no method 'x'").

#include <string>
#include <typeinfo>

namespace engine {

std::string demangle(const char* mangled);

template <class T>
std::string type_name_of(const T& value) {
    return demangle(typeid(value).name());
}

}  // namespace engine
