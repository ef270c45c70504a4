#pragma once

// The numbered commands that a click region runs. Ranges run in the order of their rows on the
// screen: the first value of a range is the leftmost (or first in reading order) region.
namespace EditorCommand
{
enum : int
{
    sideChainPage = 0,
    creditsPage = 1,
    settingsPage = 2,
    expertPage = 3,
    toggleMeters = 5,
    firstAttack = 6, // attack row, eight circles
    lastAttack = 13,
    firstRelease = 14, // release row, eight circles
    lastRelease = 21,
    firstAlgorithm = 22, // algorithm tiles: "Algorithm" = command - 21
    lastAlgorithm = 36,
    firstPreset = 38, // preset row: "Preset" = command - 37
    lastPreset = 45,
    firstSideChainMode = 46, // side-chain equaliser tiles: "Side Chain Mode" = command - 46
    lastSideChainMode = 55,
    toggleExtSideChain = 56,
    toggleScEqToMain = 57,
    mainPage = 58,
    oversamplingOff = 59,
    oversampling4x = 60,
    firstTheme = 61, // theme tiles: "Theme" = command - 60
    lastTheme = 72,
    themeScopeInstance = 73,
    themeScopeGlobal = 74,
    feedForward = 75,
    feedback = 76,
    none = 77, // a click outside every region
};
} // namespace EditorCommand

// The attack and release circles, left to right: the time each one sets.
constexpr int menuLength = 8;
constexpr double attackMenuValues[menuLength] = { 0, 12, 24, 40, 70, 120, 180, 240 };
constexpr double releaseMenuValues[menuLength] = { 4, 24, 36, 50, 80, 120, 180, 400 };
