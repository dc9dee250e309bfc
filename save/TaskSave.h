#pragma once
// The rank last collected per task.

#include <string>
#include <vector>

class TaskSave {
public:
    struct TaskSaveData {
        std::string uid;
        int rank = 0;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("rank", rank);
        }
    };

    std::vector<TaskSaveData> taskFinish;

    // 0 when the task has no record.
    int GetCurrentRank(const std::string& uid) const;
    void UpdateTaskProgress(const std::string& uid, int rank);
    // False when the task's record already holds at least this rank.
    bool IsHadTaskAndNeedUpdate(const std::string& uid, int rank) const;

    template <class V>
    void Fields(V& v) {
        v("taskFinish", taskFinish);
    }

private:
    TaskSaveData* Find(const std::string& uid);
    const TaskSaveData* Find(const std::string& uid) const;
};
