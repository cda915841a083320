// Resource and control ids of mail_cloud. Plain #defines: the resource compiler reads this too.
#pragma once
