/*
 * Starts a private Xvfb server on a random display number from 200 to 999, trying up to ten
 * numbers, and learns its display name from what Xvfb writes to a pipe. The child is stopped with
 * SIGTERM and reaped on destruction.
 */
#include "VirtualDisplay.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int firstDisplay = 200;
constexpr int lastDisplay = 999;
constexpr int attempts = 10;
} // namespace

VirtualDisplay::VirtualDisplay()
{
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> displayNumber(firstDisplay, lastDisplay);
    // The loop ends at the first start that sets `name`; after ten failures `name` stays empty.
    for (int attempt = 0; attempt < attempts && name.empty(); ++attempt)
        start(displayNumber(random));
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::start(int number)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;

    pid = fork();
    if (pid == 0)
    {
        close(pipeEnds[0]);
        const auto display = ":" + std::to_string(number);
        const auto fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only if exec failed; the write end closes with the child, so the parent reads
        // nothing.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read below would block after Xvfb
    // exits.
    close(pipeEnds[1]);

    std::string reported;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        reported += c;
    close(pipeEnds[0]);

    // Nothing reported means Xvfb exited, for instance on a taken number; stop reaps it and resets
    // `pid` for the next try.
    if (reported.empty())
        stop();
    else
        name = ":" + reported;
}

void VirtualDisplay::stop()
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}
