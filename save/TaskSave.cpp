/*
 * Keeps a rank per task uid in a list searched from the front; a task without an entry reads as
 * rank 0.
 */
#include "save/TaskSave.h"

TaskSave::TaskSaveData* TaskSave::Find(const std::string& uid) {
    for (TaskSaveData& t : taskFinish) {
        if (t.uid == uid) return &t;
    }
    return nullptr;
}

const TaskSave::TaskSaveData* TaskSave::Find(const std::string& uid) const {
    return const_cast<TaskSave*>(this)->Find(uid);
}

int TaskSave::GetCurrentRank(const std::string& uid) const {
    const TaskSaveData* t = Find(uid);
    return t != nullptr ? t->rank : 0;
}

void TaskSave::UpdateTaskProgress(const std::string& uid, int rank) {
    if (TaskSaveData* t = Find(uid)) {
        t->rank = rank;
        return;
    }
    taskFinish.push_back(TaskSaveData{uid, rank});
}

bool TaskSave::IsHadTaskAndNeedUpdate(const std::string& uid, int rank) const {
    const TaskSaveData* t = Find(uid);
    // With rank 3 stored, 3 gives false and 4 true; without a record even rank 0 gives true.
    return !(t != nullptr && t->rank >= rank);
}
