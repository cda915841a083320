/*
 * Maps a radio button to its entry in a constant table. The returned pointer stays valid for the
 * whole run.
 */
#include "shell/window_size.h"

#include <array>

namespace {

constexpr std::array<WINDOW_SIZE_CHOICE, 6> kChoices = {{
    {1205, 640, 480}, {1206, 704, 528}, {1207, 768, 576}, {1208, 832, 624}, {1209, 896, 672}, {1210, 960, 720},
}};

}  // namespace

const WINDOW_SIZE_CHOICE* windowSizeChoice(int control)
{
    for (const WINDOW_SIZE_CHOICE& c : kChoices)
        if (c.control == control) return &c;
    return nullptr;
}
