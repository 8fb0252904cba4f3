// The pile results work file: eight text records per pile, written while the
// piles are reported and read back by the summary tables, and the plot block
// of a pile's distributions.
//
// Record group of one pile (pile order, eight records each):
//   1 global displacements and rotations        2 global reactions and the stress
//   3 local displacements and rotations         4 local reactions and the stress
//   5 minimum along the pile of each column     6 depth of each minimum
//   7 maximum along the pile of each column     8 depth of each maximum
// Forces, moments and stresses are written through LBTOKIPS (columns 9 to 23
// of records 5 and 7), depths through INTOFT.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/record_io.h"
#include "reports/result_columns.h"
#include "reports/layers.h"

namespace pilecap::reports {

inline constexpr int RECORDS_PER_PILE = 8;
inline constexpr int N_TOP_VALUES = 6;    // values of each of records 1 to 4 (with the stress: 7)

// Layouts of the record group.
inline constexpr const char* FMT_TOP_DISP = "(5X,I6,6X,1P,6(G12.5,2X))";
inline constexpr const char* FMT_TOP_FORCE = "(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)";
inline constexpr const char* FMT_EXTREMES = "(1X,I8,2X,29(2X,E12.5))";
inline constexpr const char* FMT_DEPTHS = "(1X,4X,'x(',A2,')',1X,29(3X,F11.4))";
// Readers of the record group (3D).
inline constexpr const char* FMT_READ_TOP = "(5X,I6,4X,7E14.4)";
inline constexpr const char* FMT_READ_EXTREMES = "(I9,2X,29(2X,G12.5))";
inline constexpr const char* FMT_READ_DEPTHS = "(1X,4X,A5,1X,29(3X,F11.4))";

// Opens PileResultsFile (line 17 of "Names.dat") for writing from its start.
// False when it cannot be opened.
bool pile_results_open();
// Closes it (the file is kept for the summary tables). False when a write,
// flush or the close failed since it was opened.
bool pile_results_close();

// Records 1 to 4 of a pile: top values (1-based 1..25 in PileTopResults
// column order; 26 not read). Internal units in. 3D: six displacements and
// six reactions with the stress (column 13); 2D (analysis_type 2): three
// and three with the stress (column 7).
using PileTopValues = std::array<double, 26>;  // column c at [c - 1]
void pile_top_records(std::int32_t pile, const PileTopValues& top, std::int32_t analysis_type);

// DISTEXTRWR: records 5 to 8 of the pile: the extremes of every column along
// the pile and their depths (the shallowest node on ties).
//   pile, n_slots, analysis_type (not used), increment_length, record  in
void DISTEXTRWR(std::int32_t pile, std::int32_t n_slots, std::int32_t analysis_type,
                double increment_length, const PileRecord& record);

// DISTNUMWR: the pile's distribution block on ResultsPlotFile: a header
// record with the number of columns and the block's own column flags, then
// one record per node (depth and the flagged columns, internal units).
//   n_slots, user_axial_curve (the pile's ls_curve), axial_load_variation,
//   combination_index, analysis_type, increment_length, record  in
void DISTNUMWR(std::int32_t n_slots, std::int32_t user_axial_curve,
               std::int32_t axial_load_variation, std::int32_t combination_index,
               std::int32_t analysis_type, double increment_length, const PileRecord& record);

// ------------------------------------------------------------ reading back

// The lines of PileResultsFile, read whole at once (the file is closed
// again at once), for the summary tables to parse on any thread. ok() is
// false when the file cannot be opened; message() then says so.
class PileResultsLines {
public:
    PileResultsLines();
    bool ok() const { return ok_; }
    const std::string& message() const { return message_; }
    std::size_t count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // Line k (0-based) with its line end; empty past the last line.
    std::string_view line(std::size_t k) const;

private:
    std::string text_;
    std::vector<std::size_t> starts_;  // start of each line, then the end of the text
    bool ok_ = true;
    std::string message_;
};

// Reads the pile groups of PileResultsFile in order; every read names the
// record of the current pile group it wants, the records before it in the
// group are skipped. ok() turns false at the first record that cannot be
// read (a missing file, a short file, a field that is not a number); the
// message says which.
class PileResultsReader {
public:
    // Reads the file itself, from its first pile group.
    PileResultsReader();
    // Reads the lines already read, standing at the start of the group of
    // pile `pile` (1-based) as next_pile() leaves a reader that came there
    // from the first group: a file that ends before that group is short.
    PileResultsReader(const PileResultsLines& lines, std::int32_t pile);
    PileResultsReader(const PileResultsReader&) = delete;
    PileResultsReader& operator=(const PileResultsReader&) = delete;

    bool ok() const { return ok_; }
    const std::string& message() const { return message_; }

    // Moves to the start of the next pile's group (skips what is left of the
    // current one).
    void next_pile();
    // Record 1 to 4: the pile number and n (6 or 7) values.
    void read_top(int record, std::int32_t& pile, int n, double* values);
    // Record 5 or 7: the pile number and the 29 values.
    void read_extremes(int record, std::int32_t& pile, double* values);
    // Record 6 or 8: the five-character depth label and the 29 depths.
    void read_depths(int record, std::string& label, double* depths);

private:
    bool skip_to(int record);
    // Reads the record the reader stands before.
    void read_record(int record, std::string_view fmt, std::span<const io::Target> targets);
    void fail(const std::string& what);
    std::unique_ptr<PileResultsLines> own_;  // the lines, when the reader read them itself
    const PileResultsLines* lines_ = nullptr;
    std::size_t line_ = 0;  // the line the reader stands before
    int next_record_ = 1;   // record of the group the file stands before (9: group done)
    bool started_ = false;
    bool ok_ = true;
    std::string message_;
};

}  // namespace pilecap::reports
