// Resource and control ids of results_search. Plain #defines: the resource compiler reads this too.
#pragma once
