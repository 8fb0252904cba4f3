// Echo of the curves of the input and of the generated pile-head curves:
// the print list of generated p-y curves, TABLE G (user p-y curves), TABLE H
// (axial load-displacement curves) and, in 3D, TABLE I (torque-rotation
// curves), with the blocks of the generated curves on the plot file. The
// user curves are copied into their tables before the echo; the generated
// pile-head curves are generated (profiles/head_curve_generation) between
// the heading of their table and their blocks, so that the records of the
// generation come in report order.
#pragma once

#include "echo/layers.h"

namespace pilecap::echo {

// The print list (when asked for), TABLE G (when there are user p-y curves),
// the heading of TABLE H and the user load-settlement curves.
void CURVETABLESHEAD();
// The echo and plot blocks of the generated load-settlement curves.
void GENERATEDLSWR();
// The heading of TABLE I and the user torque-rotation curves.
void TORSIONTABLEHEAD();
// The echo and plot blocks of the generated torque-rotation curves.
void GENERATEDTRWR();

}  // namespace pilecap::echo
