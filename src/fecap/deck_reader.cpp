// SLABINPUT and the control records of the plate model deck.
#include "fecap/deck_reader.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fecap/model_checks.h"
#include "fecap/plate_output.h"
#include "fecap/point_location.h"
#include "io/record_io.h"
#include "model/run_status.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

using Targets = std::vector<io::Target>;

// Ends the analysis on a record that cannot be read: its diagnosis on the
// log, the listing and the standard error stream, and a status detail.
void read_failure(std::string_view record, std::int32_t k, const std::string& why, std::int32_t& status) {
    // The message gives both the record's count within its block and the deck's line number,
    // because a block can start anywhere in the deck and a record can be mistaken for one of
    // another block. A failed third node record starts "NODE RECORD 3 AT LINE ", followed by the
    // line.
    const std::string text = std::string(record) + " RECORD " + std::to_string(k) + " AT LINE " +
                             std::to_string(io::line_number(U_PLATE_DECK)) + ": " + why;
    plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABINPUT, ',A)", {text});
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    " + text);
    // The status is the stop signal for the whole chain of readers: each of them returns on it, so
    // no later block is read from a deck whose position is no longer known.
    status = ST_PLATE_DECK_READ;
}

// Reads one free-format record into the targets; false (with the status
// set) on a read error, an early end of the deck or a number that is not
// finite.
bool read_record(const Targets& t, std::string_view record, std::int32_t k, std::int32_t& status) {
    const io::ReadStatus r = io::read_free(U_PLATE_DECK, std::span<const io::Target>(t.data(), t.size()));
    // The end of the deck is tested before the general failure so that it gets its own wording;
    // ok() is false for it as well.
    if (r.result == io::ReadResult::End) {
        read_failure(record, k, "END OF THE DECK", status);
        return false;
    }
    if (!r.ok()) {
        read_failure(record, k, r.message.empty() ? "NOT A NUMBER" : r.message, status);
        return false;
    }
    // The values are already in the caller's variables at this point, so a caller must drop them
    // when the result is false. Only real targets are tested, since an integer cannot be infinite
    // or NaN.
    for (const io::Target& x : t)
        if (x.kind == io::Target::Kind::Real && !std::isfinite(*x.r)) {
            read_failure(record, k, "A NUMBER THAT IS NOT FINITE", status);
            return false;
        }
    return true;
}

// A number of the deck that indexes a table: false (with its diagnosis,
// the rest of the deck on the listing and the status) when it lies outside
// lo..hi.
bool in_range(std::int32_t v, std::int32_t lo, std::int32_t hi, std::string_view record, std::int32_t k,
              std::string_view what, std::int32_t& status) {
    // Both limits are allowed. With 1 to 121, the values 1 and 121 pass, while 0 in the fifth node
    // record gives "NODE RECORD 5, NODE NUMBER 0 OUTSIDE 1 TO 121".
    if (v >= lo && v <= hi) return true;
    const std::string text = std::string(record) + " RECORD " + std::to_string(k) + ", " + std::string(what) + " " +
                             std::to_string(v) + " OUTSIDE " + std::to_string(lo) + " TO " + std::to_string(hi);
    plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABINPUT, ',A)", {text});
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    " + text);
    post_disaster_listing();
    // An index outside its table counts as a capacity error, unlike a record that cannot be read,
    // which read_failure reports as ST_PLATE_DECK_READ.
    status = ST_INPUT_CAPACITY;
    return false;
}

// Prints the counts and time-step controls that are in force. NTYPE, NDOFN, NPROP, NDIME, NSTRE
// and NEVAB are not among the numbers read by read_plate_controls, while NELOD, NESTI,
// pile_coupling and TOLER are read there but not echoed here.
void echo_controls(const PlateModel& m) {
    io::write(U_PLATE_LISTING,
              "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,4X,"
              "' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,4X,"
              "' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)",
              {m.NPOIN, m.NELEM, m.NVFIX, m.NCASE, m.NTYPE, m.NNODE, m.NDOFN, m.NMATS, m.NPROP, m.NGAUS, m.NDIME,
               m.NSTRE, m.NEVAB});
    io::write(U_PLATE_LISTING,
              "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,4X,"
              "' NCSTI =',I4,' NCTSTI =',I4)",
              {m.NNLOD, m.NNSTI, m.NDLOD, m.NDSTI, m.NCLOD, m.NCSTI, m.NCTSTI});
    io::write(U_PLATE_LISTING,
              "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X,' MAXITER =',I5)",
              {m.DT, m.TINI, m.TEND, m.DTMIN, m.MAXITER});
}

// Reads exactly NELEM records and stores each under the element number it carries, so the records
// may come in any order. A number given twice keeps its last record and still uses up one of the
// NELEM reads.
void read_elements(PlateModel& m, std::int32_t& status) {
    io::write(U_PLATE_LISTING, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')");
    for (int k = 1; k <= m.NELEM; ++k) {
        std::int32_t n = 0, label = 0, mat = 0;
        std::array<std::int32_t, MAX_ELEM_NODES> nodes{};
        // The order of the targets is the layout of the record: number, label, material, then
        // NNODE node numbers. The local array holds MAX_ELEM_NODES entries, so NNODE must not
        // exceed that.
        Targets t{n, label, mat};
        for (int i = 0; i < m.NNODE; ++i) t.emplace_back(nodes[static_cast<std::size_t>(i)]);
        if (!read_record(t, "ELEMENT", k, status)) return;
        // This must come before the stores below, which use n as a table subscript.
        if (!in_range(n, 1, m.NELEM, "ELEMENT", k, "ELEMENT NUMBER", status)) return;
        m.element_material(n) = mat;
        m.element_labels(n) = label;
        std::vector<io::Item> echo{label, mat};
        for (int i = 1; i <= m.NNODE; ++i) {
            m.element_nodes(i, n) = nodes[static_cast<std::size_t>(i - 1)];
            echo.emplace_back(nodes[static_cast<std::size_t>(i - 1)]);
        }
        io::write(U_PLATE_LISTING, "(12I8)", std::span<const io::Item>(echo.data(), echo.size()));
    }
}

// Node records up to and including the one of node NPOIN, in any order; a
// node left out keeps the point (0, 0).
void read_nodes(PlateModel& m, std::int32_t& status) {
    for (int p = 1; p <= m.NPOIN; ++p) m.node_coords(1, p) = m.node_coords(2, p) = 0.0;
    // The loop has no count of its own; only the record of node NPOIN ends it. With NPOIN = 4 and
    // records for nodes 1, 3 and 4, it stops after three records and node 2 stays at (0, 0). If
    // the record of node NPOIN is absent, the records of the next block are taken as nodes until
    // one fails to read or is out of range.
    for (int k = 1;; ++k) {
        std::int32_t n = 0, label = 0;
        double x = 0.0, y = 0.0;
        if (!read_record(Targets{n, label, x, y}, "NODE", k, status)) return;
        if (!in_range(n, 1, m.NPOIN, "NODE", k, "NODE NUMBER", status)) return;
        m.node_labels(n) = label;
        m.node_coords(1, n) = x;
        m.node_coords(2, n) = y;
        // The test stands after the stores so that the last node's own label and coordinates are
        // kept.
        if (n == m.NPOIN) break;
    }
    io::write(U_PLATE_LISTING, "(/,/,'   NODAL POINT COORDINATES')");
    io::write(U_PLATE_LISTING, "('     NODE',10X,'X',12X,'Y')");
    // The listing is made after the loop so that it runs in node order and shows the nodes that
    // had no record, whatever the order in the deck.
    for (int p = 1; p <= m.NPOIN; ++p)
        io::write(U_PLATE_LISTING, "(1X,I8,3F13.4)", {m.node_labels(p), m.node_coords(1, p), m.node_coords(2, p)});
}

// Entries are stored by record count and not by node, so a node named in two records takes two
// entries. The node labels must have been read already, as the echo prints them.
void read_restraints(PlateModel& m, std::int32_t& status) {
    io::write(U_PLATE_LISTING, "(/,/,' RESTRAINED NODES')");
    io::write(U_PLATE_LISTING, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')");
    for (int k = 1; k <= m.NVFIX; ++k) {
        std::int32_t node = 0;
        std::array<std::int32_t, 6> codes{};
        std::array<double, 6> values{};
        // A record is thirteen numbers: the node, then all six codes, then all six values. The
        // codes and values are not paired up.
        Targets t{node};
        for (auto& c : codes) t.emplace_back(c);
        for (auto& v : values) t.emplace_back(v);
        if (!read_record(t, "RESTRAINT", k, status)) return;
        if (!in_range(node, 1, m.NPOIN, "RESTRAINT", k, "NODE NUMBER", status)) return;
        m.fixed_nodes(k) = node;
        std::vector<io::Item> echo{m.node_labels(node)};
        for (int d = 1; d <= 6; ++d) {
            m.fixed_codes(d, k) = codes[static_cast<std::size_t>(d - 1)];
            echo.emplace_back(codes[static_cast<std::size_t>(d - 1)]);
        }
        // A second loop, and not one shared with the codes, keeps the echo in the order the format
        // expects: six one-digit codes, then six values.
        for (int d = 1; d <= 6; ++d) {
            m.fixed_values(d, k) = values[static_cast<std::size_t>(d - 1)];
            echo.emplace_back(values[static_cast<std::size_t>(d - 1)]);
        }
        io::write(U_PLATE_LISTING, "(1X,I7,2X,6I1,6E13.5)", std::span<const io::Item>(echo.data(), echo.size()));
    }
}

// Stores each material under the number in its record, with row 1 for Young's modulus, row 2 for
// Poisson's ratio and row 3 for the thickness.
void read_materials(PlateModel& m, std::int32_t& status) {
    io::write(U_PLATE_LISTING, "(/,/,'  MATERIAL PROPERTIES')");
    io::write(U_PLATE_LISTING, "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')");
    for (int k = 1; k <= m.NMATS; ++k) {
        std::int32_t n = 0;
        double e = 0.0, nu = 0.0, t = 0.0;
        if (!read_record(Targets{n, e, nu, t}, "MATERIAL", k, status)) return;
        if (!in_range(n, 1, m.NMATS, "MATERIAL", k, "MATERIAL NUMBER", status)) return;
        m.material_props(1, n) = e;
        m.material_props(2, n) = nu;
        m.material_props(3, n) = t;
        io::write(U_PLATE_LISTING, "(1X,I5,7X,5E14.6)", {n, e, nu, t});
    }
}

// A block of records "node or element, six values" (nodal and distributed
// loads and stiffnesses).
struct IndexedBlock {
    const char* record;
    const char* title;
    const char* head;
    // Selects three things together: the upper limit of the index, its name in a diagnosis and the
    // table that supplies the echoed label.
    bool by_element;
    std::int32_t count;
    // This pointer and the next refer to tables inside the PlateModel and own nothing, so a block
    // is only usable while that model lives.
    Vec1<std::int32_t>* index;
    Mat1<double>* values;
};

// The model is const here because it only supplies limits and labels; the results go into its
// tables through the pointers of the block.
void read_indexed_block(const PlateModel& m, const IndexedBlock& b, std::int32_t& status) {
    // A count of zero reads no record and prints no heading, so an unused block takes no room in
    // the deck or the listing.
    if (b.count <= 0) return;
    io::write(U_PLATE_LISTING, b.title);
    io::write(U_PLATE_LISTING, b.head);
    const std::int32_t top = b.by_element ? m.NELEM : m.NPOIN;
    for (int k = 1; k <= b.count; ++k) {
        std::int32_t n = 0;
        std::array<double, 6> v{};
        Targets t{n};
        for (auto& x : v) t.emplace_back(x);
        if (!read_record(t, b.record, k, status)) return;
        if (!in_range(n, 1, top, b.record, k, b.by_element ? "ELEMENT NUMBER" : "NODE NUMBER", status)) return;
        (*b.index)(k) = n;
        for (int d = 1; d <= 6; ++d) (*b.values)(d, k) = v[static_cast<std::size_t>(d - 1)];
        // The element column shows the element's own label.
        const std::int32_t label = b.by_element ? m.element_labels(n) : m.node_labels(n);
        io::write(U_PLATE_LISTING, "(1X,I7,2X,6E13.5)", {label, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
}

// A block of points "x, y" with six values (loads, springs) or none (pile
// points), located in the mesh after it is read.
struct PointBlock {
    const char* record;
    const char* title;
    const char* head;
    std::int32_t count;
    Mat1<double>* points;
    Mat1<double>* values;  // nullptr: the points carry no values
    // Filled by SLABLOCATE and not from the deck; an entry above 0 marks a point that an element
    // holds.
    Vec1<std::int32_t>* elements;
};

// Reads all points of a block, then locates them in one call. It needs the element nodes and node
// coordinates in place, so it cannot run before read_elements and read_nodes.
void read_point_block(const PlateModel& m, ElementWork& w, const PointBlock& b, std::int32_t& status) {
    if (b.count <= 0) return;
    io::write(U_PLATE_LISTING, b.title);
    io::write(U_PLATE_LISTING, b.head);
    for (int k = 1; k <= b.count; ++k) {
        double x = 0.0, y = 0.0;
        std::array<double, 6> v{};
        Targets t{x, y};
        // Without a value table the record is just "x, y"; asking for six more numbers would run
        // into the records that follow.
        if (b.values != nullptr)
            for (auto& z : v) t.emplace_back(z);
        if (!read_record(t, b.record, k, status)) return;
        (*b.points)(1, k) = x;
        (*b.points)(2, k) = y;
        if (b.values == nullptr) {
            io::write(U_PLATE_LISTING, "(1X,2F10.4,2X,6E13.5)", {x, y});
            continue;
        }
        for (int d = 1; d <= 6; ++d) (*b.values)(d, k) = v[static_cast<std::size_t>(d - 1)];
        io::write(U_PLATE_LISTING, "(1X,2F10.4,2X,6E13.5)", {x, y, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    // Reached only when every record of the block was read, so after a failure the element numbers
    // of this block must not be used.
    SLABLOCATE(w, m, b.count, *b.points, *b.elements);
}

// Points that no element holds: a spring point is left out with a warning
// line; a load point is the analysis point's error (its load would be lost:
// the deck is not analysed, the caller reports it); a pile point ends the
// analysis, as its pile would carry nothing.
enum class Unlocated { Warn, PointError, Fatal };

void unlocated_points(PlateModel& m, const PointBlock& b, Unlocated kind, std::int32_t& status) {
    bool failed = false;
    for (int k = 1; k <= b.count; ++k) {
        if ((*b.elements)(k) > 0) continue;
        if (kind == Unlocated::Warn) {
            io::write(U_PLATE_LISTING, "(/,' *** WARNING, ',A,' POINT',I5,' LIES IN NO ELEMENT AND IS LEFT OUT')",
                      {b.record, k});
            continue;
        }
        plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABLOCATE, ',A,' POINT',I5,' LIES IN NO ELEMENT')", {b.record, k});
        // Only the first lost load is kept, though each one is diagnosed. If points 3 and 7 lie
        // outside, both appear on the log and unlocated_load is 3; 0 means that none was lost.
        if (kind == Unlocated::PointError && m.unlocated_load == 0) m.unlocated_load = k;
        failed = true;
    }
    // A lost load point leaves the status as it is, so the rest of the deck is still read and the
    // caller must look at unlocated_load. Only a lost pile point goes on to set the status, after
    // all of them have been diagnosed.
    if (!failed || kind != Unlocated::Fatal) return;
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    A PILE POINT LIES OUTSIDE THE MESH");
    post_disaster_listing();
    status = ST_PLATE_DECK_CHECK;
}

// Loads or stiffnesses on element sides: the rows of ids hold the element, the side and the degree
// of freedom, and values holds three numbers for that one degree of freedom.
struct EdgeBlock {
    const char* record;
    const char* title;
    std::int32_t count;
    Mat1<std::int32_t>* ids;
    Mat1<double>* values;
};

void read_edge_block(const PlateModel& m, const EdgeBlock& b, std::int32_t& status) {
    if (b.count <= 0) return;
    io::write(U_PLATE_LISTING, b.title);
    io::write(U_PLATE_LISTING, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')");
    for (int k = 1; k <= b.count; ++k) {
        std::int32_t e = 0, side = 0, dof = 0;
        double a1 = 0.0, a2 = 0.0, a3 = 0.0;
        if (!read_record(Targets{e, side, dof, a1, a2, a3}, b.record, k, status)) return;
        // The three identifiers are checked in record order and the first bad one ends the
        // reading, so nothing of a rejected record reaches the tables.
        if (!in_range(e, 1, m.NELEM, b.record, k, "ELEMENT NUMBER", status)) return;
        if (!in_range(side, 1, 4, b.record, k, "SIDE", status)) return;
        if (!in_range(dof, 1, 6, b.record, k, "DEGREE OF FREEDOM", status)) return;
        (*b.ids)(1, k) = e;
        (*b.ids)(2, k) = side;
        (*b.ids)(3, k) = dof;
        (*b.values)(1, k) = a1;
        (*b.values)(2, k) = a2;
        (*b.values)(3, k) = a3;
        io::write(U_PLATE_LISTING, "(3I8,2X,6E13.5)", {e, side, dof, a1, a2, a3});
    }
}

// The blocks carry no headings in the deck, so their order here is the deck's format: nodal loads
// and stiffnesses, distributed loads and stiffnesses, concentrated loads and stiffnesses, edge
// loads and stiffnesses, then pile points. Moving one would read its numbers as another block's.
void read_optional_blocks(PlateModel& m, ElementWork& w, std::int32_t& status) {
    const IndexedBlock indexed[] = {
        {"NODAL LOAD", "(/,/,' NODAL LOADS')", "('    NODE,',6X,'     VALUES')", false, m.NNLOD,
         &m.nodal_load_nodes, &m.nodal_load_values},
        {"NODAL STIFFNESS", "(/,/,' NODAL STIFFNESSES')", "('    NODE,',6X,'     VALUES')", false, m.NNSTI,
         &m.nodal_stiff_nodes, &m.nodal_stiff_values},
        {"DISTRIBUTED LOAD", "(/,/,' DISTRIBUTED LOADS')", "('  ELEMENT',6X,'     VALUES')", true, m.NDLOD,
         &m.dist_load_elements, &m.dist_load_values},
        {"DISTRIBUTED STIFFNESS", "(/,/,' DISTRIBUTED STIFFNESSES')", "('  ELEMENT',6X,'     VALUES')", true,
         m.NDSTI, &m.dist_stiff_elements, &m.dist_stiff_values},
    };
    for (const IndexedBlock& b : indexed) {
        read_indexed_block(m, b, status);
        if (status != 0) return;
    }
    const char* xy_head = "('     X        Y ',6X,'     VALUES')";
    const PointBlock loads{"CONCENTRATED LOAD", "(/,/,' CONCENTRATED LOADS')", xy_head, m.NCLOD,
                           &m.conc_load_points, &m.conc_load_values, &m.conc_load_elements};
    const PointBlock springs{"CONCENTRATED STIFFNESS", "(/,/,' CONCENTRATED STIFFNESSES')", xy_head, m.NCSTI,
                             &m.conc_stiff_points, &m.conc_stiff_values, &m.conc_stiff_elements};
    for (const PointBlock* b : {&loads, &springs}) {
        read_point_block(m, w, *b, status);
        if (status != 0) return;
        // The address tells the two blocks apart. Neither of these kinds sets the status, so no
        // test follows.
        unlocated_points(m, *b, b == &loads ? Unlocated::PointError : Unlocated::Warn, status);
    }
    const EdgeBlock edges[] = {
        {"EDGE LOAD", "(/,/,' EDGE LOADS')", m.NELOD, &m.edge_load_ids, &m.edge_load_values},
        {"EDGE STIFFNESS", "(/,/,' EDGE STIFFNESS')", m.NESTI, &m.edge_stiff_ids, &m.edge_stiff_values},
    };
    for (const EdgeBlock& b : edges) {
        read_edge_block(m, b, status);
        if (status != 0) return;
    }
    const PointBlock piles{"PILE", "(/,/,' CONCENTRATED TOTAL STIFFNESSES')", "('       X          Y ')", m.NCTSTI,
                           &m.pile_points, nullptr, &m.pile_elements};
    read_point_block(m, w, piles, status);
    // The element numbers of the piles are looked at only after a good read, because SLABLOCATE is
    // skipped when a record fails.
    if (status == 0) unlocated_points(m, piles, Unlocated::Fatal, status);
}

}  // namespace

// Must run before SLABINPUT: it reads the title and both control records, which give the counts,
// and sizes the tables that the block readers fill.
void read_plate_controls(PlateModel& m, std::int32_t& status) {
    std::string title;
    const io::ReadStatus r = io::read_fixed(U_PLATE_DECK, 72, title);
    if (!r.ok()) {
        read_failure("TITLE", 1, r.result == io::ReadResult::End ? "END OF THE DECK" : r.message, status);
        return;
    }
    m.title = title;
    io::write_line(U_PLATE_LISTING, m.title);
    // Sixteen integers in deck order. The two edge counts stand between NCSTI and NCTSTI, as the
    // edge blocks stand between the springs and the piles.
    if (!read_record(Targets{m.NPOIN, m.NELEM, m.NMATS, m.NNODE, m.NGAUS, m.NVFIX, m.NNLOD, m.NNSTI, m.NDLOD,
                             m.NDSTI, m.NCLOD, m.NCSTI, m.NELOD, m.NESTI, m.NCTSTI, m.pile_coupling},
                     "CONTROL", 1, status))
        return;
    if (!read_record(Targets{m.DT, m.TINI, m.TEND, m.DTMIN, m.MAXITER, m.TOLER}, "CONTROL", 2, status)) return;
    set_fixed_counts(m);
    // The result names the count that is too large and is empty when all of them fit. The test
    // comes before size_plate_tables so that no table is sized from a rejected count.
    const std::string over = plate_count_over_capacity(m);
    if (!over.empty()) {
        plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABINPUT, ',A,' EXCEEDS THE CAPACITY OF ITS TABLE')", {over});
        add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
        add_status_detail("    " + over + " EXCEEDS THE CAPACITY OF ITS TABLE");
        status = ST_INPUT_CAPACITY;
        return;
    }
    size_plate_tables(m);
}

// Runs the block readers in deck order, each only if the status is still 0. The readers set the
// status on failure and never clear it, so it should be 0 on entry.
void SLABINPUT(PlateModel& m, ElementWork& w, std::int32_t& status) {
    // The echo comes before CHECK1 so that the listing shows the counts even when that check
    // rejects them.
    echo_controls(m);
    CHECK1(m, status);
    if (status != 0) return;
    read_elements(m, status);
    // Restraints and nodal blocks use the node labels, and the point blocks need the complete
    // mesh, so elements and nodes must both be read before them.
    if (status == 0) read_nodes(m, status);
    if (status == 0) read_restraints(m, status);
    if (status == 0) read_materials(m, status);
    if (status == 0) read_optional_blocks(m, w, status);
    if (status != 0) return;
    SLABGAUSS(w, m.NGAUS);
    // The second check waits until every block has been read, and its status goes straight back to
    // the caller.
    CHECK2(m, status);
}

}  // namespace pilecap::fecap
