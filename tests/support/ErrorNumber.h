#pragma once
// The number of the failure an action raises, 0 when it raises none.
#include "platform/vb/VbError.h"

#include <utility>

template <typename Action>
int errorNumber(Action&& action)
{
    try {
        std::forward<Action>(action)();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}
