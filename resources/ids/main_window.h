// Resource and control ids of main_window. Plain #defines: the resource compiler reads this too.
#pragma once
