/*
 * Keeps the skin flags in a list searched by uid, where having an entry at all means the skin is
 * unlocked. UnlockSkin has to come first, since BoughtSkin and SeenSkin change only entries that
 * exist.
 */
#include "save/SkinsInventory.h"

#include <algorithm>

SkinsInventory::Data* SkinsInventory::Find(const std::string& uid) {
    for (Data& d : m_skin) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

const SkinsInventory::Data* SkinsInventory::Find(const std::string& uid) const {
    // Casting const away is sound here because the other Find only reads, and the result is const
    // again.
    return const_cast<SkinsInventory*>(this)->Find(uid);
}

void SkinsInventory::UnlockSkin(const std::string& uid) {
    // Unlocking again must not add a second entry or reset the flags of a bought skin.
    if (Find(uid) == nullptr) m_skin.push_back(Data{uid, false, false});
}

void SkinsInventory::BoughtSkin(const std::string& uid) {
    if (Data* d = Find(uid)) {
        d->isBought = true;
        d->isSeen = true;
    }
}

void SkinsInventory::SeenSkin(const std::vector<std::string>& uids) {
    for (const std::string& uid : uids) {
        if (Data* d = Find(uid)) d->isSeen = true;
    }
}

bool SkinsInventory::IsHadSkin(const std::string& uid) const {
    return Find(uid) != nullptr;
}

bool SkinsInventory::IsBoughtSkin(const std::string& uid) const {
    return std::any_of(m_skin.begin(), m_skin.end(),
                       [&](const Data& d) { return d.uid == uid && d.isBought; });
}

bool SkinsInventory::IsAllSeen(const std::vector<std::string>& uids) const {
    return std::all_of(uids.begin(), uids.end(), [&](const std::string& uid) {
        // A uid without an entry counts as unseen.
        return std::any_of(m_skin.begin(), m_skin.end(),
                           [&](const Data& d) { return d.uid == uid && d.isSeen; });
    });
}

int SkinsInventory::GetUnseenCount() const {
    return static_cast<int>(
        std::count_if(m_skin.begin(), m_skin.end(), [](const Data& d) { return !d.isSeen; }));
}
