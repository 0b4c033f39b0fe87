#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

/** Helpers for tests that drive dialogs whose controls are named by their control ids. */
namespace DialogTesting {

/** Runs fill on the modal dialog of type D that opens next; fails and closes it when it is another kind. */
template<typename D>
void whenShown(std::function<void(D*)> fill)
{
    QTimer::singleShot(0, qApp, [fill] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog of the expected kind is open";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        fill(dialog);
    });
}

/** The parent's child of type W named id; fails when there is none. */
template<typename W>
W* child(QWidget* parent, const char* id)
{
    W* found = parent->findChild<W*>(QLatin1String(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

} // namespace DialogTesting
