/*
 * Wraps the task groups in one record, which a visitor receives as the field "tasksDatas".
 */
#pragma once
// The task (achievement) tables.

#include <vector>

#include "data/TasksData.h"

struct TaskData {
    std::vector<TasksData> tasksDatas;

    template <class V>
    void Fields(V& v) {
        v("tasksDatas", tasksDatas);
    }
};
