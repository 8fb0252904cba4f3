// The bottom layer: io/ reaches no other layer.
#pragma once

namespace pilecap::io {}
