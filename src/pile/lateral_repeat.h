// Lateral solves repeated within one cap iteration. The head stiffness of a
// 3D pile takes twelve solves at displacements stepped one component at a
// time from the cap displacement at which the force resultant has just
// solved every pile; the two steps of the twist about the axis of a
// vertical pile leave every input of the lateral solve as it was at the
// resultant (head deflections and rotations of both planes, axial force,
// soil movement), so their solves would repeat that one bit for bit.
//
// The resultant's pile loop remembers, per pile, the inputs and head
// outputs of its lateral solve when it ended cleanly (no status, no failure
// code, no warning); the loop of the head stiffness that follows takes the
// outputs of the remembered solve where its inputs are the same bit for bit
// (compared as bytes, never with a tolerance). A solve that warned or
// failed is never remembered, so it is solved again and raises its warnings
// as often as before. What was remembered serves the one loop that follows.
#pragma once

#include <cstdint>
#include <span>

#include "pile/layers.h"

namespace pilecap::pile {

// What the pile loops of the cap solver let the lateral solves do.
enum class RepeatMode {
    Off,       // solve every time, remember nothing
    Remember,  // a new cap displacement: forget every earlier solve, remember the clean ones
    Reuse,     // take a remembered solve with the same inputs; what was remembered is
               // forgotten when the mode changes again
};

// Sets the mode for the pile loop that follows, on the calling thread before
// the loop starts. Remember forgets what was remembered and sizes the store
// for piles 1..n.
void set_repeat_mode(RepeatMode mode, std::int32_t n = 0);
RepeatMode repeat_mode();

// The mode for the pile loops run while it lives; Off again after them,
// also when a loop raises.
class RepeatScope {
public:
    explicit RepeatScope(RepeatMode mode, std::int32_t n = 0) { set_repeat_mode(mode, n); }
    ~RepeatScope() { set_repeat_mode(RepeatMode::Off); }
    RepeatScope(const RepeatScope&) = delete;
    RepeatScope& operator=(const RepeatScope&) = delete;
};

// True when a remembered solve of pile i may be taken (the mode Reuse) and
// its inputs begin with the values `head` (bit for bit): the inputs that
// differ from solve to solve come first, so that most solves are told
// apart before their whole inputs are gathered.
bool head_remembered(std::int32_t i, std::span<const double> head);

// The head outputs of a remembered solve of pile i whose inputs are the
// bytes of `key`: true, with shear and moment set, when there is one.
bool repeated_solve(std::int32_t i, std::span<const double> key, std::span<double, 2> shear,
                    std::span<double, 2> moment);

// Solves taken from the store on the calling thread so far.
std::uint64_t repeated_solves_taken();

// Remembers the clean solve of pile i with the inputs `key` and its head
// outputs (in the mode Remember; nothing otherwise).
void remember_solve(std::int32_t i, std::span<const double> key, std::span<const double, 2> shear,
                    std::span<const double, 2> moment);

}  // namespace pilecap::pile
