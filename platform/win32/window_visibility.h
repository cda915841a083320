// Shows and hides the windows of a side-panel registry with ShowWindow.
#pragma once

#include "platform/showing_windows.h"

class Win32WindowVisibility : public IWindowVisibility {
public:
    void showNormal(WindowRef window) override;
    void hide(WindowRef window) override;
};

// The one instance that board windows hand to their registries.
IWindowVisibility& win32WindowVisibility();
