#include "save/QuestInventory.h"

#include "data/QuestData.h"

void QuestInventory::NewQuest(const QuestData& questData) {
    NewQuest(questData.uniqueID, questData.data.Group);
}

void QuestInventory::NewQuest(const std::string& uniqueID, const std::string& group) {
    // The tutorial entry of the quest being replaced keeps its final progress.
    SyncSharedEntries();
    Unshare();
    Data entry{uniqueID, SuperBigFloat()};
    data.clear();
    data.push_back(entry);
    sharedInData_ = true;
    if (group == "Tutorial") {
        tutorialData.push_back(entry);
        sharedTutorialIndex_ = tutorialData.size() - 1;
    }
    currentQuest.uid = uniqueID;
    currentQuest.progress.Clone();
    isMainMenuNotificationSeen = false;
    isCollectReward = false;
    lastQuest_UID = uniqueID;
}

void QuestInventory::SyncSharedEntries() {
    // A list changed by hand since (another uid there) is left alone.
    if (sharedInData_ && data.size() == 1 && data[0].uid == currentQuest.uid) data[0] = currentQuest;
    if (sharedTutorialIndex_ < tutorialData.size() &&
        tutorialData[sharedTutorialIndex_].uid == currentQuest.uid) {
        tutorialData[sharedTutorialIndex_] = currentQuest;
    }
}

void QuestInventory::Unshare() {
    sharedInData_ = false;
    sharedTutorialIndex_ = kNotShared;
}
