// Optional input tables: printed p-y curve requests, user p-y, axial and
// torque-rotation curves, the lists of piles with generated curves, the
// moment-curvature data, reduction factors along depth, the global soil
// movement and the curve export options. The instances are in input_records.h.
//
// Depths are lengths of the file until INPUTCONV converts them; every other
// value is stored in internal units as read.
#pragma once

#include <array>
#include <cstdint>

#include "model/input_foundation_types.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr int MAX_PY_PRINT_CURVES = 50;
constexpr int MAX_PY_PRINT_Y = 25;
constexpr int MAX_USER_PY_SETS = 50;
constexpr int MAX_USER_PY_CURVES = 20;        // per set
constexpr int MAX_USER_PY_POINTS = 49;        // per curve
constexpr int MAX_USER_CURVES = 50;           // user axial curves, and user torque-rotation curves
constexpr int MAX_CURVE_POINTS = 50;
constexpr int MAX_MPHI_SETS = 150;
constexpr int MAX_MPHI_CURVES = 25;           // per set or section block
constexpr int MAX_MPHI_POINTS = 400;          // per curve
constexpr int MAX_SECTION_BLOCKS = 100;       // one per cross section
constexpr int MAX_PY_MODIFIER_SETS = 100;
constexpr int MAX_PY_MODIFIER_POINTS = 50;
constexpr int MAX_GLOBAL_MOVE_POINTS = 25;
constexpr int MAX_EXPORT_Y = 25;

// p-y curve printed after the analysis.
struct PyPrintRequest {
    std::int32_t pile = 0;   // row of the pile-group table
    double depth = 0.0;      // a length
    std::int32_t n_y = 0;    // 0: default deflections
    Table1<double, MAX_PY_PRINT_Y> y;
};

struct UserPyCurve {
    double x = 0.0;          // depth of the curve (a length)
    std::int32_t n_points = 0;
    Table1<double, MAX_USER_PY_POINTS> p;
    Table1<double, MAX_USER_PY_POINTS> y;
};
struct UserPyCurveSet {
    std::int32_t number = 0;
    std::int32_t n_curves = 0;
    Table1<UserPyCurve, MAX_USER_PY_CURVES> curves;
};

struct UserAxialCurve {
    std::int32_t number = 0;
    std::int32_t n_points = 0;
    Table1<double, MAX_CURVE_POINTS> load;
    Table1<double, MAX_CURVE_POINTS> displacement;
};
struct UserTorsionCurve {
    std::int32_t number = 0;
    std::int32_t n_points = 0;
    Table1<double, MAX_CURVE_POINTS> torque;
    Table1<double, MAX_CURVE_POINTS> rotation;  // radians
};

// One moment-curvature curve at an axial load (input sets and section blocks).
struct MphiCurve {
    double axial_load = 0.0;
    std::int32_t n_points = 0;
    Vec1<double> moment;     // sized n_points
    Vec1<double> curvature;
};
struct MomentCurvatureInput {
    std::int32_t number = 0;
    std::int32_t n_curves = 0;
    Vec1<MphiCurve> curves;  // sized n_curves
};

// Characteristic points of a section curve.
struct SectionPointCurve {
    double point0_moment = 0.0;      // given only with nonsymmetric sections
    std::int32_t point_index = 0;    // first-yield point
    std::int32_t point_index_2 = 0;  // second yield point (nonsymmetric sections)
    std::int32_t n_points = 0;
    Vec1<double> moment;
    Vec1<double> curvature;
};

// One block of section curves (bending about z, or about y in 3D).
struct SectionMphiBlock {
    std::int32_t number = 0;
    std::int32_t n_curves = 0;
    Vec1<MphiCurve> curves;
};
struct SectionPointBlock {
    std::int32_t number = 0;
    std::int32_t n_curves = 0;
    Vec1<SectionPointCurve> curves;
};

struct PyModifierSet {
    std::int32_t number = 0;
    std::int32_t n_points = 0;
    Table1<double, MAX_PY_MODIFIER_POINTS> depth;
    Table1<double, MAX_PY_MODIFIER_POINTS> p_factor;
    Table1<double, MAX_PY_MODIFIER_POINTS> y_factor;
};

struct GlobalSoilMovement {
    std::int32_t n_points = 0;  // 0 when the file has none
    Table1<double, MAX_GLOBAL_MOVE_POINTS> depth;
    Table1<double, MAX_GLOBAL_MOVE_POINTS> move_y;  // as read; the analyses scale copies of them
    Table1<double, MAX_GLOBAL_MOVE_POINTS> move_z;
};

struct CurveExportOptions {
    std::int32_t n_depth_divisions = 0;
    std::int32_t y_list = 0;        // 1: export deflections given
    std::int32_t second_list = 0;   // 1: a second list follows (not used)
    std::int32_t n_export_y = 0;
    Table1<double, MAX_EXPORT_Y> export_y;
    std::int32_t n_second_y = 0;
    Table1<double, MAX_EXPORT_Y> second_y;
};

}  // namespace pilecap::model
