// Envelope reports over a series of load cases or combinations.
#pragma once

#include <cstdint>

namespace pilecap {

// Series and envelope codes of the envelope reports.
enum EnvelopeSeries : std::int32_t { SERIES_LOAD_CASES = 1, SERIES_COMBINATIONS = 2 };
enum EnvelopeKind : std::int32_t { ENVELOPE_CURRENT = 0, ENVELOPE_MINIMUM = 1, ENVELOPE_MAXIMUM = 2 };

// ENVEWR (3D) and ENVEWR2D: the envelope report of a series (kind) for the
// minimum or maximum envelope, on the result reports, the case summary and
// the status file (heading and case-status line).
void ENVEWR(std::int32_t& kind, std::int32_t& envelope);
void ENVEWR2D(std::int32_t& kind, std::int32_t& envelope);
// Clears the 3D envelopes.
void ENVEINIT();

}  // namespace pilecap
