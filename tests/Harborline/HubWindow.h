#pragma once

#include "core/HubController.h"
#include "ui/HarborlineDlg.h"

/**
 * The hub as the program runs it: the controller, its window on top, then the timer and the
 * workers started. Destruction closes the window first, which stops the hub and saves.
 */
struct HubWindow
{
    HubWindow() { controller.start(); }

    const std::shared_ptr<HubState>& state() const { return controller.state(); }

    HubController controller;
    CHarborlineDlg window{controller};
};
