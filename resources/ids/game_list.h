// Resource and control ids of game_list. Plain #defines: the resource compiler reads this too.
#pragma once
