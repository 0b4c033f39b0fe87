/*
 * Stores a page with a new validator, so a failure in an earlier attempt does not block this one.
 */
#include "ui/sheet/PageExchange.h"

#include "ui/sheet/FieldValidator.h"

bool storePage(PageExchange& page, QWidget* owner)
{
    FieldValidator check(owner);
    // Both are needed: a page that returns true although a check failed is still refused.
    return page.storeControls(check) && check.isValid();
}
