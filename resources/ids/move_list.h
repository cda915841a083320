// Resource and control ids of move_list. Plain #defines: the resource compiler reads this too.
#pragma once
