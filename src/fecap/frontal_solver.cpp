// SLABFRONT: frontal Gauss elimination in element order, on the whole
// (unsymmetric) equations.
#include "fecap/frontal_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <vector>

#include "io/record_io.h"
#include "model/run_status.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

// One eliminated equation: its coefficients by front slot (slots 1..width
// at the time of elimination; the slots above were free and hold 0), its
// right-hand side, its slot and its global variable.
struct Equation {
    std::size_t first;  // position of slot 1's coefficient in the store
    std::int32_t width;
    double rhs;
    std::int32_t slot;
    std::int32_t variable;
};

// The coefficients of the eliminated equations, in elimination order: in
// memory up to front_store_memory values, the older ones in blocks on an
// anonymous scratch file beyond that; read back in reverse order.
class EquationStore {
public:
    explicit EquationStore(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}
    EquationStore(const EquationStore&) = delete;
    EquationStore& operator=(const EquationStore&) = delete;
    ~EquationStore() {
        if (file_ != nullptr) std::fclose(file_);
    }
    // Appends w coefficients; their position in the store, or false.
    bool append(const double* c, std::int32_t w, std::size_t& at) {
        const std::size_t n = static_cast<std::size_t>(w);
        if (!buffer_.empty() && buffer_.size() + n > limit_ && !spill()) return false;
        at = base_ + buffer_.size();
        buffer_.insert(buffer_.end(), c, c + n);
        return true;
    }
    // The w coefficients at `at`; positions are asked for in decreasing order.
    const double* read(std::size_t at, std::int32_t w) {
        while (at < base_) {
            if (blocks_.empty()) return nullptr;
            const Block b = blocks_.back();
            blocks_.pop_back();
            buffer_.resize(b.count);
            if (std::fseek(file_, static_cast<long>(b.file_offset), SEEK_SET) != 0 ||
                std::fread(buffer_.data(), sizeof(double), b.count, file_) != b.count)
                return nullptr;
            base_ = b.start;
        }
        if (at + static_cast<std::size_t>(w) > base_ + buffer_.size()) return nullptr;
        return buffer_.data() + (at - base_);
    }

private:
    struct Block {
        std::size_t start, count, file_offset;
    };
    bool spill() {
        if (file_ == nullptr) file_ = std::tmpfile();
        if (file_ == nullptr) return false;
        if (std::fseek(file_, 0, SEEK_END) != 0) return false;
        const long offset = std::ftell(file_);
        if (offset < 0 || std::fwrite(buffer_.data(), sizeof(double), buffer_.size(), file_) != buffer_.size())
            return false;
        blocks_.push_back({base_, buffer_.size(), static_cast<std::size_t>(offset)});
        base_ += buffer_.size();
        buffer_.clear();
        return true;
    }
    std::size_t limit_;
    std::vector<double> buffer_;
    std::size_t base_ = 0;  // store position of buffer_[0]
    std::vector<Block> blocks_;
    std::FILE* file_ = nullptr;
};

// A free variable whose pivot is below this fraction of the largest
// diagonal term of its kind (translations, rotations) in the element
// matrices is held by nothing but round-off: the plate model is singular (a
// plate with no pile or restraint under it).
constexpr double SINGULAR_PIVOT_RATIO = 1e-11;

// The kind of global variable v: 0 a translation (u, v, w), 1 a rotation.
constexpr std::size_t dof_kind(std::int32_t v) { return (v - 1) % PLATE_NDOFN < 3 ? 0 : 1; }

// The front: the equations of the variables assembled and not yet
// eliminated, whole (the piles' difference tangents are not symmetric):
// row a holds the equation of the variable at slot a, column b the
// coefficients of the variable at slot b. Rows are contiguous, so the
// update of one equation runs along memory.
struct Front {
    std::int32_t capacity;
    // The largest diagonal term of the element matrices assembled so far,
    // of the translations (u, v, w) and of the rotations apart: a pivot is
    // weighed against terms of its own units.
    std::array<double, 2> largest_diagonal{};
    std::vector<double> matrix;    // (capacity + 1)^2, row by row, 1-based positions
    std::vector<double> rhs;       // by slot, 1-based
    std::vector<std::int32_t> var; // global variable of each slot, 0 = free
    std::vector<std::int32_t> slot_of;  // front slot of each global variable, 0 = not in the front
    std::int32_t width = 0;
    std::vector<double> work;           // the equation being eliminated, by slot (1-based)
    std::vector<double> column;         // its variable's coefficients in the other equations
    EquationStore store{front_store_memory};
    std::vector<Equation> equations;

    explicit Front(std::int32_t cap, std::int32_t nvar)
        : capacity(cap),
          matrix((static_cast<std::size_t>(cap) + 1) * (static_cast<std::size_t>(cap) + 1), 0.0),
          rhs(static_cast<std::size_t>(cap) + 1, 0.0),
          var(static_cast<std::size_t>(cap) + 1, 0),
          slot_of(static_cast<std::size_t>(nvar) + 1, 0),
          work(static_cast<std::size_t>(cap) + 1, 0.0),
          column(static_cast<std::size_t>(cap) + 1, 0.0) {}
    double* row(std::int32_t a) { return matrix.data() + static_cast<std::size_t>(a) * (static_cast<std::size_t>(capacity) + 1); }
    // Coefficient of the variable at slot b in the equation at slot a.
    double& at(std::int32_t a, std::int32_t b) { return row(a)[b]; }
};

void mark_last_appearances(PlateModel& m) {
    std::vector<char> seen(static_cast<std::size_t>(m.NPOIN) + 1, 0);
    for (int e = m.NELEM; e >= 1; --e)
        for (int i = m.NNODE; i >= 1; --i) {
            const std::int32_t n = m.element_nodes(i, e);
            if (n < 1 || n > m.NPOIN || seen[static_cast<std::size_t>(n)]) continue;
            seen[static_cast<std::size_t>(n)] = 1;
            m.element_nodes(i, e) = -n;
        }
}

void restore_nodes(PlateModel& m) {
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) m.element_nodes(i, e) = std::abs(m.element_nodes(i, e));
}

// Slot of variable v: the one it holds, or the lowest free slot; 0 when
// the front is full.
std::int32_t destination(Front& f, std::int32_t v) {
    std::int32_t slot = f.slot_of[static_cast<std::size_t>(v)];
    if (slot != 0) return slot;
    for (std::int32_t k = 1; k <= f.capacity; ++k)
        if (f.var[static_cast<std::size_t>(k)] == 0) {
            f.var[static_cast<std::size_t>(k)] = v;
            f.slot_of[static_cast<std::size_t>(v)] = k;
            if (k > f.width) f.width = k;
            return k;
        }
    return 0;
}

// Ek[1..w] -= factor * E[1..w]. The two rows never overlap (E is the
// eliminated equation, copied out of the front), which the restrict
// qualifiers tell the compiler so that it may update several coefficients
// at once; each coefficient is still a product, then a difference. This
// update of the front's equations is where a plate solve spends its time.
void subtract_scaled(double* __restrict Ek, const double* __restrict E, double factor, std::int32_t w) {
    for (std::int32_t j = 1; j <= w; ++j) Ek[j] -= factor * E[j];
}

// Takes variable v out of the front at slot p and eliminates it: its
// equation E (row p) is kept for the back-substitution, and each other
// equation k loses C[k] / q times it, C being the variable's column.
bool eliminate(Front& f, std::int32_t p, std::int32_t v, std::int32_t code, double prescribed, std::int32_t& status) {
    const std::int32_t w = f.width;
    Equation eq{0, w, f.rhs[static_cast<std::size_t>(p)], p, v};
    double* E = f.work.data();    // E[1..w], the equation of the variable
    double* C = f.column.data();  // C[1..w], the variable in the other equations
    double* Ep = f.row(p);
    for (std::int32_t k = 1; k <= w; ++k) {
        E[k] = Ep[k];
        Ep[k] = 0.0;
        C[k] = f.at(k, p);
        f.at(k, p) = 0.0;
    }
    f.rhs[static_cast<std::size_t>(p)] = 0.0;
    const double q = E[p];
    const bool negligible = code != 1 && std::fabs(q) < SINGULAR_PIVOT_RATIO * f.largest_diagonal[dof_kind(v)];
    if (q == 0.0 || std::isnan(q) || negligible) {
        io::write(U_PLATE_LISTING, "(' ',3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I4,' OF VALUE ',E17.6)",
                  {v, q});
        if (negligible && q != 0.0)
            add_status_detail("    THE PIVOT OF VARIABLE " + std::to_string(v) +
                              " IS NEGLIGIBLE AGAINST THE LARGEST DIAGONAL TERM: THE PLATE IS NOT HELD");
        status = ST_PLATE_ZERO_PIVOT;
        return false;
    }
    E[p] = 0.0;
    C[p] = 0.0;
    if (code == 1) {
        for (std::int32_t k = 1; k <= w; ++k) f.rhs[static_cast<std::size_t>(k)] -= C[k] * prescribed;
    } else {
        const double r = eq.rhs;
        for (std::int32_t k = 1; k <= w; ++k) {
            f.rhs[static_cast<std::size_t>(k)] -= C[k] * r / q;
            if (std::fabs(C[k]) < PLATE_LOAD_SKIP) continue;
            double* Ek = f.row(k);
            const double factor = C[k] / q;
            subtract_scaled(Ek, E, factor, w);
        }
    }
    E[p] = q;
    if (!f.store.append(E + 1, w, eq.first)) {
        add_status_detail("    THE SCRATCH FILE OF THE PLATE EQUATIONS CANNOT BE WRITTEN");
        status = ST_PLATE_FRONT_FULL;
        return false;
    }
    f.equations.push_back(eq);
    f.var[static_cast<std::size_t>(p)] = 0;
    f.slot_of[static_cast<std::size_t>(v)] = 0;
    while (f.width > 0 && f.var[static_cast<std::size_t>(f.width)] == 0) --f.width;
    return true;
}

// Assembles element e into the front and eliminates the variables of the
// nodes that appear for the last time.
bool forward_element(const PlateModel& m, const PlateSolution& s, Front& f, const std::vector<std::int32_t>& codes,
                     int e, std::int32_t& status) {
    const int nevab = m.NEVAB;
    std::int32_t gvar[54], slot[54];
    for (int i = 1; i <= m.NNODE; ++i)
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t c = m.element_nodes(i, e);
            const std::int32_t g = (std::abs(c) - 1) * m.NDOFN + d;
            gvar[6 * (i - 1) + d - 1] = c < 0 ? -g : g;
        }
    for (int k = 0; k < nevab; ++k) {
        slot[k] = destination(f, std::abs(gvar[k]));
        if (slot[k] == 0) {
            io::write(U_PLATE_LISTING, "(' ',3X,'FRONT CAPACITY OF ',I6,' VARIABLES EXCEEDED AT ELEMENT ',I6)",
                      {f.capacity, e});
            status = ST_PLATE_FRONT_FULL;
            return false;
        }
    }
    const double* Ke = &s.element_matrices(static_cast<int>(static_cast<std::size_t>(nevab) * nevab * (e - 1)) + 1);
    for (int k = 0; k < nevab; ++k) {
        double& largest = f.largest_diagonal[dof_kind(std::abs(gvar[k]))];
        largest = std::max(largest, std::fabs(Ke[k * nevab + k]));
        f.rhs[static_cast<std::size_t>(slot[k])] += s.element_rhs(nevab * (e - 1) + k + 1);
        for (int l = 0; l < nevab; ++l) f.at(slot[k], slot[l]) += Ke[k * nevab + l];
    }
    for (int k = 0; k < nevab; ++k) {
        if (gvar[k] >= 0) continue;
        const std::int32_t v = -gvar[k];
        const std::int32_t code = codes[static_cast<std::size_t>(v)];
        if (!eliminate(f, slot[k], v, code, s.nodal_rhs(v), status)) return false;
    }
    return true;
}

bool back_substitute(PlateSolution& s, Front& f, const std::vector<std::int32_t>& codes) {
    std::vector<double> x(static_cast<std::size_t>(f.capacity) + 1, 0.0);
    for (std::size_t k = f.equations.size(); k-- > 0;) {
        const Equation& eq = f.equations[k];
        const double* stored = f.store.read(eq.first, eq.width);
        if (stored == nullptr) return false;
        const double* E = stored - 1;  // E[1..width]
        const std::int32_t p = eq.slot, v = eq.variable;
        const double q = E[p];
        const std::int32_t code = codes[static_cast<std::size_t>(v)];
        if (code == 1) {
            const double u = s.nodal_rhs(v);
            x[static_cast<std::size_t>(p)] = u;
            double sum = eq.rhs;
            for (std::int32_t j = 1; j <= eq.width; ++j) sum -= E[j] * x[static_cast<std::size_t>(j)];
            s.nodal_rhs(v) = -sum;
            s.DSDIS(v) = u;
            continue;
        }
        double sum = eq.rhs;
        for (std::int32_t j = 1; j <= eq.width; ++j)
            if (j != p) sum -= E[j] * x[static_cast<std::size_t>(j)];
        x[static_cast<std::size_t>(p)] = sum / q;
        s.DSDIS(v) = sum / q;
        if (code == 2) s.nodal_rhs(v) = (sum / q) * s.nodal_rhs(v);
    }
    return true;
}

}  // namespace

void SLABFRONT(PlateModel& m, PlateSolution& s, const double* reached, std::int32_t& status) {
    const std::int32_t nvar = m.NPOIN * m.NDOFN;
    std::vector<std::int32_t> codes(static_cast<std::size_t>(nvar) + 1, 0);
    for (std::int32_t v = 1; v <= nvar; ++v) s.nodal_rhs(v) = 0.0;
    for (int i = 1; i <= m.NVFIX; ++i) {
        const std::int32_t n = m.fixed_nodes(i);
        for (int d = 1; d <= m.NDOFN; ++d) {
            const std::int32_t v = (n - 1) * m.NDOFN + d;
            codes[static_cast<std::size_t>(v)] = m.fixed_codes(d, i);
            double value = m.fixed_values(d, i);
            // A prescribed variable is corrected by what it still lacks.
            if (m.fixed_codes(d, i) == 1 && reached != nullptr) value -= reached[v - 1];
            s.nodal_rhs(v) = value;
        }
    }
    mark_last_appearances(m);
    Front f(m.front_capacity, nvar);
    for (int e = 1; e <= m.NELEM && status == 0; ++e) forward_element(m, s, f, codes, e, status);
    if (status == 0 && !back_substitute(s, f, codes)) {
        add_status_detail("    THE SCRATCH FILE OF THE PLATE EQUATIONS CANNOT BE READ BACK");
        status = ST_PLATE_FRONT_FULL;
    }
    restore_nodes(m);
}

}  // namespace pilecap::fecap
