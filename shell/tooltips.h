// The texts the main window gives a tooltip that asks for one, by command.
#pragma once

// The string id of a command's tooltip text, 0 when it has none.
int tooltipTextId(int command);
