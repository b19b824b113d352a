/*
 * Writes a Graph as indented text, one line per value, with a closing brace for each object or
 * array. to_text() runs a TextDump, whose open() prints a value and pushes a frame if it has
 * children, while step() handles one child of the top frame or closes it. Nodes are numbered when
 * first printed as #n and later shown only as @n, which makes shared nodes visible and stops
 * cycles. Value-type objects get no number and are printed in full.
 */
#include <bit>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "nrbf/nrbf.h"

namespace nrbf {

namespace {

// Pads with zeros to the given number of digits: the float 1.0 arrives as its bits and gives
// 0x3F800000 with 8 digits.
std::string hex(std::uint64_t value, int digits) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%0*llX", digits,
                  static_cast<unsigned long long>(value));
    return buffer;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", byte);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string_view kind_name(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return "Utc";
        case DateTimeKind::Local:
            return "Local";
        default:
            return "Unspecified";
    }
}

struct PrimitiveFormatter {
    std::string operator()(bool v) { return v ? "true" : "false"; }
    std::string operator()(Char v) {
        char buffer[12];
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(v.unit));
        return buffer;
    }
    std::string operator()(const Decimal& v) { return v.text; }
    // Floating-point values are shown as their bits, so that -0.0, 0.0 and different NaNs stay
    // distinct and nothing is rounded.
    std::string operator()(double v) { return hex(std::bit_cast<std::uint64_t>(v), 16); }
    std::string operator()(float v) { return hex(std::bit_cast<std::uint32_t>(v), 8); }
    std::string operator()(TimeSpan v) { return std::to_string(v.ticks); }
    std::string operator()(DateTime v) {
        return std::to_string(v.ticks()) + " " + std::string(kind_name(v.kind()));
    }
    std::string operator()(const std::string& v) { return quoted(v); }
    // Takes the integer types that have no overload above. std::to_string() promotes 8-bit
    // integers, so 65 prints as a number and not as a letter.
    template <typename T>
    std::string operator()(T v) {
        return std::to_string(v);
    }
};

std::string primitive_text(const Primitive& value) {
    return std::string(name_of(type_of(value))) + " " + std::visit(PrimitiveFormatter{}, value);
}

std::string dimensions(const Array& array) {
    std::string out = "[";
    for (std::size_t i = 0; i < array.lengths().size(); ++i) {
        if (i > 0) out += ',';
        // A lower bound is shown only if it is not zero: lengths 2 and 3 with bounds 1 and 0 give
        // [1:2,3].
        if (array.lower_bounds()[i] != 0) out += std::to_string(array.lower_bounds()[i]) + ':';
        out += std::to_string(array.lengths()[i]);
    }
    return out + "]";
}

// Prints with an explicit stack of open objects and arrays, so deep graphs cannot overflow.
class TextDump {
  public:
    std::string run(const Graph& graph) {
        open(Value(graph.root()), nullptr, 0);
        while (!stack_.empty())
            step();
        return std::move(out_);
    }

  private:
    struct Frame {
        const Node* node;
        std::size_t next;
        int indent;
    };

    void step() {
        // A copy, because open() may push a frame and reallocate the stack, which would leave a
        // reference dangling.
        const Frame frame = stack_.back();
        const bool is_object = frame.node->kind() == NodeKind::Object;
        const auto* object = is_object ? static_cast<const Object*>(frame.node) : nullptr;
        // open() pushes frames for objects and arrays only, so a node that is not an object must
        // be an array.
        const auto* array = is_object ? nullptr : static_cast<const Array*>(frame.node);
        const std::size_t size = object ? object->size() : array->size();
        if (frame.next == size) {
            out_.append(static_cast<std::size_t>(frame.indent), ' ');
            out_ += "}\n";
            stack_.pop_back();
            return;
        }
        // Advanced before open() is called, since afterwards the top of the stack may be the
        // child's frame.
        ++stack_.back().next;
        const std::size_t i = frame.next;
        if (object) {
            open(object->value(i), &object->member(i).name, frame.indent + 2);
        } else {
            open((*array)[i], nullptr, frame.indent + 2);
        }
    }

    void open(const Value& value, const std::string* name, int indent) {
        out_.append(static_cast<std::size_t>(indent), ' ');
        if (name) out_ += *name + ": ";
        if (value.is_null()) {
            out_ += "null\n";
            return;
        }
        if (const Primitive* p = value.primitive()) {
            out_ += primitive_text(*p) + "\n";
            return;
        }
        const Node& node = *value.node();
        const Object* object = value.object();
        if (!object || !object->value_type()) {
            // The size is taken before the insertion, so labels start at 1. Strings are labelled
            // too, and a second mention of one prints only its label.
            auto [it, fresh] = labels_.try_emplace(&node, labels_.size() + 1);
            if (!fresh) {
                out_ += '@';
                out_ += std::to_string(it->second);
                out_ += '\n';
                return;
            }
            out_ += '#';
            out_ += std::to_string(it->second);
            out_ += ' ';
        }
        if (const String* string = value.string()) {
            out_ += quoted(string->text()) + "\n";
            return;
        }
        if (object) {
            out_ += object->class_name();
            if (!object->is_system()) out_ += " (" + object->library().str() + ")";
        } else {
            out_ += dimensions(*value.array());
        }
        out_ += " {\n";
        stack_.push_back(Frame{&node, 0, indent});
    }

    std::string out_;
    std::vector<Frame> stack_;
    std::unordered_map<const Node*, std::size_t> labels_;
};

}  // namespace

std::string to_text(const Graph& graph) {
    return TextDump().run(graph);
}

}  // namespace nrbf
