/*
 * Keeps lists of shown identifiers in plain vectors and scans them from the front for a uid. In
 * UnseenInventoryData an unknown uid simply reads as not had, not seen and not seen-able.
 * ForceShowIAPInfoData has no flags: being in its list is what counts as seen.
 */
#include "save/UnseenInventory.h"

#include <algorithm>

using UnseenData = UnseenInventory::UnseenInventoryData;

// The pointer leads into datas, so a later Add may invalidate it when the vector grows.
UnseenData::Data* UnseenData::Find(const std::string& uid) {
    for (Data& d : datas) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

const UnseenData::Data* UnseenData::Find(const std::string& uid) const {
    // Dropping const lets both overloads share one loop, which itself changes nothing.
    return const_cast<UnseenData*>(this)->Find(uid);
}

void UnseenData::Add(const std::string& uid) {
    // A repeated Add leaves the flags of the existing entry alone.
    if (Find(uid) == nullptr) datas.push_back(Data{uid, true, false});
}

void UnseenData::AddAndSeen(const std::string& uid) {
    if (Data* d = Find(uid)) {
        d->isSeenAble = true;
        d->isSeen = true;
    }
}

void UnseenData::Seen(const std::vector<std::string>& uids) {
    for (const std::string& uid : uids) {
        if (Data* d = Find(uid)) d->isSeen = true;
    }
}

void UnseenData::SeenAll() {
    for (Data& d : datas) d.isSeen = true;
}

bool UnseenData::IsHad(const std::string& uid) const {
    return Find(uid) != nullptr;
}

bool UnseenData::IsSeen(const std::string& uid) const {
    const Data* d = Find(uid);
    return d != nullptr && d->isSeen;
}

bool UnseenData::IsSeenAble(const std::string& uid) const {
    const Data* d = Find(uid);
    return d != nullptr && d->isSeenAble;
}

bool UnseenData::IsAllSeen(const std::vector<std::string>& uids) const {
    return std::all_of(uids.begin(), uids.end(), [&](const std::string& uid) { return IsSeen(uid); });
}

int UnseenData::GetUnseenCount() const {
    // Counts entries whatever their isSeenAble says.
    return static_cast<int>(
        std::count_if(datas.begin(), datas.end(), [](const Data& d) { return !d.isSeen; }));
}

void UnseenInventory::ForceShowIAPInfoData::Add(const std::string& uid) {
    if (!IsSeen(uid)) datas.push_back(Data{uid});
}

bool UnseenInventory::ForceShowIAPInfoData::IsSeen(const std::string& uid) const {
    return std::any_of(datas.begin(), datas.end(), [&](const Data& d) { return d.uid == uid; });
}
