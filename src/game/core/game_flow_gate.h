#pragma once
// The single-action gate: closed while a race or garage load is running so that a second one
// cannot start; 1 means open. The loading screen reopens it when it hides.
namespace flipline {

struct FlowGate {
    static inline thread_local int singleAction = 1;
};

}  // namespace flipline
