/*
 * Creates every widget of the main window in one pass and keeps pointers to those that are used
 * later. Each control becomes a child of the window, which owns and deletes it; the struct's
 * members are plain references to them. Positions are given in dialog units and turned into pixels
 * through the window's font, so the whole layout scales with that font. The controls that send
 * something to the tablet start disabled, and their enabling is left to the owner of the struct.
 */
#include "ui/MainWindowControls.h"

#include "ui/ColorBar.h"
#include "ui/DialogUnits.h"
#include "ui/WrapLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// Returns the pointer with its own type, so that creating, naming and placing a control fits in
// one assignment.
template<typename Control>
Control* place(Control* control, const char* id, const QRect& rect)
{
    control->setObjectName(QLatin1String(id));
    control->setGeometry(rect);
    return control;
}

// Our own fixed texts get the room their font needs, which a face wider than the layout's may ask.
void fitText(QWidget* control)
{
    // The control grows to the right only: its left edge and height stay, and a text that already
    // fits changes nothing.
    if (control->sizeHint().width() > control->width())
        control->resize(control->sizeHint().width(), control->height());
}

QPushButton* button(QDialog* window, const char* id, const QString& text, const QRect& rect, bool enabled)
{
    auto* control = place(new QPushButton(text, window), id, rect);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them by accident.
    control->setAutoDefault(false);
    control->setEnabled(enabled);
    return control;
}

} // namespace

void CMainWindowControls::build(QDialog* window)
{
    // The font comes first because the units are measured from it and the children inherit it,
    // which fitText relies on when it asks for their size hints.
    window->setFont(DialogUnits::dialogFont());
    const DialogUnits units(window->font());
    screenshot = button(window, "1011", QStringLiteral("Screenshot"), units.rect(7, 7, 50, 14), false);
    auto* intervalLabel = new QLabel(QStringLiteral("Refresh interval:"), window);
    intervalLabel->setGeometry(units.rect(67, 9, 59, 8));
    fitText(intervalLabel);
    refreshInterval = place(new QComboBox(window), "1027", units.rect(128, 7, 48, 14));
    // The first entry added to an empty combo box becomes the current one, so the window starts
    // with "never".
    refreshInterval->addItems({QStringLiteral("never"), QStringLiteral("1 sec"), QStringLiteral("2 sec"),
                               QStringLiteral("5 sec"), QStringLiteral("10 sec"), QStringLiteral("30 sec")});
    login = button(window, "1013", QStringLiteral("Login..."), units.rect(210, 7, 50, 14), false);
    sync = button(window, "1014", QStringLiteral("Sync..."), units.rect(265, 7, 50, 14), false);

    auto* actionsLabel = new QLabel(QStringLiteral("Touchscreen command:"), window);
    actionsLabel->setGeometry(units.rect(7, 26, 76, 8));
    fitText(actionsLabel);
    actions = place(new QComboBox(window), "1012", units.rect(89, 24, 177, 14));
    actions->setEnabled(false);
    send = button(window, "1010", QStringLiteral("Send"), units.rect(272, 23, 42, 14), false);

    statusText = place(new CWrapLabel(QStringLiteral("Connecting to client..."), window), "1000",
                       units.rect(7, 45, 307, 32));
    tabletText = place(new CWrapLabel(QStringLiteral("Connecting to client..."), window), "1002",
                       units.rect(7, 77, 307, 24));
    batteryText = place(new CWrapLabel(QStringLiteral("Battery:"), window), "1003", units.rect(7, 106, 307, 8));
    batteryBar = place(new CColorBar(window), "1008", units.rect(7, 115, 307, 14));
    storageText = place(new CWrapLabel(QStringLiteral("Storage:"), window), "1005", units.rect(7, 133, 307, 8));
    storageBar = place(new CColorBar(window), "1006", units.rect(7, 143, 307, 14));
    cameraText = place(new CWrapLabel(QStringLiteral("Detecting camera"), window), "1001", units.rect(7, 163, 307, 8));

    enableCamera = place(new QCheckBox(QStringLiteral("Enable camera connection"), window), "1022",
                         units.rect(7, 182, 99, 10));
    fitText(enableCamera);
    test = button(window, "1025", QStringLiteral("test"), units.rect(106, 178, 50, 14), true);
    test->hide();
    close = button(window, "2", QStringLiteral("Close"), units.rect(264, 178, 50, 14), true);

    window->setFixedSize(units.size(321, 199));
}
