/*
 * Gives names to the record type codes and declares the function that describes a code in text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace nrbf::detail {

// The values are the codes themselves, so they must not be renumbered. They jump from 17 to 21,
// and record_name reports the codes between as unknown.
enum class RecordType : std::uint8_t {
    SerializationHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// "ClassWithId (1)", or "unknown record type 99" for codes outside the format.
std::string record_name(std::uint8_t code);

}  // namespace nrbf::detail
