/* pilecap: analysis engine for pile groups joined by a pile cap.
 *
 * The one public entry of libpilecap.so. The host writes "Names.dat" in the
 * working directory, then calls IZORVA with the two interface codes below.
 * The result is the run status: 0 analysis completed, 2 the first interface
 * code did not match, 1 the second did not, any other value a run-status
 * code whose message the engine wrote to the runtime log.
 */
#ifndef PILECAP_H
#define PILECAP_H

#include <stdint.h>

#define PILECAP_INTERFACE_CODE_1 ((int32_t)20261)
#define PILECAP_INTERFACE_CODE_2 ((int32_t)31214)

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t IZORVA(int32_t code1, int32_t code2);

#ifdef __cplusplus
}
#endif

#endif
