// Entry function of the engine (the run driver follows).
#include "pilecap.h"

extern "C" int32_t IZORVA(int32_t code1, int32_t code2) {
    if (code1 != PILECAP_INTERFACE_CODE_1) return 2;
    if (code2 != PILECAP_INTERFACE_CODE_2) return 1;
    return 0;
}
