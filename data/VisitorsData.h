#pragma once
// A kind of visitor. Visitors hold their own; the database's list is for designers.

struct VisitorsData {
    float speed = 0;  // 0 or less: the tuning value visitorSpeed applies

    // speed when above 0, else visitorSpeed of the loaded tuning switches.
    float Speed() const;
    void ResetDefault() { speed = 0; }

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
};
