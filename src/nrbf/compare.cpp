/*
 * Decides whether two object graphs are equal in structure and content, shared references and
 * cycles included. The comparer pairs the roots and then takes pairs off a work list; comparing
 * the content of one pair queues the nodes it refers to. Nodes with identity must match one to one
 * in both directions, while value-type objects are matched by content alone. The maps and caches
 * fill up during a run, so same_graph uses a fresh Comparer for each call.
 */
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/nrbf.h"

namespace nrbf {

namespace {

// Strings and arrays have identity; among objects only the value types lack it.
bool has_identity(const Node& node) {
    return node.kind() != NodeKind::Object || !static_cast<const Object&>(node).value_type();
}

// Walks both graphs side by side with a work list, so long chains cannot exhaust the stack.
// Metadata pairs already found equal are remembered: streams share them across many objects.
class Comparer {
  public:
    bool run(const Graph& a, const Graph& b) {
        // Two graphs without a root are equal; a graph with a root never equals one without.
        if (!a.root() || !b.root()) return !a.root() && !b.root();
        if (!pair(*a.root(), *b.root())) return false;
        while (!work_.empty()) {
            // Copied out of the list, because the element is popped next and same_content may push
            // more pairs.
            const auto [x, y] = work_.back();
            work_.pop_back();
            if (!same_content(*x, *y)) return false;
        }
        return true;
    }

  private:
    using NodePair = std::pair<const Node*, const Node*>;

    // True means only that no difference has been found yet: a new pair is queued, and its content
    // is compared later by run.
    bool pair(const Node& x, const Node& y) {
        if (x.kind() != y.kind()) return false;
        if (has_identity(x) && has_identity(y)) {
            // The first meeting fixes the partner of x. If one graph refers to a single string
            // twice and the other to two equal strings, the second meeting finds another partner
            // and fails. A pair met again is not queued again, which is what ends cycles.
            auto [it, fresh] = a_to_b_.try_emplace(&x, &y);
            if (!fresh) return it->second == &y;
            // Covers the opposite case, where two nodes of the first graph would share one node of
            // the second.
            if (!b_to_a_.try_emplace(&y, &x).second) return false;
        } else if (!value_pairs_.insert({&x, &y}).second) {
            // This pair was queued before. A difference in it ends the whole run, so it need not
            // be looked at again.
            return true;
        }
        work_.push_back({&x, &y});
        return true;
    }

    bool same_value(const Value& x, const Value& y) {
        if (x.is_null() || y.is_null()) return x.is_null() && y.is_null();
        const Primitive* px = x.primitive();
        const Primitive* py = y.primitive();
        // A primitive never equals a node. Past this line both values are nodes, so both can be
        // dereferenced.
        if (px || py) return px && py && same_primitive(*px, *py);
        return pair(*x.node(), *y.node());
    }

    bool same_values(const std::vector<Value>& x, const std::vector<Value>& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!same_value(x[i], y[i])) return false;
        }
        return true;
    }

    bool same_content(const Node& x, const Node& y) {
        switch (x.kind()) {
            case NodeKind::String:
                return static_cast<const String&>(x).text() == static_cast<const String&>(y).text();
            case NodeKind::Object: {
                const auto& ox = static_cast<const Object&>(x);
                const auto& oy = static_cast<const Object&>(y);
                // The sizes must agree before the loop, which uses one index for both objects.
                if (!same_info(ox.info(), oy.info()) || ox.size() != oy.size()) return false;
                for (std::size_t i = 0; i < ox.size(); ++i) {
                    if (!same_value(ox.value(i), oy.value(i))) return false;
                }
                return true;
            }
            case NodeKind::Array: {
                const auto& ax = static_cast<const Array&>(x);
                const auto& ay = static_cast<const Array&>(y);
                // The element lists alone are not enough: a 2 by 3 and a 3 by 2 array both hold
                // six elements and differ only in their lengths.
                return ax.shape() == ay.shape() &&
                       same_type(ax.element_type(), ay.element_type()) &&
                       ax.lengths() == ay.lengths() && ax.lower_bounds() == ay.lower_bounds() &&
                       same_values(ax.elements(), ay.elements());
            }
        }
        return false;
    }

    bool same_info(const ClassInfo& x, const ClassInfo& y) {
        // Only equal pairs are remembered; an unequal one ends the run.
        if (same_infos_.count({&x, &y})) return true;
        if (x.name != y.name || !same_library(x.library, y.library) || x.typed != y.typed ||
            x.members.size() != y.members.size()) {
            return false;
        }
        for (std::size_t i = 0; i < x.members.size(); ++i) {
            // Records without member types leave the declared types unknown.
            if (x.members[i].name != y.members[i].name ||
                (x.typed && !same_type(x.members[i].type, y.members[i].type))) {
                return false;
            }
        }
        same_infos_.insert({&x, &y});
        return true;
    }

    // Only the parts of a type that travel in the stream count.
    bool same_type(const TypeInfo& x, const TypeInfo& y) {
        if (x.binary != y.binary) return false;
        switch (x.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return x.primitive == y.primitive;
            case BinaryType::SystemClass:
                return x.class_name == y.class_name;
            case BinaryType::Class:
                return x.class_name == y.class_name && same_library(x.library, y.library);
            default:
                return true;
        }
    }

    bool same_library(const LibraryName& x, const LibraryName& y) {
        // The key holds the addresses of the two names, not their text, so the strings must stay
        // in place during the run. Equal addresses mean the same string and need no lookup.
        const std::pair key{&x.str(), &y.str()};
        if (key.first == key.second) return true;
        auto it = same_libraries_.find(key);
        if (it == same_libraries_.end()) it = same_libraries_.emplace(key, x == y).first;
        return it->second;
    }

    std::vector<NodePair> work_;
    std::unordered_map<const Node*, const Node*> a_to_b_;
    std::unordered_map<const Node*, const Node*> b_to_a_;
    std::set<NodePair> value_pairs_;
    std::set<std::pair<const ClassInfo*, const ClassInfo*>> same_infos_;
    std::map<std::pair<const std::string*, const std::string*>, bool> same_libraries_;
};

}  // namespace

bool same_graph(const Graph& a, const Graph& b) {
    return Comparer().run(a, b);
}

}  // namespace nrbf
