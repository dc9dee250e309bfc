#pragma once
// What the player has been shown: coin boosters and shop offers (the main menu's badges count
// the unseen ones), and the offers the offer panel has already opened by force once.
// Identifiers are unique within a list; entries are never removed.

#include <string>
#include <vector>

class UnseenInventory {
public:
    class UnseenInventoryData {
    public:
        struct Data {
            std::string uid;
            bool isSeenAble = false;
            bool isSeen = false;

            template <class V>
            void Fields(V& v) {
                v("uid", uid);
                v("isSeenAble", isSeenAble);
                v("isSeen", isSeen);
            }
        };

        std::vector<Data> datas;

        // Appends (uid, seen-able, not seen) unless present.
        void Add(const std::string& uid);
        // Marks a present entry seen-able and seen; nothing when absent.
        void AddAndSeen(const std::string& uid);
        void Seen(const std::vector<std::string>& uids);
        void SeenAll();
        bool IsHad(const std::string& uid) const;
        bool IsSeen(const std::string& uid) const;
        bool IsSeenAble(const std::string& uid) const;
        // Every listed identifier is present and seen (true for an empty list).
        bool IsAllSeen(const std::vector<std::string>& uids) const;
        int GetUnseenCount() const;

        template <class V>
        void Fields(V& v) {
            v("datas", datas);
        }

    private:
        Data* Find(const std::string& uid);
        const Data* Find(const std::string& uid) const;
    };

    class ForceShowIAPInfoData {
    public:
        struct Data {
            std::string uid;

            template <class V>
            void Fields(V& v) {
                v("uid", uid);
            }
        };

        std::vector<Data> datas;

        void Add(const std::string& uid);
        // The offer has been opened by force before.
        bool IsSeen(const std::string& uid) const;

        template <class V>
        void Fields(V& v) {
            v("datas", datas);
        }
    };

    UnseenInventoryData notificationsCoinBooster;
    UnseenInventoryData notificationsIAP;
    ForceShowIAPInfoData forceShowIAPInfoData;

    template <class V>
    void Fields(V& v) {
        v("notificationsCoinBooster", notificationsCoinBooster);
        v("notificationsIAP", notificationsIAP);
        v("forceShowIAPInfoData", forceShowIAPInfoData);
    }
};
