#pragma once
// The platform failure number that a call raises, or 0 when it raises none.
#include "platform/vb/VbError.h"

#include <functional>

inline int numeroDoErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}
