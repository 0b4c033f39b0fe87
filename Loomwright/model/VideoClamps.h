#pragma once

class CPhotoboothSettings;

/** Keeps videoLoops in 1 to 10 and videoPlaybackSpeed in 0.1 to 10 (not a number becomes 10). */
void ClampVideoPlayback(CPhotoboothSettings& settings);
