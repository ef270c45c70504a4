#include "Screen.h"

#include "EditorLayout.h"

Screen::Screen()
{
    setSize(EditorLayout::levelHistoryPanel.w, EditorLayout::levelHistoryPanel.h);
}

Screen::~Screen() = default;
