#pragma once

#include <functional>

class QDialog;

/**
 * Runs the editor's nested dialogs (settings sheets, copy dialogs, editors) modally.
 *
 * Tests queue handlers with setNextHandler: the next dialog run is handed to the first handler
 * instead of its own event loop, already built, and the handler's value is the dialog's result.
 * A handler drives the real widgets (clicks, accept(), reject()) and returns result().
 */
namespace ModalRun {

/** The dialog's result: exec(), or the first queued handler's value. */
int exec(QDialog& dialog);

void setNextHandler(std::function<int(QDialog&)> handler);
/** Forgets queued handlers. */
void reset();

} // namespace ModalRun
