#pragma once

#include "editor/EditorCommands.h"
#include "editor/EditorPage.h"
#include "editor/HitRegions.h"

#include <ostream>

// Commands, pages and styles print as the numbers the tables give them, in failure messages.
inline std::ostream& operator<<(std::ostream& out, EditorCommand command)
{
    return out << "command " << commandNumber(command);
}

inline std::ostream& operator<<(std::ostream& out, EditorPage page)
{
    return out << "page " << pageIndex(page);
}

inline std::ostream& operator<<(std::ostream& out, HitStyle style)
{
    return out << "style " << (int) style;
}
