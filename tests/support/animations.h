#pragma once

#include <QAbstractAnimation>
#include <QObject>

namespace quorvane::testing {

// Runs every animation under `root` to its end at once, as if its time had passed, including
// animations that finishing others starts. Returns how many were finished.
inline int finishAnimations(QObject *root) {
    int finished = 0;
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (QAbstractAnimation *animation : root->findChildren<QAbstractAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running) {
                animation->setCurrentTime(animation->totalDuration());
                any = true;
                ++finished;
            }
        }
        if (!any) {
            break;
        }
    }
    return finished;
}

} // namespace quorvane::testing
