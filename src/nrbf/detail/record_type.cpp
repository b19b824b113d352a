/*
 * Turns a record type byte into readable text for messages. A switch picks the name, and one
 * shared ending adds the number, so known and unknown codes both show the byte that was found. It
 * accepts any byte and does not throw for a code outside the enum.
 */
#include "nrbf/detail/record_type.h"

namespace nrbf::detail {

std::string record_name(std::uint8_t code) {
    const char* name = nullptr;
    // The cast is well defined for every byte because the enum has a fixed underlying type. There
    // is no default case: a code without an enumerator, such as 18 or 99, leaves name null.
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializationHeader:
            name = "SerializationHeader";
            break;
        case RecordType::ClassWithId:
            name = "ClassWithId";
            break;
        case RecordType::SystemClassWithMembers:
            name = "SystemClassWithMembers";
            break;
        case RecordType::ClassWithMembers:
            name = "ClassWithMembers";
            break;
        case RecordType::SystemClassWithMembersAndTypes:
            name = "SystemClassWithMembersAndTypes";
            break;
        case RecordType::ClassWithMembersAndTypes:
            name = "ClassWithMembersAndTypes";
            break;
        case RecordType::BinaryObjectString:
            name = "BinaryObjectString";
            break;
        case RecordType::BinaryArray:
            name = "BinaryArray";
            break;
        case RecordType::MemberPrimitiveTyped:
            name = "MemberPrimitiveTyped";
            break;
        case RecordType::MemberReference:
            name = "MemberReference";
            break;
        case RecordType::ObjectNull:
            name = "ObjectNull";
            break;
        case RecordType::MessageEnd:
            name = "MessageEnd";
            break;
        case RecordType::BinaryLibrary:
            name = "BinaryLibrary";
            break;
        case RecordType::ObjectNullMultiple256:
            name = "ObjectNullMultiple256";
            break;
        case RecordType::ObjectNullMultiple:
            name = "ObjectNullMultiple";
            break;
        case RecordType::ArraySinglePrimitive:
            name = "ArraySinglePrimitive";
            break;
        case RecordType::ArraySingleObject:
            name = "ArraySingleObject";
            break;
        case RecordType::ArraySingleString:
            name = "ArraySingleString";
            break;
        case RecordType::MethodCall:
            name = "MethodCall";
            break;
        case RecordType::MethodReturn:
            name = "MethodReturn";
            break;
    }
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined. A std::uint8_t is promoted to int by std::to_string, so 99 prints as digits and
    // not as a character.
    if (!name) return "unknown record type " + std::to_string(code);
    return std::string(name) + " (" + std::to_string(code) + ")";
}

}  // namespace nrbf::detail
