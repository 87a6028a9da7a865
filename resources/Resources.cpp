/*
 * Links in both embedded resource sets; the function stays outside any namespace because
 * Q_INIT_RESOURCE requires it.
 */
#include "resources/Resources.h"

#include <QtGlobal>

void initMistpaneResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(mistpane_icons);
}
