/*
 * Looks up embedded files by their original names and decodes the embedded pictures.
 */
#include "BuiltInResources.h"

#include <BinaryData.h>

#include <cstring>

ResourceBytes findBuiltInResource(const char* fileName)
{
    // A linear search by exact name where the first match decides; a match with no bytes returns
    // empty rather than searching on.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        if (std::strcmp(BinaryData::originalFilenames[i], fileName) != 0)
            continue;

        int size = 0;
        const char* data = BinaryData::getNamedResource(BinaryData::namedResourceList[i], size);
        return data != nullptr && size > 0 ? ResourceBytes { data, (std::size_t) size } : ResourceBytes {};
    }
    return {};
}

juce::Image decodeBuiltInPicture(const char* fileName)
{
    const auto resource = findBuiltInResource(fileName);
    if (resource.data == nullptr)
        return {};
    return juce::ImageFileFormat::loadFrom(resource.data, resource.size);
}
