#include "data/StructuresData.h"

#include "data/StructuresSkinsData.h"

StructuresSkinsData* StructuresData::GetSkinsDataByUID(const std::string& uid) const {
    for (StructuresSkinsData* skin : skinsDatas) {
        if (skin != nullptr && skin->uniqueID == uid) return skin;
    }
    return nullptr;
}
