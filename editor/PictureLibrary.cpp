#include "PictureLibrary.h"

#include "BuiltInResources.h"
#include "UserPicture.h"
#include "presets/PresetFile.h"

JUCE_IMPLEMENT_SINGLETON(PictureLibrary)

namespace
{
// The user's picture file `number`, or none when there is no per-user folder (a child of the
// empty File would lie at the root of the file system).
juce::File userPictureFile(int number)
{
    const auto presetFile = getPresetFile();
    if (presetFile == juce::File())
        return {};
    return presetFile.getParentDirectory().getChildFile(userPictureFileName(number));
}
} // namespace

PictureLibrary::PictureLibrary() = default;

PictureLibrary::~PictureLibrary()
{
    clearSingletonInstance();
}

juce::Image PictureLibrary::fetch(const PictureSource& source)
{
    return source.kind == PictureSource::Kind::builtIn ? builtIn(source.builtInName) : user(source.userFile);
}

juce::Image PictureLibrary::builtIn(const char* fileName)
{
    const auto [place, added] = builtIns.try_emplace(juce::String(fileName));
    if (added)
    {
        place->second.picture = decodeBuiltInPicture(fileName);
        ++decodes;
    }
    return place->second.picture;
}

juce::Image PictureLibrary::user(int number)
{
    const auto file = userPictureFile(number);
    const auto stamp = stampOf(file);

    // Stamped before it is read: a file still being written when it is read is read again once
    // its writer is done.
    const auto [place, added] = users.try_emplace(number);
    auto& known = place->second;
    if (added || !(known.stamp == stamp))
    {
        known.stamp = stamp;
        known.entry = {};
        if (stamp.exists)
        {
            known.entry.picture = loadUserPicture(file);
            ++decodes;
        }
    }
    return known.entry.picture;
}

juce::Image PictureLibrary::scaled(const juce::Image& picture, int width, int height)
{
    if (picture.isNull() || (picture.getWidth() == width && picture.getHeight() == height))
        return picture;

    auto* entry = findEntry(picture);
    if (entry == nullptr)
        return scalePicture(picture, width, height);

    for (const auto& copy : entry->scaledCopies)
        if (copy.getWidth() == width && copy.getHeight() == height)
            return copy;

    entry->scaledCopies.push_back(scalePicture(picture, width, height));
    return entry->scaledCopies.back();
}

bool PictureLibrary::hasDecoded(const juce::String& fileName) const
{
    return builtIns.count(fileName) != 0;
}

PictureLibrary::FileStamp PictureLibrary::stampOf(const juce::File& file)
{
    if (file == juce::File() || !file.existsAsFile())
        return {};
    return { true, file.getSize(), file.getLastModificationTime().toMilliseconds() };
}

PictureLibrary::Entry* PictureLibrary::findEntry(const juce::Image& picture)
{
    for (auto& [name, entry] : builtIns)
        if (entry.picture == picture)
            return &entry;
    for (auto& [number, known] : users)
        if (known.entry.picture == picture)
            return &known.entry;
    return nullptr;
}

juce::String userPictureFileName(int number)
{
    return "user" + juce::String(number) + "_main.png";
}

juce::Image scalePicture(const juce::Image& picture, int width, int height)
{
    // Cleared first: the resampled picture only partly covers the last column, which would
    // otherwise blend with whatever the memory held.
    juce::Image copy(juce::Image::RGB, width, height, true);
    juce::Graphics g(copy);
    g.drawImage(picture, copy.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return copy;
}
