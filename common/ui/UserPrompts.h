#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QWidget;

/**
 * Every question the programs put to the user through a system dialog: message boxes,
 * file, folder and colour choosers, and opening a URL in the default browser.
 *
 * Tests answer them in advance with the setNext... calls: a queued answer is used in place
 * of the dialog, the prompt's text is kept for lastMessage(), and URLs are recorded instead
 * of opened while recordUrls is on.
 */
class UserPrompts
{
public:
    static QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    /** An existing file to open; empty when cancelled. */
    static QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter);
    /** A file to write, after the overwrite prompt; empty when cancelled. */
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter);
    /** An existing folder; empty when cancelled. */
    static QString folder(QWidget* parent, const QString& caption, const QString& folder);
    /** The chosen colour; invalid when cancelled. */
    static QColor color(QWidget* parent, const QColor& initial, const QString& caption);
    /** Opens a web address or a local file with the desktop's default program. */
    static bool openUrl(const QUrl& url);

    static void setNextAnswer(QMessageBox::StandardButton button);
    /** The next file or folder chooser returns this (an empty text means cancelled). */
    static void setNextFileName(const QString& path);
    static void setNextColor(const QColor& color);
    static void setRecordUrls(bool record);
    static QStringList openedUrls();
    /** Caption and text of the last message box, "caption\ntext". */
    static QString lastMessage();
    /** Forgets queued answers, recorded URLs and the last message. */
    static void reset();

private:
    static std::optional<QString> takeNextFileName();
};
