// Resource and control ids of help_language. Plain #defines: the resource compiler reads this too.
#pragma once
