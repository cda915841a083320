#error "The portable core must not include <windows.h>: put the Windows part behind the platform layer."
