// Resource and control ids of correction. Plain #defines: the resource compiler reads this too.
#pragma once
