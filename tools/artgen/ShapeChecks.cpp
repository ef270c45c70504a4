/*
 * Reports every shape whose lowest contrast on its ground falls under minimumMarkContrast, giving
 * its colour, bounds and ratio to two places.
 */
#include "ArtChecks.h"

#include "ArtContrast.h"

juce::StringArray findShapeFaults(const Picture& picture)
{
    juce::StringArray faults;
    for (const auto& shape : picture.shapes)
        if (shape.lowestContrast < minimumMarkContrast)
            faults.add(picture.name + ": a shape in " + shape.colour.toDisplayString(false) + " at " +
                       shape.bounds.toString() + " at " + juce::String(shape.lowestContrast, 2) + " : 1 on its ground");
    return faults;
}
