#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Processor;

// A new editor window for `processor`, owned by the caller. The editor's folder defines it
// (editor/EditorCreation.cpp), so the engine names no type of the editor's.
juce::AudioProcessorEditor* createEditorFor(Processor& processor);
