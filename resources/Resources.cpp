#include "resources/Resources.h"

#include <QtGlobal>

void initMistpaneResources()
{
    Q_INIT_RESOURCE(resources);
}
