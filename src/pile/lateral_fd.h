// Finite-difference kernel of the laterally loaded pile, one lateral plane:
// the beam-column EI y'''' + Q y'' + Es y = f on n equal increments of
// length h, written at every node as a five-point difference equation,
// solved by one forward elimination, the two tip conditions and one back
// substitution (O(n), no allocation).
//
// Slot layout of every array (SlotArray, 1-based): node j (0 head .. n tip)
// in slot j + 4; slots 1-3 above the head and n + 5 .. n + 7 below the tip
// are fictitious nodes. Elimination relation of slot s:
//     y(s) = A(s) + B(s) y(s + 1) + C(s) y(s + 2).
// Head rows: slots 1, 2 zero, slot 3 from the head condition, slot 4 the
// prescribed head deflection. Tip: zero moment and zero shear (including
// the axial force) give y(t + 1), y(t + 2), t = n + 4.
//
// The 3D solution calls it for each of its two planes, the 2D solution for
// its single plane.
#pragma once

#include <cstdint>

#include "pile/bending_stiffness.h"
#include "pile/layers.h"

namespace pilecap::pile {

struct FdPlane {
    SlotArray y;        // deflections
    SlotArray A, B, C;  // elimination coefficients
};

// FDHEAD(plane, code, y_head, theta, spring, EI_head, h): the head rows of
// the elimination (slots 1 to 4).
//   code     1 pinned (moment 0), 2 fixed (slope (y(5) - y(3)) / 2h = -theta),
//            other: EI_head y'' = spring (theta + y') at the head
//   y_head   prescribed head deflection; theta the plane's head rotation
// Returns false when the spring condition has no solution for slot 3
// (2 EI_head + h spring = 0, e.g. no bending stiffness and no spring); the
// head rows are then those of a pinned head and the caller fails the pile.
bool FDHEAD(FdPlane& plane, std::int32_t code, double y_head, double theta, double spring, double EI_head,
            double h);

// FDSOLVE(plane, EI, Q, Es, f, n, h, y_previous): one solve of the plane.
//   EI, Q   bending stiffness and axial force, slots 3..n+6 read
//   Es, f   soil modulus and load term, slots 4..n+4 read (0 elsewhere)
//   y_previous receives slots 4..n+4 of plane.y as they were before this solve
// Returns false when a pivot of a node row (slots 5..n+4) is zero: the
// difference equations have no unique solution, and the caller fails the
// pile. Such a pivot still gives zero coefficients at its slot and a
// singular tip system zero fictitious deflections: never a division by zero.
// Slots 1..n+6 of plane.y are written.
bool FDSOLVE(FdPlane& plane, const SlotArray& EI, const SlotArray& Q, const SlotArray& Es, const SlotArray& f,
             int n, double h, SlotArray& y_previous);

// FDSAMEROWS(plane_y, EI_y, plane_z, EI_z, n): true when the rows of the
// two planes reduce alike: the same head rows (B and C of slots 3 and 4 as
// FDHEAD set them, bit for bit) and the same bending stiffness (slots
// 4..n+6). The two planes of a 3D pile share the axial force, the soil
// moduli, n and h, so their pivots and B, C are then the same numbers.
bool FDSAMEROWS(const FdPlane& plane_y, const SlotArray& EI_y, const FdPlane& plane_z, const SlotArray& EI_z, int n);

// FDSOLVEPAIR(plane_y, plane_z, EI, Q, Es, f_y, f_z, n, h, prev_y, prev_z):
// both planes of a pile whose rows reduce alike (FDSAMEROWS true; EI the
// stiffness of both) in one pass: the rows are reduced once, both load
// columns eliminated side by side, then each plane's tip and both back
// substitutions. Every value, zeros and their signs included, is the one
// FDSOLVE gives each plane (plane_z's B and C are not written); a row whose
// eliminated load of plane z is zero (an unloaded plane) takes its zero
// without dividing. Returns what FDSOLVE returns for either plane.
bool FDSOLVEPAIR(FdPlane& plane_y, FdPlane& plane_z, const SlotArray& EI, const SlotArray& Q, const SlotArray& Es,
                 const SlotArray& f_y, const SlotArray& f_z, int n, double h, SlotArray& prev_y, SlotArray& prev_z);

}  // namespace pilecap::pile
