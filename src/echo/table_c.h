// TABLE C of the echo report: the load cases (with the default stiffness
// levels and pushover factors the analysis uses, set before the echo), the
// envelope options, the load combinations and the distributed-load and
// soil-movement sets.
#pragma once

#include <cstdint>
#include <string_view>
#include "model/case_control.h"
#include "echo/layers.h"

namespace pilecap::echo {

// The whole TABLE C, written on the echo report between TABLE B and TABLE D;
// called by INPUTECHO. A load case whose points cannot be analysed ends the
// echo with ST_INPUT_INVALID after its lines and a fatal-error note.
void TABLEC(std::int32_t& status);
// The load-case half of TABLE C.
void TABLECCASES(std::int32_t& status);
// The second half: envelope options, combinations, load sets.
void TABLECCOMB();
// One pushover component line: flag 0 changes with the factor, else constant.
void PUSHCOMPWR(std::int32_t flag, std::string_view component);
// Loading, control-parameter and option lines of the analysis controls `c`
// of a load case or combination; `step_blank` selects the node-step line with a blank
// before "NODE(S)" (load cases) or without (combinations).
void control_lines_echo(const CaseControl& c, bool step_blank);
// The print-option lines of print_option and print_every_n.
void print_option_echo(std::int32_t print_option, std::int32_t print_every_n, bool step_blank);

}  // namespace pilecap::echo
