/*
 * Runs a dialog in its own event loop, or hands it to the oldest queued handler when there is one.
 * Handlers are used once, in the order they were queued, and a mutex guards the queue.
 */
#include "ui/sheet/ModalRun.h"

#include <QDialog>
#include <QList>

#include <mutex>

namespace {

struct Handlers
{
    std::mutex lock;
    QList<std::function<int(QDialog&)>> queued;
};

Handlers& handlers()
{
    static Handlers instance;
    return instance;
}

} // namespace

int ModalRun::exec(QDialog& dialog)
{
    std::function<int(QDialog&)> handler;
    {
        // The lock ends with this block, before the handler runs; a handler that queues another or
        // opens a nested dialog would otherwise deadlock.
        Handlers& all = handlers();
        std::lock_guard guard(all.lock);
        if (!all.queued.isEmpty())
            handler = all.queued.takeFirst();
    }
    if (!handler)
        return dialog.exec();
    // Shown without blocking, so the handler works on visible widgets.
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

void ModalRun::setNextHandler(std::function<int(QDialog&)> handler)
{
    Handlers& all = handlers();
    std::lock_guard guard(all.lock);
    all.queued.append(std::move(handler));
}

void ModalRun::reset()
{
    Handlers& all = handlers();
    std::lock_guard guard(all.lock);
    all.queued.clear();
}
