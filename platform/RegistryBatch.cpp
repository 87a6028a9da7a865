#include "platform/RegistryBatch.h"

#include "platform/StoreFile.h"

RegistryBatch::RegistryBatch()
{
    StoreFile::beginBatch();
}

RegistryBatch::~RegistryBatch()
{
    commit();
}

bool RegistryBatch::commit()
{
    return StoreFile::endBatch();
}
