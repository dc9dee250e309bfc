#pragma once
// The quest state in the save. NewQuest puts one entry in three places: it is the current
// quest, the only entry of `data` and, for a tutorial quest, the last entry of `tutorialData`.
// Those places hold one entry, so the copies in the lists follow the current quest's progress
// until the next NewQuest (SyncSharedEntries, which the save store runs before writing). A
// loaded save holds them as separate entries, as they were written.

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"

struct QuestData;

class QuestInventory {
public:
    struct Data {
        std::string uid;
        SuperBigFloat progress;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("progress", progress);
        }
    };

    std::vector<Data> data;
    std::vector<Data> tutorialData;
    Data currentQuest;
    int lastSequenceQuest = 0;
    std::string lastQuest_UID;
    bool isMainMenuNotificationSeen = false;
    float delayTimer = 0;
    bool isCollectReward = false;

    bool IsQuestExist() const { return !currentQuest.uid.empty(); }
    bool IsDelay() const { return delayTimer > 0; }
    // Assigns a quest with no progress.
    void NewQuest(const QuestData& questData);
    // The same by the quest's uniqueID and the Group of its design record.
    void NewQuest(const std::string& uniqueID, const std::string& group);

    // Copies the current quest into the list entries it shares since the last NewQuest.
    void SyncSharedEntries();
    // The lists no longer share the current quest (after a load: separate entries).
    void Unshare();

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("tutorialData", tutorialData);
        v("currentQuest", currentQuest);
        v("lastSequenceQuest", lastSequenceQuest);
        v("lastQuest_UID", lastQuest_UID);
        v("isMainMenuNotificationSeen", isMainMenuNotificationSeen);
        v("delayTimer", delayTimer);
        v("isCollectReward", isCollectReward);
    }

private:
    bool sharedInData_ = false;
    size_t sharedTutorialIndex_ = kNotShared;
    static constexpr size_t kNotShared = static_cast<size_t>(-1);
};
