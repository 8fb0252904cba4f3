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
// the run (the run's input data file and reports stay as they are). The
// defaults are the fixed names of the deck that an option above 2 analyses
// as it stands ("slab_model.dat", written by hand or by a host) and of its
// keyword deck; a run names the files it writes after its deck.
struct SlabFiles {
    std::string keyword_deck = "slab_model.key";
    std::string deck = "slab_model.dat";
    std::string listing = "slab_listing.txt";
    std::string step = "slab_steps.txt";
    std::string log = "slab_log.txt";
    PlatePaths plate() const { return {deck, listing, step, log}; }
};
// The name of the run's input data file without its folder and its last
// extension ("pier" for "/work/pier.dat"), as the host names the run's
// reports: the plate files of the run are named after it.
std::string deck_stem();
// The files that a run writes for one analysis point: "<deck>.slab_<point>_"
// followed by "model.dat", "model.key", "listing.txt", "steps.txt" and
// "log.txt", with <deck> the deck_stem() and <point> "case_<i>" for load
// case i or "comb_<k>" for load combination k; an empty point gives the
// run's one pair of decks "<deck>.slab_model.dat" and "<deck>.slab_model.key"
// (option 2 with one analysis point).
SlabFiles point_slab_files(const std::string& point);
// The files of an analysis of the deck "slab_model.dat" as it stands
// (option above 2): that deck (and "slab_model.key" in the file list,
// which nothing reads), and the run's own listing, step data and log
// "<deck>.slab_listing.txt", "<deck>.slab_steps.txt" and "<deck>.slab_log.txt".
SlabFiles given_deck_files();
// True for the name of a file that a plate model of the deck `stem` writes
// in the working directory: the names of point_slab_files and of the
// outputs of given_deck_files. Never "slab_model.dat", "zslab.dat" or a
// file named after another deck.
bool plate_file_name(const std::string& stem, const std::string& name);
// True when the file list "zslab.dat" in the working directory names a
// file of plate_file_name(stem, ...): it was written by a run of that deck.
bool file_list_names_deck_files(const std::string& stem);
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
