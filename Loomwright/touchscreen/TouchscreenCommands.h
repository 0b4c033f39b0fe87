#pragma once

/** The command ids of the touchscreen editor's menu and keys. */
namespace TouchscreenCommand {

enum : int {
    AddAction = 32772,
    DeleteItem = 32774,
    EditItem = 32775,
    CenterHorizontally = 32777,
    CenterVertically = 32779,
    FillScreen = 32797,
    Unselect = 32798,
    AddKeyAction = 32815,
    AddCheckbox = 32816,
    AddTextInput = 32817,
    AddRadioButton = 32819,
    ReplaceDefaultBackground = 32872,
    EditInImageEditor = 32874,
    AddSurveyScreen = 32921,
    Up = 32824,
    ShiftUp = 32825,
    Down = 32820,
    ShiftDown = 32821,
    Left = 32826,
    ShiftLeft = 32827,
    Right = 32828,
    ShiftRight = 32830,
    ShorterUp = 32831,   // Ctrl+Up
    TallerDown = 32829,  // Ctrl+Down
    NarrowerLeft = 32834, // Ctrl+Left
    WiderRight = 32833,  // Ctrl+Right
    ToggleCaptions = 32823,
};

} // namespace TouchscreenCommand
