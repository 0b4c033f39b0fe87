#pragma once

#include <QMap>
#include <QString>

#include <initializer_list>

/**
 * What a page's rule decides for its controls, by control id: which are enabled, which are shown
 * and which texts change. A control the rule does not name keeps its state.
 */
struct ControlStates
{
    QMap<int, bool> enabled;
    QMap<int, bool> visible;
    QMap<int, QString> texts;

    /** Sets the same enabled state for several controls. */
    void enable(std::initializer_list<int> ids, bool on)
    {
        for (const int id : ids)
            enabled.insert(id, on);
    }
    void show(std::initializer_list<int> ids, bool on)
    {
        for (const int id : ids)
            visible.insert(id, on);
    }
};
