/*
 * Finds the vendor folder inside the per-user configuration folder, if there is one.
 */
#include "VendorFolder.h"

#include "UserFolder.h"

std::optional<juce::File> findVendorFolder()
{
    // Empty when the configuration folder is empty, so callers read and write nothing in that
    // case.
    if (auto base = userfolder::findConfigurationFolder())
        return base->getChildFile("Velkor Audio");

    return std::nullopt;
}
