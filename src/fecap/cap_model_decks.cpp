// SLABFILESWR and SLABDECKWR.
#include "fecap/cap_model_decks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string_view>
#include <system_error>
#include <vector>

#include "fecap/plate_model.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/input_foundation.h"
#include "model/cap_load.h"
#include "model/input_records.h"
#include "model/load_resultant.h"
#include "model/pile_table.h"
#include "model/run_status.h"
#include "model/single_precision.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

constexpr int U_ZSLAB = 65;
constexpr int U_FIXED_DECK = 66;
constexpr int U_KEYWORD_DECK = 67;
constexpr double TORQUE_THRESHOLD = f32(1e-10f);

// The same file, existing or not: compared by their absolute normal forms.
bool same_file(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
    if (ec) return false;
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && pa == pb;
}

bool usable_path(const std::string& path, std::int32_t& status) {
    std::string why;
    if (path.size() > static_cast<std::size_t>(SLAB_PATH_WIDTH)) why = "IS LONGER THAN 75 CHARACTERS";
    else if (is_run_file(path)) why = "IS A FILE OF THE RUN";
    if (why.empty()) return true;
    add_status_detail("    PLATE MODEL FILE " + path + io::open_failure());
    add_status_detail("    " + why);
    status = ST_PLATE_FILE;
    return false;
}

bool open_output(int unit, const std::string& path, std::int32_t& status) {
    if (io::open_replace(unit, path)) return true;
    add_status_detail("    PLATE MODEL FILE " + path + io::open_failure());
    status = ST_PLATE_FILE;
    return false;
}

// The mesh offsets are given in the units of the cap's dimensions (ft in
// English decks); Young's modulus in psi or kPa, which are internal units.
double offset_internal(double v) { return run_control.units_system == 2 ? v : v * 12.0; }

// The rectangular mesh of eight-node elements over the cap's plan. Node
// rows run along the shorter side of the plan (along y when the sides are
// equal), so that the front of the solver spans the short side. A node is
// (r, c): r along its row, c from row to row; element corners run
// counter-clockwise in the plate's axes (plate x = group z, plate y =
// group y).
struct Mesh {
    bool rows_along_y = true;
    int nr = 0, nc = 0;  // elements along a row and from row to row
    int npoin = 0, nelem = 0;
    double hr = 0, hc = 0, r0 = 0, c0 = 0, dc = 0;  // dc: -1 rows go to smaller c, +1 to larger
    // Group coordinates (y, z) of node n.
    std::pair<double, double> node(int n) const {
        const int band = 3 * nr + 2, full = 2 * nr + 1;
        const int b = (n - 1) / band, k = (n - 1) % band;
        const bool on_full_row = k < full;
        const double r = on_full_row ? r0 + k * hr / 2 : r0 + (k - full) * hr;
        const double c = c0 + dc * (on_full_row ? 2 * b : 2 * b + 1) * hc / 2;
        return rows_along_y ? std::pair{r, c} : std::pair{c, r};
    }
    // Nodes of element I along the row of band J: corners, then mid-sides.
    std::array<int, 8> element(int I, int J) const {
        const int B = (J - 1) * (3 * nr + 2), a = B + 2 * I - 1, b = B + 3 * nr + 1 + 2 * I, c = B + 2 * nr + 1 + I;
        return {a, a + 2, b + 2, b, a + 1, c + 1, b + 1, c};
    }
};

bool make_mesh(Mesh& m, std::int32_t& status) {
    const FlexibleCapModel& f = flexible_cap_model;
    const double L = pile_cap.length_yy, W = pile_cap.plan_width_zz, t = pile_cap.thickness_xx;
    if (f.n_elements_y < 1 || f.n_elements_z < 1 || !(L > 0.0) || !(W > 0.0) || !(t > 0.0)) {
        add_status_detail("    FLEXIBLE CAP: ELEMENT COUNTS BELOW 1 OR CAP DIMENSIONS NOT POSITIVE");
        status = ST_INPUT_INVALID;
        return false;
    }
    const std::int64_t ny = f.n_elements_y, nz = f.n_elements_z;
    const std::int64_t npoin = (2 * ny + 1) * (nz + 1) + nz * (ny + 1);
    if (ny * nz > MAX_PLATE_ELEMENTS || npoin > MAX_PLATE_NODES) {
        add_status_detail("    FLEXIBLE CAP: THE MESH EXCEEDS THE CAPACITY OF THE PLATE MODEL");
        status = ST_INPUT_CAPACITY;
        return false;
    }
    const double y0 = offset_internal(f.origin_offset_y) - L / 2;  // smallest y
    const double z1 = W / 2 - offset_internal(f.origin_offset_z);  // largest z
    m.rows_along_y = L <= W;
    m.npoin = static_cast<int>(npoin);
    m.nelem = static_cast<int>(ny * nz);
    if (m.rows_along_y) {
        // Rows along y, from the largest z down (counter-clockwise in (z, y)).
        m.nr = f.n_elements_y, m.nc = f.n_elements_z;
        m.hr = L / m.nr, m.hc = W / m.nc, m.r0 = y0, m.c0 = z1, m.dc = -1.0;
    } else {
        // Rows along z, from the smallest y up.
        m.nr = f.n_elements_z, m.nc = f.n_elements_y;
        m.hr = W / m.nr, m.hc = L / m.nc, m.r0 = z1 - W, m.c0 = y0, m.dc = 1.0;
    }
    return true;
}

// A torque T about the vertical axis as eight tangential point loads
// (y, z, Fy, Fz) around the centre of the cap's plan, at the distance d =
// min(L, W) / 4 (inside the plan): each load has the moment d f about the
// centre, so f = T / (8 d) gives the moment T; the forces sum to zero, so
// the moment is T about any vertical axis.
std::array<std::array<double, 4>, 8> torque_loads(double T) {
    const FlexibleCapModel& c = flexible_cap_model;
    const double yc = offset_internal(c.origin_offset_y), zc = -offset_internal(c.origin_offset_z);
    const double d = std::min(pile_cap.length_yy, pile_cap.plan_width_zz) / 4;
    const double d2 = d * 0.7071067811865476, f = T / (8 * d), f2 = f * 0.7071067811865476;
    const std::array<std::array<double, 4>, 8> around{{{d, 0, 0, f}, {0, d, -f, 0}, {-d, 0, 0, -f}, {0, -d, f, 0},
                                                      {d2, d2, -f2, f2}, {-d2, d2, -f2, -f2}, {-d2, -d2, f2, -f2},
                                                      {d2, -d2, f2, f2}}};
    std::array<std::array<double, 4>, 8> loads = around;
    for (auto& l : loads) l[0] += yc, l[1] += zc;
    return loads;
}

void free_text(int unit, std::string_view text) { io::write_free(unit, {text}); }

// Coordinates, loads and pile points of the fixed-format deck carry every
// digit of a double (the plate program reads the deck free-format), so that
// a point on an element's side lies on it in the plate program too.
constexpr const char* FMT_NODE = "(2I8,3E26.17E3)";
constexpr const char* FMT_POINT = "(9E26.17E3)";

// A load on the plate at its point (y, z) of the plan, in group components:
// forces Fx, Fy, Fz and the moments My, Mz at the plate's plane (place 3,
// the torque, stays 0: torques go to the ring of tangential loads).
struct PlateLoad {
    double y = 0.0, z = 0.0;
    CapVector f{};
};

// The loads of the analysis point as the plate carries them.
struct PlateLoads {
    std::vector<PlateLoad> at_points;  // every concentrated load at its own point
    CapVector at_origin{};             // what the point loads leave of the cap load (torque apart)
    double torque = 0.0;               // the loads' own torques and the rest's, as one ring
};

// Adds the concentrated loads of case i times f, each at its point of the
// plan. A load at height x above the plate's plane carries there the
// moments of its horizontal forces about that plane, My - x Fz and Mz + x
// Fy, so that its resultant at the origin is the case's; the torque of its
// horizontal forces comes from their points, and its own torque goes to
// the ring.
void add_case_loads(int i, double f, PlateLoads& out) {
    const LoadCase& lc = load_cases(i);
    for (int k = 1; k <= lc.n_conc_loads && k <= MAX_CONC_LOADS; ++k) {
        const ConcentratedLoad& q = lc.conc_loads(k);
        PlateLoad p{q.y, q.z, {f * q.vertical, f * q.horizontal_y, f * q.horizontal_z, 0.0,
                               f * (q.moment_y - q.x * q.horizontal_z), f * (q.moment_z + q.x * q.horizontal_y)}};
        out.torque += f * q.moment_x;
        if (p.f != CapVector{}) out.at_points.push_back(p);
    }
}

// The concentrated loads of the current load case (times its scale
// factor) or of every term of the current combination (times the term's
// factor and its case's scale factor), and the rest of the cap load at
// the origin (the pile-head shares of distributed loads): the cap load
// less the resultant that the same loads make at the origin.
PlateLoads plate_loads(const CapVector& load) {
    PlateLoads out;
    const CaseControl& c = case_control;
    const auto usable = [](int i) { return i >= 1 && i <= n_load_cases && load_cases(i).has_cap_conditions != 1; };
    CapVector resultant{};
    if (c.combination_index > 0) {
        const LoadCombination& lc = load_combinations(c.combination_index);
        for (int j = 1; j <= lc.n_terms && j <= MAX_COMB_TERMS; ++j) {
            const int i = lc.terms(j).load_case;
            if (usable(i)) add_case_loads(i, lc.terms(j).factor * load_cases(i).scale_factor, out);
        }
        COMBRESULT(c.combination_index, resultant);
    } else if (usable(c.analysis_index)) {
        add_case_loads(c.analysis_index, load_cases(c.analysis_index).scale_factor, out);
        LCRESULT(c.analysis_index, resultant);
    }
    for (std::size_t k = 0; k < 6; ++k) out.at_origin[k] = load[k] - resultant[k];
    out.torque += out.at_origin[3];
    out.at_origin[3] = 0.0;
    return out;
}

// The plate record of a load at (y, z): plate components P = T G, (G3, G2,
// -G1, -G5, G6) (0 - v: a zero stays +0 in the deck); the keyword record
// keeps the group axes.
void write_load(const PlateLoad& p) {
    const CapVector& g = p.f;
    io::write(U_FIXED_DECK, FMT_POINT, {p.z, p.y, g[2], g[1], 0.0 - g[0], 0.0 - g[4], g[5], 0.0, 0.0});
    io::write(U_KEYWORD_DECK, "('*',10E13.5)", {0.0, p.y, p.z, g[0], g[1], g[2], 0.0, g[4], g[5]});
}

// The loads of the point: the rest of the cap load at the origin (also
// when nothing else is loaded, so that a deck has a load record), each
// concentrated load at its point, then the torque's ring.
int load_record_count(const PlateLoads& l) {
    const bool origin = l.at_origin != CapVector{} || l.at_points.empty();
    const bool torque = std::fabs(l.torque) > TORQUE_THRESHOLD;
    return (origin ? 1 : 0) + static_cast<int>(l.at_points.size()) + (torque ? 8 : 0);
}

void write_loads(const PlateLoads& l) {
    if (l.at_origin != CapVector{} || l.at_points.empty()) write_load(PlateLoad{0.0, 0.0, l.at_origin});
    for (const PlateLoad& p : l.at_points) write_load(p);
    if (std::fabs(l.torque) <= TORQUE_THRESHOLD) return;
    for (const auto& [y, z, fy, fz] : torque_loads(l.torque)) write_load(PlateLoad{y, z, {0.0, fy, fz, 0.0, 0.0, 0.0}});
}

void write_decks(const Mesh& mesh, const CapVector& load) {
    const int F = U_FIXED_DECK, K = U_KEYWORD_DECK;
    const PlateLoads loads = plate_loads(load);
    const CaseControl& c = case_control;
    for (int u : {F, K}) free_text(u, u == F ? "TEST OF ZORVA5_FC" : "ZORVA5_FC");
    free_text(K, "TITLE");
    free_text(K, "TEST OF ZORVA5_FC");
    io::write(F, "(20I8)", {mesh.npoin, mesh.nelem, 1, 8, 2, 0, 0, 0, 0, 0, load_record_count(loads), 0, 0, 0, n_piles, 1});
    const char* controls = "(4F10.4,I10,E13.5)";
    const std::initializer_list<io::Item> control_items = {c.load_increment, 0.0, 1.0, c.min_load_increment,
                                                           c.max_cap_iterations, c.cap_tolerance};
    io::write(F, controls, control_items);
    free_text(K, "ELEMENT_DATA");
    free_text(K, "QUAD8  REDUCED_INTEGRATION");
    for (int J = 1; J <= mesh.nc; ++J)
        for (int I = 1; I <= mesh.nr; ++I) {
            const int e = (J - 1) * mesh.nr + I;
            const std::array<int, 8> n = mesh.element(I, J);
            io::write(F, "(20I8)", {e, e, 1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
            io::write(K, "('*',20I8)", {e, 1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
        }
    free_text(K, "END_ELEMENT_DATA");
    free_text(K, "NODE_DATA");
    for (int n = 1; n <= mesh.npoin; ++n) {
        const auto [y, z] = mesh.node(n);
        io::write(F, FMT_NODE, {n, n, z, y, 0.0});  // plate x, plate y, vertical
        io::write(K, "('*',I8,3F12.4)", {n, 0.0, y, z});
    }
    free_text(K, "END_NODE_DATA");
    free_text(K, "MATERIAL_DATA");
    const FlexibleCapModel& f = flexible_cap_model;
    const double E = f.young_modulus;
    io::write(F, "(I8,3E13.5)", {1, E, f.poisson_ratio, pile_cap.thickness_xx});
    io::write(K, "('*','    ALL',3E13.5)", {E, f.poisson_ratio, pile_cap.thickness_xx});
    free_text(K, "END_MATERIAL_DATA");
    free_text(K, "CONCENTRATED_LOAD_DATA");
    write_loads(loads);
    free_text(K, "END_CONCENTRATED_LOAD_DATA");
    free_text(K, "TOTAL_CONCENTRATED_STIFFNESS_DATA");
    for (int i = 1; i <= n_piles; ++i) {
        const PileTable& p = pile_table;
        double ca = std::fabs(std::cos(p.alpha(i))), cb = std::fabs(std::cos(p.beta(i)));
        if (ca < 1e-10) ca = 0.0;
        if (cb < 1e-10) cb = 0.0;
        const double fix = p.connection(i) == 1 ? 0.0 : 1.0;
        io::write(F, FMT_POINT, {p.cor_z(i), p.cor_y(i), p.cor_x(i), ca, cb, 0.0, fix, fix, fix});
        io::write(K, "('*',10E13.5)", {p.cor_x(i), p.cor_y(i), p.cor_z(i), ca, cb, 0.0, fix, fix, fix});
    }
    free_text(K, "END_TOTAL_CONCENTRATED_STIFFNESS_DATA");
    free_text(K, "TIME_STEPPING_DATA");
    io::write(K, controls, control_items);
    free_text(K, "END_TIME_STEPPING_DATA");
    free_text(K, "END_DATA");
}

}  // namespace

bool is_run_file(const std::string& path) {
    for (int line = L_INPUT_DATA; line <= L_TZ_CURVE; ++line)
        if (!file_path(line).empty() && same_file(path, file_path(line))) return true;
    return false;
}

std::string deck_stem() { return std::filesystem::path(file_path(L_INPUT_DATA)).stem().string(); }

SlabFiles point_slab_files(const std::string& point) {
    const std::string base = deck_stem() + ".slab_" + (point.empty() ? std::string() : point + "_");
    return SlabFiles{base + "model.key", base + "model.dat", base + "listing.txt", base + "steps.txt",
                     base + "log.txt"};
}

SlabFiles given_deck_files() {
    const std::string base = deck_stem() + ".slab_";
    SlabFiles f;
    f.listing = base + "listing.txt";
    f.step = base + "steps.txt";
    f.log = base + "log.txt";
    return f;
}

bool plate_file_name(const std::string& stem, const std::string& name) {
    static const std::regex pattern(
        "(model\\.key|model\\.dat|listing\\.txt|steps\\.txt|log\\.txt)|"
        "(case|comb)_[0-9]+_(model\\.key|model\\.dat|listing\\.txt|steps\\.txt|log\\.txt)");
    const std::string prefix = stem + ".slab_";
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           std::regex_match(name.substr(prefix.size()), pattern);
}

bool file_list_names_deck_files(const std::string& stem) {
    if (!io::open_read(U_ZSLAB, "zslab.dat")) return false;
    bool named = false;
    std::string r;
    for (int k = 1; k <= 5 && !named && io::read_line(U_ZSLAB, r).ok(); ++k) {
        while (!r.empty() && r.back() == ' ') r.pop_back();
        named = plate_file_name(stem, r);
    }
    io::close(U_ZSLAB);
    return named;
}

void SLABFILESWR(const SlabFiles& files, std::int32_t& status) {
    const std::string* order[] = {&files.keyword_deck, &files.deck, &files.listing, &files.step, &files.log};
    for (const std::string* p : order)
        if (!usable_path(*p, status)) return;
    if (!open_output(U_ZSLAB, "zslab.dat", status)) return;
    for (const std::string* p : order) io::write(U_ZSLAB, "(A75)", {*p + std::string(75 - p->size(), ' ')});
    const bool failed = !io::close(U_ZSLAB);
    if (failed) {
        add_status_detail(write_failed_detail(U_ZSLAB));
        status = ST_PLATE_FILE;
    }
}

void SLABDECKWR(const CapVector& load, const SlabFiles& files, std::int32_t& status) {
    SLABFILESWR(files, status);
    Mesh mesh{};
    if (status != 0 || !make_mesh(mesh, status)) return;
    if (!open_output(U_FIXED_DECK, files.deck, status)) return;
    if (!open_output(U_KEYWORD_DECK, files.keyword_deck, status)) {
        io::close(U_FIXED_DECK);
        return;
    }
    write_decks(mesh, load);
    const bool fixed_ok = io::close(U_FIXED_DECK);
    const bool keyword_ok = io::close(U_KEYWORD_DECK);
    if (!fixed_ok || !keyword_ok) {
        add_status_detail(write_failed_detail(fixed_ok ? U_KEYWORD_DECK : U_FIXED_DECK));
        status = ST_PLATE_FILE;
    }
}

}  // namespace pilecap::fecap
