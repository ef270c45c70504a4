#pragma once

#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb), with no window manager and no other client. It takes a
// display number well away from ":0", which programs without DISPLAY connect to, and reports
// through -displayfd once it accepts connections; a number already taken makes it exit, and the
// next one is tried. `name` stays empty when no server could be started.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    std::string name;

private:
    void start(int number);
    void stop();

    pid_t pid = -1;
};
