#pragma once

#include "printlayout/SelectedItems.h"

#include "model/PhotoboothSettings.h"

/** What the print layout editor shows: its working settings and the three selections. */
class CLayoutState
{
public:
    CLayoutState() = default;
    CLayoutState(const CPhotoboothSettings& settings, const CSelectedItems& photos, const CSelectedItems& captions,
                 const CSelectedItems& qrCodes);

    /** Empties the three selections. */
    void ClearSelections();
    bool NothingSelected() const;

    bool operator==(const CLayoutState&) const = default;

    CPhotoboothSettings settings;
    CSelectedItems selectedPhotos;
    CSelectedItems selectedCaptions;
    CSelectedItems selectedQRCodes;
};
