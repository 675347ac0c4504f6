#pragma once

#include <string_view>
#include <typeinfo>

namespace engine {

// The readable, fully qualified name of a type ("engine::Scene", "Facade"); computed once per type.
std::string_view DemangledTypeName(const std::type_info& type);

template <class T>
std::string_view TypeNameOf() {
    return DemangledTypeName(typeid(T));
}

}  // namespace engine
