// Resource and control ids of board_window. Plain #defines: the resource compiler reads this too.
#pragma once
