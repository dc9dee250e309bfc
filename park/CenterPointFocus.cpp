/*
 * Keeps a focus point's unlocked flag and its tap collider in step.
 */
#include "park/CenterPointFocus.h"

void CenterPointFocus::SetIsUnlock(bool on) {
    isUnlock_ = on;
    if (m_collider) m_collider->SetEnabled(on);
}
