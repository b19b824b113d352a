/*
 * Builds .NET type names from TypeInfo and works out which TypeInfo describes a given value.
 * full_name() gives the bare name, which qualified_name() extends with a library and
 * list_class_name() wraps as a type argument. type_for() goes the other way, from a value to its
 * type, using array_type_of() for plain vectors and a spelled-out class name for other arrays.
 */
#include <string>

#include "nrbf/error.h"
#include "nrbf/graph.h"

namespace nrbf {

namespace {

bool zero_based(const Array& array) {
    for (std::int32_t bound : array.lower_bounds()) {
        if (bound != 0) return false;
    }
    return true;
}

// The suffix .NET gives array types of a rank: "[]", "[,]", and "[*]" for an offset vector.
std::string array_suffix(const Array& array) {
    if (array.lengths().size() == 1) return zero_based(array) ? "[]" : "[*]";
    // Rank 3 starts as four commas, and replacing the first and last gives [,,]. Lower bounds do
    // not show in the suffix above rank 1.
    std::string suffix(array.lengths().size() + 1, ',');
    suffix.front() = '[';
    suffix.back() = ']';
    return suffix;
}

}  // namespace

std::string full_name(const TypeInfo& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
            return "System." + std::string(name_of(type.primitive));
        case BinaryType::String:
            return "System.String";
        case BinaryType::Object:
            return "System.Object";
        case BinaryType::ObjectArray:
            return "System.Object[]";
        case BinaryType::StringArray:
            return "System.String[]";
        case BinaryType::PrimitiveArray:
            return "System." + std::string(name_of(type.primitive)) + "[]";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return type.class_name;
    }
    return type.class_name;
}

std::string qualified_name(const TypeInfo& type) {
    // Only Class carries a library of its own. A SystemClass has an empty one, so it takes
    // kSystemLibrary like the built-in types.
    const bool user = type.binary == BinaryType::Class;
    return full_name(type) + ", " + (user ? type.library.str() : std::string(kSystemLibrary));
}

std::string list_class_name(const TypeInfo& element_type) {
    // The outer brackets hold the argument list and the inner pair encloses the one argument,
    // whose qualified name contains a comma itself.
    return "System.Collections.Generic.List`1[[" + qualified_name(element_type) + "]]";
}

TypeInfo array_type_of(const TypeInfo& element_type) {
    switch (element_type.binary) {
        case BinaryType::Object:
            return TypeInfo::of_object_array();
        case BinaryType::String:
            return TypeInfo::of_string_array();
        case BinaryType::Primitive:
            return TypeInfo::of_primitive_array(element_type.primitive);
        case BinaryType::Class:
            return TypeInfo::of_class(element_type.class_name + "[]", element_type.library);
        default:
            // Arrays of arrays end up here too: an Int32 PrimitiveArray as the element type gives
            // System.Int32[][].
            return TypeInfo::of_system_class(full_name(element_type) + "[]");
    }
}

TypeInfo type_for(const Value& value) {
    if (const Primitive* p = value.primitive()) return TypeInfo::of_primitive(type_of(*p));
    if (value.string()) return TypeInfo::of_string();
    if (const Object* object = value.object()) {
        if (object->is_system()) return TypeInfo::of_system_class(object->class_name());
        return TypeInfo::of_class(object->class_name(), object->library());
    }
    if (const Array* array = value.array()) {
        if (array->lengths().size() == 1 && zero_based(*array)) {
            return array_type_of(array->element_type());
        }
        // Multidimensional and offset arrays have no binary type of their own, so they are
        // described as a class: a two-dimensional Int32 array becomes the system class
        // System.Int32[,].
        const TypeInfo& element = array->element_type();
        std::string name = full_name(element) + array_suffix(*array);
        if (element.binary == BinaryType::Class) return TypeInfo::of_class(name, element.library);
        return TypeInfo::of_system_class(name);
    }
    // Null says nothing about its type, so the caller has to supply one.
    throw Error("a null member needs an explicit type");
}

}  // namespace nrbf
