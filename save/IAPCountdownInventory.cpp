#include "save/IAPCountdownInventory.h"

void IAPCountdownInventory::Add(const std::string& uid, float timer) {
    if (GetCountdown(uid) == nullptr) datas.push_back(Data{uid, timer, false});
}

IAPCountdownInventory::Data* IAPCountdownInventory::GetCountdown(const std::string& uid) {
    for (Data& d : datas) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

void IAPCountdownInventory::Countdown() {
    for (Data& d : datas) {
        if (d.timer <= 0) continue;
        d.timer -= 1;
        if (d.timer <= 0) Expired(d.uid);
    }
}

void IAPCountdownInventory::Expired(const std::string& uid) {
    if (Data* d = GetCountdown(uid)) d->isExpired = true;
}
