/*
 * Keeps the settings and the selections in one value that can be copied and compared as a whole;
 * clearing empties the selections and leaves the settings as they are.
 */
#include "printlayout/LayoutState.h"

CLayoutState::CLayoutState(const CPhotoboothSettings& settings, const CSelectedItems& photos,
                           const CSelectedItems& captions, const CSelectedItems& qrCodes)
    : settings(settings)
    , selectedPhotos(photos)
    , selectedCaptions(captions)
    , selectedQRCodes(qrCodes)
{
}

void CLayoutState::ClearSelections()
{
    selectedPhotos.RemoveAll();
    selectedCaptions.RemoveAll();
    selectedQRCodes.RemoveAll();
}

bool CLayoutState::NothingSelected() const
{
    return selectedPhotos.IsEmpty() && selectedCaptions.IsEmpty() && selectedQRCodes.IsEmpty();
}
