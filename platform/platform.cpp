#include "platform/platform.h"

#include <cstdlib>

namespace {
IPlatform* g_platform = nullptr;
}

IPlatform& platform()
{
    if (!g_platform)
        std::abort();  // a backend must be installed before the core runs
    return *g_platform;
}

void setPlatform(IPlatform* backend)
{
    g_platform = backend;
}
