/*
 * Hands the processor a new GUI editor, allocated with new.
 */
#include "engine/EditorCreation.h"

#include "GUI.h"

juce::AudioProcessorEditor* createEditorFor(Processor& processor)
{
    return new GUI(processor);
}
