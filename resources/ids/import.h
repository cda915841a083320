// Resource and control ids of import. Plain #defines: the resource compiler reads this too.
#pragma once
