/*
 * Loads the lettering typefaces from fixed Debian font paths into one process-wide map keyed by
 * Face, which artFont then reads. loadFaces must return true before any artFont call, and
 * releaseFaces empties the map, so after it every face has to be loaded again.
 */
#include "ArtFonts.h"

#include <map>

namespace
{
// A function-local static, so the map is built on first use; loadFaces, releaseFaces and artFont
// all share this one instance.
std::map<Face, juce::Typeface::Ptr>& loadedFaces()
{
    static std::map<Face, juce::Typeface::Ptr> faces;
    return faces;
}
} // namespace

const std::vector<FaceFile>& faceFiles()
{
    static const std::vector<FaceFile> files {
        { Face::light, "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Light.ttf", "fonts-jetbrains-mono" },
        { Face::regular, "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf", "fonts-jetbrains-mono" },
        { Face::bold, "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Bold.ttf", "fonts-jetbrains-mono" },
        { Face::extraBold, "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-ExtraBold.ttf",
          "fonts-jetbrains-mono" },
        { Face::armenian, "/usr/share/fonts/truetype/noto/NotoSansArmenian-Bold.ttf", "fonts-noto-core" },
        { Face::georgian, "/usr/share/fonts/truetype/noto/NotoSansGeorgian-Bold.ttf", "fonts-noto-core" },
        { Face::hebrew, "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf", "fonts-noto-core" },
        { Face::handwriting, "/usr/share/fonts/truetype/breip/Breip.ttf", "fonts-breip" },
    };
    return files;
}

bool loadFaces(juce::String& error)
{
    auto& faces = loadedFaces();
    // Stops at the first file that fails: faces listed before it stay loaded and later ones are
    // not tried.
    for (const auto& file : faceFiles())
    {
        juce::MemoryBlock data;
        if (!juce::File(file.path).loadFileAsData(data))
        {
            error = juce::String("cannot read ") + file.path + " (Debian package " + file.package + ")";
            return false;
        }
        auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
        if (typeface == nullptr)
        {
            error = juce::String("not a usable font: ") + file.path;
            return false;
        }
        // Assigning by key means a repeated loadFaces replaces each typeface instead of adding a
        // second entry.
        faces[file.face] = typeface;
    }
    return true;
}

void releaseFaces()
{
    loadedFaces().clear();
}

juce::Font artFont(Face face, float height, float tracking)
{
    const auto& faces = loadedFaces();
    const auto found = faces.find(face);
    // Precondition: loadFaces has returned true and releaseFaces has not run since.
    jassert(found != faces.end());
    juce::Font font(found->second);
    return font.withHeight(height).withExtraKerningFactor(tracking);
}
