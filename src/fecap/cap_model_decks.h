// The flexible cap's plate model files: the file list "zslab.dat", the
// fixed-format model deck that the plate program reads and the keyword
// deck, generated from the cap, the plate-model parameters, the piles and
// the cap loads of the current analysis point.
#pragma once

#include <cstdint>
#include <string>

#include "cap/cap_solve_work.h"
#include "fecap/plate_driver.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// The plate model's own files, in the working directory: never a file of
// the run (the run's input data file and reports stay as they are).
struct SlabFiles {
    std::string keyword_deck = "slab_model.key";
    std::string deck = "slab_model.dat";
    std::string listing = "slab_listing.txt";
    std::string step = "slab_steps.txt";
    std::string log = "slab_log.txt";
    PlatePaths plate() const { return {deck, listing, step, log}; }
};
// The files of one analysis point when every point is analysed in the run:
// "slab_<point>_model.dat", "slab_<point>_model.key",
// "slab_<point>_listing.txt", "slab_<point>_steps.txt" and
// "slab_<point>_log.txt", with <point> "case_<i>" for load case i and
// "comb_<k>" for load combination k.
SlabFiles point_slab_files(const std::string& point);
// True for the name of a file that the plate model writes: "zslab.dat",
// the fixed names above, and the names of point_slab_files.
bool plate_file_name(const std::string& name);
// True when the path names one of the run's own files ("Names.dat" lines
// from the input data file to the t-z curve file), existing or not.
bool is_run_file(const std::string& path);
constexpr int SLAB_PATH_WIDTH = 75;  // characters of a path in "zslab.dat"

// SLABFILESWR: writes "zslab.dat" in the working directory, five records
// "(A75)": the keyword deck, the deck, the listing, the step-data file and
// the log of `files`.
//   status  ST_PLATE_FILE when a path is longer than 75 characters or names
//           a file of the run, or "zslab.dat" cannot be written
void SLABFILESWR(const SlabFiles& files, std::int32_t& status);

// SLABDECKWR: writes "zslab.dat" and both decks for the cap loads (Fx
// vertical, Fy, Fz, Mx torque, My, Mz; internal units). The mesh covers the
// cap's plan as read (length_yy by plan_width_zz). The fixed-format deck is
// written in the plate's axes, so that the plate program analyses it as it
// stands: plate x = group z, plate y = group y, plate z = minus group x;
// node, load-point and pile records give (z, y) first and the vertical
// coordinate last, and load components are turned by T (plate components
// (Fz, Fy, -Fx, -My, Mz), the torque as eight point loads of moment Mx
// around the centre of the plan). The origin offsets (in the units of the
// cap's dimensions) are converted to internal units; Young's modulus (psi
// or kPa) is one already. The keyword deck keeps the group axes.
//   status  ST_INPUT_INVALID (element counts below 1, cap dimensions not
//           positive), ST_INPUT_CAPACITY (a mesh above the plate model's
//           capacities), ST_PLATE_FILE (a file cannot be written)
void SLABDECKWR(const CapVector& load, const SlabFiles& files, std::int32_t& status);

}  // namespace pilecap::fecap
