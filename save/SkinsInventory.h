#pragma once
// Skins the player has unlocked, bought and seen. An identifier has at most one entry.

#include <string>
#include <vector>

class SkinsInventory {
public:
    struct Data {
        std::string uid;
        bool isBought = false;
        bool isSeen = false;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("isBought", isBought);
            v("isSeen", isSeen);
        }
    };

    std::vector<Data> m_skin;

    // Appends (uid, not bought, not seen) unless the skin has an entry.
    void UnlockSkin(const std::string& uid);
    // Marks the skin bought and seen; nothing when it has no entry.
    void BoughtSkin(const std::string& uid);
    void SeenSkin(const std::vector<std::string>& uids);
    bool IsHadSkin(const std::string& uid) const;
    bool IsBoughtSkin(const std::string& uid) const;
    // Every listed skin has a seen entry (true for an empty list).
    bool IsAllSeen(const std::vector<std::string>& uids) const;
    int GetUnseenCount() const;

    template <class V>
    void Fields(V& v) {
        v("m_skin", m_skin);
    }

private:
    Data* Find(const std::string& uid);
    const Data* Find(const std::string& uid) const;
};
