/*
 * Builds the program's one shared state on the first app() call.
 */
#include "app/app_state.h"

APP_STATE& app()
{
    static APP_STATE state;
    return state;
}
