// Resource and control ids of settings_dialogs. Plain #defines: the resource compiler reads this too.
#pragma once
