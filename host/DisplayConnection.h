#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// What the command-line host needs of the X display beyond the framework, for the command that
// opens a plug-in's window.

// Makes Xlib safe for the framework's threads and keeps an X protocol error from ending the
// process (a bare X server without a window manager answers some of the framework's requests
// with errors). Must run before the framework is initialised.
void prepareDisplayConnection();

// The whole screen as the X server shows it, read through a connection of its own; nothing (with
// `error` set) when there is no display or it cannot be read.
std::optional<juce::Image> captureScreen(juce::String& error);
