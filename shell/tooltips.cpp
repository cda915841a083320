/*
 * Finds a command's tooltip by scanning a fixed table of command and string id pairs, so the
 * entries need no particular order.
 */
#include "shell/tooltips.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, int>, 21> kTooltips = {{
    {32772, 11000}, {32797, 12107}, {32776, 11001}, {32867, 11002}, {32777, 11003}, {32875, 11004},
    {32785, 11005}, {32862, 11006}, {32864, 11007}, {32783, 11008}, {32784, 11009}, {32787, 11010},
    {32786, 11011}, {32789, 11012}, {32871, 11013}, {32842, 11014}, {32788, 11015}, {32790, 11016},
    {32900, 17020}, {32901, 17021}, {32902, 17022},
}};

}  // namespace

int tooltipTextId(int command)
{
    for (const auto& [id, text] : kTooltips)
        if (id == command) return text;
    // No entry has text id 0, so 0 is free to mean none.
    return 0;
}
