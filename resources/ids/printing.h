// Resource and control ids of printing. Plain #defines: the resource compiler reads this too.
#pragma once
