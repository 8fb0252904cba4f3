// Tables of the pile cap on the reports: TABLE L of an analysis point (the
// point of definition, the load and displacement at the origin, the case
// summary and the plot lines), the cap table of an envelope, the passive
// resistance of an embedded cap and the group-reduction factors.
//
// One writer serves 2D and 3D: the plane count is the number of values of
// a vector (3 in 2D: vertical, horizontal, rotation or moment; 6 in 3D:
// X, Y, Z, then the three rotations or moments), and it selects the layout
// of the headings and of the value lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "reports/layers.h"

namespace pilecap::reports {

// The values at a point of definition that differs from the cap origin, as
// the cap solver found them (internal units).
struct CapPointValues {
    double xyz[3] = {0.0, 0.0, 0.0};  // coordinates of the point (Z unused in 2D)
    double loads[6] = {};             // loads at the point (n of them)
    double disps[6] = {};             // displacements at the point (n of them)
    std::string load_marks;           // one marker character per component: given load
    std::string disp_marks;           // one marker character per component: given displacement
};

// TABLE L of one analysis point. load and u hold 3 or 6 values; point is
// null unless the point block is printed.
struct CapTableL {
    std::span<const double> load;
    std::span<const double> u;
    std::int32_t iteration = 0;
    const CapPointValues* point = nullptr;
};

// TABLE L on the results report (point block, origin block, iteration
// count), the summary report (point block, origin block), the case summary
// and the results plot file; the iteration count also on the runtime log.
void write_table_l(const CapTableL& t);

// The point block on one report; marked puts the markers after the units
// (the 2D block always carries them).
void cap_point_block(int unit, const CapPointValues& p, int n, bool marked);
// The load and the displacement at the origin, as on the results report.
void cap_origin_block(int unit, std::span<const double> load, std::span<const double> u);
// The TABLE L lines of the results plot file: the load and the displacement
// at the origin in internal units.
void cap_plot_block(std::span<const double> load, std::span<const double> u);

// The cap table of an envelope on the results and summary reports, then the
// TABLE M headings and the plot lines of the cap.
void envelope_cap_tables(std::span<const double> loads, std::span<const double> disps);

// The passive resistance of an embedded cap: the table on the results and
// summary reports when print_option >= 0, its line on the results plot file
// always. forces: the horizontal forces (Y in 2D; Y and Z in 3D); lever and
// width in internal length.
void passive_resistance_table(std::span<const double> forces, double lever, double width, std::int32_t print_option);

// The group-reduction factors of piles 1..n_piles (GroupFactors p_mult and
// y_mult) on the results and summary reports and the results plot file;
// n: 3 or 6 as above, for the heading's wording; option: the group
// reduction option (3 and 4 use a predefined movement; in 2D option 1 sets
// the factors once, by the load of case 1).
void reduction_factor_table(int n, std::int32_t option);

}  // namespace pilecap::reports
