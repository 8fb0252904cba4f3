// Sizing of the plate model tables and of the solution arrays.
#include "fecap/plate_model.h"

#include <algorithm>
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

// A negative count becomes zero here, so a matrix sized with it gets no columns instead of a
// negative extent.
int nonneg(std::int32_t n) { return std::max<std::int32_t>(n, 0); }

}  // namespace

// NNODE must already be read from the deck, since three of the sizes below multiply it. Run this
// before size_plate_solution, which takes its element array lengths from NEVAB.
void set_fixed_counts(PlateModel& m) {
    m.NDOFN = PLATE_NDOFN;
    m.NDIME = PLATE_NDIME;
    m.NSTRE = PLATE_NSTRE;
    m.NTYPE = 0;
    m.NPROP = PLATE_NPROP;
    m.NCASE = 1;
    // With eight nodes NEVAB is 6 x 8 = 48, while the membrane part has 16 freedoms and the plate
    // part 24. The remaining eight are the drilling rotations, which belong to neither part.
    m.NEVAB = m.NDOFN * m.NNODE;
    m.membrane_dofs = 2;
    m.membrane_strains = 3;
    m.membrane_evab = 2 * m.NNODE;
    m.plate_dofs = 3;
    m.plate_strains = 5;
    m.plate_evab = 3 * m.NNODE;
}

std::string plate_count_over_capacity(const PlateModel& m) {
    struct Count {
        const char* name;
        std::int32_t value;
        std::int32_t capacity;
    };
    // Materials share the element capacity, and the optional blocks share one record capacity. The
    // order of the rows decides which name is reported when several counts are too large.
    const Count counts[] = {
        {"NPOIN", m.NPOIN, MAX_PLATE_NODES},   {"NELEM", m.NELEM, MAX_PLATE_ELEMENTS},
        {"NMATS", m.NMATS, MAX_PLATE_ELEMENTS}, {"NNODE", m.NNODE, MAX_ELEM_NODES},
        {"NVFIX", m.NVFIX, MAX_PLATE_NODES},   {"NNLOD", m.NNLOD, MAX_PLATE_RECORDS},
        {"NNSTI", m.NNSTI, MAX_PLATE_RECORDS}, {"NDLOD", m.NDLOD, MAX_PLATE_RECORDS},
        {"NDSTI", m.NDSTI, MAX_PLATE_RECORDS}, {"NCLOD", m.NCLOD, MAX_PLATE_RECORDS},
        {"NCSTI", m.NCSTI, MAX_PLATE_RECORDS}, {"NELOD", m.NELOD, MAX_PLATE_RECORDS},
        {"NESTI", m.NESTI, MAX_PLATE_RECORDS}, {"NCTSTI", m.NCTSTI, MAX_PLATE_RECORDS},
    };
    // A count equal to its capacity passes: 40000 nodes fit, 40001 return "NPOIN".
    for (const Count& c : counts)
        if (c.value > c.capacity) return c.name;
    return {};
}

void size_plate_tables(PlateModel& m) {
    const int npoin = nonneg(m.NPOIN), nelem = nonneg(m.NELEM), nnode = nonneg(m.NNODE);
    m.node_coords.resize(m.NDIME, npoin);
    m.node_labels.resize(npoin);
    m.element_nodes.resize(nnode, nelem);
    m.element_material.resize(nelem);
    m.element_labels.resize(nelem);
    m.fixed_nodes.resize(m.NVFIX);
    m.fixed_codes.resize(m.NDOFN, nonneg(m.NVFIX));
    m.fixed_values.resize(m.NDOFN, nonneg(m.NVFIX));
    m.material_props.resize(m.NPROP, nonneg(m.NMATS));
    m.nodal_load_nodes.resize(m.NNLOD);
    m.nodal_load_values.resize(m.NDOFN, nonneg(m.NNLOD));
    m.nodal_stiff_nodes.resize(m.NNSTI);
    m.nodal_stiff_values.resize(m.NDOFN, nonneg(m.NNSTI));
    m.dist_load_elements.resize(m.NDLOD);
    m.dist_load_values.resize(m.NDOFN, nonneg(m.NDLOD));
    m.dist_stiff_elements.resize(m.NDSTI);
    m.dist_stiff_values.resize(m.NDOFN, nonneg(m.NDSTI));
    m.conc_load_points.resize(m.NDIME, nonneg(m.NCLOD));
    m.conc_load_values.resize(m.NDOFN, nonneg(m.NCLOD));
    m.conc_load_elements.resize(m.NCLOD);
    m.conc_stiff_points.resize(m.NDIME, nonneg(m.NCSTI));
    m.conc_stiff_values.resize(m.NDOFN, nonneg(m.NCSTI));
    m.conc_stiff_elements.resize(m.NCSTI);
    m.edge_load_ids.resize(3, nonneg(m.NELOD));
    m.edge_load_values.resize(3, nonneg(m.NELOD));
    m.edge_stiff_ids.resize(3, nonneg(m.NESTI));
    m.edge_stiff_values.resize(3, nonneg(m.NESTI));
    m.pile_points.resize(m.NDIME, nonneg(m.NCTSTI));
    m.pile_elements.resize(m.NCTSTI);
}

// Besides allocating, this puts the step, time and iteration counters back to zero, so it belongs
// before the first load step and not between steps.
void size_plate_solution(PlateSolution& s, const PlateModel& m) {
    const int nodal = m.NDOFN * nonneg(m.NPOIN);
    const int nelem = nonneg(m.NELEM);
    s.ASDIS.resize(nodal);
    s.TSDIS.resize(nodal);
    s.DSDIS.resize(nodal);
    s.nodal_rhs.resize(nodal);
    s.element_rhs.resize(m.NEVAB * nelem);
    // The product is formed in int and stays in range because the counts were checked first: nine
    // nodes and 10000 elements give 54 x 54 x 10000 = 29160000 entries.
    s.element_matrices.resize(m.NEVAB * m.NEVAB * nelem);
    s.stress_sums.resize(m.NSTRE, nonneg(m.NPOIN));
    s.weight_sums.resize(nonneg(m.NPOIN));
    s.step = 0;
    s.TCUR = 0.0;
    s.dt_current = 0.0;
    s.ITER = 0;
}

}  // namespace pilecap::fecap
