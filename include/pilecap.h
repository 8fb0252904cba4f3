/* pilecap: analysis engine for pile groups joined by a pile cap.
 *
 * The one public entry of libpilecap.so. The host writes "Names.dat" in the
 * working directory, then calls IZORVA with the two interface codes below.
 * The result is the run status: 0 analysis completed, 2 the first interface
 * code did not match, 1 the second did not, any other value a run-status
 * code whose message the engine wrote to the runtime log -- except
 * PILECAP_CALL_IN_PROGRESS, which has no message in any log.
 *
 * Calls are serial: one run at a time in a process, because the engine's
 * tables are one instance for the whole process. A call made while another
 * is running (from another thread) is refused at once: it returns
 * PILECAP_CALL_IN_PROGRESS, touches no file and writes one line on standard
 * error (the runtime log belongs to the run in progress, which goes on
 * undisturbed). Calls one after the other in one process are fine.
 */
#ifndef PILECAP_H
#define PILECAP_H

#include <stdint.h>

#define PILECAP_INTERFACE_CODE_1 ((int32_t)20261)
#define PILECAP_INTERFACE_CODE_2 ((int32_t)31214)

/* Result of a call refused because another call is running in the process. */
#define PILECAP_CALL_IN_PROGRESS ((int32_t)-1)

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t IZORVA(int32_t code1, int32_t code2);

#ifdef __cplusplus
}
#endif

#endif
