#pragma once

/** The command ids of the print layout editor's context menu and buttons. */
namespace PrintLayoutCommand {

enum : int {
    DeletePhoto = 32774,
    EditPhoto = 32775,
    CenterHorizontally = 32777,
    CenterVertically = 32779,
    AddPhoto1 = 32781,  // to AddPhoto9 = 32789
    AddPhoto10 = 32791,
    MoveBack = 32792,
    MoveForward = 32793,
    MoveToBack = 32794,
    MoveToFront = 32795,
    VerticalCenterAlign = 32800,
    HorizontalCenterAlign = 32802,
    MakeSameSizeAndAngle = 32804,
    LeftAlign = 32805,
    RightAlign = 32806,
    TopAlign = 32807,
    BottomAlign = 32808,
    AddCaption = 32809,
    EditCaption = 32810,
    DeleteCaption = 32811,
    AddQRCode = 32861,
    EditQRCode = 32863,
    DeleteQRCode = 32865,
    SelectOverlapping = 32888,  // to 32917, one per photo under the pointer
    UpdatePageSize = 1016,
    SetPhotoAspectRatio = 1017,
    PageColour = 1083,
};

/** The ids of the "Add " entries of the first five logo files, in order. */
inline constexpr int kAddLogo[] = {32836, 32838, 32842, 32843, 32844};
inline constexpr int kMaxOverlapping = 30;

/** The photo number + 1 that an "Add photo N" id adds (1 to 10); 0 for any other id. */
constexpr int AddedPhotoNumber(int command)
{
    if (command >= AddPhoto1 && command <= AddPhoto1 + 8)
        return command - AddPhoto1 + 1;
    return command == AddPhoto10 ? 10 : 0;
}

/** The id of "Add photo N". */
constexpr int AddPhotoCommand(int n)
{
    return n == 10 ? int(AddPhoto10) : AddPhoto1 + n - 1;
}

} // namespace PrintLayoutCommand
