#pragma once
// Limits what the element's subtree draws, and where pointers can hit it, to the element's
// rectangle (the list of an open drop-down, the text area of an input field).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    const char* TypeName() const override { return "RectMask"; }
};

} // namespace engine
