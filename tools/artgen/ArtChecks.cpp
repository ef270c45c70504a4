/*
 * Runs the five picture checks in a fixed order and returns all their faults in one list; an empty
 * list means the picture passes.
 */
#include "ArtChecks.h"

juce::StringArray findPictureFaults(const Picture& picture)
{
    juce::StringArray faults;
    faults.addArray(findTextFaults(picture));
    faults.addArray(findShapeFaults(picture));
    faults.addArray(findNameStripFaults(picture));
    faults.addArray(findHighlightFaults(picture));
    faults.addArray(findMeterArtFaults(picture));
    return faults;
}
