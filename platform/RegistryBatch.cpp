/*
 * Opens a batch on the shared store at construction and ends it once, through commit() or else the
 * destructor.
 */
#include "platform/RegistryBatch.h"

#include "platform/RegistryBackend.h"

RegistryBatch::RegistryBatch()
{
    RegistryBackend::shared().beginBatch();
}

RegistryBatch::~RegistryBatch()
{
    if (!m_committed)
        commit();
}

bool RegistryBatch::commit(QString *error)
{
    if (m_committed)
        return true;
    m_committed = true;
    return RegistryBackend::shared().endBatch(error);
}
