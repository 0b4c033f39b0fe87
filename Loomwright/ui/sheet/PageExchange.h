#pragma once

class FieldValidator;
class QWidget;

/**
 * The data exchange of a page: its values shown in its controls and taken back from them.
 * The settings pages and the wizard's pages share it.
 */
class PageExchange
{
public:
    virtual ~PageExchange() = default;

    /** Shows the values in the controls. */
    virtual void loadControls() = 0;
    /**
     * Takes the controls into the values. Every number and rule goes through check; false
     * (after check refused a field) keeps the page where it is.
     */
    virtual bool storeControls(FieldValidator& check) = 0;
};

/** Stores the page's controls through a fresh FieldValidator; owner is the parent of its message. */
bool storePage(PageExchange& page, QWidget* owner);
