/*
 * Stands between the program and its message boxes, file, folder and colour dialogs and link
 * opening, so that answers queued beforehand can replace the user's. A prompt first looks in the
 * shared Answers object and opens the real dialog only when no answer waits there. Answers are
 * used up in the order they were queued, so they must be set before the prompt that needs them.
 * Link opening has a recording switch instead of a queue, and reset puts everything back to the
 * starting state.
 */
#include "UserPrompts.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>

#include <mutex>

namespace {

struct Answers
{
    std::mutex lock;
    QList<QMessageBox::StandardButton> buttons;
    // Shared by the open, save and folder prompts, so paths must be queued in the order those
    // prompts will appear.
    QStringList fileNames;
    QList<QColor> colors;
    bool recordUrls = false;
    QStringList openedUrls;
    QString lastMessage;
};

Answers& answers()
{
    static Answers instance;
    return instance;
}

} // namespace

QMessageBox::StandardButton UserPrompts::message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    {
        // The inner block releases the lock before box.exec() runs its event loop; a second prompt
        // from that loop would otherwise lock the same non-recursive mutex again.
        Answers& queued = answers();
        std::lock_guard guard(queued.lock);
        // Stored ahead of the queue check, so lastMessage covers both answered and displayed
        // boxes.
        queued.lastMessage = caption + u'\n' + text;
        if (!queued.buttons.isEmpty())
            return queued.buttons.takeFirst();
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString UserPrompts::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter)
{
    // An empty queued path still counts as an answer and looks like a cancelled dialog, for which
    // Qt returns an empty string.
    if (const auto path = takeNextFileName())
        return *path;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString UserPrompts::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter)
{
    if (const auto path = takeNextFileName())
        return *path;
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString UserPrompts::folder(QWidget* parent, const QString& caption, const QString& folder)
{
    if (const auto path = takeNextFileName())
        return *path;
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

QColor UserPrompts::color(QWidget* parent, const QColor& initial, const QString& caption)
{
    {
        Answers& queued = answers();
        std::lock_guard guard(queued.lock);
        // Queuing an invalid QColor imitates a cancelled colour dialog.
        if (!queued.colors.isEmpty())
            return queued.colors.takeFirst();
    }
    return QColorDialog::getColor(initial, parent, caption);
}

bool UserPrompts::openUrl(const QUrl& url)
{
    {
        Answers& queued = answers();
        std::lock_guard guard(queued.lock);
        // While recording, the link is only noted and reported as opened; nothing is launched.
        if (queued.recordUrls) {
            queued.openedUrls.append(url.toString());
            return true;
        }
    }
    return QDesktopServices::openUrl(url);
}

void UserPrompts::setNextAnswer(QMessageBox::StandardButton button)
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    queued.buttons.append(button);
}

void UserPrompts::setNextFileName(const QString& path)
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    queued.fileNames.append(path);
}

void UserPrompts::setNextColor(const QColor& color)
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    queued.colors.append(color);
}

void UserPrompts::setRecordUrls(bool record)
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    // Switching recording off keeps the URLs gathered so far; reset() clears them.
    queued.recordUrls = record;
}

QStringList UserPrompts::openedUrls()
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    return queued.openedUrls;
}

QString UserPrompts::lastMessage()
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    return queued.lastMessage;
}

void UserPrompts::reset()
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    queued.buttons.clear();
    queued.fileNames.clear();
    queued.colors.clear();
    queued.recordUrls = false;
    queued.openedUrls.clear();
    queued.lastMessage.clear();
}

// Returns nullopt for an empty queue, which is how callers tell "no answer" from an empty path.
// The lock ends with this call, before any dialog opens.
std::optional<QString> UserPrompts::takeNextFileName()
{
    Answers& queued = answers();
    std::lock_guard guard(queued.lock);
    if (queued.fileNames.isEmpty())
        return std::nullopt;
    return queued.fileNames.takeFirst();
}
