// Input sections of the optional tables: printed p-y curves, user curves,
// generated-curve lists, moment-curvature data, reduction factors along
// depth, global soil movement and curve export options.
#include <vector>

#include "model/input_records.h"
#include "model/run_status.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "model/run_codes.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// n reals in one record, into cells 1..n of a table.
template <class Table>
bool read_reals(Reader& r, Table& t, int n, const char* item) {
    // The targets are gathered first because a single record call has to fill all n cells; calling
    // record once per cell would take one record for each value.
    std::vector<io::Target> targets;
    for (int k = 1; k <= n; ++k) targets.emplace_back(t(k));
    return record(r, targets, item);
}

// Each request is a pile and depth record, a count, and then one record holding that many
// deflections. The first read or check that fails ends the section with false, leaving the values
// read so far in input_records.
bool read_py_print(Reader& r) {
    if (!header(r, "P-Y CURVE PRINT REQUESTS")) return false;
    // The count is read straight into input_records through this reference, before it is checked.
    // The loop must therefore stay behind count_fits, which holds it to the table's size.
    std::int32_t& count = input_records.lists.n_py_print;
    if (!record1(r, count, "NUMBER OF PRINT REQUESTS")) return false;
    if (!count_fits(r, count, MAX_PY_PRINT_CURVES, "NUMBER OF PRINT REQUESTS")) return false;
    // The upper limit for a pile number is the row count of the group table in use, 2D or 3D, so
    // the run control and the pile rows must be read before this section.
    const int rows = run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.n_groups : pile_group_3d.n_groups;
    for (int i = 1; i <= n_py_print; ++i) {
        const std::string id = nth("PRINT REQUEST", i);
        PyPrintRequest& q = input_records.lists.py_print_requests(i);
        if (!record(r, {q.pile, q.depth}, "PRINT REQUEST PILE AND DEPTH")) return false;
        if (!lengths_fit(r, {q.depth}, "DEPTH OF " + id)) return false;
        if (!index_fits(r, q.pile, 1, rows, "PILE OF " + id)) return false;
        if (!record1(r, q.n_y, "NUMBER OF PRINT DEFLECTIONS")) return false;
        if (!count_fits(r, q.n_y, MAX_PY_PRINT_Y, "NUMBER OF DEFLECTIONS OF " + id)) return false;
        // A request with 0 deflections has no deflection record. Calling record here anyway would
        // be a read with no targets, so the count is tested first.
        if (q.n_y > 0 && !read_reals(r, q.y, q.n_y, "PRINT DEFLECTIONS")) return false;
    }
    return true;
}

// Reads sets, then curves, then points, and checks each item as soon as it is read. The order
// checks compare an item only with the one before it, so they need the earlier items already
// accepted.
bool read_user_py(Reader& r) {
    if (!header(r, "USER P-Y CURVES")) return false;
    std::int32_t& count = input_records.lists.n_user_py_sets;
    if (!record1(r, count, "NUMBER OF P-Y CURVE SETS")) return false;
    if (!count_fits(r, count, MAX_USER_PY_SETS, "NUMBER OF P-Y CURVE SETS")) return false;
    for (int s = 1; s <= n_user_py_sets; ++s) {
        UserPyCurveSet& set = input_records.tables.user_py_sets(s);
        if (!record(r, {set.number, set.n_curves}, "P-Y CURVE SET HEADER")) return false;
        if (!count_fits(r, set.n_curves, MAX_USER_PY_CURVES, "NUMBER OF CURVES OF " + nth("P-Y CURVE SET", s)))
            return false;
        // The curves are searched forward by depth and interpolated between
        // points by deflection: a set without curves, a curve without
        // points, or depths or deflections that do not increase would make
        // the search take wrong curves or read past the set.
        const std::string set_id = nth("P-Y CURVE SET", s);
        // A separate test from count_fits above, which guards the upper size; this one sets the
        // lower limit of one curve per set.
        if (set.n_curves < 1) {
            fail(r, ST_INPUT_INVALID, set_id, "THE SET HAS NO CURVES");
            return false;
        }
        for (int c = 1; c <= set.n_curves; ++c) {
            UserPyCurve& curve = set.curves(c);
            const std::string id = nth("CURVE", c) + " OF " + set_id;
            if (!record1(r, curve.x, "P-Y CURVE DEPTH") || !lengths_fit(r, {curve.x}, "DEPTH OF " + id)) return false;
            // Written as a negated "greater than", so that equal depths fail, and so would a value
            // that is not a number. Depths 5, 10, 10 stop at curve 3.
            if (c > 1 && !(curve.x > set.curves(c - 1).x)) {
                fail(r, ST_INPUT_INVALID, id, "CURVE DEPTHS MUST INCREASE");
                return false;
            }
            if (!record1(r, curve.n_points, "NUMBER OF P-Y POINTS")) return false;
            if (!count_fits(r, curve.n_points, MAX_USER_PY_POINTS, "NUMBER OF POINTS OF " + id)) return false;
            if (curve.n_points < 1) {
                fail(r, ST_INPUT_INVALID, id, "THE CURVE HAS NO POINTS");
                return false;
            }
            for (int k = 1; k <= curve.n_points; ++k) {
                // The resistance comes first in the record and the deflection second; swapping the
                // targets would apply the order check below to the wrong column.
                if (!record(r, {curve.p(k), curve.y(k)}, "P-Y POINT")) return false;
                // The first point has nothing to be compared with. Deflections 0, 0.1, 0.1 are
                // refused at point 3, because 0.1 is not greater than 0.1; the p values may rise
                // or fall freely.
                if (k > 1 && !(curve.y(k) > curve.y(k - 1))) {
                    fail(r, ST_INPUT_INVALID, "POINT " + std::to_string(k) + " OF " + id,
                         "DEFLECTIONS MUST INCREASE");
                    return false;
                }
            }
        }
    }
    return true;
}

// Serves both generated-curve lists: the caller passes its own count and table, which are filled
// in place. Entries keep the file's order, and a pile named twice takes two entries.
bool read_pile_list(Reader& r, const char* section, std::int32_t& n, Table1<std::int32_t, MAX_PILES>& piles) {
    if (!header(r, section)) return false;
    if (!record1(r, n, "NUMBER OF PILES IN THE LIST")) return false;
    if (!count_fits(r, n, MAX_PILES, "NUMBER OF PILES IN THE LIST")) return false;
    // Entries are row numbers in the group table of the current analysis type: with 4 rows, 1 to 4
    // are accepted and 5 is refused.
    const int rows = run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.n_groups : pile_group_3d.n_groups;
    for (int k = 1; k <= n; ++k) {
        if (!record1(r, piles(k), "PILE OF THE LIST")) return false;
        if (!index_fits(r, piles(k), 1, rows, nth("PILE OF LIST ENTRY", k))) return false;
    }
    return true;
}

// User axial or torsion curves: number, point count, then pairs.
template <class Curve, class First, class Second>
bool read_user_curves(Reader& r, const char* section, std::int32_t& n, Table1<Curve, MAX_USER_CURVES>& curves,
                      First first, Second second) {
    // One reader serves both curve kinds because first and second pick the two columns of a curve.
    // They must return references to the columns, since the record writes through them into the
    // curve.
    if (!header(r, section)) return false;
    if (!record1(r, n, "NUMBER OF CURVES")) return false;
    if (!count_fits(r, n, MAX_USER_CURVES, "NUMBER OF CURVES")) return false;
    for (int c = 1; c <= n; ++c) {
        // Taken by reference so that the header and the points land in the caller's table and not
        // in a local copy.
        Curve& curve = curves(c);
        if (!record(r, {curve.number, curve.n_points}, "CURVE HEADER")) return false;
        if (!count_fits(r, curve.n_points, MAX_CURVE_POINTS, "NUMBER OF POINTS OF " + nth("CURVE", c))) return false;
        for (int k = 1; k <= curve.n_points; ++k)
            if (!record(r, {first(curve)(k), second(curve)(k)}, "CURVE POINT")) return false;
    }
    return true;
}

// Point count record (its first integer is not kept) and the points.
template <class Curve>
bool read_mphi_points(Reader& r, Curve& c, const std::string& id) {
    // Both integers stand in the same record, so the first needs a target of its own for the
    // second to reach n_points.
    std::int32_t unused = 0;
    if (!record(r, {unused, c.n_points}, "MOMENT-CURVATURE POINT COUNT")) return false;
    if (!count_fits(r, c.n_points, MAX_MPHI_POINTS, "NUMBER OF POINTS OF " + id)) return false;
    // Both columns are sized only after the count has passed its limit, and before the loop, which
    // hands out their cells as targets. They always get the same length, so one index k serves
    // both.
    c.moment.resize(c.n_points);
    c.curvature.resize(c.n_points);
    for (int k = 1; k <= c.n_points; ++k)
        if (!record(r, {c.moment(k), c.curvature(k)}, "MOMENT-CURVATURE POINT")) return false;
    return true;
}

// Shared by the moment-curvature sets and both kinds of section block. It leaves b.curves with
// exactly n_curves entries, which the callers then fill from 1 to n_curves; the resize must follow
// the count check.
template <class Block>
bool read_block_head(Reader& r, Block& b, const std::string& id) {
    if (!record(r, {b.number, b.n_curves}, "MOMENT-CURVATURE BLOCK HEADER")) return false;
    if (!count_fits(r, b.n_curves, MAX_MPHI_CURVES, "NUMBER OF CURVES OF " + id)) return false;
    b.curves.resize(b.n_curves);
    return true;
}

// Called with no option flag in front, so the header and the count are expected in every input; a
// count of 0 leaves an empty list.
bool read_mphi_sets(Reader& r) {
    if (!header(r, "MOMENT-CURVATURE SETS")) return false;
    std::int32_t& count = input_records.lists.n_mphi_sets;
    if (!record1(r, count, "NUMBER OF MOMENT-CURVATURE SETS")) return false;
    if (!count_fits(r, count, MAX_MPHI_SETS, "NUMBER OF MOMENT-CURVATURE SETS")) return false;
    // The sets are sized before the loop because it keeps a reference to each one while reading;
    // resizing during the loop could leave that reference dangling.
    input_records.lists.mphi_sets.resize(count);
    for (int s = 1; s <= n_mphi_sets; ++s) {
        const std::string id = nth("MOMENT-CURVATURE SET", s);
        MomentCurvatureInput& set = input_records.lists.mphi_sets(s);
        if (!read_block_head(r, set, id)) return false;
        for (int c = 1; c <= set.n_curves; ++c) {
            MphiCurve& curve = set.curves(c);
            if (!record1(r, curve.axial_load, "AXIAL LOAD OF CURVE")) return false;
            if (!read_mphi_points(r, curve, nth("CURVE", c) + " OF " + id)) return false;
        }
    }
    return true;
}

// Per curve the records are the axial load, one value that is dropped, a second dropped value when
// sections are nonsymmetric, and then the points. The function is passed to read_section_blocks,
// so its parameters must match that call.
bool read_section_curve_block(Reader& r, SectionMphiBlock& b, const std::string& id) {
    if (!read_block_head(r, b, id)) return false;
    for (int c = 1; c <= b.n_curves; ++c) {
        MphiCurve& curve = b.curves(c);
        double unused = 0.0;
        if (!record1(r, curve.axial_load, "AXIAL LOAD OF CURVE")) return false;
        if (!record1(r, unused, "SECTION CURVE VALUE")) return false;
        // The dropped value still has to be read when the flag is 1: skipping it would make the
        // point count read take this record instead, and everything after it would be out of step.
        if (run_control.nonsymmetric_sections == 1 && !record1(r, unused, "SECTION CURVE VALUE")) return false;
        if (!read_mphi_points(r, curve, nth("CURVE", c) + " OF " + id)) return false;
    }
    return true;
}

// Has the same outline as read_section_curve_block but other leading records: two dropped values,
// then the point-0 moment and the second yield index only for nonsymmetric sections.
bool read_section_point_block(Reader& r, SectionPointBlock& b, const std::string& id) {
    if (!read_block_head(r, b, id)) return false;
    const bool nonsym = run_control.nonsymmetric_sections == 1;
    for (int c = 1; c <= b.n_curves; ++c) {
        SectionPointCurve& curve = b.curves(c);
        double unused = 0.0;
        // These are two separate records read into the same variable, not a repeated test; the
        // second is read only if the first succeeded.
        if (!record1(r, unused, "SECTION POINT VALUE") || !record1(r, unused, "SECTION POINT VALUE")) return false;
        if (nonsym && !record1(r, curve.point0_moment, "POINT-0 MOMENT")) return false;
        if (!record1(r, curve.point_index, "FIRST YIELD POINT INDEX")) return false;
        if (nonsym && !record1(r, curve.point_index_2, "SECOND YIELD POINT INDEX")) return false;
        // The points come after the yield indices in the file, so the indices can be checked only
        // now that n_points is known. With 5 points, 0 to 5 is accepted and 6 is refused.
        if (!read_mphi_points(r, curve, nth("CURVE", c) + " OF " + id)) return false;
        // The yield positions pick points of this very curve.
        if (!index_fits(r, curve.point_index, 0, curve.n_points, "FIRST YIELD POINT OF " + nth("CURVE", c) + " OF " + id))
            return false;
        if (nonsym && !index_fits(r, curve.point_index_2, 0, curve.n_points,
                                  "SECOND YIELD POINT OF " + nth("CURVE", c) + " OF " + id))
            return false;
    }
    return true;
}

// Blocks per cross section, a second block about y after each in 3D.
template <class Block, class ReadBlock>
bool read_section_blocks(Reader& r, const char* section, std::int32_t& n, Vec1<Block>& z, Vec1<Block>& y,
                         ReadBlock read_block) {
    // The file alternates the two axes: in 3D with n = 2 the order is block 1, block 1 about y,
    // block 2, block 2 about y. Reading all z blocks first would mix them up.
    if (!header(r, section)) return false;
    if (!record1(r, n, "NUMBER OF SECTION BLOCKS")) return false;
    if (!count_fits(r, n, MAX_SECTION_BLOCKS, "NUMBER OF SECTION BLOCKS")) return false;
    z.resize(n);
    y.resize(n);  // 2D: number and count stay 0
    for (int b = 1; b <= n; ++b) {
        if (!read_block(r, z(b), nth("SECTION BLOCK", b))) return false;
        // In 2D the condition stops at the analysis type, so no y block is read from the file.
        if (run_control.analysis_type == ANALYSIS_3D && !read_block(r, y(b), nth("SECTION BLOCK", b) + " ABOUT Y"))
            return false;
    }
    return true;
}

// A set of factors along depth that some pile row names.
bool modifier_set_used(int s) {
    // s is the set's position in the file, counted from 1, and not the number in its header. A row
    // whose py_modifier_set is 0 therefore matches no set. The pile rows must already be read when
    // this is asked.
    const InputTables& t = input_records.tables;
    if (run_control.analysis_type == ANALYSIS_2D) {
        for (int i = 1; i <= t.pile_group_2d.n_groups; ++i)
            if (t.pile_group_2d.rows(i).py_modifier_set == s) return true;
    } else {
        for (int i = 1; i <= t.pile_group_3d.n_groups; ++i)
            if (t.pile_group_3d.rows(i).py_modifier_set == s) return true;
    }
    return false;
}

// The p-factor scales the soil's resistance at its depth (0: no lateral
// soil there), the y-factor divides its modulus: in a set that a pile uses,
// a negative p-factor or a y-factor of 0 or less is refused.
// The factors are read at a node's depth between the points: a depth
// shallower than the point before it is refused too.
bool modifier_point_ok(Reader& r, const PyModifierSet& set, int s, int k) {
    // The checks run in the order p-factor, y-factor, depth, and stop at the first failure. The k
    // < 2 test also keeps set.depth(k - 1) from being asked for cell 0.
    const std::string item = " OF " + nth("POINT", k) + " OF " + nth("FACTOR SET", s);
    return field_ok(r, Field::PFactor, set.p_factor(k), "P-FACTOR" + item) &&
           field_ok(r, Field::YFactor, set.y_factor(k), "Y-FACTOR" + item) &&
           (k < 2 || depth_order_ok(r, Field::FactorDepth, set.depth(k - 1), set.depth(k), "DEPTH" + item));
}

// Sets that no pile names are still read in full, because their records must be passed to reach
// the next section. Their counts and depths are checked for size like the others.
bool read_py_modifiers(Reader& r) {
    if (!header(r, "REDUCTION FACTORS ALONG DEPTH")) return false;
    std::int32_t& count = input_records.lists.n_py_modifier_sets;
    if (!record1(r, count, "NUMBER OF FACTOR SETS")) return false;
    if (!count_fits(r, count, MAX_PY_MODIFIER_SETS, "NUMBER OF FACTOR SETS")) return false;
    for (int s = 1; s <= n_py_modifier_sets; ++s) {
        PyModifierSet& set = input_records.tables.py_modifier_sets(s);
        if (!record(r, {set.number, set.n_points}, "FACTOR SET HEADER")) return false;
        if (!count_fits(r, set.n_points, MAX_PY_MODIFIER_POINTS, "NUMBER OF POINTS OF " + nth("FACTOR SET", s)))
            return false;
        for (int k = 1; k <= set.n_points; ++k) {
            if (!record(r, {set.depth(k), set.p_factor(k), set.y_factor(k)}, "FACTOR POINT")) return false;
            if (!lengths_fit(r, {set.depth(k)}, "DEPTH OF " + nth("POINT", k) + " OF " + nth("FACTOR SET", s)))
                return false;
            // The use test comes first, so an unused set may hold factors that would be refused in
            // a used one. The point before k has already been accepted, which is what the depth
            // comparison relies on.
            if (modifier_set_used(s) && !modifier_point_ok(r, set, s, k)) return false;
        }
    }
    return true;
}

bool read_global_movement(Reader& r) {
    GlobalSoilMovement& g = input_records.lists.global_soil_movement;
    // With the option off nothing is read, and the count is set to 0 so that the record holds no
    // movement points. This is why the caller needs no flag test of its own.
    if (run_control.global_soil_movement != 1) {
        g.n_points = 0;
        return true;
    }
    if (!header(r, "GLOBAL SOIL MOVEMENT")) return false;
    if (!record1(r, g.n_points, "NUMBER OF MOVEMENT POINTS")) return false;
    if (!count_fits(r, g.n_points, MAX_GLOBAL_MOVE_POINTS, "NUMBER OF MOVEMENT POINTS")) return false;
    for (int k = 1; k <= g.n_points; ++k) {
        if (!record(r, {g.depth(k), g.move_y(k), g.move_z(k)}, "MOVEMENT POINT")) return false;
        if (!lengths_fit(r, {g.depth(k)}, "DEPTH OF " + nth("MOVEMENT POINT", k))) return false;
        // The movement is read at a node's depth between the points.
        if (k > 1 && !depth_order_ok(r, Field::GlobalMoveDepth, g.depth(k - 1), g.depth(k),
                                     "DEPTH OF " + nth("MOVEMENT POINT", k)))
            return false;
    }
    return true;
}

// Takes one value per record, unlike the print deflections, which share one record. The item text
// names both the count record and its limit check.
bool read_deflection_list(Reader& r, std::int32_t& n, Table1<double, MAX_EXPORT_Y>& y, const char* item) {
    if (!record1(r, n, item)) return false;
    if (!count_fits(r, n, MAX_EXPORT_Y, item)) return false;
    for (int k = 1; k <= n; ++k)
        if (!record1(r, y(k), "EXPORT DEFLECTION")) return false;
    return true;
}

// The export deflections are the points of every exported p-y curve: the
// halves of two divisions are merged by interpolation between them, which
// needs at least two points in increasing order.
bool export_deflections_usable(Reader& r, const CurveExportOptions& e) {
    // Exactly one value is refused here. The loop below starts at 2, so an empty list passes both
    // tests, while 0, 0.5, 0.5 fails at deflection 3.
    if (e.n_export_y == 1) {
        fail(r, ST_INPUT_INVALID, "NUMBER OF EXPORT DEFLECTIONS", "A DEFLECTION LIST NEEDS AT LEAST TWO VALUES");
        return false;
    }
    for (int k = 2; k <= e.n_export_y; ++k)
        if (!(e.export_y(k) > e.export_y(k - 1))) {
            fail(r, ST_INPUT_INVALID, "EXPORT DEFLECTION " + std::to_string(k),
                 "THE DEFLECTIONS MUST INCREASE FROM ONE VALUE TO THE NEXT");
            return false;
        }
    return true;
}

bool read_curve_export(Reader& r) {
    if (!header(r, "CURVE EXPORT OPTIONS")) return false;
    CurveExportOptions& e = input_records.lists.curve_export_options;
    // This record has to come first: its two flags decide which of the lists below are present in
    // the file.
    if (!record(r, {e.n_depth_divisions, e.y_list, e.second_list}, "EXPORT OPTIONS")) return false;
    // The pile is cut into this many divisions of length L / n.
    if (e.n_depth_divisions < 1) {
        fail(r, ST_INPUT_INVALID, "NUMBER OF DEPTH DIVISIONS", "MUST BE AT LEAST 1");
        return false;
    }
    if (e.y_list == 1 && !read_deflection_list(r, e.n_export_y, e.export_y, "NUMBER OF EXPORT DEFLECTIONS"))
        return false;
    // Run only after the whole list has been read, since it needs the final count and neighbouring
    // values. It applies to the first list alone.
    if (e.y_list == 1 && !export_deflections_usable(r, e)) return false;
    if (e.second_list == 1 && !read_deflection_list(r, e.n_second_y, e.second_y, "NUMBER OF SECOND DEFLECTIONS"))
        return false;
    return true;
}

}  // namespace

// The calls follow the order of the sections in the file, so moving one would misread the input.
// For a section with a flag, the flag stands before the reader in the && test, so a section
// switched off is not looked for. The run control, pile rows and cross section count must be known
// beforehand.
bool read_optional_tables(Reader& r) {
    const RunControl& c = run_control;
    if (c.print_py_curves == 1 && !read_py_print(r)) return false;
    if (c.user_py_curves == 1 && !read_user_py(r)) return false;
    InputLists& in = input_records.lists;
    InputTables& tables = input_records.tables;
    // Has no flag: this list is expected in both 2D and 3D, and a count of 0 asks for no curves.
    // The torque-rotation list after it is read in 3D only.
    if (!read_pile_list(r, "GENERATED LOAD-SETTLEMENT CURVES", in.n_ls_gen, in.ls_gen_pile)) return false;
    if (c.analysis_type == ANALYSIS_3D &&
        !read_pile_list(r, "GENERATED TORQUE-ROTATION CURVES", in.n_tr_gen, in.tr_gen_pile))
        return false;
    // The lambdas spell out auto& as return type because a plain lambda would return a copy of the
    // column, and the points read would be lost with it.
    if (c.user_axial_curves == 1 &&
        !read_user_curves(r, "USER AXIAL CURVES", in.n_user_axial_curves, tables.user_axial_curves,
                          [](UserAxialCurve& u) -> auto& { return u.load; },
                          [](UserAxialCurve& u) -> auto& { return u.displacement; }))
        return false;
    if (c.user_torsion_curves == 1 &&
        !read_user_curves(r, "USER TORQUE-ROTATION CURVES", in.n_user_torsion_curves, tables.user_torsion_curves,
                          [](UserTorsionCurve& u) -> auto& { return u.torque; },
                          [](UserTorsionCurve& u) -> auto& { return u.rotation; }))
        return false;
    if (!read_mphi_sets(r)) return false;
    // Without cross sections, neither of the two section tables is expected, not even its header.
    // With them, the curves come before the characteristic points.
    if (n_cross_sections > 0) {
        if (!read_section_blocks(r, "SECTION MOMENT-CURVATURE CURVES", in.n_section_mphi_blocks, in.section_mphi_z,
                                 in.section_mphi_y, read_section_curve_block))
            return false;
        if (!read_section_blocks(r, "SECTION CHARACTERISTIC POINTS", in.n_section_point_blocks, in.section_points_z,
                                 in.section_points_y, read_section_point_block))
            return false;
    }
    if (c.depth_reduction_factors == 1 && !read_py_modifiers(r)) return false;
    if (!read_global_movement(r)) return false;
    if (c.curve_export == 1 && !read_curve_export(r)) return false;
    // Reached only when no reader has returned false; the result is still taken from the reader's
    // own state rather than assumed to be true.
    return r.ok();
}

}  // namespace pilecap::input
